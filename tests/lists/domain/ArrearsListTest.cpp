// "Lista cu Ramasite" and "Lista cu Plusuri": what a role shows at 1 January, when
// the exclusion leaves it out, and the totals of the list.

#include "lists/domain/ArrearsList.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::lists;

namespace {

// Year is passed to startOfYearAmounts. 1 January of it is the cut-off that Datorii rows are
// judged against.
constexpr int Year = 2026;
const QString Cladiri = QStringLiteral("Impozit pe cladiri");
const QString Auto = QStringLiteral("Impozit pe mijloace de transport");
const QString Salubr = QStringLiteral("Taxa salubrizare");

Currency lei(qint64 v) { return Currency::fromLei(v); }

// DATORI is the amount owed, DEPOZI the credit held and MAJORI the penalties. The arrears shown
// are DATORI - DEPOZI, and the surplus is the reverse.
SoldCalcRow sold(const QString &g, qint64 datori, qint64 depozi, qint64 majori)
{
    SoldCalcRow r;
    r.GRUPA = g;
    r.DATORI = lei(datori);
    r.DEPOZI = lei(depozi);
    r.MAJORI = lei(majori);
    return r;
}

// A negative RESTINI is a credit. DINDATA defaults to 1 January of Year, which still counts as
// owed at the start of the year.
DatoriiRow other(const QString &g, qint64 restini, QDate dindata = QDate(Year, 1, 1))
{
    DatoriiRow r;
    r.GRUPA = g;
    r.RESTINI = lei(restini);
    r.DINDATA = dindata;
    return r;
}

// "GRUPA sold/major; ..." of what a role shows.
QString shown(const std::vector<GroupAmount> &amounts)
{
    // Each group prints its sold and major in whole lei, in the order startOfYearAmounts returns
    // them.
    QStringList out;
    for (const auto &g : amounts)
        out << QStringLiteral("%1 %2/%3").arg(g.GRUPA).arg(g.sold.wholeLei()).arg(g.major.wholeLei());
    return out.join(QStringLiteral("; "));
}

} // namespace

TEST(ArrearsList, StartOfYearAmounts)
{
    struct Case {
        const char *what;
        BalanceKind kind;
        std::vector<SoldCalcRow> soldCalc;
        std::vector<DatoriiRow> datorii;
        const char *expected;
    };
    // Surplus never carries a penalty: 120/9 shows as 120/0. When DATORI equals DEPOZI, the sold
    // is 0, and the group is shown only if it has penalties (0/7). A main group found in Datorii
    // is skipped. Each other-tax Datorii row is clamped at 0 before summing, so 40 and -40 give
    // 40.
    const Case cases[] = {
        {"arrears with penalties", BalanceKind::Arrears, {sold(Cladiri, 200, 0, 15)}, {}, "Impozit pe cladiri 200/15"},
        {"arrears net of credit: 200 - 50", BalanceKind::Arrears, {sold(Cladiri, 200, 50, 0)}, {}, "Impozit pe cladiri 150/0"},
        {"a credit shows nothing as arrears", BalanceKind::Arrears, {sold(Cladiri, 0, 120, 0)}, {}, ""},
        {"the credit as surplus, no penalty", BalanceKind::Surplus, {sold(Cladiri, 0, 120, 9)}, {}, "Impozit pe cladiri 120/0"},
        {"a debt shows nothing as surplus", BalanceKind::Surplus, {sold(Cladiri, 80, 0, 0)}, {}, ""},
        {"arrears offset by credit show nothing", BalanceKind::Arrears, {sold(Cladiri, 100, 100, 0)}, {}, ""},
        {"penalties alone are shown", BalanceKind::Arrears, {sold(Auto, 100, 100, 7)}, {}, "Impozit pe mijloace de transport 0/7"},
        {"other tax owed at 1 January", BalanceKind::Arrears, {}, {other(Salubr, 60)}, "Taxa salubrizare 60/0"},
        {"other tax entered after 1 January is left out", BalanceKind::Arrears, {}, {other(Salubr, 60, QDate(Year, 1, 2))}, ""},
        {"other tax with a credit, as surplus", BalanceKind::Surplus, {}, {other(Salubr, -25)}, "Taxa salubrizare 25/0"},
        {"a main group in Datorii is not read twice", BalanceKind::Arrears, {}, {other(Cladiri, 60)}, ""},
        {"two rows of a group: 40 + 0 (credit clamped)", BalanceKind::Arrears, {}, {other(Salubr, 40), other(Salubr, -40)},
         "Taxa salubrizare 40/0"},
        {"main groups in column order, then the others",
         BalanceKind::Arrears,
         {sold(Auto, 10, 0, 0), sold(Cladiri, 20, 0, 0)},
         {other(Salubr, 5)},
         "Impozit pe cladiri 20/0; Impozit pe mijloace de transport 10/0; Taxa salubrizare 5/0"},
    };
    // Each case gets fresh SoldCalc and Datorii rows. The expected text is empty when nothing is
    // shown.
    for (const Case &c : cases)
        EXPECT_EQ(shown(startOfYearAmounts(c.kind, c.soldCalc, c.datorii, Year)), QString::fromLatin1(c.expected)) << c.what;
}

TEST(ArrearsList, ExclusionFollowsTheAmountShown)
{
    struct Case {
        const char *what;
        BalanceKind kind;
        std::vector<SoldCalcRow> soldCalc;
        bool exclude, listed;
    };
    // With the exclusion on, a role is listed only if startOfYearAmounts returned something. With
    // it off, even an offset role with nothing shown stays listed.
    const Case cases[] = {
        {"arrears", BalanceKind::Arrears, {sold(Cladiri, 200, 0, 0)}, true, true},
        {"arrears offset by credit", BalanceKind::Arrears, {sold(Cladiri, 100, 100, 0)}, true, false},
        {"offset, no exclusion: listed empty", BalanceKind::Arrears, {sold(Cladiri, 100, 100, 0)}, false, true},
        {"surplus only, arrears list", BalanceKind::Arrears, {sold(Cladiri, 0, 120, 0)}, true, false},
        {"surplus only, surplus list", BalanceKind::Surplus, {sold(Cladiri, 0, 120, 0)}, true, true},
        {"no rows", BalanceKind::Surplus, {}, true, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(listedRole(startOfYearAmounts(c.kind, c.soldCalc, {}, Year), c.exclude), c.listed) << c.what;
}

TEST(ArrearsList, TotalsPerColumnAndRow)
{
    auto row = [](qint64 id, std::vector<GroupAmount> groups) {
        ArrearsListRow r;
        r.role.IDGOS = id;
        r.groups = std::move(groups);
        return r;
    };
    // Row 3 has no groups at all. It still takes a row, with total 0.
    const ArrearsList list = arrearsList(
        BalanceKind::Arrears, {row(1, {{Cladiri, lei(200), lei(15)}, {Salubr, lei(60), {}}}),
                               row(2, {{Cladiri, lei(50), {}}, {QStringLiteral("Amenzi"), lei(100), {}}}), row(3, {})});
    ASSERT_EQ(list.rows.size(), 3u);
    // A row total adds each group's sold and major: 200 + 15 + 60 = 275. Row 2 gives 50 + 100 =
    // 150. The list total is 275 + 150 + 0 = 425.
    EXPECT_EQ(list.rows[0].total, lei(275)); // 200 + 15 + 60
    EXPECT_EQ(list.rows[1].total, lei(150));
    EXPECT_EQ(list.rows[2].total, lei(0));
    EXPECT_EQ(list.total, lei(425));
    // Amenzi comes first even though Taxa salubrizare appears in an earlier row.
    EXPECT_EQ(list.otherGroups, (std::vector<QString>{QStringLiteral("Amenzi"), Salubr}));
    // The four main groups take fixed columns even when zero; teren extravilan is column 0 here.
    // Column 2 (Cladiri) sums 200 + 50 with major 15. The others follow in otherGroups order:
    // Amenzi 100, then Taxa salubrizare 60.
    ASSERT_EQ(list.totals.size(), 6u); // four main groups, then the two others
    EXPECT_EQ(list.totals[0].GRUPA, QStringLiteral("Impozit pe teren extravilan"));
    EXPECT_EQ(list.totals[0].sold, lei(0));
    EXPECT_EQ(list.totals[2].GRUPA, Cladiri);
    EXPECT_EQ(list.totals[2].sold, lei(250));
    EXPECT_EQ(list.totals[2].major, lei(15));
    EXPECT_EQ(list.totals[4].sold, lei(100));
    EXPECT_EQ(list.totals[5].sold, lei(60));
}

TEST(ArrearsList, RunsOfEqualAddresses)
{
    // Each role gets one Salubr group, so its total is that amount.
    auto row = [](const char *ROL, const char *STRADA, const char *ADRESA, qint64 total) {
        ArrearsListRow r;
        r.role.ROL = QString::fromLatin1(ROL);
        r.role.STRADA = QString::fromLatin1(STRADA);
        r.role.ADRESA = QString::fromLatin1(ADRESA);
        r.groups = {{Salubr, lei(total), {}}};
        return r;
    };
    ArrearsList list = arrearsList(BalanceKind::Arrears, {row("1", "Unirii", "5", 30), row("2", "Morii", "1", 10),
                                                          row("3", "Unirii", "5", 20), row("4", "Unirii", " 5", 0),
                                                          row("5", "Morii", "2", 0)});
    // groupByAddress sorts the list rows and fills showsAddress and addressTotal. Only then are
    // those fields read.
    groupByAddress(list);
    // "ROL address? run total" in the list's order: sorted by address, stable within one.
    QStringList out;
    for (const auto &r : list.rows)
        out << QStringLiteral("%1 %2 %3").arg(r.role.ROL, r.showsAddress ? addressText(r.role) : QStringLiteral("-"))
                   .arg(r.addressTotal.wholeLei());
    // "Unirii 5" and "Unirii  5" (the second with a leading space in ADRESA) fall into one run of
    // roles 1, 3 and 4, kept in input order. Only the first row of a run shows the address. Only
    // the last carries the run total 30 + 20 + 0 = 50, and the other rows show 0. Morii 1 and
    // Morii 2 are separate one-row runs.
    EXPECT_EQ(out, (QStringList{"2 Morii 1 10", "5 Morii 2 0", "1 Unirii 5 0", "3 - 0", "4 - 50"}));
}
