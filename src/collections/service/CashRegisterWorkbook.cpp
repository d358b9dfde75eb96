/*
 * Fills the RegCasa workbook template with one cash register day. writeCashRegisterWorkbook gets
 * an editable copy of the template in the temporary folder and opens it in the engine. It passes
 * the town hall and accountant from the administration settings, and the day, to
 * fillCashRegisterSheet, then returns the path the engine finishes with and any template message.
 * fillCashRegisterSheet replaces the header placeholders first, then grows the table from the
 * template row before writing one row per print line.
 */
#include "collections/service/CashRegisterWorkbook.h"

#include "collections/service/CashRegisterService.h"
#include "app/workbook/TExpXLSOLE.h"
#include "app/workbook/XlsxTemplates.h"

#include <QVariant>

namespace valdora::collections {
namespace {

QVariant amount(Currency c) { return QVariant::fromValue(c); }

} // namespace

void fillCashRegisterSheet(xlsx::TExpXLSOLE &engine, const CashRegisterSheetHeader &header, const CashRegisterDay &day)
{
    engine.ReplaceAll(QStringLiteral("#PRIMARIA"), QStringLiteral("U.A.T. ") + header.townHall.trimmed());
    engine.ReplaceAll(QStringLiteral("#CONTABIL"), header.accountant.trimmed());
    engine.ReplaceAll(QStringLiteral("#CASIER"), day.cashier.isEmpty() ? QStringLiteral(" ") : day.cashier);
    engine.ReplaceAll(QStringLiteral("#SOLDINI"), amount(day.previous));
    engine.ReplaceAll(QStringLiteral("#ZZ"), day.day.day());
    engine.ReplaceAll(QStringLiteral("#LL"), day.day.month());
    engine.ReplaceAll(QStringLiteral("#AA"), day.day.year());
    // Rows are inserted before any cell is written, so each line lands on a row with the
    // template's formatting; with 3 lines, 2 copies are inserted and rows 6, 7 and 8 are filled.
    const std::vector<CashRegisterPrintLine> lines = printLines(day);
    // A day without lines keeps the one empty row of the template.
    if (lines.size() > 1)
        engine.InsertRowCopies(CashRegisterFirstRow, int(lines.size()) - 1);
    int row = CashRegisterFirstRow;
    for (const CashRegisterPrintLine &l : lines) {
        engine.SetCell(row, 1, l.number);
        bool number = false;
        // An act number that parses as an integer becomes a number cell; anything else, such as
        // the "-" of a line without an act, stays text.
        const qint64 nr = l.NR.toLongLong(&number);
        engine.SetCell(row, 2, number ? QVariant(nr) : QVariant(l.NR));
        engine.SetCell(row, 4, l.DOCJUS);
        engine.SetCell(row, 5, amount(l.INCASAT));
        engine.SetCell(row, 6, amount(l.PLATIT));
        engine.SetCell(row, 8, amount(l.balance));
        ++row;
    }
}

Outcome<CashRegisterWorkbook> writeCashRegisterWorkbook(ServiceContext &ctx, const CashRegisterDay &day, const QString &tempFolder)
{
    const QString title = cashRegisterTitle();
    try {
        const xlsx::TemplateFile templ = xlsx::editableTemplate(QStringLiteral("REGCASA"), ctx.db.folder(), tempFolder);
        xlsx::TExpXLSOLE engine(tempFolder);
        if (!engine.OpenTemplate(templ.path))
            return Refusal{title, templ.message.isEmpty() ? QStringLiteral("Lipseste modelul RegCasa!") : templ.message, {}};
        fillCashRegisterSheet(engine, {ctx.admin.text(QStringLiteral("PrimariaLab")), ctx.admin.text(QStringLiteral("ContabilLab"))},
                              day);
        return CashRegisterWorkbook{engine.Finish(false), templ.message};
    } catch (const Error &e) {
        return Refusal{title, e.message(), {}};
    }
}

} // namespace valdora::collections
