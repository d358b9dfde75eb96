#pragma once
// The assessment run of one role: its pages become its assessed debt rows
// (Datorii, TIP "A"), its balance rows of the four main groups (SoldCalc) and its
// exemption record (ScVeterani). Everything payments did survives: the run keeps
// SUMA - SUMA2 and REST - RESTINI of a row and SUMA - REST, DATORI - DATOR,
// DEPOZI - DEPOZ, MAJORI - MAJOR of a balance. Nothing is read or written here:
// the run gets the role's rows and answers with the rows to write.

#include "app/core/Currency.h"
#include "register/domain/AssetTax.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace valdora {

// A Datorii row of the role, as far as the run reads and writes it.
struct DebtRow {
    qint64 IDDAT = 0; // 0: a row the run creates
    QDate DINDATA;
    QString SATUL;
    QString GRUPA;
    QString DENUM;
    QString DOCJUS;
    QString TIP; // "A" assessed, "M" entered by hand
    QString UM;
    Currency CANT;
    Currency SUMA, REST, REDUC, REDUCP, SCUTIT, SUMA2, RESTINI;

    bool operator==(const DebtRow &) const = default;
};

// A SoldCalc row of the role.
struct BalanceRow {
    qint64 IDRES = 0; // 0: a row the run creates
    QString GRUPA;
    Currency SUMA, REST, REDUC, SCUTIRE, DATOR, DEPOZ, MAJOR, DATORI, DEPOZI, MAJORI;

    bool operator==(const BalanceRow &) const = default;
};

struct AssessedRole {
    qint64 IDGOS = 0;
    QString SATUL;
    QString ROL;
    QString NUMEP;
    QString TIP;
    int SCCLAD = 0, SCCC = 0, SCTI = 0, SCTE = 0;
    QString NOTAX;
};

// Page 6 ("Restante"): the four main groups in the order extravilan, buildings,
// intravilan, vehicles, then the seven other taxes.
struct ArrearsPage {
    std::array<Currency, 4> arrears{};   // LIN1..LIN4
    std::array<Currency, 4> penalties{}; // PEN1..PEN4
    std::array<Currency, 4> credit{};    // SOLD1..SOLD4
    std::array<Currency, 7> otherArrears{}; // LIN5..LIN11
};

struct AssessmentConstants {
    BuildingAssessmentConstants buildings;
    ExtravilanLandConstants extravilan;
    IntravilanLandConstants intravilan;
    register_domain::VehicleTaxConstants vehicles;
    std::array<Currency, 6> otherRates{}; // Alte1..Alte6
    bool penaltyExemptionsAllowed = false; // FARAMAJORARI "DA"
};

struct AssessmentInput {
    AssessedRole role;
    ExtravilanLandRow extravilan;
    std::vector<BuildingRow> buildings;
    IntravilanLandRow intravilan;
    std::vector<register_domain::Vehicle> vehicles; // in list order (DataOut, DataIn)
    std::array<Currency, 6> otherQuantities{};      // page 5, LIN1..LIN6
    ArrearsPage arrears;
    std::vector<DebtRow> debts;       // every Datorii row of the role
    std::vector<BalanceRow> balances; // every SoldCalc row of the role
};

struct AssessmentPlan {
    bool rejected = false; // the role has no number
    std::vector<DebtRow> updatedDebts;  // existing rows, new values
    std::vector<DebtRow> insertedDebts; // IDDAT 0
    std::vector<qint64> deletedDebts;
    std::vector<BalanceRow> updatedBalances;
    std::vector<BalanceRow> insertedBalances; // IDRES 0
    AssetExemptions exemptions;               // whole lei; a record only when they add up to more than 0
    bool exemptionRecord() const;
};

class AssessmentRun {
public:
    // The captions of page 5 (group and item names of the other-tax rows) and of the
    // seven other-tax arrears of page 6.
    static const std::array<QString, 6> &otherTaxCaptions();
    static const std::array<QString, 7> &otherArrearsCaptions();

    static AssessmentPlan assess(const AssessmentInput &input, const AssessmentConstants &constants, int fiscalYear);
};

} // namespace valdora
