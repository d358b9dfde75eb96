/*
 * Fills both sheets of the DEINCASAT template, the detailed list on the first and the arrears list
 * on the second, each with its own Layout. For each sheet, writeSheet first sets the placeholders.
 * ModelColumns::take then lifts the model block and "TOTAL" out of the sheet, keeping their
 * styles, header texts, merges and widths. Next the data rows are inserted, and header and
 * rowStyle stamp a copy of the block for each other group, with "TOTAL" after the last copy.
 * Values follow, then a SUM row under the data.
 */
#include "lists/service/CollectWorkbook.h"

#include "app/core/Dates.h"
#include "lists/domain/ArrearsList.h"
#include "lists/service/ArrearsWorkbook.h"
#include "app/workbook/CellRef.h"
#include "app/workbook/Workbook.h"

#include <map>

namespace valdora::lists {
namespace {

// Header rows 7–9, data from row 10, amounts from column 6.
constexpr int Titles = 7, LastHeader = 9, DataRow = 10, FirstAmount = 6;

// How a sheet lays its blocks out: the widths of a main and of an other block, and
// the column of the template's model block, which "TOTAL" follows.
struct Layout {
    // Columns per main block, including its closing sum column.
    int mainWidth;
    // Columns per other block; "TOTAL" sits at this offset from the model column in the template.
    int otherWidth;
    int model;
};

// The model block and "TOTAL" as the template has them: styles and header texts by
// row and offset from the model column, their merges, their widths.
struct ModelColumns {
    std::map<std::pair<int, int>, int> style;
    std::map<std::pair<int, int>, QString> text;
    QList<xlsx::CellRange> merges; // columns relative to the model column
    std::map<int, double> width;

    // Reads rows 7 through the template's totals row, from the model column through "TOTAL", and
    // removes those cells. For the detailed layout (model 26, width 4) that is columns 26–30, with
    // "TOTAL" at offset 4. Only header merges starting at or after the model column are kept,
    // stored with offsets.
    static ModelColumns take(xlsx::Worksheet &s, const Layout &l, int totalsRow)
    {
        ModelColumns m;
        const int last = l.model + l.otherWidth;
        for (int r = Titles; r <= totalsRow; ++r)
            for (int c = l.model; c <= last; ++c) {
                m.style[{r, c - l.model}] = s.style(r, c);
                if (r <= LastHeader)
                    m.text[{r, c - l.model}] = s.text(r, c);
                s.removeCell(r, c);
            }
        for (int c = l.model; c <= last; ++c)
            if (auto w = s.columnWidth(c))
                m.width[c - l.model] = *w;
        for (const auto &g : s.mergedCells())
            if (g.firstColumn >= l.model && g.firstRow >= Titles && g.lastRow <= LastHeader) {
                s.unmergeCells(g);
                m.merges.append({g.firstRow, g.firstColumn - l.model, g.lastRow, g.lastColumn - l.model});
            }
        return m;
    }

    // The header of the block (or of "TOTAL" at offset `from`) put at column `at`.
    void header(xlsx::Worksheet &s, int from, int count, int at) const
    {
        // Writes the header rows for offsets from..from+count-1 at column at. The map lookups find
        // their keys because take stored every offset from 0 to otherWidth for rows 7 onwards.
        for (int r = Titles; r <= LastHeader; ++r)
            for (int k = 0; k < count; ++k) {
                s.setStyle(r, at + k, style.at({r, from + k}));
                if (const QString &t = text.at({r, from + k}); !t.isEmpty())
                    s.setText(r, at + k, t);
            }
        // Only merges lying wholly inside the copied offsets are moved, so the block's merges go
        // to each block and the "TOTAL" merge goes only to "TOTAL".
        for (const auto &g : merges)
            if (g.firstColumn >= from && g.lastColumn < from + count)
                s.mergeCells({g.firstRow, g.firstColumn - from + at, g.lastRow, g.lastColumn - from + at});
        for (int k = 0; k < count; ++k)
            if (auto w = width.find(from + k); w != width.end())
                s.setColumnWidth(at + k, w->second);
    }

    void rowStyle(xlsx::Worksheet &s, int templateRow, int row, int from, int count, int at) const
    {
        for (int k = 0; k < count; ++k)
            s.setStyle(row, at + k, style.at({templateRow, from + k}));
    }
};

// Whole lei; a zero amount leaves the cell blank.
void number(xlsx::Worksheet &s, int r, int c, Currency v)
{
    if (!v.isZero())
        s.setNumber(r, c, double(v.wholeLei()));
}

// Sum across one row, from column first to column last.
QString sumOf(int first, int last, int row)
{
    return QStringLiteral("SUM(%1%3:%2%3)").arg(xlsx::columnName(first), xlsx::columnName(last)).arg(row);
}

void writeSheet(xlsx::Worksheet &s, const CollectList &list, const Layout &l, const CollectHeading &h)
{
    replaceWhole(s, QStringLiteral("[UAT]"), QStringLiteral("U.A.T. ") + h.townHall);
    replaceWhole(s, QStringLiteral("[LOCALITATEA]"), h.locality);
    replaceWhole(s, QStringLiteral("[INDOP]"), QStringLiteral("Ind.Op. ") + h.operatorTag);
    replaceWhole(s, QStringLiteral("[DATA]"), QStringLiteral("la data de ") + formatDate(h.date));
    replaceWhole(s, QStringLiteral("[USER]"), h.user);

    // Taken before the rows are inserted, so the copied rows carry no model cells. The blocks are
    // then rebuilt for every row from the saved styles.
    const ModelColumns model = ModelColumns::take(s, l, DataRow + 1);
    const int n = int(list.rows.size());
    if (n > 1)
        s.insertRowCopies(DataRow, n - 1);
    const int lastData = DataRow + std::max(n, 1) - 1;
    const int totals = lastData + 1;

    const int others = int(list.otherGroups.size());
    // With the detailed layout and three other groups, the blocks start at 26, 30 and 34 and
    // "TOTAL" is at 38. With none, "TOTAL" takes the model column.
    const int totalColumn = l.model + others * l.otherWidth;
    for (int j = 0; j < others; ++j) {
        const int at = l.model + j * l.otherWidth;
        model.header(s, 0, l.otherWidth, at);
        s.setText(Titles, at, list.title(list.otherGroups[size_t(j)]));
    }
    model.header(s, l.otherWidth, 1, totalColumn);

    for (int r = DataRow; r <= totals; ++r) {
        // The totals row is styled from the template's totals row (11); data rows are styled from
        // row 10.
        const int templateRow = r == totals ? DataRow + 1 : DataRow;
        for (int j = 0; j < others; ++j)
            model.rowStyle(s, templateRow, r, 0, l.otherWidth, l.model + j * l.otherWidth);
        model.rowStyle(s, templateRow, r, l.otherWidth, 1, totalColumn);
    }

    for (int i = 0; i < n; ++i) {
        const CollectListRow &row = list.rows[size_t(i)];
        const int r = DataRow + i;
        s.setNumber(r, 1, row.NRCRT);
        s.setText(r, 2, row.role.ROL);
        s.setText(r, 3, row.role.NUMEP);
        s.setText(r, 4, row.role.CNP);
        s.setText(r, 5, addressText(row.role));
        for (int k = 0; k < 4; ++k) {
            const MainBlock &b = row.main[size_t(k)];
            // With width 5 the main blocks start at 6, 11, 16 and 21, and the last ends at 25,
            // just before model 26. With width 3 they end at 17, before model 18.
            const int c = FirstAmount + k * l.mainWidth;
            for (int j = c; j < c + l.mainWidth; ++j)
                s.clearValue(r, j);
            number(s, r, c, b.lr);
            number(s, r, c + 1, b.lrPenalty);
            // A five-column block holds lr, lr penalty, current, current penalty and sum. A
            // three-column block holds lr, lr penalty and sum.
            if (l.mainWidth == 5) {
                number(s, r, c + 2, b.current);
                number(s, r, c + 3, b.currentPenalty);
            }
            s.setFormula(r, c + l.mainWidth - 1, sumOf(c, c + l.mainWidth - 2, r));
        }
        for (int j = 0; j < others; ++j) {
            const OtherBlock b = CollectList::other(row, list.otherGroups[size_t(j)]);
            const int c = l.model + j * l.otherWidth;
            number(s, r, c, b.lr);
            // A one-column other block holds only lr; a four-column block adds current, penalty
            // and their sum.
            if (l.otherWidth == 4) {
                number(s, r, c + 1, b.current);
                number(s, r, c + 2, b.penalty);
                s.setFormula(r, c + 3, sumOf(c, c + 2, r));
            }
        }
        // The row total is written as a number from the row rather than as a formula.
        s.setNumber(r, totalColumn, double(row.total.wholeLei()));
    }
    // An empty list leaves the single template row with its values cleared through "TOTAL".
    if (n == 0)
        for (int c = 1; c <= totalColumn; ++c)
            s.clearValue(DataRow, c);
    for (int c = FirstAmount; c <= totalColumn; ++c)
        s.setFormula(totals, c, QStringLiteral("SUM(%1%2:%1%3)").arg(xlsx::columnName(c)).arg(DataRow).arg(lastData));
}

} // namespace

// Layouts: the detailed sheet has main blocks of 5, other blocks of 4 and the model at column 26.
// The arrears sheet has blocks of 3, single other columns and the model at column 18.
void writeCollectWorkbook(const CollectList &detailed, const CollectList &arrears, const CollectHeading &heading,
                          const QString &templatePath, const QString &path)
{
    xlsx::Workbook wb = xlsx::Workbook::open(templatePath);
    writeSheet(wb.sheet(0), detailed, {5, 4, 26}, heading);
    writeSheet(wb.sheet(1), arrears, {3, 1, 18}, heading);
    wb.save(path);
}

} // namespace valdora::lists
