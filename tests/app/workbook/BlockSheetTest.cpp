// The sheet of many notices built a block at a time: the same sheet the engine's
// block operations leave (copies, first replacements, filled rows, the unused
// blocks deleted), read back by our reader and by openpyxl.

#include "XlsxTestSupport.h"
#include "support/TempDir.h"

#include "app/workbook/BlockSheet.h"
#include "app/workbook/TExpXLSOLE.h"
#include "app/workbook/TemplateCells.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::xlsx;
using valdora::test::TempDir;

namespace {

// A notice: header placeholders (one of them twice, one inside a longer text), a
// merged line, the data row with a row formula, a total over it, a tall last row.
QString noticeTemplate(const TempDir &dir)
{
    const QString path = dir.file(u"NotaPlata.xlsx"_qs);
    Workbook wb(u"Nota"_qs);
    Worksheet &s = wb.sheet(0);
    s.setText(1, 1, u"[PRIMARIA]"_qs);
    s.setText(1, 5, u"[NRDATA]"_qs);
    s.setText(2, 1, u"Catre [NUMEP]"_qs);
    s.mergeCells({2, 1, 2, 4});
    s.setText(3, 1, u"Denumire"_qs);
    s.setText(4, 1, u"#DENUM"_qs);
    s.setText(4, 2, u"#REST"_qs);
    s.setText(4, 3, u"#CURENT"_qs);
    s.setFormula(4, 4, u"SUM(B4:C4)"_qs);
    s.setText(4, 7, u"#DBF"_qs);
    s.setStyle(4, 2, 0);
    s.setText(5, 1, u"TOTAL GENERAL"_qs);
    s.setFormula(5, 4, u"SUM(D3:D4)"_qs);
    s.setText(6, 5, u"[NRDATA]"_qs);
    s.setRowHeight(6, 30);
    wb.save(path);
    return path;
}

using Notice = QList<QPair<QString, int>>;

RowTable rowsOf(const Notice &n)
{
    RowTable t({{u"DENUM"_qs, FieldType::String}, {u"REST"_qs, FieldType::Number}, {u"CURENT"_qs, FieldType::Number}});
    for (const auto &[name, amount] : n)
        t.addRow({name, amount, 1});
    return t;
}

QString nrdata(int number) { return QStringLiteral("Nr.%1 / 05.03.2026").arg(number); }

// Every cell, merge, break and row height, one line each.
QStringList describe(const Worksheet &s)
{
    QStringList out;
    s.forEachCell([&](int r, int c, const Cell &cell) {
        out << QStringLiteral("%1,%2 %3 [%4] =%5 s%6").arg(r).arg(c).arg(int(cell.type)).arg(cell.value, cell.formula).arg(cell.style);
    });
    QStringList merges; // in any order
    for (const CellRange &m : s.mergedCells())
        merges << u"merge "_qs + m.toString();
    merges.sort();
    out += merges;
    for (int b : s.rowBreaks())
        out << QStringLiteral("break %1").arg(b);
    for (int r = 1; r <= s.lastRow(); ++r)
        if (s.rowHeight(r))
            out << QStringLiteral("height %1 %2").arg(r).arg(*s.rowHeight(r));
    return out;
}

} // namespace

TEST(BlockSheet, TheSheetTheEngineBlockOperationsLeave)
{
    TempDir dir;
    const QString templ = noticeTemplate(dir);
    const QList<Notice> notices{{{u"Cladiri"_qs, 100}, {u"Teren"_qs, 0}}, {{u"Auto"_qs, 50}}, {{u"A"_qs, 1}, {u"B"_qs, 2}, {u"C"_qs, 0}}};

    // The engine, as the notes were printed: every block copied first, each filled
    // from its first row, one unused block deleted at the end.
    TExpXLSOLE ole(dir.file(u"tmp"_qs));
    ASSERT_TRUE(ole.OpenTemplate(templ));
    ole.setZeroText(u"-"_qs);
    const int h = ole.UsedRows();
    const int n = int(notices.size()) + 1;
    ole.CopyBlock(1, h, 7, n - 1, h + 1);
    for (int k = 1; k < n; ++k)
        ole.AddPageBreak(k * h + 1);
    int block = 1 - h;
    int number = 7;
    for (const Notice &rows : notices) {
        block += h;
        ole.ReplaceFirstFrom(u"[PRIMARIA]"_qs, u"Valdora"_qs, block);
        for (int twice = 0; twice < 2; ++twice)
            ole.ReplaceFirstFrom(u"[NRDATA]"_qs, nrdata(number), block);
        ole.ReplaceFirstFrom(u"[NUMEP]"_qs, QStringLiteral("ROL %1").arg(number), block);
        ASSERT_TRUE(ole.FillRows(rowsOf(rows)));
        ++number;
        block += int(rows.size()) - 1;
    }
    const int used = ole.UsedRows();
    ole.DeleteRows(used - h + 1, used);
    Workbook expected = Workbook::open(ole.Finish(false));

    // A block at a time.
    BlockSheet sheet(templ, dir.file(u"tmp"_qs));
    EXPECT_EQ(sheet.height(), h);
    number = 7;
    for (const Notice &rows : notices) {
        Worksheet &b = sheet.block();
        replaceAll(b, u"[PRIMARIA]"_qs, u"Valdora"_qs);
        replaceAll(b, u"[NRDATA]"_qs, nrdata(number));
        replaceAll(b, u"[NUMEP]"_qs, QStringLiteral("ROL %1").arg(number));
        ASSERT_TRUE(fillDataRow(b, rowsOf(rows), u"-"_qs));
        sheet.append();
        ++number;
    }
    EXPECT_EQ(sheet.blocks(), 3);
    EXPECT_EQ(sheet.rows(), 3 * h + 1 + 0 + 2);
    const QString out = dir.file(u"notes.xlsx"_qs);
    sheet.save(out);
    Workbook built = Workbook::open(out);
    EXPECT_EQ(describe(built.sheet(0)).join(u'\n').toStdString(), describe(expected.sheet(0)).join(u'\n').toStdString());
    EXPECT_EQ(built.sheet(0).rowBreaks(), (QList<int>{8, 14}));
    EXPECT_EQ(built.sheet(0).formula(19, 4), u"SUM(B19:C19)");
    EXPECT_EQ(built.sheet(0).formula(20, 4), u"SUM(D16:D19)");
    EXPECT_EQ(built.sheet(0).number(20, 4), 6.0); // 2 + 3 + ("-" + 1)

    // Another reader sees the same cells and totals.
    const auto cells = xlsx::test::openpyxlCells(out, true);
    if (!cells)
        GTEST_SKIP() << "openpyxl is not installed";
    EXPECT_TRUE(cells->contains(u"A14=Valdora\n"_qs)) << cells->toStdString();
    EXPECT_TRUE(cells->contains(u"E21=Nr.9 / 05.03.2026\n"_qs)) << cells->toStdString();
    EXPECT_TRUE(cells->contains(u"B19=-\n"_qs)) << cells->toStdString();
    EXPECT_TRUE(cells->contains(u"D20=6\n"_qs)) << cells->toStdString();
}

TEST(BlockSheet, NoBlockIsAnEmptySheet)
{
    TempDir dir;
    BlockSheet sheet(noticeTemplate(dir), dir.file(u"tmp"_qs));
    const QString out = dir.file(u"none.xlsx"_qs);
    sheet.save(out);
    Workbook wb = Workbook::open(out);
    EXPECT_EQ(wb.sheet(0).lastRow(), 0);
    EXPECT_TRUE(wb.sheet(0).mergedCells().isEmpty());
}
