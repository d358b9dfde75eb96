#pragma once
// The tax of a role's assets of one kind (buildings, extravilan land, intravilan
// land, vehicles) in one shape: the items that become the role's assessed debt
// rows, the steps behind them, and what the exemptions took off. Each kind is
// called the same way (assets, owner, constants, year), so the assessment run
// loops over the kinds; finding the old rows, keeping their differences and
// posting or dropping stay with the run.

#include "app/core/Currency.h"
#include "register/domain/BuildingTax.h"
#include "register/domain/LandTax.h"
#include "register/domain/VehicleTax.h"

#include <QString>
#include <QStringView>
#include <span>
#include <vector>

namespace valdora {

// What the asset taxes need of the role (Gospodar).
struct AssetOwner {
    // The building tax's owner (isLegalPerson of the role's TIP).
    OwnerType type = OwnerType::Natural;
    // The run's legal person (isLegalPerson): no discount on buildings and land
    // unless legal persons get one. On a stored role both agree.
    bool legalPerson = false;
    // Exemption percents: buildings, courtyards with buildings, other intravilan
    // land, extravilan land.
    int SCCLAD = 0;
    int SCCC = 0;
    int SCTI = 0;
    int SCTE = 0;

    LandRole landRole() const { return {legalPerson, SCCC, SCTI, SCTE}; }
    static AssetOwner fromGospodar(QStringView TIP, int SCCLAD, int SCCC, int SCTI, int SCTE);
};

// One assessed item: the values its Datorii row takes from this year's tax.
struct AssessedItem {
    QString GRUPA;
    QString DENUM;
    QString UM;
    Currency CANT;
    Currency amount;    // SUMA2, whole lei
    Currency REDUC;     // discount, whole lei
    Currency REDUCP;    // discount percent applied, whole; 0 when none is granted
    Currency exemption; // whole lei the exemption took off this item

    bool operator==(const AssessedItem &) const = default;
};

// Whole lei the role's exemptions took off, as its exemption record keeps them.
struct AssetExemptions {
    Currency SCCLAD; // buildings
    Currency SCCC;   // courtyards with buildings
    Currency SCTI;   // other intravilan land
    Currency SCAUTO; // the exempt vehicle
    Currency SCTE;   // extravilan land

    AssetExemptions &operator+=(const AssetExemptions &o);
    bool operator==(const AssetExemptions &) const = default;
};

template <class Steps>
struct AssetAssessment {
    std::vector<AssessedItem> items;
    Steps steps;
    AssetExemptions exemptions;
};

struct BuildingAssessmentConstants {
    BuildingTaxConstants tax;
    Currency RedC = Currency::fromLei(10); // advance-payment discount percent
    bool BonifPJ = false;                  // legal persons get the discount too
};

struct BuildingSteps {
    std::vector<BuildingTaxResult> rows; // one per building row, in order
    Currency total;                      // T: sum of the rows' rounded taxes
};

struct VehicleStep {
    register_domain::VehicleTaxResult result; // computed with the exemption flag off
    bool exempt = false;                      // marked exempt: its tax went to the exemption
};

// One item "Cladiri" whatever the tax, since an earlier row may need it.
AssetAssessment<BuildingSteps> assessBuildings(std::span<const BuildingRow> rows, const AssetOwner &owner,
                                               const BuildingAssessmentConstants &constants, int fiscalYear);
// Eleven items, one per category, in order.
AssetAssessment<ExtravilanLandAssessment> assessExtravilan(const ExtravilanLandRow &page, const AssetOwner &owner,
                                                           const ExtravilanLandConstants &constants, int fiscalYear);
// Nine items: the courtyards, then the eight categories.
AssetAssessment<IntravilanLandAssessment> assessIntravilan(const IntravilanLandRow &page, const AssetOwner &owner,
                                                           const IntravilanLandConstants &constants, int fiscalYear);
// One item per taxed vehicle in list order; a vehicle with no tax or marked exempt
// makes none. The discount does not depend on the owner.
AssetAssessment<std::vector<VehicleStep>> assessVehicles(std::span<const register_domain::Vehicle> vehicles,
                                                         const AssetOwner &owner,
                                                         const register_domain::VehicleTaxConstants &constants,
                                                         int fiscalYear);

} // namespace valdora
