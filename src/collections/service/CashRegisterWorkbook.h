#pragma once
// "Listeaza Registru de casa": the office's RegCasa template (written to the
// database folder when missing) filled with the day the window shows.
//
// Header: "#PRIMARIA" "U.A.T. " and the town hall, "#CONTABIL" the accountant,
// "#CASIER" the cashier chosen or a blank, "#SOLDINI" the previous balance,
// "#ZZ", "#LL", "#AA" day, month and year as numbers. From sheet row 6 one copy of
// the template row a line: number, act number ("-" for none), description,
// received, paid and the running balance in columns 1, 2, 4, 5, 6 and 8.

#include "context/ServiceContext.h"
#include "collections/domain/CashRegister.h"

namespace valdora::xlsx {
class TExpXLSOLE;
}

namespace valdora::collections {

struct CashRegisterSheetHeader {
    QString townHall;   // the U.A.T. of the administration
    QString accountant; // "Contabil"
};

inline constexpr int CashRegisterFirstRow = 6;

void fillCashRegisterSheet(xlsx::TExpXLSOLE &engine, const CashRegisterSheetHeader &header, const CashRegisterDay &day);

struct CashRegisterWorkbook {
    QString path;    // the filled workbook, in the temporary folder
    QString message; // for the user when the office's own template could not be used
};
// The day's register written to the temporary folder; refused when the template
// cannot be had or the workbook cannot be written.
Outcome<CashRegisterWorkbook> writeCashRegisterWorkbook(ServiceContext &ctx, const CashRegisterDay &day, const QString &tempFolder);

} // namespace valdora::collections
