#pragma once
// Debit and credit bordereaux of the year (Debit rows): the categories of the
// "Impozite" dialog, its checks, the 24 values a bordereau is stored from, with the
// pairs of a column of the land or vehicle pages and a quantity, and the reading
// of those pairs back into the dialog.

#include "app/core/Currency.h"
#include "app/core/Refusal.h"
#include "ledger/domain/BalanceRows.h"

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

namespace valdora::roles {


// "Denumire impozit": the four main groups in the dialog's order.
enum class BordereauTax { Buildings = 0, Intravilan = 1, Extravilan = 2, Vehicles = 3 };
QString bordereauGroup(BordereauTax tax);
std::optional<BordereauTax> bordereauTaxOf(const QString &group);

// "Cumparare", "Vanzare", "Reducere", "Majorare", "Taxa".
const QStringList &bordereauCategories();
// "BD" for a purchase or an increase, "BS" otherwise.
QString bordereauNumberLabel(const QString &category);
// Sales and reductions are stored negative.
bool isCreditCategory(const QString &category);
bool isPurchaseOrSale(const QString &category);

// The land categories of the detail pages, "Curti-constructii" first for intravilan.
const QStringList &intravilanCategories(); // 9
const QStringList &extravilanCategories(); // 11
const QStringList &intravilanZones();      // "A".."E"
const QStringList &extravilanZones();      // "A".."D"

// One of the 137 vehicle categories of the dialog.
struct BordereauVehicle {
    QString caption;
    bool capacity = false; // the capacity field is shown
    bool pieces = false;   // the pieces field is shown
    QString capacityColumn; // pair of the capacity, or empty
    QString piecesColumn;   // pair of the pieces, or empty
    QString unit;           // of the capacity: "cmc", "total tdw" for ships
};
const std::vector<BordereauVehicle> &bordereauVehicles();
// "PAG5" for positions 0..125, "PAG6" for 126..136.
QString vehicleTable(int position);
// The position of a stored caption, compared trimmed; -1 when unknown.
int vehiclePosition(const QString &caption);

// The dialog's fields.
struct BordereauEntry {
    QDate date;
    BordereauTax tax = BordereauTax::Buildings;
    QString category = QStringLiteral("Cumparare");
    QString number;
    QString docjus;
    Currency amount;       // "Valoare debit", never negative as typed
    int landCategory = 0;  // position in the list of the land page
    Currency area;
    int zone = 0;          // position of the zone letter
    int vehicle = 0;       // position among the 137 categories
    Currency capacity;
    Currency pieces;
};

// "Memoreaza": the first refusal, in the dialog's order, or the entry as stored
// (text cleaned, number whole, quantities cleared or rounded as the category asks).
// A refusal with a field names the dialog's control. Whether a purchase's or a sale's
// area fits its land page's column is checked where the catalogue is known (landAreaPair).
Outcome<BordereauEntry> checkedBordereau(const BordereauEntry &typed);

// The first day of the month of `date`.
QDate penaltyStart(QDate date);

// The land page ("Pag1" or "Pag4") and column a purchase's or a sale's area goes to,
// with the dialog's area field; none for the other bordereaux.
struct LandAreaPair {
    QString table, column, field;
};
std::optional<LandAreaPair> landAreaPair(const BordereauEntry &e);

// The 24 texts of a bordereau: group, document, category, date, PENDATA, DENUM,
// FISIER, CAMP1, VAL1 .. CAMP8, VAL8, amount (negated for sales and reductions).
QStringList bordereauValues(const BordereauEntry &e);
// The Debit row of a checked entry (IDDEB, IDGOS left to the caller), SUMAC = SUMAINI.
DebitRow bordereauRow(const BordereauEntry &e);
// The row after an edit: SUMAC keeps what was paid of the old amount.
DebitRow editedBordereauRow(const DebitRow &stored, const BordereauEntry &e);

// The dialog filled from a stored row; a refusal when its category or its pair
// cannot be read (the stored row is kept as it is).
Outcome<BordereauEntry> bordereauEntryOf(const DebitRow &row);

// What the stored row refuses.
std::optional<Refusal> bordereauEditRefusal(const DebitRow &stored, const BordereauEntry &entry);
std::optional<Refusal> bordereauDeleteRefusal(const DebitRow &stored);
// The question asked before a bordereau with a receipt is changed.
QString bordereauReceiptQuestion();

inline const QString BordereauAddTitle = QStringLiteral("Adaugare Debit");
inline const QString BordereauEditTitle = QStringLiteral("Modifica debit");
inline const QString BordereauDeleteTitle = QStringLiteral("Stergere Debit");

// The building text of the detail page while a purchase or a sale is chosen.
QString buildingsPurchaseText();

} // namespace valdora::roles
