// The collection statements worked out from a small day-book: whose documents,
// which kinds, which account column an amount lands in, what a cancelled receipt
// and a transfer do, and the totals. Each row is written as its non-empty cells.

#include "StatementFixture.h"

#include "app/core/Dates.h"
#include "collections/domain/StatementTables.h"

#include <gtest/gtest.h>
#include <ostream>

// Google Test prints values in failure messages through a PrintTo overload it finds by lookup;
// this one shows a QString as its quoted text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::collections::test;

namespace {

// The kinds most statements read by default: receipts and payment orders.
const QStringList CO{"C", "O"};
// The same kinds once "Inclusiv platile prin virament" adds the transfers ("V").
const QStringList COV{"C", "O", "V"};

// "NAME=value" of every cell that is not empty or zero.
QString rowText(const StatementTable &t, int r)
{
    // Cells are formatted by their column type and then dropped when the text comes out empty, so
    // a zero amount or a zero whole number never shows, and a document row reads only the cells it
    // actually fills.
    QStringList out;
    for (int c = 0; c < t.columns.size(); ++c) {
        const QVariant &v = t.rows[r][c];
        QString s;
        switch (t.columns[c].type) {
        case StatementColumn::Type::Text: s = v.toString(); break;
        // A whole-number cell of 0 gives no text, so it is left out like an empty one.
        case StatementColumn::Type::Whole: s = v.toLongLong() ? QString::number(v.toLongLong()) : QString(); break;
        case StatementColumn::Type::Date: s = formatDate(v.toDate()); break;
        // Amounts are written short, e.g. 197 or -10; a zero Currency gives nothing.
        case StatementColumn::Type::Amount: s = v.value<Currency>().isZero() ? QString() : v.value<Currency>().toShortString(); break;
        }
        if (!s.isEmpty())
            out << t.columns[c].name + u'=' + s;
    }
    // Cells are joined by single spaces; names may carry an account prefix, e.g.
    // "21.A.1:CURENT=90".
    return out.join(u' ');
}

QStringList rows(const StatementTable &t)
{
    QStringList out;
    for (int r = 0; r < t.rows.size(); ++r)
        out << rowText(t, r);
    return out;
}

// The count is asserted first, so the loop never indexes past the rows got; on a mismatch every
// row got is printed for comparison.
void expectRows(const StatementTable &t, const QStringList &expected)
{
    const QStringList got = rows(t);
    ASSERT_EQ(got.size(), expected.size()) << got.join(u'\n').toStdString();
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(got[i], expected[i]) << "row " << i;
}

// Each group name with its two codes, 21.A for persons of kind F and 21.B for kind J; "Paza" has
// no codes, which the account-name statement heads with "-".
std::vector<ClassificationCode> codes()
{
    return {{Cladiri, "21.A.1", "21.B.1"}, {Intravilan, "21.A.2", "21.B.2"}, {Transport, "21.A.3", "21.B.3"},
            {"Impozit pe teren extravilan", "21.A.4", "21.B.4"}, {"Salubritate", "21.A.5", "21.B.5"}, {"Paza", "", ""}};
}

} // namespace

TEST(Statements, WhoseDocumentsEachStatementCovers)
{
    using K = StatementKind;
    // The value the window passes when no cashier is picked, kept apart from "" since the two are
    // refused differently for the service note.
    const QString any = noCashierChosen();
    struct Case {
        K kind;
        bool cashier; // the user is a cashier
        QString chosen;
        QString expected; // "!" for the refusal
    } cases[] = {
        {K::DenumireCont, true, "CASA2", "CASA1"}, // a cashier always gets his own
        {K::NumarCont, true, any, "CASA1"},
        {K::Incasator, false, "CASA2", "CASA2"},   // the others what the window chose
        {K::Compensari, false, any, ""},
        {K::Compensari, true, "", "CASA1"},
        {K::ListaPlati, true, "CASA2", "CASA2"},   // the chosen one, whoever asks
        {K::ListaPlati, false, any, ""},
        {K::NotaServiciu, false, "CASA2", "CASA2"},
        {K::NotaServiciu, false, any, "!"},
        {K::NotaServiciu, true, "", "!"},
        {K::NotaServiciu, true, "casa1", "casa1"}, // his own, however typed
        {K::IncasatoriTotal, true, "CASA2", ""},   // every cashier
        {K::ConturiTotaluri, false, "CASA2", ""},
        {K::Ramasite, true, "CASA1", ""},
    };
    for (const Case &c : cases) {
        // "CASA1" stands for the logged user's own cashier name; an expected "" means the
        // statement covers every cashier.
        const auto got = statementCashier(statementInfo(c.kind), c.cashier, "CASA1", c.chosen);
        const QString label = statementInfo(c.kind).caption + " / " + c.chosen;
        // A refusal carries both a message and the statement's caption as its title.
        if (c.expected == "!") {
            ASSERT_FALSE(got.ok()) << label.toStdString();
            EXPECT_EQ(got.refusal().text, "Alegeti un operator!");
            EXPECT_EQ(got.refusal().title, "Nota de serviciu");
        } else {
            ASSERT_TRUE(got.ok()) << label.toStdString();
            EXPECT_EQ(*got, c.expected) << label.toStdString();
        }
    }
}

TEST(StatementCashier, ACashierCannotAskForAnotherCashiersServiceNote)
{
    // The second refusal: a cashier who names another cashier, rather than no one.
    const auto got = statementCashier(statementInfo(StatementKind::NotaServiciu), true, "CASA1", "CASA2");
    ASSERT_FALSE(got.ok());
    EXPECT_EQ(got.refusal().text, "Un casier poate lista numai documentele sale!");
    EXPECT_EQ(got.refusal().title, "Nota de serviciu");
}

TEST(Statements, KindsReadAndTheTransfersOption)
{
    using K = StatementKind;
    struct Case {
        K kind;
        QStringList without, with; // the kinds without and with "Inclusiv platile prin virament"
    } cases[] = {
        {K::DenumireCont, CO, COV},   {K::NumarCont, CO, COV},  {K::ConturiTotaluri, CO, COV},
        {K::Incasator, CO, CO},       {K::IncasatoriTotal, CO, CO},
        {K::Ramasite, COV, COV},      // notes left out, transfers named
        {K::NotaServiciu, {"C"}, {"C"}}, {K::Compensari, {"N"}, {"N"}}, {K::ListaPlati, {}, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(statementKinds(c.kind, false), c.without) << statementInfo(c.kind).caption.toStdString();
        EXPECT_EQ(statementKinds(c.kind, true), c.with) << statementInfo(c.kind).caption.toStdString();
        // The flag must be set exactly where including transfers changes the list of kinds read.
        EXPECT_EQ(statementInfo(c.kind).transfersOption, c.without != c.with) << statementInfo(c.kind).caption.toStdString();
    }
    ASSERT_TRUE(findStatement(u"Incasari - Denumire Cont"));
    // The lookup ignores letter case and surrounding spaces; an unknown name gives nullptr.
    EXPECT_EQ(findStatement(u" nota-SERVICIU ")->kind, K::NotaServiciu);
    EXPECT_EQ(findStatement(u"centralizator compensari")->kind, K::Compensari);
    EXPECT_EQ(findStatement(u"BORDRCINC"), nullptr);
    // Nine statements in all, one for each kind in the table above.
    EXPECT_EQ(statements().size(), 9);
}

TEST(Statements, OnlyAMarkedLineWithNothingLeftIsCancelled)
{
    // Index 4 is receipt 3, the one paid by "ANULAT" with all amounts zero.
    const ChitanteRow cancelled = dayBook()[4];
    EXPECT_TRUE(isCancelledLine(cancelled));
    ChitanteRow payer = line(10, "C", "VLD", 10, QDate(2026, 3, 2), Pop, "CASA1", Cladiri, "21.A.1", {0, 0, 0, 5, 0, 0}, "ANULAT");
    EXPECT_FALSE(isCancelledLine(payer)) << "a payer named ANULAT who paid";
    // Clearing the amounts alone is not enough: the name must also be the mark.
    payer.CURENT = Currency();
    payer.TOTAL = Currency();
    payer.PLATNUME = "POP ION";
    EXPECT_FALSE(isCancelledLine(payer)) << "nothing paid but not marked";
}

TEST(StatementTables, DenumireContOneRowPerDocumentWithItsAccountColumns)
{
    // The cancelled receipt 3 is read but gives no row, and receipts 7 and 8 stay two rows because
    // their lines carry different IDCHIT; receipt 1's two lines share one row. The five columns of
    // a group hold arrears, arrears penalties, current plus credit, the discount shown negative,
    // and current penalties; Alfa's 300 + 20 thus lands in C8.
    const DenumireContStatement s = denumireCont(periodLines(CO), codes());
    // Buildings F: C1..C5; legal persons C6..C10; vehicles (group 3 from 0) J: C36..C40;
    // sanitation, the first other group (k = 4): C41..C43.
    expectRows(s.table, {
        "ROL=1 NUMEP=POP ION TIP=C SERIA=VLD NR=1 DATAI=02.03.2026 TOTAL=197 C1=50 C2=5 C3=90 C4=-10 C5=2 C42=60 C43=60",
        "ROL=2 NUMEP=ALFA SRL TIP=C SERIA=VLD NR=2 DATAI=03.03.2026 TOTAL=368 C8=320 C36=40 C37=8",
        "ROL=2 NUMEP=ALFA SRL TIP=O SERIA=- NR=77 DATAI=05.03.2026 TOTAL=-20 C8=-20",
        "ROL=7 NUMEP=ION ANA TIP=C SERIA=VLD NR=9 DATAI=06.03.2026 TOTAL=10 C42=10 C43=10",
        "ROL=7 NUMEP=ION ANA TIP=C SERIA=VLD NR=9 DATAI=06.03.2026 TOTAL=15 C42=15 C43=15",
    });
    // The order of the main codes here differs from the order in codes(): extravilan comes before
    // the vehicles.
    EXPECT_EQ(s.mainCodes, (QStringList{"21.A.1", "21.B.1", "21.A.2", "21.B.2", "21.A.4", "21.B.4", "21.A.3", "21.B.3"}));
    ASSERT_EQ(s.otherGroups.size(), 1);
    EXPECT_EQ(s.otherGroups[0].GRUPA, "Salubritate");
    EXPECT_EQ(s.otherGroups[0].CODCLAS, "21.A.5");
    // 197 + 368 - 20 + 10 + 15 = 570.
    EXPECT_EQ(s.table.total(u"TOTAL"), Currency::fromLei(570));
    // One other group of three columns ends the table at C43.
    EXPECT_EQ(s.table.columns.last().name, "C43");

    // With the transfer and the note, whose guard fee comes first by name (k = 4,
    // C41..C43) and is headed "-" without a code; a document numbered below 0 is left out.
    std::vector<ChitanteRow> lines = periodLines({"C", "O", "V", "N"});
    // Its 999 must not reach any total.
    lines.push_back(line(11, "C", "VLD", -1, QDate(2026, 3, 2), Pop, "CASA1", Cladiri, "21.A.1", {0, 0, 0, 999, 0, 0}));
    const DenumireContStatement all = denumireCont(lines, codes());
    ASSERT_EQ(all.otherGroups.size(), 2);
    EXPECT_EQ(all.otherGroups[0].GRUPA, "Paza");
    EXPECT_EQ(all.otherGroups[0].CODCLAS, "-");
    EXPECT_EQ(all.otherGroups[1].GRUPA, "Salubritate");
    // Three columns per other group, so the second one starts at C44 and sanitation's 60 moves
    // from C42, C43 to C45, C46.
    EXPECT_EQ(otherGroupColumn(5), 44);
    EXPECT_EQ(rowText(all.table, 0), "ROL=1 NUMEP=POP ION TIP=C SERIA=VLD NR=1 DATAI=02.03.2026 TOTAL=197 C1=50 C2=5 C3=90 C4=-10 C5=2 C45=60 C46=60");
    // The note's -30 credit and +30 guard fee net to 0, so its TOTAL cell stays empty.
    EXPECT_EQ(rowText(all.table, 2), "ROL=1 NUMEP=POP ION TIP=N SERIA=- NR=12 DATAI=04.03.2026 C3=-30 C42=30 C43=30");
    // Ana is of kind F and the land tax is the second main group, so her 15 arrears go to C11 and
    // her 25 current to C13.
    EXPECT_EQ(rowText(all.table, 3), "ROL=7 NUMEP=ION ANA TIP=V SERIA=O.P. NR=555 DATAI=04.03.2026 TOTAL=40 C11=15 C13=25");
    // The five rows before, plus the note and the transfer; the line numbered -1 gives none.
    EXPECT_EQ(all.table.rows.size(), 7);
    // 570 + 40 from the transfer + 0 from the note.
    EXPECT_EQ(all.table.total(u"TOTAL"), Currency::fromLei(610));
}

TEST(StatementTables, NumarContSixColumnsForATaxAccountOneForAFee)
{
    // Accounts come from the codes met, in code order; the main taxes take CURENT, REDUCERE,
    // MAJOR, RESTANTA, MAJOREST and TOTAL, a fee only its TOTAL.
    const NumarContStatement s = numarCont(periodLines(CO));
    QStringList accounts;
    for (const StatementAccount &a : s.accounts)
        accounts << a.code + (a.mainTax ? "*6" : "*1");
    EXPECT_EQ(accounts, (QStringList{"21.A.1*6", "21.A.5*1", "21.B.1*6", "21.B.3*6"}));
    // Three leading columns, the four accounts, and a closing TOTAL: 23.
    EXPECT_EQ(s.table.columns.size(), 3 + 6 + 1 + 6 + 6 + 1);
    EXPECT_EQ(s.table.columns[4].caption, "Bonif.");
    // Index 9 is the single column of 21.A.5, right after the six of 21.A.1.
    EXPECT_EQ(s.table.columns[9].caption, "F.Debit");
    expectRows(s.table, {
        "ROL=2 NUMEP=ALFA SRL NRCHIT=O.P. 77 /05.03.2026 21.B.1:CURENT=-20 21.B.1:TOTAL=-20 TOTAL=-20",
        "ROL=1 NUMEP=POP ION NRCHIT=VLD 1 /02.03.2026 21.A.1:CURENT=90 21.A.1:REDUCERE=-10 21.A.1:MAJOR=2 21.A.1:RESTANTA=50 "
        "21.A.1:MAJOREST=5 21.A.1:TOTAL=137 21.A.5:TOTAL=60 TOTAL=197",
        "ROL=2 NUMEP=ALFA SRL NRCHIT=VLD 2 /03.03.2026 21.B.1:CURENT=320 21.B.1:TOTAL=320 21.B.3:RESTANTA=40 21.B.3:MAJOREST=8 "
        "21.B.3:TOTAL=48 TOTAL=368",
        "ROL=7 NUMEP=ION ANA NRCHIT=VLD 9 /06.03.2026 21.A.5:TOTAL=10 TOTAL=10",
        "ROL=7 NUMEP=ION ANA NRCHIT=VLD 9 /06.03.2026 21.A.5:TOTAL=15 TOTAL=15",
    });
}

TEST(StatementTables, OrderNumberIsMarkedByTheKindOfDocument)
{
    const QDate d(2026, 3, 5);
    struct Case {
        const char *TIP, *SERIA;
        const char *expected;
    } cases[] = {
        {"O", "-", "O.P. 77 /05.03.2026"},
        {"O", " - ", "O.P. 77 /05.03.2026"},
        {"O", "", "O.P. 77 /05.03.2026"}, // a series trimmed away entirely
        {"C", "-VLD", "-VLD 77 /05.03.2026"}, // a receipt's series starting with "-" is no order
        {"V", "O.P.", "O.P. 77 /05.03.2026"},
        {"C", "VLD", "VLD 77 /05.03.2026"},
    };
    // An order whose series is "-", blank or trimmed to nothing is shown as "O.P."; a transfer
    // keeps its own series.
    for (const Case &c : cases)
        EXPECT_EQ(receiptNumberText(line(1, c.TIP, c.SERIA, 77, d, Pop, "CASA1", Cladiri, "21.A.1", {})), c.expected)
            << c.TIP << " '" << c.SERIA << "'";
}

TEST(StatementTables, IncasatorAndTheTotalsPerAccount)
{
    // One row per live document, with its cashier.
    expectRows(incasator(periodLines(CO)), {
        "SERIA=- NR=77 DATAI=05.03.2026 INCANUME=CASA2 TOTAL=-20",
        "SERIA=VLD NR=1 DATAI=02.03.2026 INCANUME=CASA1 TOTAL=197",
        "SERIA=VLD NR=2 DATAI=03.03.2026 INCANUME=CASA2 TOTAL=368",
        "SERIA=VLD NR=9 DATAI=06.03.2026 INCANUME=CASA2 TOTAL=10",
        "SERIA=VLD NR=9 DATAI=06.03.2026 INCANUME=CASA2 TOTAL=15",
    });
    // Blocks of group, code and person kind, main groups first; the order nets against the receipt.
    expectRows(incasatoriTotal(periodLines(CO)), {
        "GRUPA=Impozit pe cladiri CODCLAS=21.A.1 TIPF=F INCANUME=CASA1 TOTAL=137",
        "GRUPA=Impozit pe cladiri CODCLAS=21.B.1 TIPF=J INCANUME=CASA2 TOTAL=300",
        "GRUPA=Impozit pe mijloace de transport CODCLAS=21.B.3 TIPF=J INCANUME=CASA2 TOTAL=48",
        "GRUPA=Salubritate CODCLAS=21.A.5 TIPF=F INCANUME=CASA1 TOTAL=60",
        "GRUPA=Salubritate CODCLAS=21.A.5 TIPF=F INCANUME=CASA2 TOTAL=25",
    });
    // current = CURENT + DEPOZIT; 475 - 10 + 90 + 13 + 2 = 570.
    const StatementTable t = conturiTotaluri(periodLines(CO));
    // Here the discount shows as positive BONIF and 21.B.1's 320 - 20 nets to 300, while
    // sanitation's 60 + 10 + 15 = 85 sums over both cashiers.
    expectRows(t, {
        "CODCLAS=21.A.1 CURENT=90 BONIF=10 RESTANT=50 MAJORR=5 MAJORC=2 TOTAL=137",
        "CODCLAS=21.A.5 CURENT=85 TOTAL=85",
        "CODCLAS=21.B.1 CURENT=300 TOTAL=300",
        "CODCLAS=21.B.3 RESTANT=40 MAJORR=8 TOTAL=48",
    });
    EXPECT_EQ(t.total(u"CURENT") - t.total(u"BONIF") + t.total(u"RESTANT") + t.total(u"MAJORR") + t.total(u"MAJORC"),
              t.total(u"TOTAL"));
}

TEST(StatementTables, RamasiteLinesWithArrearsNotesLeftOut)
{
    // The note has no arrears anyway: give it some, it must still stay out.
    std::vector<ChitanteRow> lines = periodLines({"C", "O", "V", "N"});
    // Same document and group as an existing line, but a note: its 7 arrears must not appear.
    lines.push_back(line(5, "N", "-", 12, QDate(2026, 3, 4), Pop, "CASA1", Cladiri, "21.A.1", {7, 0, 0, 0, 0, 0}));
    // Two lines of one document and group are summed.
    lines.push_back(line(2, "C", "VLD", 2, QDate(2026, 3, 3), Alfa, "CASA2", Transport, "21.B.3", {0, 3, 0, 0, 0, 0}));
    // Rows appear only where arrears are paid: receipt 1's sanitation and the order give none, and
    // Alfa's vehicles add 8 + 3 = 11 penalties, 40 + 11 = 51.
    const StatementTable t = ramasite(lines);
    expectRows(t, {
        "DOCJUS=Chitanta SERIA=VLD NR=1 DATAI=02.03.2026 SATUL=DEAL ROL=1 NUMEP=POP ION GRUPA=Impozit pe cladiri TIPF=F "
        "RESTANTA=50 MAJOREST=5 TOTAL=55",
        "DOCJUS=Virament SERIA=O.P. NR=555 DATAI=04.03.2026 SATUL=VALE ROL=7 NUMEP=ION ANA GRUPA=Impozit pe teren intravilan "
        "TIPF=F RESTANTA=15 TOTAL=15",
        "DOCJUS=Chitanta SERIA=VLD NR=2 DATAI=03.03.2026 SATUL=DEAL ROL=2 NUMEP=ALFA SRL GRUPA=Impozit pe mijloace de transport "
        "TIPF=J RESTANTA=40 MAJOREST=11 TOTAL=51",
    });
    // The same kind text the order number uses; a receipt reads "Chitanta", a transfer "Virament".
    EXPECT_EQ(documentKindText("O"), "O.P.");
    EXPECT_EQ(documentKindText("N"), "Nota contab.");
}

TEST(StatementTables, NotaServiciuCountsEachLiveReceiptOnce)
{
    struct Case {
        const char *cashier;
        const char *expected;
    } cases[] = {
        // 90 - 10 + 60 current; 50 arrears; 5 + 2 penalties; receipt 1 (two lines) once, 3 cancelled.
        {"CASA1", "CURENT=140 RESTANTA=50 PENAL=7 NRCHIT=1 TOTAL=197"},
        // 300 + 20 + 10 + 15; receipts 2, 7 and 8.
        {"CASA2", "CURENT=345 RESTANTA=40 PENAL=8 NRCHIT=3 TOTAL=393"},
        {"CASA9", ""}, // one row of zeros
    };
    for (const Case &c : cases)
        EXPECT_EQ(rowText(notaServiciu(periodLines({"C"}, c.cashier)), 0), c.expected) << c.cashier;
}

TEST(StatementTables, CompensariSixColumnsPerGroupCodeAndPersonKind)
{
    // Combinations are numbered from 1 in the column names: DEP1 belongs to the buildings, CURENT2
    // to the guard fee.
    const CompensariStatement s = compensari(periodLines({"N"}));
    ASSERT_EQ(s.combinations.size(), 2);
    EXPECT_EQ(s.combinations[0].GRUPA, Cladiri);
    EXPECT_EQ(s.combinations[1].GRUPA, "Paza");
    EXPECT_EQ(s.combinations[1].CODCLAS, "21.A.9");
    EXPECT_EQ(s.combinations[1].TIPF, "F");
    // The credit moved out shows positive (-DEPOZIT); the discount likewise (-REDUCERE).
    expectRows(s.table, {"ROL=1 NUMEP=POP ION NR=12 DATAI=04.03.2026 DEP1=30 CURENT2=30"});
    std::vector<ChitanteRow> lines = periodLines({"N"});
    // A legal person's note on 21.B.1 adds a third combination, which the expected row puts
    // second, so the guard fee moves to the third.
    lines.push_back(line(12, "N", "-", 13, QDate(2026, 3, 2), Alfa, "CASA2", Cladiri, "21.B.1", {0, 0, 0, 12, 0, 4}));
    const CompensariStatement two = compensari(lines);
    EXPECT_EQ(two.combinations.size(), 3);
    EXPECT_EQ(rows(two.table).first(), "ROL=2 NUMEP=ALFA SRL NR=13 DATAI=02.03.2026 CURENT2=12 RED2=-4");
    // No lines give no rows.
    EXPECT_TRUE(compensari({}).table.rows.isEmpty());
}

TEST(StatementTables, ListaPlatiThePaymentsOutByDate)
{
    // Only the sums paid out are listed, ordered by date though the cash book is not, with both
    // cashiers; the 50 received is left out.
    expectRows(listaPlati(cashBook()), {"DATAI=02.03.2026 NR=10 DOCJUS=Depunere banca PLATIT=400",
                                        "DATAI=05.03.2026 NR=12 DOCJUS=Depunere banca PLATIT=150"});
}
