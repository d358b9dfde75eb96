#pragma once
// A tax or fine entered by hand on a role (a Datorii row of TIP "M"): the checks
// of the "Taxe / Amenzi" dialog, the row it inserts and what an edit stores, so
// that what a payment took stays taken.

#include "app/core/Currency.h"
#include "app/core/Refusal.h"
#include "ledger/domain/BalanceRows.h"

#include <QDate>
#include <QString>
#include <optional>

namespace valdora::roles {


// The dialog's fields as typed.
struct ManualTaxEntry {
    QDate date;
    QString group;
    QString number;  // "Numarul"
    QString docjus;  // "Doc. justificativ" / "Explicatii"
    Currency current; // "Suma curenta"
    Currency arrears; // "Restanta"
    Currency discount; // "Reducere"
};

// The dialog's controls, for the balloon of a refusal.
inline constexpr const char *ManualTaxDiscountField = "Reduc";
inline constexpr const char *ManualTaxCurrentField = "Suma";
inline constexpr const char *ManualTaxArrearsField = "Rest";

// "Memoreaza": the number made whole and the text cleaned, then the first refusal
// (both amounts, an amount its column cannot hold, nothing to store) or the entry.
Outcome<ManualTaxEntry> checkedManualTax(const ManualTaxEntry &typed);

// The row "&Adauga" inserts (IDDAT left 0): "buc", 1, amounts truncated, SUMA2 and
// RESTINI as entered.
DatoriiRow newManualTaxRow(const ManualTaxEntry &entry, qint64 IDGOS, const QString &SATUL, const QString &ROL);

// REDUCP of a row added at the counter: REDUC / (SUMA + REST) x 100, truncated;
// 0 for a discount entered alone (nothing to take a percent of).
Currency counterDiscountPercent(const DatoriiRow &row);

// The row after an edit: the new amounts, SUMA2 and RESTINI moved by as much as
// SUMA and REST, so the part paid stays paid.
DatoriiRow editedManualTaxRow(const DatoriiRow &stored, const ManualTaxEntry &entry);

// The dialog filled from a stored row.
ManualTaxEntry manualTaxEntryOf(const DatoriiRow &row);

// What the dialog refuses when it stores a row that a payment has changed:
// the group may not change any more.
std::optional<Refusal> manualTaxEditRefusal(const DatoriiRow &stored, const ManualTaxEntry &entry);
std::optional<Refusal> manualTaxDeleteRefusal(const DatoriiRow &stored);

inline const QString ManualTaxAddTitle = QStringLiteral("Adaugare Taxa / Amenda");
inline const QString ManualTaxEditTitle = QStringLiteral("Modifcare Taxa / Amenda");
inline const QString ManualTaxEditRefusedTitle = QStringLiteral("Modificare taxa");
inline const QString ManualTaxDeleteTitle = QStringLiteral("Stergere taxa / amenda");

// The largest amount a DECIMAL(6,0) column holds.
inline constexpr qint64 MaxStoredLei = 999999;

} // namespace valdora::roles
