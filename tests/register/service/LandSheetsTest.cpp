// The land calculation sheets filled from a role's page, the constants and the
// assessment, and read back by independent readers.

#include "app/workbook/XlsxTestSupport.h"
#include "support/TempDir.h"

#include "register/service/LandSheets.h"
#include "app/workbook/Workbook.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::xlsx;
using namespace valdora::roles;
using valdora::test::TempDir;

namespace {

// Fills the extravilan and intravilan land calculation sheets through the xlsx engine. It reads
// each written workbook back with the program's Workbook reader, and also as PDF text and through
// openpyxl when those are available. Each test builds a role's page of areas, a constants set with
// classification captions and rates, and an assessment. These go with the fixed header to the
// sheet function. The test then checks cells by row and column against sums worked by hand.
Currency ha(const char *text) { return *Currency::parse(QString::fromLatin1(text)); }

// Header passed to both sheets; the extravilan test expects its three values back in rows 3 to 5,
// each after its caption.
const LandSheetHeader role{u"125"_qs, u"Valdora"_qs, u"POPESCU ION"_qs};

TEST(LandSheets, ExtravilanFromTheWorkedExample)
{
    TempDir dir;
    ExtravilanLandRow page;
    page.area(1, 1) = ha("1.2345"); // 1.2345 ha at 40 lei: 49.38, rounded 49
    page.area(2, 3) = ha("2");      // 2 ha at 18 lei: 36
    ExtravilanLandConstants k;
    k.classification = {LandClassification{u"A"_qs, u"I"_qs}, {u"B"_qs, u"II"_qs}, {u"C"_qs, u"II"_qs},
                        {u"D"_qs, u"II"_qs}, {u"D"_qs, u"IV"_qs}};
    // Rates are set only for the two filled cells and for (11, 5); every other rate is left unset.
    k.rate(1, 1) = Currency::fromLei(40);
    k.rate(2, 3) = Currency::fromLei(18);
    // A rate with no area beside it: the sheet shows 3.5 in row 19, column 11, while its area cell
    // in column 10 reads 0.
    k.rate(11, 5) = ha("3.5");
    ExtravilanLandAssessment a;
    a.SCTE = Currency::fromLei(24 + 18); // SCTE 50 %: 24 on the first, 18 on the second

    // The opener is replaced so the finished sheet is captured instead of opened; the test then
    // checks it was handed exactly the returned path.
    TExpXLSOLE engine(dir.file(u"Temp"_qs));
    QString shown;
    engine.setDocumentOpener([&](const QString &p) { shown = p; });
    const QString out = extravilanSheet(engine, dir.file(u"Temp"_qs), role, page, k, a);
    EXPECT_EQ(shown, out);
    EXPECT_TRUE(QFileInfo::exists(dir.file(u"Temp/CalculTE0.xlsx"_qs))) << "the template's own copy";

    // Page row i lands on sheet row 8 + i, so (1, 1) is row 9 and (11, 5) row 19; column pair j
    // puts the area in column 2j and the rate in column 2j + 1.
    Workbook wb = Workbook::open(out);
    const Worksheet &s = wb.sheet(0);
    EXPECT_EQ(s.text(3, 1), u"ROL: 125");
    EXPECT_EQ(s.text(4, 1), u"Localitatea: Valdora");
    EXPECT_EQ(s.text(5, 1), u"Nume / Denumire: POPESCU ION");
    // The five classification captions sit in row 7 at every second column, from 2 (A I) to 10 (D
    // IV).
    EXPECT_EQ(s.text(7, 2), u"A I");
    EXPECT_EQ(s.text(7, 10), u"D IV");
    EXPECT_EQ(s.text(9, 1), u"Teren arabil");
    // The area is compared as the stored cell text, so its four decimals must be written exactly
    // as given.
    EXPECT_EQ(s.cell(9, 2)->value, u"1.2345");
    EXPECT_EQ(s.number(9, 3), 40.0);
    EXPECT_EQ(s.number(10, 6), 2.0);
    EXPECT_EQ(s.number(19, 11), 3.5);
    EXPECT_EQ(s.number(19, 10), 0.0);
    // Column 13 holds the unrounded product, 1.2345 x 40 = 49.38, and column 14 rounds it to 49;
    // the second row gives 2 x 18 = 36.
    EXPECT_NEAR(*s.number(9, 13), 49.38, 1e-9);
    EXPECT_EQ(s.number(9, 14), 49.0);
    EXPECT_EQ(s.number(10, 14), 36.0);
    EXPECT_EQ(s.text(20, 1), u"TOTAL");
    // The rounded results 49 + 36 = 85 make the total; row 22 carries SCTE 42 and row 23 the
    // difference 85 - 42 = 43.
    EXPECT_EQ(s.number(20, 14), 85.0);
    EXPECT_EQ(s.number(22, 14), 42.0);
    EXPECT_EQ(s.number(23, 14), 43.0);
    EXPECT_NE(s.style(9, 2), 0) << "the template's formats stay on the filled cells";

    // Checked only when PDF text can be produced from the workbook; the optional result lets the
    // test pass without that converter.
    if (const auto text = xlsx::test::pdfText(out)) {
        for (const char *expected : {"FISA DE CALCUL", "ROL: 125", "POPESCU ION", "1.2345", "49.38", "85", "43"})
            EXPECT_TRUE(text->contains(QString::fromLatin1(expected))) << expected << "\n" << text->toStdString();
    }
    // openpyxl reads the formulas as written: the rounded column and the total are live formulas
    // over the filled cells, while the area is a plain value.
    if (const auto cells = xlsx::test::openpyxlCells(out)) {
        EXPECT_TRUE(cells->contains(u"N9==ROUND(M9,0)\n")) << cells->toStdString();
        EXPECT_TRUE(cells->contains(u"N20==SUM(N9:N19)\n")) << cells->toStdString();
        EXPECT_TRUE(cells->contains(u"B9=1.2345\n")) << cells->toStdString();
    }
    // The call with true is expected to list the computed 43 for N23, not a formula.
    if (const auto values = xlsx::test::openpyxlCells(out, true)) {
        EXPECT_TRUE(values->contains(u"N23=43\n")) << values->toStdString();
    }
}

TEST(LandSheets, IntravilanCourtyardsAndCategories)
{
    TempDir dir;
    IntravilanLandRow page;
    page.courtyard(1) = ha("500"); // 500 mp at 0.1 lei: 50
    page.courtyard(6) = ha("20");  // 20 mp at 0.25: 5
    page.area(8, 2) = ha("0.5");   // "Teren cu ape", 0.5 ha at 33: 16.5, rounded 17
    IntravilanLandConstants k;
    k.classification = {LandClassification{u"A"_qs, u"I"_qs}, {u"B"_qs, u"II"_qs}, {u"C"_qs, u"III"_qs},
                        {u"D"_qs, u"III"_qs}, {u"D"_qs, u"IV"_qs}, {u"D"_qs, u"IV"_qs}};
    k.courtyardRate(1) = ha("0.1");
    k.courtyardRate(6) = ha("0.25");
    k.rate(8, 2) = Currency::fromLei(33);
    IntravilanLandAssessment a;
    a.SCCC = Currency::fromLei(27);
    a.SCTI = Currency::fromLei(0);

    // Courtyard zones fill row 9, with the zone-6 rate in column 13; page row 8 lands on sheet row
    // 17, with the area of column pair 2 in column 4; column 16 holds each row's rounded result.
    TExpXLSOLE engine(dir.file(u"Temp"_qs));
    const QString out = intravilanSheet(engine, dir.file(u"Temp"_qs), role, page, k, a, false);
    Workbook wb = Workbook::open(out);
    const Worksheet &s = wb.sheet(0);
    EXPECT_EQ(s.text(7, 12), u"D IV");
    EXPECT_EQ(s.text(9, 1), u"Curti cu constructii (mp; lei/mp)");
    EXPECT_EQ(s.text(17, 1), u"Teren cu ape");
    EXPECT_EQ(s.number(9, 2), 500.0);
    EXPECT_EQ(s.number(9, 13), 0.25);
    EXPECT_EQ(s.number(17, 4), 0.5);
    // Courtyards add up per zone, 500 x 0.1 = 50 and 20 x 0.25 = 5, into 55; the water land 0.5 x
    // 33 = 16.5 rounds to 17; the total 55 + 17 = 72, less SCCC 27 and SCTI 0, leaves 45.
    EXPECT_EQ(s.number(9, 16), 55.0);
    EXPECT_EQ(s.number(17, 16), 17.0);
    EXPECT_EQ(s.number(18, 16), 72.0);
    EXPECT_EQ(s.number(20, 16), 27.0);
    EXPECT_EQ(s.number(21, 16), 0.0);
    EXPECT_EQ(s.number(22, 16), 45.0);
    // 16.50 in the PDF text is the unrounded product printed with two decimals.
    if (const auto text = xlsx::test::pdfText(out)) {
        for (const char *expected : {"Impozitul pe teren intravilan", "Teren cu ape", "16.50", "72", "45"})
            EXPECT_TRUE(text->contains(QString::fromLatin1(expected))) << expected << "\n" << text->toStdString();
    }
}

} // namespace
