/*
 * Lays role pages out on one worksheet. writeRolePageRows writes a page's heading, wrapped
 * patrimony text, column titles and lines from a given row, and returns the row where the next
 * page starts. roleRegisterWorkbook sets the column widths and margins, then passes that row
 * through roleRegister's callback so the pages stack one after another. The file is saved only
 * when the register ends with at least one page.
 */
#include "lists/service/RolePageWorkbook.h"

#include "lists/service/RolePageService.h"
#include "app/workbook/Workbook.h"

namespace valdora::lists {
namespace {

// The patrimony text as the page's memo wraps it: whole pieces, about a line of the page each.
QStringList wrapped(const QString &text, int width = 110)
{
    // The text is split on "; " and each piece gets its "; " back. A new line starts only when the
    // current line is not empty, so a piece longer than `width` still sits alone on one line. With
    // width 10, "abc; defgh" gives "abc; " (5) plus "defgh; " (7) = 12 > 10, so the lines are
    // "abc;" and "defgh;".
    QStringList lines;
    QString line;
    for (const QString &piece : text.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        const QString p = piece.trimmed() + QStringLiteral("; ");
        if (!line.isEmpty() && line.size() + p.size() > width) {
            lines << line.trimmed();
            line.clear();
        }
        line += p;
    }
    if (!line.trimmed().isEmpty())
        lines << line.trimmed();
    return lines;
}

void amount(xlsx::Worksheet &sheet, int row, int column, const QString &value)
{
    // Empty and "0" amounts leave the cell blank, so zero columns show no number.
    if (!value.isEmpty() && value != u"0")
        sheet.setNumberText(row, column, value);
}

} // namespace

int writeRolePageRows(xlsx::Worksheet &sheet, const RolePage &page, int row)
{
    sheet.setText(row, 1, page.localityText);
    sheet.setText(row, 10, QStringLiteral("Nr.ROL"));
    sheet.setText(++row, 10, page.roleText);
    sheet.setText(++row, 2, QStringLiteral("Contribuabil:"));
    sheet.setText(row, 4, page.name + QString(8, u' ') + page.cnpText);
    sheet.setText(++row, 2, QStringLiteral("Adresa:"));
    sheet.setText(row, 4, page.address);
    for (const QString &line : wrapped(page.patrimony))
        sheet.setText(++row, 1, line);
    sheet.setText(++row, 1, QStringLiteral("TIP"));
    sheet.setText(row, 4, QStringLiteral("Documentul pe baza caruia"));
    const QString titles[4] = {QStringLiteral("DEBIT"), QStringLiteral("CREDIT"), QStringLiteral("SOLD"), QStringLiteral("MAJ.")};
    for (int i = 0; i < 4; ++i)
        sheet.setText(row, 7 + i, titles[i]);
    sheet.setText(++row, 1, QStringLiteral("IMPOZIT"));
    sheet.setText(row, 4, QStringLiteral("se face debitarea sau incasarea"));
    // Starts empty, so the first line shows its group unless that group is itself empty. After
    // that a group name is written only where GRUPA changes.
    QString group;
    for (const RolePageLine &l : page.lines) {
        // Separator lines of the page model take no row on the sheet.
        if (l.isSeparator())
            continue;
        ++row;
        if (l.GRUPA != group)
            sheet.setText(row, 1, l.GRUPA);
        group = l.GRUPA;
        sheet.setText(row, 4, l.DOCJUS);
        amount(sheet, row, 7, l.DEBIT);
        amount(sheet, row, 8, l.CREDIT);
        amount(sheet, row, 9, l.SOLD);
        amount(sheet, row, 10, l.MAJOR);
    }
    // `row` is the last row written; adding 3 leaves two empty rows. For example, a page ending on
    // row 20 makes the next page start on row 23.
    return row + 3;
}

Outcome<int> roleRegisterWorkbook(ServiceContext &ctx, const RoleChoice &choice, const QString &path, const ListRun &run)
{
    xlsx::Workbook wb(QStringLiteral("ROL"));
    xlsx::Worksheet &sheet = wb.sheet(0);
    const double widths[10] = {12, 12, 13, 11, 12, 13, 10, 10, 10, 10};
    for (int c = 0; c < 10; ++c)
        sheet.setColumnWidth(c + 1, widths[c]);
    xlsx::PageMargins margins;
    margins.left = 0.6;
    margins.right = 0.4;
    margins.top = 0.3;
    margins.bottom = 0.4;
    margins.header = 0;
    margins.footer = 0;
    sheet.setPageMargins(margins);
    int row = 1;
    // The lambda captures `row` by reference, so each page starts where the one before it ended.
    // No `confirm` is passed, so nothing is asked before writing.
    const auto pages = roleRegister(ctx, choice, [&](const RolePage &p) { row = writeRolePageRows(sheet, p, row); }, run);
    // A refusal, a stop (which is also a refusal) or zero pages leaves no file. The outcome is
    // returned as it is.
    if (pages && *pages > 0)
        wb.save(path);
    return pages;
}

} // namespace valdora::lists
