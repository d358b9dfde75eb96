#pragma once
// "Detalii debite": what a role was assessed, line by line, read-only — its items
// (Datorii), its bordereaux of the year (Debit) and the arrears it carried into the
// year on each main tax.

#include "ledger/domain/BalanceRows.h"

#include <QDate>
#include <QString>
#include <vector>

namespace valdora::collections {

struct DebtDetailRow {
    QDate DINDATA;    // "Din data"
    QString GRUPA;    // "Grupa"
    QString DENUM;    // "Denumirea"
    QString DOCJUS;   // "Explicatii"
    qint64 NR = 0;    // "Nr."
    Currency SUMA2;   // "Curent"
    Currency RESTINI; // "Ramas."
    Currency CANT;    // "Cant.", four decimals
    QString UM;       // "U.M."
    bool operator==(const DebtDetailRow &) const = default;
};

struct DebtDetailsInput {
    std::vector<DatoriiRow> datorii;
    std::vector<DebitRow> debit;
    std::vector<SoldCalcRow> soldCalc; // the main taxes
    int workingYear = 0;
};

// The rows ordered by GRUPA, DENUM, DINDATA.
std::vector<DebtDetailRow> debtDetails(const DebtDetailsInput &in);

// A bordereau's quantity (VAL1, text): a number with "." or "," as separator;
// anything else reads as 0 rather than stopping the window.
Currency bordereauQuantity(const QString &VAL1);

// "*** Lista Ramasite"
QString arrearsListName();

} // namespace valdora::collections
