/*
 * Tests the year-end carry-over of a role's balances into page-8 lines and Datorii rows, and the
 * checking of bordereau column pairs. Helpers build SoldCalc rows in whole lei for role 7 and
 * collection settings for working year 2025. Each test fills a RoleToCarry, runs carryRole with
 * the options under test and reads lines back through lineOf or the arrays. The table-driven cases
 * carry their arithmetic in comments, so a change to a penalty rate or a rounding rule means
 * retracing those numbers.
 */
#include "yearend/domain/BordereauPairs.h"
#include "yearend/domain/CarryOver.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::yearend;
using valdora::Currency;
using valdora::collections::CollectionSettings;

namespace {

// Whole lei only; most expectations compare results after wholeLei().
Currency lei(int64_t v) { return Currency::fromLei(v); }

const QString Cladiri = QStringLiteral("Impozit pe cladiri");
const QString Intravilan = QStringLiteral("Impozit pe teren intravilan");
const QString Extravilan = QStringLiteral("Impozit pe teren extravilan");
const QString Auto = QStringLiteral("Impozit pe mijloace de transport");

// The old year is 2025: arrears due 31.12.2024 (12 % at 31.12.2025), first term
// 31.03.2025 (9 %), second term 30.09.2025 (3 %).
CollectionSettings old2025(bool exemptionsAllowed = true)
{
    // Only the year and the exemption switch are set; every other field keeps its default.
    CollectionSettings s;
    s.workingYear = 2025;
    s.penaltyExemptionsAllowed = exemptionsAllowed;
    return s;
}

// Amounts are given in lei, SCUTIRE defaults to zero and every row belongs to role 7.
SoldCalcRow sold(const QString &grupa, int64_t SUMA, int64_t REST, int64_t DATOR, int64_t DEPOZ, int64_t MAJOR,
                 int64_t SCUTIRE = 0)
{
    SoldCalcRow r;
    r.IDGOS = 7;
    r.GRUPA = grupa;
    r.SUMA = lei(SUMA);
    r.REST = lei(REST);
    r.DATOR = lei(DATOR);
    r.DEPOZ = lei(DEPOZ);
    r.MAJOR = lei(MAJOR);
    r.SCUTIRE = lei(SCUTIRE);
    return r;
}

// Line k (1..4) of a main group: LIN, PEN, SOLD.
struct Line { int64_t LIN = 0, PEN = 0, SOLD = 0; };

Line lineOf(const Pag8Balances &p, int k) { return {p.LIN[k - 1].wholeLei(), p.PEN[k - 1].wholeLei(), p.SOLD[k - 1].wholeLei()}; }

} // namespace

// Each case puts one SoldCalc row on the role and checks one main line. The other three main lines
// must sum to zero, so a value that lands on the wrong line fails.
TEST(CarryOver, MainGroupsAtTheEndOfTheYear)
{
    struct Case { const char *what; SoldCalcRow row; int line; Line expected; };
    const Case cases[] = {
        // R = 1000 accrues 12 % = 120, plus 50 carried
        {"arrears with carried and accrued penalties", sold(Cladiri, 0, 0, 1000, 0, 50), 2, {1000, 170, 0}},
        // under 50 lei all on the first term: 49 x 9 % = 4.41
        {"49 lei unpaid", sold(Extravilan, 49, 49, 0, 0, 0), 1, {49, 4, 0}},
        // 25 + 25: 25 x 9 % = 2.25 -> 2, 25 x 3 % = 0.75 -> 1
        {"50 lei unpaid", sold(Extravilan, 50, 50, 0, 0, 0), 1, {50, 3, 0}},
        // 25 + 26: 2.25 -> 2, 0.78 -> 1
        {"51 lei unpaid", sold(Extravilan, 51, 51, 0, 0, 0), 1, {51, 3, 0}},
        // 100 + 100 with 60 of credit: 40 x 9 % = 3.6 -> 4, 100 x 3 % = 3; 200 - 60 owed
        {"credit covering part of installment 1", sold(Intravilan, 200, 200, 0, 60, 0), 3, {140, 7, 0}},
        // half paid: the remainder 100 falls on the second term only, 3 %
        {"first installment paid", sold(Intravilan, 200, 100, 0, 0, 0), 3, {100, 3, 0}},
        {"credit only", sold(Auto, 0, 0, 0, 300, 0), 4, {0, 0, 300}},
        // credit 300 against 100 current: 200 left, and the 40 carried are paid from it
        {"credit exceeding what is owed keeps its penalties", sold(Auto, 100, 100, 0, 300, 40), 4, {0, 0, 160}},
        // a credit smaller than the penalties leaves the rest of them due
        {"penalties larger than the credit", sold(Auto, 0, 0, 0, 30, 50), 4, {0, 20, 0}},
        // an exempt row owes nothing current and earns no credit from its exemption
        {"exempt row", sold(Cladiri, 300, 300, 0, 0, 0, 300), 2, {0, 0, 0}},
        {"paid in full", sold(Cladiri, 300, 0, 0, 0, 0), 2, {0, 0, 0}},
    };
    // Each case builds a fresh role holding only IDGOS and that one row.
    for (const auto &c : cases) {
        RoleToCarry role;
        role.IDGOS = 7;
        role.soldCalc = {c.row};
        // The default options, passed as {}, must carry main-group arrears for these expectations
        // to hold.
        const Pag8Balances p = carryRole(role, old2025(), {}).pag8;
        const Line got = lineOf(p, c.line);
        EXPECT_EQ(got.LIN, c.expected.LIN) << c.what;
        EXPECT_EQ(got.PEN, c.expected.PEN) << c.what;
        EXPECT_EQ(got.SOLD, c.expected.SOLD) << c.what;
        for (int k = 1; k <= 4; ++k) {
            if (k != c.line) {
                EXPECT_EQ(lineOf(p, k).LIN + lineOf(p, k).PEN + lineOf(p, k).SOLD, 0) << c.what << " line " << k;
            }
        }
    }
}

// Penalties are dropped only when NOTAX is DA and the office allows exemptions. LIN stays 1500 in
// every case: the 1000 of arrears plus the 500 bordereau.
TEST(CarryOver, PenaltyExemptionIsTheOfficeRule)
{
    struct Case { const char *NOTAX; bool allowed; int64_t PEN; };
    const Case cases[] = {
        {"DA", true, 0},    // exempt: neither carried nor accrued
        {"DA", false, 170}, // the office does not allow exemptions
        {"NU", true, 170},
        {"", true, 170},
    };
    for (const auto &c : cases) {
        RoleToCarry role;
        role.NOTAX = QString::fromLatin1(c.NOTAX);
        // 170 is the 50 carried plus 1000 at 12 % = 120, as in the first case of the previous
        // test.
        role.soldCalc = {sold(Cladiri, 0, 0, 1000, 0, 50)};
        DebitRow b;
        b.GRUPA = Cladiri;
        b.CATEG = QStringLiteral("Majorare");
        b.PENDATA = QDate(2025, 6, 1);
        b.SUMAC = lei(500);
        role.debit = {b};
        const Pag8Balances p = carryRole(role, old2025(c.allowed), {}).pag8;
        EXPECT_EQ(p.LIN[1].wholeLei(), 1500) << c.NOTAX << c.allowed;
        // the bordereau adds 500 x 6 % = 30 when penalties run
        EXPECT_EQ(p.PEN[1].wholeLei(), c.PEN == 0 ? 0 : c.PEN + 30) << c.NOTAX << c.allowed;
    }
}

// Each case has one Debit row and no SoldCalc. The expected penalties fit 1 % for each month
// boundary from PENDATA to 31.12.2025, rounded to whole lei.
TEST(CarryOver, BordereauxStillDueBecomeArrearsWithPenaltiesFromPENDATA)
{
    struct Case { const char *CATEG; QString grupa; int64_t SUMAC; QDate PENDATA; int line; Line expected; };
    const Case cases[] = {
        // 01.06.2025 -> 31.12.2025: 6 months, 500 x 6 % = 30
        {"Majorare", Cladiri, 500, QDate(2025, 6, 1), 2, {500, 30, 0}},
        {"Cumparare", Intravilan, 90, QDate(2025, 11, 1), 3, {90, 1, 0}}, // one month: 0.9 -> 1
        {"Cumparare", Intravilan, 90, QDate(2025, 12, 1), 3, {90, 0, 0}}, // December itself: no boundary yet
        // a sale still to be refunded is a credit and accrues nothing
        {"Vanzare", Extravilan, -200, QDate(2025, 3, 1), 1, {0, 0, 200}},
        {"Majorare", Auto, 0, QDate(2025, 1, 1), 4, {0, 0, 0}}, // paid
    };
    for (const auto &c : cases) {
        RoleToCarry role;
        DebitRow b;
        b.GRUPA = c.grupa;
        b.CATEG = QString::fromLatin1(c.CATEG);
        b.PENDATA = c.PENDATA;
        b.SUMAC = lei(c.SUMAC);
        role.debit = {b};
        // Only the named line is checked here, unlike the first test.
        const Line got = lineOf(carryRole(role, old2025(), {}).pag8, c.line);
        EXPECT_EQ(got.LIN, c.expected.LIN) << c.CATEG;
        EXPECT_EQ(got.PEN, c.expected.PEN) << c.CATEG;
        EXPECT_EQ(got.SOLD, c.expected.SOLD) << c.CATEG;
    }
    // a bordereau of another tax is not a main-group arrear
    RoleToCarry other;
    // A Debit row of a group with no main line leaves every page-8 balance at zero, the other-tax
    // lines included, since the whole struct must equal the empty one.
    DebitRow b;
    b.GRUPA = QStringLiteral("Salubritate");
    b.SUMAC = lei(80);
    other.debit = {b};
    EXPECT_EQ(carryRole(other, old2025(), {}).pag8, Pag8Balances{});
}

// The carried amounts fit SUMA + REST - REDUC: Salubritate 100 + 50 = 150, Paza 40 - 10 = 30, Taxa
// firma 30 - 30 = 0. A group without a page-8 line becomes a new Datorii row. A zero remainder and
// a main group produce neither a line nor a row.
TEST(CarryOver, OtherTaxesWithAndWithoutAPag8Column)
{
    auto debt = [](const char *grupa, int64_t SUMA, int64_t REST, int64_t REDUC) {
        DatoriiRow d;
        d.IDDAT = 3;
        d.GRUPA = QString::fromLatin1(grupa);
        d.DENUM = QStringLiteral("den");
        d.DOCJUS = QStringLiteral("HCL 4");
        d.DINDATA = QDate(2025, 5, 10);
        d.SUMA = lei(SUMA);
        d.REST = lei(REST);
        d.REDUC = lei(REDUC);
        return d;
    };
    RoleToCarry role;
    role.IDGOS = 7;
    role.SATUL = QStringLiteral("Valea");
    role.ROL = QStringLiteral("12");
    role.datorii = {debt("Salubritate", 100, 50, 0),   // 150 -> LIN9
                    debt("Paza", 40, 0, 10),           // 30 -> LIN11
                    debt("Taxa habitat", 0, 80, 0),    // no column: a Datorii row
                    debt("Taxa firma", 30, 0, 30),     // nothing left: no row
                    debt("Impozit pe cladiri", 0, 99, 0)}; // a main group is not an other tax
    const RoleCarry c = carryRole(role, old2025(), {});
    EXPECT_EQ(c.pag8.LIN[8], lei(150));
    EXPECT_EQ(c.pag8.LIN[10], lei(30));
    EXPECT_EQ(c.pag8.LIN[1], Currency());
    ASSERT_EQ(c.datorii.size(), 1u);
    const DatoriiRow &n = c.datorii[0];
    EXPECT_EQ(n.GRUPA, QStringLiteral("Taxa habitat"));
    EXPECT_EQ(n.REST, lei(80));
    // The whole 80 sits in REST and RESTINI, and none of it in SUMA.
    EXPECT_EQ(n.RESTINI, lei(80));
    EXPECT_EQ(n.SUMA, Currency());
    // TIP, UM and CANT take fixed values; the role's village and number, DINDATA and DOCJUS are
    // copied from the role and from the old debt.
    EXPECT_EQ(n.TIP, QStringLiteral("M"));
    EXPECT_EQ(n.UM, QStringLiteral("buc"));
    EXPECT_EQ(n.CANT, lei(1));
    EXPECT_EQ(n.IDGOS, 7);
    EXPECT_EQ(n.SATUL, QStringLiteral("Valea"));
    EXPECT_EQ(n.ROL, QStringLiteral("12"));
    EXPECT_EQ(n.DINDATA, QDate(2025, 5, 10));
    EXPECT_EQ(n.DOCJUS, QStringLiteral("HCL 4"));
}

TEST(CarryOver, TheOptionsMeanWhatTheySay)
{
    DatoriiRow d;
    d.GRUPA = QStringLiteral("Iluminat");
    d.REST = lei(25);
    // The copy keeps REST 25, so only the group differs.
    DatoriiRow x = d;
    x.GRUPA = QStringLiteral("Taxa habitat");
    RoleToCarry role;
    role.soldCalc = {sold(Cladiri, 0, 0, 1000, 0, 50)};
    role.datorii = {d, x};
    struct Case { bool arrears, taxes; int64_t LIN2, LIN8; size_t rows; };
    const Case cases[] = {{true, true, 1000, 25, 1}, {false, true, 0, 25, 1}, {true, false, 1000, 0, 0},
                          {false, false, 0, 0, 0}};
    for (const auto &c : cases) {
        const RoleCarry r = carryRole(role, old2025(), {c.arrears, c.taxes});
        EXPECT_EQ(r.pag8.LIN[1].wholeLei(), c.LIN2) << c.arrears << c.taxes;
        EXPECT_EQ(r.pag8.PEN[1].wholeLei(), c.arrears ? 170 : 0) << c.arrears << c.taxes;
        EXPECT_EQ(r.pag8.LIN[7].wholeLei(), c.LIN8) << c.arrears << c.taxes;
        EXPECT_EQ(r.datorii.size(), c.rows) << c.arrears << c.taxes;
    }
}

// mainLineOf ignores case and surrounding spaces, as the intravilan case shows. 0 means no line,
// and a main group has no other-tax line.
TEST(CarryOver, Pag8LinesOfTheGroups)
{
    EXPECT_EQ(mainLineOf(Extravilan), 1);
    EXPECT_EQ(mainLineOf(Cladiri), 2);
    EXPECT_EQ(mainLineOf(QStringLiteral(" impozit pe teren intravilan ")), 3);
    EXPECT_EQ(mainLineOf(Auto), 4);
    EXPECT_EQ(mainLineOf(QStringLiteral("Salubritate")), 0);
    EXPECT_EQ(otherLineOf(QStringLiteral("Vehicule lente")), 5);
    EXPECT_EQ(otherLineOf(QStringLiteral("Salubritate")), 9);
    EXPECT_EQ(otherLineOf(QStringLiteral("Paza")), 11);
    EXPECT_EQ(otherLineOf(QStringLiteral("Vehicule neinmatriculate")), 0);
    EXPECT_EQ(otherLineOf(Cladiri), 0);
}

// pairsOf turns a bordereau's CAMPn/VALn pairs into signed changes on one page table. Cumparare
// adds and Vanzare subtracts, FISIER matches regardless of case, and a decimal comma reads as a
// point. Rejected pairs are listed by 1-based position with IDDEB and a reason. Empty, zero and
// INV1 pairs, pairs past the sixth, and other categories are dropped without being listed.
TEST(BordereauPairs, CheckedBeforeTheyAreApplied)
{
    struct Case {
        const char *what;
        const char *CATEG;
        const char *FISIER;
        std::vector<std::pair<const char *, const char *>> pairs; // CAMPn, VALn from n = 1
        const char *table;
        std::vector<std::pair<const char *, const char *>> changes;
        std::vector<int> skipped;
    };
    const Case cases[] = {
        {"purchase, decimal comma", "Cumparare", "Pag1", {{"L1A", "0,5"}}, "Pag1", {{"L1A", "0.5"}}, {}},
        {"sale subtracts", "Vanzare", "PAG1", {{"L1A", "0,5"}}, "Pag1", {{"L1A", "-0.5"}}, {}},
        {"second pair only", "Cumparare", "Pag4", {{"", ""}, {"CCB", "12.25"}}, "Pag4", {{"CCB", "12.25"}}, {}},
        {"empty, 0 and INV1 are no change", "Cumparare", "Pag4", {{"AL2A", "0"}, {"INV1", "5"}, {"AL1C", " "}}, "", {}, {}},
        {"a bad column skipped, the good pair kept", "Cumparare", "Pag4", {{"IDGOS", "3"}, {"AL8F", "1"}}, "Pag4",
         {{"AL8F", "1"}}, {1}},
        {"a column of the other page", "Cumparare", "Pag1", {{"CCA", "1"}}, "", {}, {1}},
        {"not a plain number", "Vanzare", "Pag1", {{"L2B", "1; DROP"}, {"L3C", "abc"}, {"L4D", "1,234.5"}, {"L5E", "-2"}},
         "", {}, {1, 2, 3, 4}},
        {"vehicle pages are not applied", "Cumparare", "PAG5", {{"CAP1", "2"}}, "", {}, {1}},
        {"pairs 7 and 8 are not applied", "Cumparare", "Pag1",
         {{"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"L1A", "1"}, {"L1B", "2"}}, "", {}, {}},
        {"another category changes nothing", "Majorare", "Pag1", {{"L1A", "1"}}, "", {}, {}},
    };
    for (const auto &c : cases) {
        DebitRow row;
        row.IDDEB = 11;
        row.IDGOS = 5;
        row.CATEG = QString::fromLatin1(c.CATEG);
        row.FISIER = QString::fromLatin1(c.FISIER);
        // Positions that are not listed keep the DebitRow defaults.
        for (size_t i = 0; i < c.pairs.size(); ++i) {
            row.CAMP[i] = QString::fromLatin1(c.pairs[i].first);
            row.VAL[i] = QString::fromLatin1(c.pairs[i].second);
        }
        const PairsOfBordereau p = pairsOf(row);
        // An empty table means nothing to apply; IDGOS is set even then.
        EXPECT_EQ(p.table, QString::fromLatin1(c.table)) << c.what;
        EXPECT_EQ(p.IDGOS, 5) << c.what;
        ASSERT_EQ(p.changes.size(), c.changes.size()) << c.what;
        for (size_t i = 0; i < c.changes.size(); ++i) {
            EXPECT_EQ(p.changes[i].column, QString::fromLatin1(c.changes[i].first)) << c.what;
            EXPECT_EQ(p.changes[i].delta, *Currency::parse(QString::fromLatin1(c.changes[i].second))) << c.what;
        }
        std::vector<int> skipped;
        // The skipped positions are compared as a vector, so pairsOf must report them in ascending
        // order.
        for (const auto &s : p.skipped) {
            skipped.push_back(s.pair);
            EXPECT_EQ(s.IDDEB, 11) << c.what;
            EXPECT_FALSE(s.why.isEmpty()) << c.what;
        }
        EXPECT_EQ(skipped, c.skipped) << c.what;
    }
}

// Without SoldCalc rows, the role's standing page 8 is carried as it is, split by the same
// options: the main lines follow the arrears option and the other-tax lines follow the taxes
// option. One SoldCalc row, even an all-zero one, marks the role as assessed and drops the
// standing values.
TEST(CarryOver, ARoleNeverAssessedCarriesItsPag8AsItStands)
{
    Pag8Balances standing;
    standing.LIN[1] = lei(400);  // buildings
    standing.PEN[1] = lei(40);
    standing.SOLD[3] = lei(30);  // vehicles
    standing.LIN[8] = lei(60);   // Salubritate
    struct Case { const char *what; bool assessed; bool arrears, taxes; int64_t LIN2, PEN2, SOLD4, LIN9; };
    const Case cases[] = {
        {"never assessed", false, true, true, 400, 40, 30, 60},
        {"never assessed, arrears only", false, true, false, 400, 40, 30, 0},
        {"never assessed, taxes only", false, false, true, 0, 0, 0, 60},
        // assessed: page 6 became last year's debts and is not carried a second time
        {"assessed", true, true, true, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        RoleToCarry role;
        role.standing = standing;
        if (c.assessed)
            role.soldCalc = {sold(Cladiri, 0, 0, 0, 0, 0)};
        const Pag8Balances p = carryRole(role, old2025(), {c.arrears, c.taxes}).pag8;
        EXPECT_EQ(p.LIN[1].wholeLei(), c.LIN2) << c.what;
        EXPECT_EQ(p.PEN[1].wholeLei(), c.PEN2) << c.what;
        EXPECT_EQ(p.SOLD[3].wholeLei(), c.SOLD4) << c.what;
        EXPECT_EQ(p.LIN[8].wholeLei(), c.LIN9) << c.what;
    }
}
