// The two template engines: markers, field cells, numbering, zero text, header
// placeholders, and the row and block operations of the payment notes.

#include "XlsxTestSupport.h"
#include "support/TempDir.h"

#include "app/core/Currency.h"
#include "app/core/Dates.h"
#include "app/core/Error.h"
#include "app/workbook/TExpXLSOLE.h"
#include "app/workbook/TExportXLSModel.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::xlsx;
using valdora::test::TempDir;

namespace {

// Three records over four fields. Currency::fromRaw counts ten-thousandths, so 1005000 reads back
// as 100.5 and 493800 as 49.38. The zero SUMA of the second record and the zero MAJOR of the first
// stand for zero values. MAJOR comes as int, int and qint64, so every such numeric variant must be
// taken.
RowTable threeRoles()
{
    RowTable t({{u"NUMEP"_qs, FieldType::String},
                {u"ROL"_qs, FieldType::String},
                {u"SUMA"_qs, FieldType::Number},
                {u"MAJOR"_qs, FieldType::Number}});
    t.addRow({u"POPESCU ION"_qs, u"12"_qs, QVariant::fromValue(Currency::fromRaw(1005000)), 0});
    t.addRow({u"IONESCU ANA"_qs, u"7"_qs, 0.0, 3});
    t.addRow({u"DAN DAN"_qs, u"3"_qs, QVariant::fromValue(Currency::fromRaw(493800)), qint64(1)});
    return t;
}

// Both engines through one face, for the cases where they must agree.
enum class Engine { OLE, Model };

// Builds both engines every time, in separate folders ("tmp" and "prog"). open, sheet, fill and
// finish use only the one named by engine, so a parameterized case runs against each in turn.
struct EngineRun {
    explicit EngineRun(Engine e, const TempDir &dir) : engine(e), ole(dir.file(u"tmp"_qs)), model(dir.file(u"prog"_qs)) {}
    // Elsewhere the OLE engine opened with false reports Mode::Native; here it is always opened
    // with true.
    bool open(const QString &path) { return engine == Engine::OLE ? ole.OpenTemplate(path, true) : model.OpenTemplate(path); }
    Worksheet &sheet() { return engine == Engine::OLE ? ole.sheet() : model.sheet(); }
    bool fill(const RowSource &rows) { return engine == Engine::OLE ? ole.FillRows(rows) : model.FillRows(rows); }
    // Setting the zero text on both engines needs no branch; the unused engine just holds it.
    void zero(const QString &z)
    {
        ole.setZeroText(z);
        model.setZeroText(z);
    }
    // Finish(false) leaves the document opener uncalled, as the file test below checks by counting
    // opened paths.
    QString finish() { return engine == Engine::OLE ? ole.Finish(false) : model.Finish(); }
    Engine engine;
    TExpXLSOLE ole;
    TExportXLSModel model;
};

// dir is declared before templ, so the folder exists when templ's initializer asks it for a path.
class BothEngines : public ::testing::TestWithParam<Engine> {
protected:
    TempDir dir;
    QString templ = dir.file(u"Lista.xlsx"_qs);
};

// From what is checked: the list template's marker row is 17 and its total row is 18. Three
// records take rows 17..19 and push the totals and footer down two rows.
TEST_P(BothEngines, ThreeNumberedRecordsAndTotalsThatIncludeThemAll)
{
    valdora::xlsx::test::writeListTemplate(templ);
    EngineRun run(GetParam(), dir);
    ASSERT_TRUE(run.open(templ));
    ASSERT_TRUE(run.fill(threeRoles()));
    const QString out = run.finish();
    ASSERT_FALSE(out.isEmpty());
    Workbook wb = Workbook::open(out);
    const Worksheet &s = wb.sheet(0);
    for (int k = 1; k <= 3; ++k) {
        // k = 1..3 maps to rows 17..19; column A holds the running number and column F's row
        // formula is rewritten for its own row.
        EXPECT_EQ(s.number(16 + k, 1), k);
        EXPECT_EQ(s.formula(16 + k, 6), QStringLiteral("SUM(D%1:E%1)").arg(16 + k)) << k;
        EXPECT_EQ(s.text(16 + k, 7), QString()) << "marker emptied";
        EXPECT_EQ(s.text(16 + k, 8), u"#NECUNOSCUT") << "a field no query has keeps its text";
        // Every filled row gets the same height of 21.
        EXPECT_EQ(s.rowHeight(16 + k), 21.0);
    }
    EXPECT_EQ(s.text(17, 2), u"POPESCU ION");
    EXPECT_EQ(s.text(18, 3), u"7");
    EXPECT_EQ(s.number(17, 4), 100.5);
    // The second record's zero SUMA prints the zero text, and with none set the cell stays empty.
    EXPECT_EQ(s.type(18, 4), Cell::Type::Empty) << "zero prints the zero text, empty by default";
    EXPECT_EQ(s.type(17, 5), Cell::Type::Empty);
    EXPECT_EQ(s.number(19, 4), 49.38);
    EXPECT_EQ(s.text(20, 1), u"TOTAL");
    EXPECT_EQ(s.formula(20, 4), u"SUM(D16:D19)");
    EXPECT_EQ(s.formula(20, 6), u"SUM(F16:F19)");
    // 100.5 + 0 + 49.38 = 149.88; the range grew from D16:D17 to D16:D19 and the cached value is
    // stored too. It is compared with a tolerance because it is a floating sum.
    EXPECT_NEAR(*s.number(20, 4), 149.88, 1e-9) << "cached value of the grown total";
    // MAJOR: 0 + 3 + 1 = 4.
    EXPECT_EQ(s.number(20, 5), 4.0);
    // Each F cell is D + E: 100.5 + 3 + (49.38 + 1) = 153.88.
    EXPECT_NEAR(*s.number(20, 6), 153.88, 1e-9);
    // [USER] is left as it is because nothing replaced it.
    EXPECT_EQ(s.text(22, 1), u"Intocmit [USER]");
    // A template of 20 used rows plus two extra records gives 22.
    EXPECT_EQ(s.lastRow(), 22);
}

TEST_P(BothEngines, ZeroTextDashForZeroAndUnreadableNumbers)
{
    valdora::xlsx::test::writeListTemplate(templ);
    EngineRun run(GetParam(), dir);
    ASSERT_TRUE(run.open(templ));
    run.zero(u"-"_qs);
    RowTable t({{u"NUMEP"_qs, FieldType::String}, {u"SUMA"_qs, FieldType::Number}, {u"MAJOR"_qs, FieldType::Number}});
    // A zero number and the unreadable text "abc" in a Number field both print the zero text "-".
    t.addRow({u"A"_qs, 0, u"abc"_qs});
    // Surrounding spaces do not stop " 12.5 " being read as a number, and a null variant prints
    // "-".
    t.addRow({u"B"_qs, u" 12.5 "_qs, QVariant()});
    ASSERT_TRUE(run.fill(t));
    Workbook wb = Workbook::open(run.finish());
    const Worksheet &s = wb.sheet(0);
    EXPECT_EQ(s.text(17, 4), u"-");
    EXPECT_EQ(s.text(17, 5), u"-");
    EXPECT_EQ(s.number(18, 4), 12.5);
    EXPECT_EQ(s.text(18, 5), u"-");
    // A field the query lacks keeps its template text exactly, lower case and trailing space
    // included.
    EXPECT_EQ(s.text(17, 3), u"#rol ") << "no field ROL in this query";
    // The "-" cells are text, so the total over D sees only 12.5.
    EXPECT_EQ(s.number(19, 4), 12.5) << "the dashes are left out of the sums";
    // Both D and E of the first record are "-", so its row sum is 0.
    EXPECT_EQ(s.number(17, 6), 0.0);
}

// The marker is written as " #dbf ": lower case with spaces around it, and it must still be found.
TEST_P(BothEngines, MarkerFoundIgnoringCaseAndSpaces)
{
    valdora::xlsx::test::writeListTemplate(templ, u"%NRCRT"_qs, u" #dbf "_qs);
    EngineRun run(GetParam(), dir);
    ASSERT_TRUE(run.open(templ));
    ASSERT_TRUE(run.fill(threeRoles()));
    // The engines hold the filled sheet in memory, so it can be read before Finish.
    const Worksheet &s = run.sheet();
    EXPECT_EQ(s.text(19, 2), u"DAN DAN");
    EXPECT_EQ(s.type(17, 7), Cell::Type::Empty);
}

// "#DB F" has a space inside it, so it is no marker: fill reports false. The header replacement
// still lands and rows and totals stay as in the template (formula at 18, last row 20).
TEST_P(BothEngines, WithoutMarkerOnlyTheHeaderChanges)
{
    valdora::xlsx::test::writeListTemplate(templ, u"%NRCRT"_qs, u"#DB F"_qs);
    EngineRun run(GetParam(), dir);
    ASSERT_TRUE(run.open(templ));
    // The engines name the whole-cell replacement differently.
    if (GetParam() == Engine::OLE)
        run.ole.ReplaceAll(u"[UAT]"_qs, u"Valdora"_qs);
    else
        run.model.SetText(u"[UAT]"_qs, u"Valdora"_qs);
    EXPECT_FALSE(run.fill(threeRoles()));
    Workbook wb = Workbook::open(run.finish());
    const Worksheet &s = wb.sheet(0);
    EXPECT_EQ(s.text(1, 1), u"Valdora");
    EXPECT_EQ(s.text(17, 2), u"#NUMEP");
    EXPECT_EQ(s.text(17, 7), u"#DB F");
    EXPECT_EQ(s.formula(18, 4), u"SUM(D16:D17)");
    EXPECT_EQ(s.lastRow(), 20);
}

// Each fill uses the topmost marker left. The first fill adds one row, which shifts the second
// block down by one: "Auto" moves from 5 to 6 and its COUNTA from A5:A6 to A6:A7. The first COUNTA
// grows from A1:A2 to A1:A3 and counts Cladiri, X1 and X2 as 3.
TEST_P(BothEngines, TwoDataRowsFilledInTurnTheUpperFirst)
{
    Workbook wb(u"Foaie"_qs);
    Worksheet &t = wb.sheet(0);
    t.setText(1, 1, u"Cladiri"_qs);
    t.setText(2, 1, u"#NUMEP"_qs);
    t.setText(2, 2, u"#DBF"_qs);
    t.setFormula(3, 1, u"COUNTA(A1:A2)"_qs);
    t.setText(5, 1, u"Auto"_qs);
    t.setText(6, 1, u"#NUMEP"_qs);
    t.setText(6, 2, u"#dbf"_qs);
    t.setFormula(7, 1, u"COUNTA(A5:A6)"_qs);
    wb.save(templ);
    EngineRun run(GetParam(), dir);
    ASSERT_TRUE(run.open(templ));
    RowTable first({{u"NUMEP"_qs, FieldType::String}});
    first.addRow({u"X1"_qs});
    first.addRow({u"X2"_qs});
    RowTable second({{u"NUMEP"_qs, FieldType::String}});
    second.addRow({u"Y1"_qs});
    ASSERT_TRUE(run.fill(first));
    ASSERT_TRUE(run.fill(second));
    // Both markers are used, so a third fill finds nothing and returns false.
    EXPECT_FALSE(run.fill(second)) << "no marker left";
    Workbook out = Workbook::open(run.finish());
    const Worksheet &s = out.sheet(0);
    EXPECT_EQ(s.text(2, 1), u"X1");
    EXPECT_EQ(s.text(3, 1), u"X2");
    EXPECT_EQ(s.formula(4, 1), u"COUNTA(A1:A3)");
    EXPECT_EQ(s.number(4, 1), 3.0);
    EXPECT_EQ(s.text(6, 1), u"Auto");
    EXPECT_EQ(s.text(7, 1), u"Y1");
    EXPECT_EQ(s.formula(8, 1), u"COUNTA(A6:A7)");
    EXPECT_EQ(s.number(8, 1), 2.0);
}

// The declared field type decides the kind of cell, whatever the variant holds.
TEST_P(BothEngines, FieldTypes)
{
    valdora::xlsx::test::writeListTemplate(templ);
    EngineRun run(GetParam(), dir);
    ASSERT_TRUE(run.open(templ));
    RowTable t({{u"NUMEP"_qs, FieldType::String},
                {u"ROL"_qs, FieldType::Date},
                {u"SUMA"_qs, FieldType::Logical},
                {u"MAJOR"_qs, FieldType::Number}});
    // A Currency in a String field becomes the text "5", a date in a Date field becomes its day
    // number, and true in a Logical field becomes 1.
    t.addRow({QVariant::fromValue(Currency::fromLei(5)), QDate(2026, 3, 5), true, -2.25});
    // Currency raw -1 keeps all four decimals as "-0.0001". An invalid date and false both leave
    // an empty cell.
    t.addRow({u"Ş Ţ ă"_qs, QDate(), false, QVariant::fromValue(Currency::fromRaw(-1))});
    ASSERT_TRUE(run.fill(t));
    const Worksheet &s = run.sheet();
    EXPECT_EQ(s.text(17, 2), u"5") << "a string field writes text";
    EXPECT_EQ(s.number(17, 3), double(dayNumber(QDate(2026, 3, 5)))) << "dates arrive as day numbers";
    EXPECT_EQ(s.number(17, 4), 1.0);
    EXPECT_EQ(s.number(17, 5), -2.25);
    EXPECT_EQ(s.text(18, 2), u"Ş Ţ ă");
    EXPECT_EQ(s.type(18, 3), Cell::Type::Empty) << "an empty date is no number";
    EXPECT_EQ(s.type(18, 4), Cell::Type::Empty);
    EXPECT_EQ(s.cell(18, 5)->value, u"-0.0001");
}

// Each run is named after the engine class it exercises.
INSTANTIATE_TEST_SUITE_P(Engines, BothEngines, ::testing::Values(Engine::OLE, Engine::Model),
                         [](const auto &info) { return info.param == Engine::OLE ? "TExpXLSOLE" : "TExportXLSModel"; });

// With the marker "#NRCRT" only the model engine numbers column A; the OLE engine leaves the text.
// The fill results are not what is checked here.
TEST(EngineDifferences, NrcrtIsNumberedOnlyByTheModelEngine)
{
    TempDir dir;
    const QString templ = dir.file(u"Lista.xlsx"_qs);
    valdora::xlsx::test::writeListTemplate(templ, u"#NRCRT"_qs);
    EngineRun ole(Engine::OLE, dir);
    ASSERT_TRUE(ole.open(templ));
    ole.fill(threeRoles());
    EngineRun model(Engine::Model, dir);
    ASSERT_TRUE(model.open(templ));
    model.fill(threeRoles());
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(ole.sheet().text(16 + k, 1), u"#NRCRT");
        EXPECT_EQ(model.sheet().number(16 + k, 1), k);
    }
}

// The OLE ReplaceAll also matches inside a longer text and ignores case: it replaced the "[uat]"
// the model leaves in cell (1,2). A replacement that covers the whole cell takes the value's type,
// so 42 becomes a number.
TEST(EngineDifferences, PlaceholderInsideALongerCell)
{
    TempDir dir;
    const QString templ = dir.file(u"Lista.xlsx"_qs);
    valdora::xlsx::test::writeListTemplate(templ);
    TExpXLSOLE ole(dir.file(u"tmp"_qs));
    ASSERT_TRUE(ole.OpenTemplate(templ));
    ole.ReplaceAll(u"[UAT]"_qs, u"Comuna Valdora"_qs);
    ole.ReplaceAll(u"[nr]"_qs, 42);
    EXPECT_EQ(ole.sheet().text(1, 1), u"Comuna Valdora");
    EXPECT_EQ(ole.sheet().text(1, 2), u"Lista pentru Comuna Valdora si judet");
    EXPECT_EQ(ole.sheet().number(2, 1), 42.0) << "a whole cell takes the value with its type";

    // The model's SetText and SetNumber replace only whole cells. The search text " [NR] " still
    // matched despite its spaces.
    TExportXLSModel model(dir.file(u"prog"_qs));
    ASSERT_TRUE(model.OpenTemplate(templ));
    model.SetText(u"[UAT]"_qs, u"Comuna Valdora"_qs);
    model.SetNumber(u" [NR] "_qs, 42);
    EXPECT_EQ(model.sheet().text(1, 1), u"Comuna Valdora");
    EXPECT_EQ(model.sheet().text(1, 2), u"Lista pentru [uat] si judet");
    EXPECT_EQ(model.sheet().number(2, 1), 42.0);
}

// The engines differ on a query with no rows. The OLE engine keeps the data row's field texts but
// empties its marker, and the total is unchanged. The model engine deletes the row, so the total
// moves up to 17 and its range shrinks to D16:D16.
TEST(EngineDifferences, EmptyQuery)
{
    TempDir dir;
    const QString templ = dir.file(u"Lista.xlsx"_qs);
    valdora::xlsx::test::writeListTemplate(templ);
    RowTable none({{u"NUMEP"_qs, FieldType::String}});
    TExpXLSOLE ole(dir.file(u"tmp"_qs));
    ASSERT_TRUE(ole.OpenTemplate(templ));
    ASSERT_TRUE(ole.FillRows(none));
    EXPECT_EQ(ole.sheet().text(17, 2), u"#NUMEP") << "the data row keeps its field texts";
    EXPECT_EQ(ole.sheet().type(17, 7), Cell::Type::Empty);
    EXPECT_EQ(ole.sheet().formula(18, 4), u"SUM(D16:D17)");

    TExportXLSModel model(dir.file(u"prog"_qs));
    ASSERT_TRUE(model.OpenTemplate(templ));
    ASSERT_TRUE(model.FillRows(none));
    EXPECT_EQ(model.sheet().text(17, 1), u"TOTAL") << "the template row is deleted";
    EXPECT_EQ(model.sheet().formula(17, 4), u"SUM(D16:D16)");
}

// A missing template is not an error: OpenTemplate returns false, nothing is open and Finish gives
// an empty path.
TEST(EngineFiles, MissingTemplateAndWhereResultsGo)
{
    TempDir dir;
    const QString templ = dir.file(u"Lista.xlsx"_qs);
    valdora::xlsx::test::writeListTemplate(templ);
    QStringList opened;
    TExpXLSOLE ole(dir.file(u"tmp"_qs));
    ole.setDocumentOpener([&](const QString &p) { opened.push_back(p); });
    EXPECT_FALSE(ole.OpenTemplate(dir.file(u"Lipsa.xlsx"_qs)));
    EXPECT_FALSE(ole.isOpen());
    EXPECT_EQ(ole.Finish(true), QString());
    // Opening with false gives Native mode. Finish(true) writes tmp/XLSTmp0.xlsx and passes that
    // path to the opener once.
    ASSERT_TRUE(ole.OpenTemplate(templ, false));
    EXPECT_EQ(ole.mode(), TExpXLSOLE::Mode::Native);
    ole.setZeroText(u"-"_qs);
    const QString first = ole.Finish(true);
    EXPECT_EQ(first, dir.file(u"tmp/XLSTmp0.xlsx"_qs));
    EXPECT_EQ(opened, QStringList{first});
    ASSERT_TRUE(ole.OpenTemplate(templ));
    EXPECT_EQ(ole.zeroText(), QString()) << "every open starts with an empty zero text";
    // Reopening clears the zero text. Finish(false) writes over the same name again because the
    // earlier result was closed, and the opener is not called.
    EXPECT_EQ(ole.Finish(false), dir.file(u"tmp/XLSTmp0.xlsx"_qs)) << "a closed result is reused";
    EXPECT_EQ(opened.size(), 1);

    // "Rap" names: the first free or deletable one; a name that cannot be deleted is skipped.
    TExportXLSModel model(dir.file(u"prog"_qs));
    model.setDocumentOpener([&](const QString &p) { opened.push_back(p); });
    // Rap0 is taken by a folder, so the model writes Rap1. The next run can delete and reuse Rap1.
    QDir().mkpath(dir.file(u"prog/Rap0.xlsx"_qs)); // a folder cannot be deleted as a file
    ASSERT_TRUE(model.OpenTemplate(templ));
    EXPECT_EQ(model.Finish(), dir.file(u"prog/Rap1.xlsx"_qs));
    EXPECT_EQ(opened.back(), dir.file(u"prog/Rap1.xlsx"_qs));
    ASSERT_TRUE(model.OpenTemplate(templ));
    EXPECT_EQ(model.Finish(), dir.file(u"prog/Rap1.xlsx"_qs));
    // With Rap0 through Rap100 all folders, Finish gives up: it returns an empty path, closes the
    // engine and shows nothing.
    for (int n = 0; n <= 100; ++n)
        QDir().mkpath(dir.file(QStringLiteral("full/Rap%1.xlsx").arg(n)));
    TExportXLSModel full(dir.file(u"full"_qs));
    full.setDocumentOpener([&](const QString &p) { opened.push_back(p); });
    ASSERT_TRUE(full.OpenTemplate(templ));
    const qsizetype before = opened.size();
    EXPECT_EQ(full.Finish(), QString());
    EXPECT_FALSE(full.isOpen());
    EXPECT_EQ(opened.size(), before) << "nothing is shown";
}

// A file that exists but is not a zip throws valdora::Error from both engines, unlike a missing
// file, which only returns false.
TEST(EngineFiles, AnUnreadableTemplateIsAnError)
{
    TempDir dir;
    const QString bad = valdora::test::writeFile(dir.file(u"NotaPlata.xlsx"_qs), "not a zip");
    TExpXLSOLE ole(dir.file(u"tmp"_qs));
    EXPECT_THROW(ole.OpenTemplate(bad), valdora::Error);
    TExportXLSModel model(dir.file(u"prog"_qs));
    EXPECT_THROW(model.OpenTemplate(bad), valdora::Error);
}

// The payment notes: one notice block copied below itself, a page break above
// every copy, each notice's placeholders and data row filled in turn, unused
// blocks deleted at the end.
TEST(PaymentNotesFlow, BlocksPageBreaksAndFirstReplacements)
{
    TempDir dir;
    const QString templ = dir.file(u"NotaPlata.xlsx"_qs);
    {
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
        s.setText(1, 9, u"doar aici"_qs);
        s.setText(5, 1, u"TOTAL GENERAL"_qs);
        s.setFormula(5, 4, u"SUM(D3:D4)"_qs);
        s.setText(6, 5, u"[NRDATA]"_qs);
        s.setRowHeight(6, 30);
        wb.save(templ);
    }
    TExpXLSOLE ole(dir.file(u"tmp"_qs));
    ASSERT_TRUE(ole.OpenTemplate(templ));
    ole.setZeroText(u"-"_qs);
    int idle = 0;
    // The idle callback is counted: it runs once per copy, n - 1 times.
    ole.setIdle([&] { ++idle; });
    const int h = ole.UsedRows();
    ASSERT_EQ(h, 6);
    const int n = 3;
    // Copies rows 1..h and columns up to 7, n - 1 times, starting at row h + 1. That gives blocks
    // at rows 1, 7 and 13 and 3 × 6 = 18 used rows.
    ole.CopyBlock(1, h, 7, n - 1, h + 1);
    for (int k = 1; k < n; ++k)
        ole.AddPageBreak(k * h + 1);
    EXPECT_EQ(ole.UsedRows(), n * h);
    EXPECT_EQ(idle, n - 1);
    EXPECT_EQ(ole.sheet().text(10, 7), u"#DBF");
    EXPECT_EQ(ole.sheet().text(7, 9), QString()) << "only columns A..G are copied";

    const QList<QList<QPair<QString, int>>> notices{{{u"Cladiri"_qs, 100}, {u"Teren"_qs, 0}}, {{u"Auto"_qs, 50}}};
    // Starting at 1 - h lets the first += h land on row 1.
    int block = 1 - h;
    int number = 7;
    for (const auto &rows : notices) {
        block += h;
        EXPECT_TRUE(ole.ReplaceFirstFrom(u"[PRIMARIA]"_qs, u"Valdora"_qs, block));
        for (int twice = 0; twice < 2; ++twice)
            EXPECT_TRUE(ole.ReplaceFirstFrom(u"[nrdata]"_qs, QStringLiteral("Nr.%1 / 05.03.2026").arg(number), block));
        EXPECT_TRUE(ole.ReplaceFirstFrom(u"[NUMEP]"_qs, QStringLiteral("ROL %1").arg(number), block));
        RowTable t({{u"DENUM"_qs, FieldType::String}, {u"REST"_qs, FieldType::Number}, {u"CURENT"_qs, FieldType::Number}});
        for (const auto &[name, amount] : rows)
            t.addRow({name, amount, 1});
        // FillRows takes the first marker left, which belongs to the current notice. Two rows grow
        // that notice by one row.
        ASSERT_TRUE(ole.FillRows(t));
        ++number;
        // The notice grew by its extra rows; the next one starts lower.
        block += static_cast<int>(rows.size()) - 1;
    }
    // One block was not used: delete it.
    const int used = ole.UsedRows();
    // After the fills the used rows are 18 + 1 = 19, so rows 14..19, the unused third block, are
    // deleted.
    ole.DeleteRows(used - h + 1, used);
    const QString out = ole.Finish(false);
    Workbook wb = Workbook::open(out);
    const Worksheet &s = wb.sheet(0);
    EXPECT_EQ(s.text(1, 1), u"Valdora");
    EXPECT_EQ(s.text(1, 5), u"Nr.7 / 05.03.2026");
    EXPECT_EQ(s.text(2, 1), u"Catre ROL 7");
    EXPECT_EQ(s.text(4, 1), u"Cladiri");
    EXPECT_EQ(s.text(5, 2), u"-");
    EXPECT_EQ(s.formula(6, 4), u"SUM(D3:D5)");
    // The total's range grew from D3:D4 to D3:D5: (100 + 1) + (0 + 1) = 102.
    EXPECT_EQ(s.number(6, 4), 102.0);
    EXPECT_EQ(s.text(7, 5), u"Nr.7 / 05.03.2026") << "the second [NRDATA] of the first notice";
    EXPECT_EQ(s.rowHeight(7), 30.0);
    // Second notice: rows 8..13.
    EXPECT_EQ(s.text(8, 1), u"Valdora");
    EXPECT_EQ(s.text(8, 5), u"Nr.8 / 05.03.2026");
    EXPECT_EQ(s.text(11, 1), u"Auto");
    // The second block's total is shifted one row by the first notice's growth; 50 + 1 = 51.
    EXPECT_EQ(s.formula(12, 4), u"SUM(D10:D11)");
    EXPECT_EQ(s.number(12, 4), 51.0);
    EXPECT_EQ(s.text(13, 5), u"Nr.8 / 05.03.2026");
    EXPECT_EQ(s.rowHeight(13), 30.0);
    EXPECT_EQ(s.lastRow(), 13);
    // The breaks at 7 and 13 moved to 8 and 14 when a row was inserted; 14 went with the deleted
    // block.
    EXPECT_EQ(s.rowBreaks(), QList<int>{8}) << "the break of the deleted block goes with it";
    // The second block's merge started at row 8 (2 + 6) and moved to 9.
    EXPECT_EQ(s.mergedCells(), (QList<CellRange>{{2, 1, 2, 4}, {9, 1, 9, 4}}));
}

} // namespace
