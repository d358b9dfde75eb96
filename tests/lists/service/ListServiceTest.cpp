// The lists against a real database: the role calculation of the lists read in one
// pass agrees with a role's own reads, and "Lista cu Ramasite" / "Lista cu Plusuri"
// over a small town (range by number, order, exclusion, refusals).

#include "context/AdminValues.h"
#include "context/UserFile.h"
#include "context/ServiceContext.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "collections/store/CollectionStore.h"
#include "lists/service/ListService.h"
#include "lists/store/ListStore.h"
#include "app/workbook/CellRef.h"
#include "app/workbook/Workbook.h"
#include "app/workbook/XlsxTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::lists;
using namespace valdora::test;

namespace {

// IDGOS ROL   SATUL TIP       at 1 January 2026
// 1     "5"   DEAL  FIZICA    buildings: arrears 200, penalties 15; this year's tax 300
// 2     "10"  DEAL  FIZICA    buildings: arrears 100 offset by a credit of 100
// 3     "49"  DEAL  FIZICA    sanitation 60 owed since 2025; a debit of the year of 40
// 4     "100" VALE  FIZICA    buildings: credit 120
// 5     "4"   DEAL  FIZICA    buildings: arrears 30 (below the range 5..100)
// 6     "101" DEAL  JURIDICA  vehicles: arrears 40 (above the range)
// 7     "A1"  DEAL  FIZICA    nothing (a number that is not numeric)
// Rows are inserted out of role order, so that a reader relying on insertion order fails.
struct ListsFixture : ProgramFixture {
    AdminValues values;
    std::unique_ptr<Database> d;
    StartupState state;

    ListsFixture()
    {
        state = start();
        d = db();
        UserFile users(dataFolder() + "/s.mpg");
        users.createWithAdmin();
        role(7, "DEAL", "A1", "FIZICA");
        role(3, "DEAL", "49", "FIZICA");
        role(1, "DEAL", "5", "FIZICA");
        role(2, "DEAL", "10", "FIZICA");
        role(4, "VALE", "100", "FIZICA");
        role(5, "DEAL", "4", "FIZICA");
        role(6, "DEAL", "101", "JURIDICA");
        sold(6, 6, "Impozit pe mijloace de transport", {{"DATORI", 40}, {"DATOR", 40}});
        sold(1, 1, "Impozit pe cladiri", {{"DATORI", 200}, {"DATOR", 200}, {"MAJORI", 15}, {"MAJOR", 15}, {"SUMA", 300}, {"REST", 300}});
        sold(4, 4, "Impozit pe cladiri", {{"DEPOZI", 120}, {"DEPOZ", 120}});
        sold(2, 2, "Impozit pe cladiri", {{"DATORI", 100}, {"DEPOZI", 100}, {"DATOR", 100}, {"DEPOZ", 100}});
        sold(5, 5, "Impozit pe cladiri", {{"DATORI", 30}, {"DATOR", 30}});
        insertRow(*d, "Datorii", {{"IDDAT", 1}, {"IDGOS", 3}, {"DINDATA", QDate(2026, 1, 1)}, {"GRUPA", "Salubritate"},
                                  {"DENUM", "Salubritate"}, {"REST", 60}, {"RESTINI", 60}, {"TIP", "M"}});
        insertRow(*d, "Debit", {{"IDDEB", 1}, {"IDGOS", 3}, {"GRUPA", "Impozit pe cladiri"}, {"CATEG", "Cumparare"},
                                {"DINDATA", QDate(2026, 2, 1)}, {"PENDATA", QDate(2026, 3, 31)}, {"SUMAINI", 40}, {"SUMAC", 40}});
    }

    void role(qint64 id, const char *satul, const char *rol, const char *tip)
    {
        insertRow(*d, "Gospodar", {{"IDGOS", id}, {"SATUL", satul}, {"ROL", rol}, {"NUMEP", QString("NUME %1").arg(id)},
                                   {"TIP", tip}, {"NOTAX", "NU"}});
    }
    void sold(qint64 idres, qint64 idgos, const char *grupa, const RowValues &amounts)
    {
        RowValues v{{"IDRES", idres}, {"IDGOS", idgos}, {"GRUPA", grupa}, {"TIP", "M"}};
        v.insert(v.end(), amounts.begin(), amounts.end());
        insertRow(*d, "SoldCalc", v);
    }
    ServiceContext as(Grade grade = Grade::RoleOperator)
    {
        return ServiceContext(*d, settings(), clock, ServiceUser{"ANA", grade, {}}, values, ActionLog(dir.path() + "/prog"), 2026);
    }
};

ArrearsSelection choice(BalanceKind kind, qint64 rol0, qint64 rol1, bool exclude)
{
    ArrearsSelection s;
    s.kind = kind;
    s.roles.ROL0 = rol0;
    s.roles.ROL1 = rol1;
    s.excludeEmpty = exclude;
    return s;
}

// "ROL:total" per row of the list.
QStringList rows(const ArrearsList &list)
{
    QStringList out;
    for (const auto &r : list.rows)
        out << QString("%1:%2").arg(r.role.ROL).arg(r.total.wholeLei());
    return out;
}

} // namespace

TEST(ListService, StreamedSituationsAgreeWithEachRolesOwnReads)
{
    ListsFixture f;
    ServiceContext ctx = f.as();
    const QDate date(2026, 6, 15);
    // A role not chosen (6) is passed over, and the order given does not matter.
    std::vector<RoleHeader> roles = chosenRoles(*f.d, {});
    roles.erase(std::remove_if(roles.begin(), roles.end(), [](const RoleHeader &r) { return r.IDGOS == 6; }), roles.end());
    std::reverse(roles.begin(), roles.end());

    const auto settings = collections::collectionSettings(ctx.admin, ctx.year);
    QStringList seen;
    forEachListSituation(ctx, roles, date, [&](const RoleHeader &role, const collections::RoleSituation &s) {
        RoleHeader h;
        h.IDGOS = role.IDGOS;
        h.TIP = role.TIP;
        h.NOTAX = role.NOTAX;
        const auto own = collections::RoleSituation::calculate(collections::loadSituationInput(*f.d, h, date, ctx.year),
                                                               settings, collections::SituationPolicy::lists());
        EXPECT_EQ(s.totalDatorie(), own.totalDatorie()) << role.IDGOS;
        EXPECT_EQ(s.Ti.size(), own.Ti.size()) << role.IDGOS;
        EXPECT_EQ(s.Tt.size(), own.Tt.size()) << role.IDGOS;
        EXPECT_EQ(s.Td.size(), own.Td.size()) << role.IDGOS;
        seen << QString::number(role.IDGOS);
        if (role.IDGOS == 4) { // a credit and nothing owed: no penalty can enter
            EXPECT_EQ(s.totalDatorie(), Currency::fromLei(-120));
        }
        if (role.IDGOS == 3) { // sanitation 60 of 2025 and a purchase of 40, with their penalties
            EXPECT_GE(s.totalDatorie(), Currency::fromLei(100));
        }
    });
    // Each chosen role once, by increasing IDGOS.
    EXPECT_EQ(seen, (QStringList{"1", "2", "3", "4", "5", "7"}));
}

TEST(ListService, ArrearsListByNumberRangeInAscendingOrder)
{
    ListsFixture f;
    ServiceContext ctx = f.as();
    struct Case {
        const char *what;
        ArrearsSelection selection;
        QStringList expected;
    };
    const Case cases[] = {
        // 10, 49 and 100 are in 5..100 (a text comparison would lose them); A1 has no number and passes.
        {"range, no exclusion", choice(BalanceKind::Arrears, 5, 100, false), {"A1:0", "5:215", "10:0", "49:60", "100:0"}},
        // 10: its 100 of arrears is offset by a credit of 100, it shows nothing and is left out.
        {"range, exclusion", choice(BalanceKind::Arrears, 5, 100, true), {"5:215", "49:60"}},
        {"no range, exclusion", choice(BalanceKind::Arrears, 0, 0, true), {"4:30", "5:215", "49:60", "101:40"}},
        {"surplus, exclusion", choice(BalanceKind::Surplus, 0, 0, true), {"100:120"}},
    };
    for (const Case &c : cases) {
        const auto out = arrearsList(ctx, c.selection);
        ASSERT_TRUE(out.ok()) << c.what;
        EXPECT_EQ(rows(*out), c.expected) << c.what;
    }
}

TEST(ListService, ArrearsListChoicesAndTotals)
{
    ListsFixture f;
    ServiceContext ctx = f.as(Grade::Cashier);
    auto s = choice(BalanceKind::Arrears, 0, 0, true);
    s.roles.personKind = "JURIDICA";
    EXPECT_EQ(rows(*arrearsList(ctx, s)), QStringList{"101:40"});

    s = choice(BalanceKind::Arrears, 0, 0, true);
    s.roles.locality = "DEAL";
    const auto deal = arrearsList(ctx, s);
    ASSERT_TRUE(deal.ok());
    EXPECT_EQ(deal->total, Currency::fromLei(345)); // 30 + 215 + 60 + 40
    EXPECT_EQ(deal->otherGroups, std::vector<QString>{"Salubritate"});
    EXPECT_EQ(deal->totals[2].sold, Currency::fromLei(230)); // buildings: 30 + 200
    EXPECT_EQ(deal->totals[2].major, Currency::fromLei(15));
}

TEST(ListService, ArrearsListRefusals)
{
    ListsFixture f;
    ServiceContext ctx = f.as();
    auto s = choice(BalanceKind::Surplus, 0, 0, false);
    s.roles.locality = "DEAL' OR '1'='1"; // bound, never pasted into the statement
    const auto none = arrearsList(ctx, s);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.refusal().title, "Lista cu Plusuri");
    EXPECT_EQ(none.refusal().text, "Nu exista nici un ROL in intervalul specificat!");

    ServiceContext unknown = f.as(Grade::Unknown);
    EXPECT_FALSE(arrearsList(unknown, choice(BalanceKind::Arrears, 0, 0, false)).ok());
}

TEST(ListService, ArrearsWorkbookReadBack)
{
    ListsFixture f;
    insertRow(*f.d, "Datorii", {{"IDDAT", 2}, {"IDGOS", 5}, {"DINDATA", QDate(2025, 6, 1)}, {"GRUPA", "Amenzi"},
                                {"DENUM", "Amenzi"}, {"REST", 100}, {"RESTINI", 100}, {"TIP", "M"}});
    ServiceContext ctx = f.as();
    QTemporaryDir out;
    struct Case {
        BalanceKind kind;
        QStringList head;     // titles of row 7 and row 8 from column 14 on
        QStringList rows;     // ROL, amounts that are not empty, cached row total
        QString total;        // cached grand total
    };
    const Case cases[] = {
        {BalanceKind::Arrears,
         {"Amenzi", "Salubritate", "TOTAL", "Sold", "Sold", ""},
         {"4 J=30 N=100 P=130", "5 J=200 K=15 P=215", "49 O=60 P=60", "101 L=40 P=40"},
         "445"},
        // One other-group column (none has a surplus) is kept, and "Sold" becomes "Plus".
        {BalanceKind::Surplus, {"", "TOTAL", "", "Plus", "", ""}, {"100 J=120 O=120"}, "120"},
    };
    for (const Case &c : cases) {
        const QString path = out.filePath(c.kind == BalanceKind::Arrears ? "ram.xlsx" : "plus.xlsx");
        ASSERT_TRUE(arrearsListWorkbook(ctx, choice(c.kind, 0, 0, true), path, out.path()).ok());
        xlsx::Workbook wb = xlsx::Workbook::open(path);
        const xlsx::Worksheet &s = wb.sheet(0);
        EXPECT_EQ(s.text(4, 1), c.kind == BalanceKind::Arrears ? "LISTA RAMASITE 2026" : "LISTA PLUSURI 2026");
        EXPECT_EQ(s.text(5, 1), "la data de 31.12.2025");
        EXPECT_EQ(s.text(8, 10), c.kind == BalanceKind::Arrears ? "Sold" : "Plus");
        QStringList head;
        for (int r : {7, 8})
            for (int col = 14; col <= 16; ++col)
                head << s.text(r, col);
        EXPECT_EQ(head, c.head);
        const int totalColumn = c.kind == BalanceKind::Arrears ? 16 : 15;
        QStringList rows;
        int r = 9;
        for (; !s.text(r, 1).isEmpty() && s.text(r, 1) != "TOTAL"; ++r) {
            QString line = s.text(r, 1);
            for (int col = 6; col <= totalColumn; ++col)
                if (auto v = s.number(r, col); v && *v != 0)
                    line += QString(" %1=%2").arg(xlsx::columnName(col)).arg(*v);
            rows << line;
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(s.text(r, 1), "TOTAL");
        EXPECT_EQ(s.number(r, totalColumn).value_or(-1), c.total.toDouble());
    }
}

TEST(ListService, SummaryAgreesWithTheRolesSituations)
{
    ListsFixture f;
    // A year debt on a settled tax row, an other tax with a reduction, a credit against this year's tax.
    insertRow(*f.d, "Debit", {{"IDDEB", 2}, {"IDGOS", 2}, {"GRUPA", "Impozit pe cladiri"}, {"CATEG", "Cumparare"},
                              {"DINDATA", QDate(2026, 2, 1)}, {"PENDATA", QDate(2026, 12, 31)}, {"SUMAINI", 40}, {"SUMAC", 40}});
    insertRow(*f.d, "Datorii", {{"IDDAT", 2}, {"IDGOS", 1}, {"DINDATA", QDate(2026, 2, 1)}, {"GRUPA", "Salubritate"},
                                {"DENUM", "Salubritate"}, {"SUMA", 100}, {"SUMA2", 100}, {"REDUC", 10}, {"TIP", "M"}});
    f.d->exec("UPDATE SoldCalc SET SUMA=150, REST=150 WHERE IDRES=4");
    f.d->exec("UPDATE Gospodar SET INDOP='A1' WHERE IDGOS IN (1, 4)");
    ServiceContext ctx = f.as();
    const QDate date(2026, 6, 15);
    for (const char *tag : {"* TOATE *", "* LIPSA *", "A1"}) {
        SummarySelection sel;
        sel.operatorTag = tag;
        sel.date = date;
        const auto summary = collectSummary(ctx, sel);
        ASSERT_TRUE(summary.ok()) << tag;
        // What the same roles owe by their situations (discounts put back: the summary shows none).
        std::vector<RoleHeader> roles = chosenRoles(*f.d, {});
        std::erase_if(roles, [&](const RoleHeader &r) { return !matchesOperatorTag(r.INDOP, tag); });
        Currency owed;
        forEachListSituation(ctx, roles, date, [&](const RoleHeader &, const collections::RoleSituation &s) {
            owed += s.totalDatorie();
            for (const auto &t : s.Ti)
                owed += t.RED1;
        });
        const SummaryLine t = summary->total();
        EXPECT_EQ(t.RAM + t.CUR + t.MAJ - t.AVANS, owed) << tag;
    }
    SummarySelection a1;
    a1.operatorTag = "A1";
    a1.date = date;
    // Role 4: a credit of 120 against a tax of 150 owes 30 (never a credit of -30).
    const auto lines = collectSummary(ctx, a1)->lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].GRUPA, "Impozit pe cladiri");
    EXPECT_EQ(lines[0].AVANS, Currency());
}

TEST(ListService, SummaryWorkbookReadBack)
{
    ListsFixture f;
    ServiceContext ctx = f.as();
    QTemporaryDir out;
    SummarySelection sel;
    sel.personKind = "FIZICA";
    sel.date = QDate(2026, 1, 20);
    const QString path = out.filePath("rezumat.xlsx");
    const auto summary = collectSummaryWorkbook(ctx, sel, path, out.path());
    ASSERT_TRUE(summary.ok());
    xlsx::Workbook wb = xlsx::Workbook::open(path);
    const xlsx::Worksheet &s = wb.sheet(0);
    EXPECT_EQ(s.text(2, 1), "la data de 20.01.2026");
    // One row per (GRUPA, TIP) of the summary, in its order, then the totals row.
    const auto lines = summary->lines();
    ASSERT_EQ(lines.size(), 2u); // buildings and sanitation of natural persons
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(s.text(5 + i, 1), lines[size_t(i)].GRUPA);
        EXPECT_EQ(s.text(5 + i, 2), "FIZICA");
        EXPECT_EQ(s.number(5 + i, 3).value_or(0), double(lines[size_t(i)].RAM.wholeLei()));
        EXPECT_EQ(s.number(5 + i, 5).value_or(0), double(lines[size_t(i)].AVANS.wholeLei()));
    }
    EXPECT_EQ(s.text(7, 1), "TOTAL");
    EXPECT_EQ(s.number(7, 3).value_or(-1), double(summary->total().RAM.wholeLei()));
    EXPECT_EQ(s.number(7, 5).value_or(-1), 120.0); // role 4's credit of 120
}

TEST(ListService, AccountsCountTheArrearsKeptOnTheRowOfTheYear)
{
    ListsFixture f;
    // The assessment's row of 1 January carries 25 of arrears beside the year's 100;
    // a row of 2025 counts whole; a row of February is not read.
    const std::tuple<qint64, QDate, qint64, qint64> rows[] = {{2, QDate(2026, 1, 1), 100, 25},
                                                              {3, QDate(2025, 5, 1), 30, 0},
                                                              {4, QDate(2026, 2, 1), 999, 999}};
    for (const auto &[id, date, suma2, restini] : rows)
        insertRow(*f.d, "Datorii", {{"IDDAT", id}, {"IDGOS", 2}, {"DINDATA", date}, {"GRUPA", "Taxa spectacole"},
                                    {"SUMA2", suma2}, {"RESTINI", restini}, {"TIP", "M"}});
    insertRow(*f.d, "ScVeterani", {{"IDSCUT", 1}, {"IDGOS", 1}, {"SCCLAD", 300}});
    ServiceContext ctx = f.as();
    const auto lines = accountsList(ctx);
    ASSERT_TRUE(lines.ok());
    QStringList out;
    for (const AccountLine &l : *lines)
        out << QString("%1|%2|%3|%4|%5").arg(l.ORDINE, l.GRUPA).arg(l.LR.wholeLei()).arg(l.LRMAJ.wholeLei()).arg(l.CUR.wholeLei());
    // Buildings of natural persons: 200 + 0 (100 offset by 100) - 120 + 30 = 110, penalties 15, the
    // exemption 300 as the year's tax. An exemption row gives every main group of its kind a row.
    EXPECT_EQ(out, (QStringList{"A|Impozit pe cladiri PF|110|15|300", "A|Impozit pe mijloace de transport PF|0|0|0",
                                "A|Impozit pe mijloace de transport PJ|40|0|0", "A|Impozit pe teren extravilan|0|0|0",
                                "A|Impozit pe teren intravilan PF|0|0|0", "B|Salubritate|60|0|0",
                                "B|Taxa spectacole|55|0|100"})); // 25 kept on the row of the year + 30 of 2025
}

TEST(ListService, CollectListAgreesWithTheSummaryAndTheSituations)
{
    ListsFixture f;
    insertRow(*f.d, "Datorii", {{"IDDAT", 2}, {"IDGOS", 1}, {"DINDATA", QDate(2026, 2, 1)}, {"GRUPA", "Salubritate"},
                                {"DENUM", "Salubritate"}, {"SUMA", 100}, {"SUMA2", 100}, {"TIP", "M"}});
    f.d->exec("UPDATE SoldCalc SET SUMA=150, REST=150 WHERE IDRES=4");
    ServiceContext ctx = f.as();
    // After the first due date: no discount, so what the rows owe is what the list shows.
    const QDate date(2026, 6, 15);
    CollectSelection all;
    all.roles.date = date;
    all.filter.includePlus = all.filter.includeZero = true;
    const auto sheets = collectList(ctx, all);
    ASSERT_TRUE(sheets.ok());
    const auto summary = collectSummary(ctx, all.roles);
    ASSERT_TRUE(summary.ok());
    Currency owed;
    forEachListSituation(ctx, chosenRoles(*f.d, {}), date,
                         [&](const RoleHeader &, const collections::RoleSituation &s) { owed += s.totalDatorie(); });
    const SummaryLine t = summary->total();
    EXPECT_EQ(sheets->detailed.total, owed);
    EXPECT_EQ(t.RAM + t.CUR + t.MAJ - t.AVANS, owed);
    // Every role once, by locality then number (the role "A1" without a number first).
    QStringList order;
    for (const auto &r : sheets->detailed.rows)
        order << r.role.ROL;
    EXPECT_EQ(order, (QStringList{"A1", "4", "5", "10", "49", "101", "100"}));
    // The arrears sheet: what was owed before this year, net of credit.
    QStringList arrears;
    for (const auto &r : sheets->arrears.rows)
        arrears << QString("%1:%2").arg(r.role.ROL).arg(r.total.wholeLei());
    EXPECT_EQ(arrears, (QStringList{"A1:0", "4:30", "5:215", "10:0", "49:60", "101:40", "100:-120"}));

    // Roles owing nothing or in credit are left out without the two boxes.
    CollectSelection owing = all;
    owing.filter = {};
    const auto owingSheets = collectList(ctx, owing);
    ASSERT_TRUE(owingSheets.ok());
    QStringList kept;
    for (const auto &r : owingSheets->detailed.rows)
        kept << QString("%1.%2").arg(r.NRCRT).arg(r.role.ROL);
    // Role 10's arrears are offset by its credit; role 100's credit of 120 is less than its 150.
    EXPECT_EQ(kept, (QStringList{"1.4", "2.5", "3.49", "4.101", "5.100"}));
}

TEST(ListService, CollectListRefusalsAndAnExemptRowOwesNothingCurrent)
{
    ListsFixture f;
    ServiceContext ctx = f.as();
    CollectSelection none;
    none.roles.locality = "MUNTE";
    const auto refused = collectList(ctx, none);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.refusal().text, "Nu exista nici un ROL in MUNTE!");
    ServiceContext nobody = f.as(Grade::Unknown);
    EXPECT_FALSE(collectList(nobody, {}).ok());

    // Role 1's building tax of 300 is exempt: the list does not ask for it.
    f.d->exec("UPDATE SoldCalc SET SCUTIRE=300 WHERE IDRES=1");
    CollectSelection one;
    one.roles.date = QDate(2026, 6, 15);
    const auto sheets = collectList(ctx, one);
    ASSERT_TRUE(sheets.ok());
    const auto row = std::find_if(sheets->detailed.rows.begin(), sheets->detailed.rows.end(),
                                  [](const CollectListRow &r) { return r.role.IDGOS == 1; });
    ASSERT_NE(row, sheets->detailed.rows.end());
    EXPECT_EQ(row->main[0].current, Currency());
    EXPECT_EQ(row->main[0].lr, Currency::fromLei(200));
}

TEST(ListService, CollectWorkbookReadBack)
{
    ListsFixture f;
    insertRow(*f.d, "Datorii", {{"IDDAT", 2}, {"IDGOS", 5}, {"DINDATA", QDate(2026, 2, 1)}, {"GRUPA", "Amenzi"},
                                {"DENUM", "Amenzi"}, {"SUMA", 50}, {"SUMA2", 50}, {"TIP", "M"}});
    ServiceContext ctx = f.as();
    QTemporaryDir out;
    CollectSelection sel;
    sel.roles.date = QDate(2026, 6, 15);
    sel.roles.operatorTag = "* TOATE *";
    const QString path = out.filePath("deincasat.xlsx");
    const auto sheets = collectListWorkbook(ctx, sel, path, out.path());
    ASSERT_TRUE(sheets.ok());
    xlsx::Workbook wb = xlsx::Workbook::open(path);
    ASSERT_EQ(wb.sheetCount(), 2);
    const xlsx::Worksheet &s = wb.sheet(0);
    EXPECT_EQ(s.text(5, 4), "la data de 15.06.2026");
    EXPECT_EQ(s.text(6, 1), "Ind.Op. * TOATE *");
    // The other groups in the order they first appear (role 4's fine, then 49's sanitation),
    // four columns each from column 26, then "TOTAL".
    EXPECT_EQ(s.text(7, 26), "Amenzi");
    EXPECT_EQ(s.text(7, 30), "Salubritate");
    EXPECT_EQ(s.text(7, 34), "TOTAL");
    const int n = int(sheets->detailed.rows.size());
    for (int i = 0; i < n; ++i) {
        const auto &row = sheets->detailed.rows[size_t(i)];
        EXPECT_EQ(s.number(10 + i, 1).value_or(-1), row.NRCRT);
        EXPECT_EQ(s.text(10 + i, 2), row.role.ROL);
        EXPECT_EQ(s.number(10 + i, 34).value_or(-1), double(row.total.wholeLei())) << qPrintable(row.role.ROL);
        // The block totals add up to the row's total.
        double blocks = 0;
        for (int c : {10, 15, 20, 25, 29, 33})
            blocks += s.number(10 + i, c).value_or(0);
        EXPECT_EQ(blocks, double(row.total.wholeLei())) << qPrintable(row.role.ROL);
    }
    EXPECT_EQ(s.text(10 + n, 1), "TOTAL");
    EXPECT_EQ(s.number(10 + n, 34).value_or(-1), double(sheets->detailed.total.wholeLei()));

    const xlsx::Worksheet &r = wb.sheet(1);
    EXPECT_EQ(r.text(4, 4), "Lista de incasat - Ramasite");
    // Blocks of three; the fine of this year has no arrears and loses its column.
    EXPECT_EQ(r.text(7, 18), "Salubritate");
    EXPECT_EQ(r.text(7, 19), "TOTAL");
    const int m = int(sheets->arrears.rows.size());
    EXPECT_EQ(r.text(10 + m, 1), "TOTAL");
    EXPECT_EQ(r.number(10 + m, 19).value_or(-1), double(sheets->arrears.total.wholeLei()));
}

TEST(ListService, AccountsWorkbookReadBack)
{
    ListsFixture f;
    f.values.setText("PrimarLab", "ION PRIMARU");
    ServiceContext ctx = f.as();
    QTemporaryDir out;
    const QString path = out.filePath("conturi.xlsx");
    const auto lines = accountsListWorkbook(ctx, path, out.path());
    ASSERT_TRUE(lines.ok());
    xlsx::Workbook wb = xlsx::Workbook::open(path);
    const xlsx::Worksheet &s = wb.sheet(0);
    EXPECT_EQ(s.text(4, 1), "la data de 01.01.2026");
    const int n = int(lines->size());
    Currency due;
    for (int i = 0; i < n; ++i) {
        const AccountLine &l = (*lines)[size_t(i)];
        EXPECT_EQ(s.text(7 + i, 1), l.GRUPA);
        const Currency left = l.LR + l.LRMAJ + l.LRMAJC + l.CUR;
        EXPECT_EQ(s.number(7 + i, 8).value_or(-1), double(left.wholeLei())) << qPrintable(l.GRUPA);
        due += left;
    }
    EXPECT_EQ(s.text(7 + n, 1), "TOTAL");
    EXPECT_EQ(s.number(7 + n, 8).value_or(-1), double(due.wholeLei()));
    bool signed_ = false;
    s.forEachCell([&](int r, int c, const xlsx::Cell &) { signed_ = signed_ || s.text(r, c) == "ION PRIMARU"; });
    EXPECT_TRUE(signed_);
}

TEST(ListService, DialogChoicesInRomanianOrder)
{
    ListsFixture f;
    f.role(8, "\xC5\x9E" "ES", "8", "FIZICA"); // "ŞES" sorts after "SAT" and before "TEI"
    f.role(9, "TEI", "9", "FIZICA");
    f.role(10, "SAT", "10", "FIZICA");
    ServiceContext ctx = f.as();
    EXPECT_EQ(listChoiceData(ctx).localities,
              (QStringList{"DEAL", "SAT", QString::fromUtf8("\xC5\x9E" "ES"), "TEI", "VALE"}));
}

TEST(ListService, CollectWorkbookAsAnotherProgramReadsIt)
{
    ListsFixture f;
    ServiceContext ctx = f.as();
    QTemporaryDir out;
    CollectSelection sel;
    sel.roles.date = QDate(2026, 6, 15);
    sel.filter.includePlus = true;
    const QString path = out.filePath("deincasat.xlsx");
    const auto sheets = collectListWorkbook(ctx, sel, path, out.path());
    ASSERT_TRUE(sheets.ok());
    // Each sheet's name, its rows (ROL and TOTAL) and the cached grand total, as saved.
    static const QString script = QStringLiteral(R"(
import sys, openpyxl
for ws in openpyxl.load_workbook(sys.argv[1], data_only=True).worksheets:
    last = max(c for c in range(1, ws.max_column + 1) if ws.cell(row=7, column=c).value == 'TOTAL')
    rows = []
    r = 10
    while ws.cell(row=r, column=1).value != 'TOTAL':
        rows.append('%s:%d' % (ws.cell(row=r, column=2).value, ws.cell(row=r, column=last).value))
        r += 1
    print('%s|%s|%d' % (ws.title, ' '.join(rows), ws.cell(row=r, column=last).value))
)");
    const auto read = xlsx::test::openpyxl(script, {path});
    if (!read)
        GTEST_SKIP() << "openpyxl is not installed";
    ASSERT_FALSE(read->startsWith("ERROR")) << read->toStdString();
    auto expected = [](const QString &name, const CollectList &l) {
        QStringList rows;
        for (const auto &r : l.rows)
            rows << QString("%1:%2").arg(r.role.ROL).arg(r.total.wholeLei());
        return QString("%1|%2|%3").arg(name, rows.join(' ')).arg(l.total.wholeLei());
    };
    EXPECT_EQ(read->trimmed().split('\n'),
              (QStringList{expected("Lista de incasat", sheets->detailed),
                           expected("Lista de incasat - Ramasite", sheets->arrears)}));
}
