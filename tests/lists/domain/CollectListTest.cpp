// "Lista de incasat" > "Detaliata": the blocks of a role from its situation, the
// filters and numbering, and the arrears sheet.

#include "lists/domain/CollectList.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace valdora;
using namespace valdora::lists;
using collections::RoleSituation;
using collections::TdRow;
using collections::TiRow;
using collections::TtRow;

namespace {

const QString Cladiri = QStringLiteral("Impozit pe cladiri");
const QString Auto = QStringLiteral("Impozit pe mijloace de transport");
constexpr int Year = 2026;

Currency lei(qint64 v) { return Currency::fromLei(v); }

// CUR1 is set equal to REST. DEPLATA is what the role must pay: RAM1 + REST + MAJOR1.
TiRow ti(const QString &g, qint64 ram1, qint64 rest, qint64 carried, qint64 major1)
{
    TiRow t;
    t.GRUPA = g;
    t.RAM1 = lei(ram1);
    t.REST = lei(rest);
    t.CUR1 = lei(rest);
    t.carriedPenalty = lei(carried);
    t.MAJOR1 = lei(major1);
    t.DEPLATA = lei(ram1 + rest + major1);
    return t;
}

// A Td row is one bordereau. Its DINDATA decides whether it counts with last year's arrears or
// with the current year.
TdRow td(const QString &g, QDate dindata, qint64 sumac, qint64 major)
{
    TdRow d;
    d.GRUPA = g;
    d.DINDATA = dindata;
    d.SUMAC = lei(sumac);
    d.MAJOR = lei(major);
    d.DEPLATA = lei(sumac + major);
    return d;
}

TtRow tt(const QString &g, qint64 rest1, qint64 cur1)
{
    TtRow t;
    t.GRUPA = g;
    t.REST1 = lei(rest1);
    t.CUR1 = lei(cur1);
    t.DEPLATA = lei(rest1 + cur1);
    return t;
}

// The role's ROL is the id as text, so rolesOf can be compared with id strings. collectListRow
// builds the blocks for Year from the situation.
CollectListRow row(qint64 id, std::vector<TiRow> Ti, std::vector<TdRow> Td = {}, std::vector<TtRow> Tt = {})
{
    RoleSituation s;
    s.Ti = std::move(Ti);
    s.Td = std::move(Td);
    s.Tt = std::move(Tt);
    RoleHeader r;
    r.IDGOS = id;
    r.ROL = QString::number(id);
    return collectListRow(r, s, Year);
}

std::vector<int> numbersOf(const CollectList &l)
{
    std::vector<int> v;
    for (const auto &r : l.rows)
        v.push_back(r.NRCRT);
    return v;
}

std::vector<QString> rolesOf(const CollectList &l)
{
    std::vector<QString> v;
    for (const auto &r : l.rows)
        v.push_back(r.role.ROL);
    return v;
}

} // namespace

TEST(CollectList, MainTaxBlockSplitsArrearsCurrentAndPenalties)
{
    // Arrears 100 with a carried penalty 7 and 3 accrued now (MAJOR1 10), the year's
    // tax 200 still unpaid; a bordereau of last year and one of this year.
    const CollectListRow r = row(1, {ti(Cladiri, 100, 200, 7, 10)},
                                 {td(Cladiri, QDate(2025, 11, 3), 40, 4), td(Cladiri, QDate(2026, 3, 1), 60, 1)});
    // main[0] is the buildings block. The tax at index 3 lands in main[3], as the next test shows.
    const MainBlock &b = r.main[0];
    // lr = RAM1 100 + the November 2025 bordereau 40 = 140. current = REST 200 + the 2026
    // bordereau 60 = 260. currentPenalty = MAJOR1 10 minus the carried 7, plus both bordereau
    // penalties 4 and 1. So the old bordereau's penalty counts as current.
    EXPECT_EQ(b.lr, lei(140));
    EXPECT_EQ(b.lrPenalty, lei(7));
    EXPECT_EQ(b.current, lei(260));
    EXPECT_EQ(b.currentPenalty, lei(3 + 4 + 1));
    // 140 + 7 + 260 + 8 = 415. This equals RAM1 + REST + MAJOR1 plus both bordereau DEPLATA.
    EXPECT_EQ(r.total, lei(100 + 200 + 10 + 44 + 61));
    EXPECT_EQ(r.total, b.total());
}

TEST(CollectList, CarriedPenaltyOnlyWhenThePenaltyStands)
{
    // MAJOR1 0 (a role without penalties): the carried penalty is not shown either.
    const CollectListRow r = row(1, {ti(Auto, 50, 0, 9, 0)});
    // With MAJOR1 0, the carried penalty 9 is dropped. The role owes only its arrears of 50.
    EXPECT_EQ(r.main[3].lrPenalty, Currency());
    EXPECT_EQ(r.main[3].currentPenalty, Currency());
    EXPECT_EQ(r.total, lei(50));
}

TEST(CollectList, OtherTaxesSummedPerGroupAndSettledOnesLeftOut)
{
    const QString salubr = QStringLiteral("Salubritate");
    // The bordereau's group "salubritate " matches "Salubritate" despite the different case and
    // trailing space.
    const CollectListRow r = row(1, {},
                                 {td(QStringLiteral("salubritate "), QDate(2026, 2, 1), 15, 2)},
                                 {tt(salubr, 50, -30), tt(salubr, 10, 5), tt(QStringLiteral("Taxa apa"), 20, -20),
                                  tt(QStringLiteral("  "), 9, 9)});
    ASSERT_EQ(r.others.size(), 1u); // the settled "Taxa apa" and the blank group take no block
    const OtherBlock b = CollectList::other(r, salubr);
    // lr = 50 + 10 = 60. current = -30 + 5 from Tt plus the bordereau 15 = -10. The total is 60 -
    // 10 + 2 = 52.
    EXPECT_EQ(b.lr, lei(60));
    EXPECT_EQ(b.current, lei(-25 + 15));
    EXPECT_EQ(b.penalty, lei(2));
    EXPECT_EQ(r.total, lei(60 - 10 + 2));
}

TEST(CollectList, FiltersKeepTheRangeEndsAndNumberWithoutGaps)
{
    struct Case {
        const char *name;
        CollectFilter filter;
        std::vector<QString> kept;
    };
    // The range bounds are inclusive: totals of 100 and 500 are kept, 99 and 501 are not. With a
    // range set, the negative and zero roles are out as well.
    const auto range = std::make_optional(std::pair<qint64, qint64>{100, 500});
    const std::vector<Case> cases{
        {"range 100..500", {range, false, false}, {"2", "3"}},
        {"no range, plus and zero off", {{}, false, false}, {"1", "2", "3", "4"}},
        {"plus on", {{}, true, false}, {"1", "2", "3", "4", "5"}},
        {"zero on", {{}, false, true}, {"1", "2", "3", "4", "6"}},
        {"all", {{}, true, true}, {"1", "2", "3", "4", "5", "6"}},
    };
    for (const Case &c : cases) {
        CollectListBuilder b;
        // Totals 99, 100, 500, 501, -5, 0.
        for (auto [id, amount] : std::vector<std::pair<int, int>>{{1, 99}, {2, 100}, {3, 500}, {4, 501}, {5, -5}, {6, 0}})
            b.add(row(id, {ti(Cladiri, amount, 0, 0, 0)}));
        // finish consumes the builder, so a fresh one is made for each case.
        const CollectList l = std::move(b).finish(c.filter);
        EXPECT_EQ(rolesOf(l), c.kept) << c.name;
        // NRCRT is assigned only to the rows kept, counting 1, 2, ... with no gaps. The list total
        // sums only those rows.
        std::vector<int> expected(c.kept.size());
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(numbersOf(l), expected) << c.name;
        Currency sum;
        for (const auto &r : l.rows)
            sum += r.total;
        EXPECT_EQ(l.total, sum) << c.name;
    }
}

TEST(CollectList, OtherGroupsLaidOutAsTheyFirstAppear)
{
    CollectListBuilder b;
    b.add(row(1, {}, {}, {tt(QStringLiteral("Taxa B"), 5, 0)}));
    // "TAXA B" joins the "Taxa B" group of role 1, matched without regard to case. Its title keeps
    // the first spelling seen, and its lr totals 5 + 1 = 6.
    b.add(row(2, {}, {}, {tt(QStringLiteral("Taxa A"), 5, 0), tt(QStringLiteral("TAXA B"), 1, 0)}));
    const CollectList l = std::move(b).finish({});
    ASSERT_EQ(l.otherGroups.size(), 2u);
    EXPECT_EQ(l.title(l.otherGroups[0]), QStringLiteral("Taxa B"));
    EXPECT_EQ(l.title(l.otherGroups[1]), QStringLiteral("Taxa A"));
    EXPECT_EQ(l.otherTotals.at(l.otherGroups[0]).lr, lei(6));
}

TEST(CollectList, ArrearsSheetKeepsArrearsAndCreditsReduceThem)
{
    const QString salubr = QStringLiteral("Salubritate");
    const QString apa = QStringLiteral("Taxa apa");
    CollectListBuilder b;
    // 1: other tax current -30 on arrears 50 shows 20; building arrears 100 + 7 penalty.
    b.add(row(1, {ti(Cladiri, 100, 200, 7, 10)}, {}, {tt(salubr, 50, -30)}));
    // 2: only current tax: nothing left on the arrears sheet.
    b.add(row(2, {ti(Cladiri, 0, 300, 0, 0)}, {}, {tt(apa, 0, 40)}));
    // 3: a credit larger than the arrears.
    b.add(row(3, {ti(Auto, 10, 100, 0, 0)}, {}, {tt(salubr, 5, -20)}));
    // The range 0..1000 takes the role totals of the full list. All three roles pass it.
    const CollectFilter filter{std::make_optional(std::pair<qint64, qint64>{0, 1000}), false, false};
    const CollectList first = std::move(b).finish(filter);
    ASSERT_EQ(first.rows.size(), 3u);

    // The sheet keeps only the arrears side. On the main block, lr 100 and lrPenalty 7 stay, while
    // current and currentPenalty become empty. Current other-tax amounts reduce the other-tax
    // arrears.
    const CollectList sheet = arrearsSheet(first, filter);
    // Role 1: salubritate lr = 50 - 30 = 20, and the total is 100 + 7 + 20 = 127. Role 2 owes only
    // current tax, so its total is 0. Role 3 comes to 10 + (5 - 20) = -5, a credit. Both need
    // their flags.
    ASSERT_EQ(rolesOf(sheet), (std::vector<QString>{"1"})) << "row 2 owes nothing old, row 3 is a credit";
    EXPECT_EQ(numbersOf(sheet), (std::vector<int>{1}));
    const CollectListRow &r = sheet.rows[0];
    EXPECT_EQ(CollectList::other(r, salubr).lr, lei(20));
    EXPECT_EQ(r.main[0], (MainBlock{lei(100), lei(7), {}, {}}));
    EXPECT_EQ(r.total, lei(127));
    // "Taxa apa" adds up to nothing on the arrears sheet and loses its column.
    EXPECT_EQ(sheet.otherGroups, (std::vector<QString>{salubr.toUpper()}));

    CollectFilter plus = filter;
    plus.includePlus = true;
    plus.includeZero = true;
    // With plus and zero on, roles 2 and 3 come back in their original order.
    EXPECT_EQ(rolesOf(arrearsSheet(first, plus)), (std::vector<QString>{"1", "2", "3"}));
}
