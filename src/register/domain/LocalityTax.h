#pragma once
// The two commands that change every role of a locality at once: a fixed quantity
// of one of the six other taxes of page 5, and a tax or fee added to each role
// (chosen by houses, built area, members, birth period or sex). Plain rules; the
// service reads the roles and writes the rows in one transaction.

#include "app/core/Currency.h"
#include "app/core/Refusal.h"
#include "ledger/domain/BalanceRows.h"

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

namespace valdora::roles {

// "Concesionari", "Iluminat", "Salubritate", "PSI", "Paza", "Vehicule lente": LIN1..LIN6 of PAG7.
const QStringList &fixedQuantityTaxes();

// The options of the locality dialog in its tax mode.
struct LocalityTaxOptions {
    bool withHouses = false;  // "Adauga numai gospodariilor cu case"
    bool perMp = false;       // "Valoarea este per mp constructie" (only with houses)
    bool perMember = false;   // "Pretul este per membru de gospodarie (numai pers.fizice)"
    bool noMembers = false;   // "Adauga numai gospodariilor fara niciun membru"
    bool bornBetween = false; // "Adauga numai persoanelor nascute in perioada"
    QDate bornFrom, bornTo;
    bool bySex = false;       // "Adauga doar persoanelor de sex"
    QString sex;              // "Masculin" or "Feminin"

    // The per-m2 option counts only while "with houses" is ticked (it is disabled otherwise).
    bool areaPriced() const { return withHouses && perMp; }
};

// "Adauga": the birth period and the two member options; a refusal on the control.
std::optional<Refusal> localityDialogProblem(const LocalityTaxOptions &o, QDate today);

// One role of the locality with its buildings not sold before the year.
struct LocalityRole {
    qint64 IDGOS = 0;
    QString ROL;
    QString CNP;
    qint64 NRPERS = 0;
    QString TIP;
    qint64 NRC = 0;   // buildings
    Currency SUPRAFD; // their built area
};

// The roles left after the options, in the order given.
std::vector<LocalityRole> selectLocalityRoles(std::vector<LocalityRole> roles, const LocalityTaxOptions &o);

// The amount, unit and quantity one role is charged.
struct LocalityCharge {
    Currency SUMA;
    QString UM;
    Currency CANT;
};
LocalityCharge localityCharge(const LocalityRole &r, Currency value, const LocalityTaxOptions &o);

// Every row the tax adds (IDDAT left 0), or the refusal of the whole command: a value
// not above 0, or an amount or quantity its column cannot hold.
Outcome<std::vector<DatoriiRow>> localityTaxRows(const std::vector<LocalityRole> &roles, Currency value,
                                                             const LocalityTaxOptions &o, const QString &group,
                                                             const QString &SATUL, QDate date);

inline const QString FixedQuantityTitle = QStringLiteral("Adaugare taxa fixa");
inline const QString LocalityTaxTitle = QStringLiteral("Adaugare taxa la toti");

} // namespace valdora::roles
