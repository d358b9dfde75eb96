/*
 * Fills the MODELRAM template with an arrears or surplus list and saves it under a new path.
 * replaceWhole replaces placeholder cells with the heading texts. writeArrearsWorkbook then
 * inserts copies of the data row, moves "TOTAL" right to make room for the other groups, writes
 * one row per role and puts SUM formulas in the row beneath. The rows are inserted before the
 * columns are restyled and the totals are written last, so each step covers the final range of
 * rows.
 */
#include "lists/service/ArrearsWorkbook.h"

#include "app/core/Dates.h"
#include "app/workbook/CellRef.h"
#include "app/workbook/Workbook.h"
#include "ledger/domain/PersonKind.h"

namespace valdora::lists {
namespace {

// Titles are on rows 7 and 8 and data starts at row 9. The four main groups take pairs of columns
// 6–13, the model column is 14, and "TOTAL" stands at 15 in the template.
constexpr int Titles = 7, Subtitles = 8, DataRow = 9, FirstAmount = 6, ModelColumn = 14;

// Column sum formula over rows first..last, for example rows 9 to 20 of one column.
QString sumOf(int column, int first, int last)
{
    const QString col = xlsx::columnName(column);
    return QStringLiteral("SUM(%1%2:%1%3)").arg(col).arg(first).arg(last);
}

// Copies each row's style from row 7 down to lastRow.
void copyStyle(xlsx::Worksheet &s, int fromColumn, int toColumn, int lastRow)
{
    for (int r = Titles; r <= lastRow; ++r)
        s.setStyle(r, toColumn, s.style(r, fromColumn));
}

} // namespace

// Cells are collected first and written afterwards, so the sheet is not changed while forEachCell
// walks over it.
void replaceWhole(xlsx::Worksheet &s, const QString &placeholder, const QString &text)
{
    QList<std::pair<int, int>> at;
    s.forEachCell([&](int r, int c, const xlsx::Cell &) {
        if (s.text(r, c).trimmed().compare(placeholder, Qt::CaseInsensitive) == 0)
            at.append({r, c});
    });
    for (const auto &[r, c] : at)
        s.setText(r, c, text);
}

void writeArrearsWorkbook(const ArrearsList &list, const ArrearsHeading &h, const QString &templatePath, const QString &path,
                          bool byAddress)
{
    xlsx::Workbook wb = xlsx::Workbook::open(templatePath);
    xlsx::Worksheet &s = wb.sheet(0);
    const bool arrears = list.kind == BalanceKind::Arrears;
    replaceWhole(s, QStringLiteral("#PRIMARIA"), QStringLiteral("Primaria ") + h.townHall);
    replaceWhole(s, QStringLiteral("#LOCALIT"), QStringLiteral("Localitatea ") + h.locality);
    replaceWhole(s, QStringLiteral("#LISTARAMASITE"),
                 QStringLiteral("LISTA %1 %2").arg(arrears ? QStringLiteral("RAMASITE") : QStringLiteral("PLUSURI")).arg(h.year));
    // The last day of the previous year: for year 2026 the heading reads 31 December 2025.
    replaceWhole(s, QStringLiteral("#LADATA"), QStringLiteral("la data de ") + formatDate(QDate(h.year, 1, 1).addDays(-1)));

    // Rows first, so that the columns written next reach every row.
    const int n = int(list.rows.size());
    // n rows need n - 1 copies of the template row. An empty list keeps the single template row,
    // so lastData is never above DataRow.
    if (n > 1)
        s.insertRowCopies(DataRow, n - 1);
    const int lastData = DataRow + std::max(n, 1) - 1;
    const int totals = lastData + 1;

    // The model column becomes the first other group; the others and "TOTAL" follow it.
    const int others = int(list.otherGroups.size());
    // Three other groups put "TOTAL" at 17. With none, the model column stays in place (its title
    // blanked) and "TOTAL" stays at 15.
    const int totalColumn = ModelColumn + std::max(others, 1);
    const int oldTotal = ModelColumn + 1;
    // Each "TOTAL" cell's style and plain text move to the new column. Formulas are dropped
    // because the row and totals formulas are written again below.
    if (totalColumn != oldTotal) {
        for (int r = Titles; r <= totals; ++r) {
            const int style = s.style(r, oldTotal);
            const QString text = s.formula(r, oldTotal).isEmpty() ? s.text(r, oldTotal) : QString();
            s.removeCell(r, oldTotal);
            s.setStyle(r, totalColumn, style);
            if (!text.isEmpty())
                s.setText(r, totalColumn, text);
        }
        // The "TOTAL" header merge is rebuilt over rows 7–8 of its new column. A title merge
        // ending at the old "TOTAL" is widened to end at the new one.
        for (const auto &m : s.mergedCells()) {
            if (m.firstColumn == oldTotal) {
                s.unmergeCells(m);
                s.mergeCells({Titles, totalColumn, Subtitles, totalColumn});
            } else if (m.lastColumn == oldTotal) { // the title lines span the whole table
                s.unmergeCells(m);
                s.mergeCells({m.firstRow, m.firstColumn, m.lastRow, totalColumn});
            }
        }
        // j starts at 1 because the model column itself becomes the first other group.
        for (int j = 1; j < others; ++j)
            copyStyle(s, ModelColumn, ModelColumn + j, totals);
    }
    for (int j = 0; j < others; ++j) {
        s.setText(Titles, ModelColumn + j, list.otherGroups[size_t(j)]);
        s.setText(Subtitles, ModelColumn + j, QStringLiteral("Sold"));
    }
    if (others == 0)
        s.setText(Titles, ModelColumn, QString());
    const int lastAmount = totalColumn - 1;
    // In a surplus list, every "Sold" subtitle among the amount columns becomes "Plus".
    if (!arrears)
        for (int c = FirstAmount; c <= lastAmount; ++c)
            if (s.text(Subtitles, c) == u"Sold")
                s.setText(Subtitles, c, QStringLiteral("Plus"));

    // Main group k has its balance in column 6 + 2k and its majorari one column to the right. An
    // other group has a single column.
    auto columnOf = [&](const QString &GRUPA) {
        for (int k = 0; k < 4; ++k)
            if (mainGroupColumns()[k].compare(GRUPA.trimmed(), Qt::CaseInsensitive) == 0)
                return FirstAmount + 2 * k;
        for (int j = 0; j < others; ++j)
            if (list.otherGroups[size_t(j)].compare(GRUPA.trimmed(), Qt::CaseInsensitive) == 0)
                return ModelColumn + j;
        return ModelColumn; // not reached: every group of a row has its column
    };
    for (int i = 0; i < n; ++i) {
        const ArrearsListRow &row = list.rows[size_t(i)];
        const int r = DataRow + i;
        s.setText(r, 1, row.role.ROL);
        s.setText(r, 2, row.role.NUMEP);
        s.setText(r, 3, personLetter(row.role.TIP));
        s.setText(r, 4, row.showsAddress ? addressText(row.role) : QString());
        s.setText(r, 5, row.role.CNP);
        for (int c = FirstAmount; c <= lastAmount; ++c)
            s.clearValue(r, c);
        for (const GroupAmount &g : row.groups) {
            const int c = columnOf(g.GRUPA);
            // Amounts are written as whole lei, and zero leaves the cell blank. Majorari are
            // skipped for any group whose groupOrder is 5.
            if (!g.sold.isZero())
                s.setNumber(r, c, double(g.sold.wholeLei()));
            if (!g.major.isZero() && groupOrder(g.GRUPA) != 5)
                s.setNumber(r, c + 1, double(g.major.wholeLei()));
        }
        // Row total over every amount column; for example, with one other group, row 9 sums
        // columns 6 to 14.
        s.setFormula(r, totalColumn, QStringLiteral("SUM(%1%3:%2%3)")
                                         .arg(xlsx::columnName(FirstAmount), xlsx::columnName(lastAmount))
                                         .arg(r));
    }
    if (n == 0)
        s.clearValue(DataRow, totalColumn);
    // Row 3 is emptied across the table. The new column copies the "TOTAL" styles and width (11
    // when the width is unset) and shows only positive address totals.
    if (byAddress) {
        for (int c = 1; c <= totalColumn; ++c)
            s.clearValue(3, c);
        const int runColumn = totalColumn + 1;
        copyStyle(s, totalColumn, runColumn, totals);
        s.mergeCells({Titles, runColumn, Subtitles, runColumn});
        s.setText(Titles, runColumn, QStringLiteral("Total pe adresa"));
        s.setColumnWidth(runColumn, s.columnWidth(totalColumn).value_or(11));
        for (int i = 0; i < n; ++i)
            if (list.rows[size_t(i)].addressTotal > Currency())
                s.setNumber(DataRow + i, runColumn, double(list.rows[size_t(i)].addressTotal.wholeLei()));
    }
    for (int c = FirstAmount; c <= totalColumn; ++c)
        s.setFormula(totals, c, sumOf(c, DataRow, lastData));
    wb.save(path);
}

} // namespace valdora::lists
