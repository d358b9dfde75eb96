// The role search table read with one statement: each role's TDATOR from its
// SoldCalc and Datorii rows is the rule applied row by row (searchTableArrears),
// roles without rows owe 0; any grade may search, a locked year too, but not
// a user who is not logged in.

#include "context/ServiceContext.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "collections/service/RoleSearchService.h"
#include "collections/store/CollectionStore.h"

#include <gtest/gtest.h>
#include <array>
#include <map>

using namespace valdora;
using namespace valdora::collections;
using namespace valdora::test;

namespace {

struct SearchFixture : ProgramFixture {
    AdminValues values;
    std::unique_ptr<Database> d;
    qint64 nextId = 1;

    SearchFixture()
    {
        start();
        d = db();
    }
    void addRole(qint64 id, const char *name, const char *tip = "FIZICA")
    {
        insertRow(*d, "Gospodar", {{"IDGOS", id}, {"SATUL", "Deal"}, {"ROL", QString::number(id)}, {"NUMEP", name},
                                   {"CNP", "1800101123456"}, {"STRADA", "Morii"}, {"ADRESA", "nr. 3"}, {"TIP", tip}});
    }
    void addBalance(qint64 role, int DATOR, int DEPOZ = 0)
    {
        insertRow(*d, "SoldCalc", {{"IDRES", nextId++}, {"IDGOS", role}, {"GRUPA", "Impozit pe cladiri"}, {"SUMA", 100},
                                   {"REST", 100}, {"DATOR", DATOR}, {"DEPOZ", DEPOZ}, {"TIP", "M"}});
    }
    void addItem(qint64 role, int SUMA, int REST, int REDUC)
    {
        insertRow(*d, "Datorii", {{"IDDAT", nextId++}, {"IDGOS", role}, {"DINDATA", QDate(2026, 1, 1)}, {"GRUPA", "Salubritate"},
                                  {"DENUM", "Salubritate"}, {"SUMA", SUMA}, {"REST", REST}, {"REDUC", REDUC}, {"TIP", "M"}});
    }
    ServiceContext context(Grade grade)
    {
        return ServiceContext(*d, settings(), clock, ServiceUser{"CASA1", grade, {}}, values, ActionLog(dir.path() + "/prog"), 2026);
    }
};

} // namespace

TEST(RoleSearchService, ArrearsOfEveryRoleInOneRead)
{
    SearchFixture f;
    struct Case {
        const char *name;
        std::vector<std::pair<int, int>> balances; // DATOR, DEPOZ
        std::vector<std::array<int, 3>> items;     // SUMA, REST, REDUC
        int64_t expected;
    };
    const Case cases[] = {
        {"NIMIC DATORAT", {}, {}, 0},
        // Only positive DATOR counts: 100 + 20, never the -30.
        {"DOUA GRUPE", {{100, 0}, {-30, 0}, {20, 0}}, {}, 120},
        // A credit larger than the arrears does not lower them in the search table.
        {"CU PLUS", {{100, 300}}, {}, 100},
        // Items with REST > 0 count REST - REDUC: (40 - 10) + (5 - 20) = 15; the row
        // without arrears (REST 0) is left out even with its reduction of 50.
        {"TAXE", {}, {{0, 40, 10}, {0, 5, 20}, {60, 0, 50}}, 15},
        // Items netting to -15 add nothing to the 70 of the balances.
        {"TAXE NEGATIVE", {{70, 0}}, {{0, 5, 20}}, 70},
        // The current amount (SUMA) is no arrears.
        {"DOAR CURENT", {{0, 0}}, {{500, 0, 0}}, 0},
    };
    qint64 id = 0;
    for (const auto &c : cases) {
        f.addRole(++id, c.name);
        for (const auto &[dator, depoz] : c.balances)
            f.addBalance(id, dator, depoz);
        for (const auto &i : c.items)
            f.addItem(id, i[0], i[1], i[2]);
    }
    ServiceContext ctx = f.context(Grade::Cashier);
    std::vector<std::pair<int, int>> progress;
    const auto rows = loadRoleSearch(ctx, [&](int read, int total) { progress.emplace_back(read, total); });
    ASSERT_TRUE(rows.ok()) << rows.refusal().text.toStdString();
    ASSERT_EQ(rows->size(), std::size(cases));
    std::map<qint64, RoleSearchRow> byId;
    for (const auto &r : *rows)
        byId[r.IDGOS] = r;
    id = 0;
    for (const auto &c : cases) {
        const RoleSearchRow &r = byId.at(++id);
        EXPECT_EQ(r.NUMEP, c.name);
        EXPECT_EQ(r.TDATOR, Currency::fromLei(c.expected)) << c.name;
        // The same rule over the role's rows as the collection window reads them.
        const auto role = loadRole(*f.d, id);
        ASSERT_TRUE(role);
        const RoleSituationInput in = loadSituationInput(*f.d, *role, f.clock.today(), 2026);
        EXPECT_EQ(r.TDATOR, searchTableArrears(in.soldCalc, in.datorii)) << c.name;
    }
    const RoleSearchRow &first = byId.at(1);
    EXPECT_EQ(first.SATUL, "Deal");
    EXPECT_EQ(first.ROL, "1");
    EXPECT_EQ(first.CNP, "1800101123456");
    EXPECT_EQ(first.STRADA, "Morii");
    EXPECT_EQ(first.ADRESA, "nr. 3");
    EXPECT_EQ(first.TIP, "FIZICA");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(int(std::size(cases)), int(std::size(cases))));
}

TEST(RoleSearchService, EveryLoggedInGradeMaySearchEvenInALockedYear)
{
    SearchFixture f;
    f.addRole(1, "POP ION");
    f.values.yearLocked = true; // reading is no change
    for (Grade g : {Grade::Admin, Grade::RoleOperator, Grade::Cashier}) {
        ServiceContext ctx = f.context(g);
        const auto rows = loadRoleSearch(ctx);
        ASSERT_TRUE(rows.ok()) << gradeText(g).toStdString();
        EXPECT_EQ(rows->size(), 1u);
    }
    ServiceContext nobody = f.context(Grade::Unknown);
    const auto refused = loadRoleSearch(nobody);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.refusal().text, "Nu sunteti autentificat!");
}
