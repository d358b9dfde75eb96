// The notice of payment of a role and the bordereau of an operator's notes,
// against a real database, read back from the workbooks they write.

#include "enforcement/NotesFixture.h"
#include "enforcement/service/NoticeService.h"
#include "enforcement/service/NotesService.h"
#include "app/workbook/Workbook.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::enforcement;
using namespace valdora::test;

namespace {

// "B:DEBIT:PENAL" of the notice's data rows (row 15 on).
QStringList noticeLines(const QString &path)
{
    xlsx::Workbook wb = xlsx::Workbook::open(path);
    const xlsx::Worksheet &s = wb.sheet(0);
    QStringList out;
    // Row 15 is the first data row; the loop stops at the row whose first cell reads "TOTAL" or,
    // failing that, at row 60, so it still ends when no TOTAL row is written.
    for (int r = 15; s.text(r, 1) != "TOTAL" && r < 60; ++r) {
        // Numeric cells go through QString::number, so 15.0 reads as "15"; other cells give their
        // text, such as "-" for an empty amount.
        auto cell = [&](int c) { return s.number(r, c) ? QString::number(*s.number(r, c)) : s.text(r, c); };
        // Each line joins the ordinal, the category, its account, the debit and the penalties, for
        // example "1 Impozit pe cladiri:21.A.1:-:15".
        out << QString("%1 %2:%3:%4:%5").arg(cell(1), s.text(r, 2), s.text(r, 3), cell(4), cell(5));
    }
    return out;
}

} // namespace

TEST(NoticeOfPayment, LinesWithSomethingOwedPenaltiesAloneIncluded)
{
    NotesFixture f;
    // Only penalties carried from earlier years.
    f.role(20, "DEAL", "20", "MAJOR MIHAI", "FIZICA", "NU");
    // Buildings carry only penalties of 15 and no debit, so the notice shows "-" as debit and 15
    // as penalties.
    f.sold(20, 20, "Impozit pe cladiri", {{"MAJOR", 15}});
    f.sold(21, 20, "Impozit pe teren intravilan", {{"SUMA", 40}, {"REST", 40}});
    // Transport carries nothing at all and must not appear among the notice's lines.
    f.sold(22, 20, "Impozit pe mijloace de transport", {});
    // The next notice number is kept per operator under "Instiintare de plata", and proposedNumber
    // reads it back as 31.
    f.settings().write("ANA", "Instiintare de plata", "31");
    ServiceContext ctx = f.as("ANA");
    EXPECT_EQ(proposedNumber(ctx, NoticeTitle), 31);
    const auto out = noticeOfPayment(ctx, 20, 31, QDate(2026, 3, 2), f.temp());
    ASSERT_TRUE(out.ok()) << out.refusal().message().toStdString();
    // 55 is the 15 of penalties on buildings plus the 40 still owed on land.
    EXPECT_EQ(out->total, Currency::fromLei(55));
    EXPECT_EQ(noticeLines(out->sheet), (QStringList{"1 Impozit pe cladiri:21.A.1:-:15", "2 Impozit pe teren intravilan:21.A.2:40:-"}));
    xlsx::Workbook wb = xlsx::Workbook::open(out->sheet);
    EXPECT_EQ(wb.sheet(0).text(2, 5), "Nr.31 / 02.03.2026");
    EXPECT_EQ(wb.sheet(0).text(2, 1), "Judetul ALBA");
    EXPECT_EQ(wb.sheet(0).text(9, 1), "Catre: MAJOR MIHAI - C.N.P.1820");
    EXPECT_EQ(wb.sheet(0).number(17, 6), 55.0); // the total of the notice
    // Issuing with number 31 moves the stored number on to 32.
    EXPECT_EQ(f.settings().read("ANA", "Instiintare de plata"), "32");
    EXPECT_EQ(f.log(), QStringList{"20: Adaugare Formular 1 nr.31/02.03.2026"});
    EXPECT_TRUE(f.notes().isEmpty()) << "a notice of payment is not registered";
}

TEST(NoticeOfPayment, ThisYearsOtherTaxIsCurrentAndNothingOwedIsRefused)
{
    NotesFixture f;
    ServiceContext ctx = f.as("ANA");
    const auto one = noticeOfPayment(ctx, 1, 4, QDate(2026, 3, 2), f.temp());
    ASSERT_TRUE(one.ok());
    // Role 1 owes this year's amounts, so they are shown as debit with no penalties, for buildings
    // and sanitation.
    EXPECT_EQ(noticeLines(one->sheet), (QStringList{"1 Impozit pe cladiri:21.A.1:300:-", "2 Salubritate:21.A.5:60:-"}));

    // Role 2 owes nothing on 2 March, so its notice is refused; the refusal text begins with a
    // carriage return.
    const auto nothing = noticeOfPayment(ctx, 2, 5, QDate(2026, 3, 2), f.temp());
    ASSERT_FALSE(nothing.ok());
    EXPECT_EQ(nothing.refusal().text, "\rROL-ul nu are nimic de plata la data de 02.03.2026!");
    // The notice given with number 4 moved the stored number to 5, and the refused one with number
    // 5 left it there.
    EXPECT_EQ(f.settings().read("ANA", "Instiintare de plata"), "5") << "only the notice given moved the number";
    EXPECT_EQ(f.log().size(), 1);
    // A number of 0 is refused with a prompt to enter one.
    EXPECT_EQ(noticeOfPayment(ctx, 1, 0, QDate(2026, 3, 2), f.temp()).refusal().text, "Introduceti numarul!");
}

TEST(NotesBordereau, AnOperatorsNotesOfThePeriodOnly)
{
    NotesFixture f;
    ServiceContext ana = f.as("ANA");
    ServiceContext dan = f.as("DAN", Grade::Cashier);
    NoteSelection sel;
    sel.locality = "DEAL";
    sel.rol0 = 1;
    sel.rol1 = 3;
    sel.calculationDate = QDate(2026, 3, 2);
    sel.registrationDate = QDate(2026, 3, 1);
    sel.firstNumber = 7;
    // Roles 1 to 3 of DEAL registered on 1 March, numbered from 7; the expected rows show roles 1
    // and 3 getting 7 and 8.
    ASSERT_TRUE(issueNotes(ana, sel, {f.temp()}).ok()); // roles 1 and 3, 1 March
    sel.rol0 = sel.rol1 = 10;
    sel.registrationDate = QDate(2026, 3, 2);
    sel.firstNumber = 20;
    ASSERT_TRUE(issueNotes(ana, sel, {f.temp()}).ok()); // role "10", 2 March
    sel.locality = "VALE";
    sel.rol0 = sel.rol1 = 1;
    sel.firstNumber = 7;
    // DAN issues for VALE from the same number 7, so the numbers alone cannot tell the two
    // operators' notes apart.
    ASSERT_TRUE(issueNotes(dan, sel, {f.temp()}).ok()); // DAN, the same number 7

    struct Case {
        ServiceContext *who;
        QDate from, to;
        QStringList rows; // name, ROL, address, number, date
    };
    // Dates in the rows are spreadsheet serial days, 46082 for 1 March and 46083 for 2 March;
    // ANA's two ranges and DAN's year and single day pick out different subsets, DAN's 1 March
    // none at all.
    const Case cases[] = {
        {&ana, QDate(2026, 3, 1), QDate(2026, 3, 2),
         {"1 POP ION|1|str.Unirii 1|7|46082", "2 AGRO SRL|3|str.Unirii 3|8|46082", "3 DAN DAN|10|str.Unirii 4|20|46083"}},
        {&ana, QDate(2026, 3, 2), QDate(2026, 3, 31), {"1 DAN DAN|10|str.Unirii 4|20|46083"}},
        {&dan, QDate(2026, 1, 1), QDate(2026, 12, 31), {"1 VALE VASILE|1|str.Unirii 7|7|46083"}},
        {&dan, QDate(2026, 3, 1), QDate(2026, 3, 1), {}},
    };
    for (const Case &k : cases) {
        const auto out = notesBordereau(*k.who, k.from, k.to, f.dir.path(), f.temp());
        ASSERT_TRUE(out.ok()) << out.refusal().message().toStdString();
        xlsx::Workbook wb = xlsx::Workbook::open(out->sheet);
        const xlsx::Worksheet &s = wb.sheet(0);
        // Every bordereau, DAN's VALE notes included, is headed with DEAL's town hall.
        EXPECT_EQ(s.text(1, 1), "PRIMARIA COMUNEI DEAL");
        QStringList rows;
        // Data rows start at row 7, one per returned note; columns 1, 5 and 6 are read as numbers,
        // columns 2 to 4 as text.
        for (int r = 7; r < 7 + int(out->notes.size()); ++r)
            rows << QString("%1 %2|%3|%4|%5|%6")
                        .arg(*s.number(r, 1))
                        .arg(s.text(r, 2), s.text(r, 3), s.text(r, 4))
                        .arg(*s.number(r, 5))
                        .arg(*s.number(r, 6));
        EXPECT_EQ(rows, k.rows) << k.from.toString().toStdString();
        // The count of notes below the rows.
        EXPECT_EQ(s.number(7 + int(out->notes.size()), 3), double(k.rows.size()));
    }
    // A period whose start falls after its end is refused.
    EXPECT_FALSE(notesBordereau(ana, QDate(2026, 3, 2), QDate(2026, 3, 1), f.dir.path(), f.temp()).ok());
}
