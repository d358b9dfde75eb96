/*
 * Turns each asset kind of a role into assessed items, the steps behind them and the exemption
 * amounts, for the assessment run to post. Land kinds hand the work to LandTax and copy each
 * category's result into an item. Buildings sum the rows' rounded taxes into one item. Vehicles
 * give one item per taxed vehicle but keep a step for every vehicle.
 */
#include "register/domain/AssetTax.h"

#include "app/core/Text.h"

namespace valdora {
namespace {

// Copies a land category's computed tax into the item its debt row takes: the tax becomes the
// amount, and the discount's REDUC and REDUCP come along unchanged.
AssessedItem landItem(const LandCategoryTax &t)
{
    return {t.GRUPA, t.DENUM, t.UM, t.CANT, t.tax, t.discount.REDUC, t.discount.REDUCP, t.exemption};
}

} // namespace

AssetOwner AssetOwner::fromGospodar(QStringView TIP, int SCCLAD, int SCCC, int SCTI, int SCTE)
{
    // Only the legal-person flag is taken from LandRole, so its exemption percents are passed as
    // 0; the role's own percents go straight into the owner.
    return {ownerTypeFromTip(TIP), LandRole::fromGospodar(TIP, 0, 0, 0).legalPerson, SCCLAD, SCCC, SCTI, SCTE};
}

AssetExemptions &AssetExemptions::operator+=(const AssetExemptions &o)
{
    SCCLAD += o.SCCLAD;
    SCCC += o.SCCC;
    SCTI += o.SCTI;
    SCAUTO += o.SCAUTO;
    SCTE += o.SCTE;
    return *this;
}

AssetAssessment<BuildingSteps> assessBuildings(std::span<const BuildingRow> rows, const AssetOwner &owner,
                                               const BuildingAssessmentConstants &constants, int fiscalYear)
{
    AssetAssessment<BuildingSteps> a;
    for (const BuildingRow &row : rows) {
        a.steps.rows.push_back(computeBuildingTax(row, owner.type, constants.tax, fiscalYear));
        a.steps.total += a.steps.rows.back().roundedTax;
    }
    // The exemption comes off the summed total, not off each building, and the discount is figured
    // on what is left; with rounded taxes of 120 and 80 the total is 200 and the item's quantity
    // is 2, while no rows still push the item with quantity 0.
    const Currency exemption = LandTax::exemption(a.steps.total, owner.SCCLAD);
    const Currency tax = a.steps.total - exemption;
    const LandDiscount d = LandTax::discount(tax, constants.RedC, owner.legalPerson, constants.BonifPJ);
    a.items.push_back({mainGroupName(1), QStringLiteral("Cladiri"), QStringLiteral("buc"),
                       Currency::fromLei(static_cast<int64_t>(rows.size())), tax, d.REDUC, d.REDUCP, exemption});
    a.exemptions.SCCLAD = exemption;
    return a;
}

AssetAssessment<ExtravilanLandAssessment> assessExtravilan(const ExtravilanLandRow &page, const AssetOwner &owner,
                                                           const ExtravilanLandConstants &constants, int)
{
    AssetAssessment<ExtravilanLandAssessment> a;
    // The year goes unused by both land kinds; it is accepted so that every kind is called alike.
    a.steps = LandTax::extravilan(page, constants, owner.landRole());
    for (const LandCategoryTax &t : a.steps.categories)
        a.items.push_back(landItem(t));
    a.exemptions.SCTE = a.steps.SCTE;
    return a;
}

AssetAssessment<IntravilanLandAssessment> assessIntravilan(const IntravilanLandRow &page, const AssetOwner &owner,
                                                           const IntravilanLandConstants &constants, int)
{
    AssetAssessment<IntravilanLandAssessment> a;
    a.steps = LandTax::intravilan(page, constants, owner.landRole());
    a.items.push_back(landItem(a.steps.courtyards));
    for (const LandCategoryTax &t : a.steps.categories)
        a.items.push_back(landItem(t));
    a.exemptions.SCCC = a.steps.SCCC;
    a.exemptions.SCTI = a.steps.SCTI;
    return a;
}

AssetAssessment<std::vector<VehicleStep>> assessVehicles(std::span<const register_domain::Vehicle> vehicles,
                                                         const AssetOwner &,
                                                         const register_domain::VehicleTaxConstants &constants,
                                                         int fiscalYear)
{
    AssetAssessment<std::vector<VehicleStep>> a;
    const Currency zero;
    for (const register_domain::Vehicle &v : vehicles) {
        // Every vehicle leaves a step, taxed or not; the run takes the next item only for a step
        // that is neither exempt nor untaxed, so these conditions must match the ones that push
        // items here.
        VehicleStep step{register_domain::computeVehicleTax(v, false, fiscalYear, constants), false};
        const Currency t = step.result.tax;
        if (t > zero && v.Scutit.trimmed() == QLatin1String("X")) {
            // A role has at most one exempt vehicle: its tax is the vehicle exemption.
            step.exempt = true;
            // The exemption keeps truncated whole lei, while a taxed vehicle's item amount is
            // rounded.
            a.exemptions.SCAUTO = t.truncLei();
        } else if (t > zero) {
            // Vehicle discounts take no account of the owner's kind.
            const LandDiscount d = LandTax::discount(t, constants.RedA1, false, true);
            // The quantity is one per vehicle, and the discount is figured on the unrounded tax.
            a.items.push_back({mainGroupName(4), v.TipAuto, QStringLiteral("buc"), Currency::fromLei(1), t.roundLei(),
                               d.REDUC, d.REDUCP, zero});
        }
        a.steps.push_back(std::move(step));
    }
    return a;
}

} // namespace valdora
