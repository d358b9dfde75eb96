#pragma once
// The cash register ("Registrul de casa"): the register view of the office's cash
// (one computed line a day and cashier from the cash documents, and the operations
// entered by hand), the day a window shows with its balances, the lines of the
// printed register, and the checks of a manual operation.

#include "app/core/Currency.h"
#include "app/core/Refusal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace valdora::collections {

// A line of the register view, laid out as RegCasa. A negative IDRC marks a computed line.
struct RegCasaRow {
    qint64 IDRC = 0;
    QDate DATAI;
    qint64 NR = 0;
    QString DOCJUS;
    Currency PLATIT;
    Currency INCASAT;
    QString INCANUME;

    bool computed() const { return IDRC < 0; }
    bool operator==(const RegCasaRow &) const = default;
};

// The sum of TOTAL of one day's documents of one kind ("C" or "O") and one cashier,
// cancelled documents left out.
struct CashDocumentSum {
    QDate DATAI;
    QString INCANUME;
    QString TIP;
    Currency TOTAL;
};

inline constexpr qint64 ComputedLineId = -1;
QString dailyLineText(); // "Centralizator zilnic"
QString anyCashier();    // " * indiferent *"

// The register view: for every day and cashier with cash documents a computed line
// whose INCASAT is what the receipts brought in and PLATIT what the payment orders
// paid out (a kind whose sum went the other way counts on the other side), then
// every manual operation; ordered by DATAI, INCANUME, PLATIT. A day and cashier
// whose documents add up to nothing on both sides gets no line.
std::vector<RegCasaRow> registerView(const std::vector<CashDocumentSum> &documents, const std::vector<RegCasaRow> &manual);
// Puts a line where registerView's order wants it.
void insertOrdered(std::vector<RegCasaRow> &view, const RegCasaRow &row);

// The day the window shows: the lines of the day (of the cashier, when one is
// given; "" means everybody) and the balances around them.
struct CashRegisterDay {
    QDate day;
    QString cashier;   // "" for everybody
    Currency previous; // "Sold precedent": INCASAT - PLATIT of every line before the day
    Currency received; // "Total incasat"
    Currency paid;     // "Total platit"
    std::vector<RegCasaRow> rows;

    Currency carried() const { return previous + received - paid; } // "De reportat"
};
CashRegisterDay registerDay(const std::vector<RegCasaRow> &view, QDate day, const QString &cashier);
bool sameCashier(const QString &a, const QString &b);

// The names of the operator list after " * indiferent *": every user with a
// document or a manual operation, each once, in Romanian order.
QStringList operatorNames(const QStringList &names);

// A line of the printed register, from sheet row 6 down.
struct CashRegisterPrintLine {
    int number = 0;  // column 1, 1, 2, 3 ...
    QString NR;      // column 2, "-" for 0
    QString DOCJUS;  // column 4
    Currency INCASAT; // column 5
    Currency PLATIT;  // column 6
    Currency balance; // column 8: previous balance + received - paid up to the line
};
std::vector<CashRegisterPrintLine> printLines(const CashRegisterDay &day);

// "Tipul operatiunii" of a manual operation.
enum class CashOperationKind { Receipt, Payment };
QString cashOperationKindName(CashOperationKind kind); // "INCASARE", "PLATA"
std::optional<CashOperationKind> cashOperationKindOf(const QString &name);

// The operation dialog's fields as typed.
struct CashOperationEntry {
    QDate DATAI;     // "din data"
    QString NR;      // "Numar act"
    QString DOCJUS;  // "Explicatii"
    CashOperationKind kind = CashOperationKind::Receipt;
    QString sum;     // "Suma (lei)"
};

// The largest amount of a manual operation: what the 8-digit columns hold.
inline constexpr qint64 MaxCashOperationLei = 99999999;

// The checks of "&Memoreaza", in order: a description (trimmed, runs of spaces made
// one, at most 50 characters), a sum above 0 in whole lei of at most 99,999,999, a
// number of at most ten digits, a date in the working year. A refusal names the
// field it concerns ("DOCJUS", "Suma", "Nr", "DinData").
struct CashOperation {
    QDate DATAI;
    qint64 NR = 0;
    QString DOCJUS;
    CashOperationKind kind = CashOperationKind::Receipt;
    Currency sum;
};
Outcome<CashOperation> checkedCashOperation(const CashOperationEntry &typed, int workingYear);

// The RegCasa row an operation becomes: the sum received for "INCASARE", paid for "PLATA".
RegCasaRow regCasaRowOf(const CashOperation &op, qint64 IDRC, const QString &INCANUME);
// The dialog's fields of a stored row ("PLATA" when nothing was received).
CashOperationEntry cashOperationEntryOf(const RegCasaRow &row);

} // namespace valdora::collections
