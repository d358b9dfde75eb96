// The register's changes through their services: the grade and the year lock refuse
// before anything is written, a failure half-way leaves neither the change nor its
// log entry, and a change is logged in the database under the user's name.

#include "context/ServiceContext.h"
#include "app/db/ActionLog.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "register/service/BuildingEntry.h"
#include "register/service/RegisterService.h"
#include "register/store/RoleStore.h"
#include "support/TableDump.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::roles;
using namespace valdora::test;

namespace {

// Runs each change of the register through its service against a database. Every table is dumped
// before and after, so a refusal is shown to write nothing. The fixture starts the program, opens
// the database and adds role 7 in DEAL. It builds a ServiceContext for a chosen grade around user
// ANA, the fixture's admin values, the action log and the year 2026. The tests set
// values.yearLocked before asking for a context. The change table lets the grade, lock and logging
// tests run the same six changes, each on a fresh fixture.
struct RegisterFixture : ProgramFixture {
    std::unique_ptr<Database> d;
    AdminValues values;
    qint64 role = 0;

    RegisterFixture()
    {
        start();
        d = db();
        RoleRecord r;
        r.SATUL = "DEAL";
        r.ROL = "7";
        r.NUMEP = "POP ION";
        SettingsFile s = settings();
        role = roles::addRole(*d, s, r);
    }
    ServiceContext context(Grade grade)
    {
        return ServiceContext(*d, settings(), clock, ServiceUser{"ANA", grade, {}}, values, ActionLog(dir.path() + "/prog"), 2026);
    }
};

// Each change of the register, as its window asks for it.
struct Change {
    const char *name;
    // Returns the refusal of the change, or nothing when it went through; the id passed in is the
    // fixture's role.
    std::function<std::optional<Refusal>(ServiceContext &, qint64 role)> run;
};

std::vector<Change> changes()
{
    // Each service returns its own outcome type; refused() turns any of them into the optional
    // refusal the table's signature needs.
    auto refused = [](const auto &outcome) { return outcome.refused(); };
    return {
        {"add role", [=](ServiceContext &c, qint64) { RoleRecord r; r.SATUL = "DEAL"; r.ROL = "8"; r.NUMEP = "ION"; return refused(addRole(c, r)); }},
        {"edit role", [=](ServiceContext &c, qint64 id) { auto r = *loadRole(c.db, id); r.NUMEP = "POPA ION"; return refused(editRole(c, r)); }},
        {"delete role", [=](ServiceContext &c, qint64 id) { return refused(removeRole(c, id)); }},
        {"store page", [=](ServiceContext &c, qint64 id) {
             // One value for each field of the page; only the first is set, 12 lei, which fits the
             // column.
             std::vector<Currency> v(RolePageFields::otherTaxes().fields.size());
             v[0] = Currency::fromLei(12);
             return refused(storeRolePage(c, RolePageFields::otherTaxes(), id, v)); }},
        {"add building", [=](ServiceContext &c, qint64 id) {
             BuildingRecord b = storedBuilding(newBuildingForm(QDate(2026, 3, 2), 2026, "A", 4), OwnerType::Natural, "A", 4);
             // IDGOS ties the new building to the fixture's role.
             b.IDGOS = id;
             return refused(addBuilding(c, b)); }},
        {"add vehicle", [=](ServiceContext &c, qint64 id) {
             VehicleRecord v; v.IDGOS = id; v.TipAuto = "Motocicleta"; return refused(addVehicle(c, v)); }},
    };
}

} // namespace

TEST(RegisterService, ACashierAndALockedYearAreRefusedAndNothingIsWritten)
{
    for (const Change &change : changes()) {
        // A fresh fixture for each change, so one change's rows never affect the next.
        RegisterFixture f;
        const QStringList before = dumpTables(*f.d);

        ServiceContext cashier = f.context(Grade::Cashier);
        const auto byCashier = change.run(cashier, f.role);
        ASSERT_TRUE(byCashier.has_value()) << change.name;
        EXPECT_EQ(byCashier->text, "Nu aveti ce cauta aici!") << change.name;

        // The lock is set only after the cashier run, and the next context is an admin's, so this
        // refusal can come from the lock alone.
        f.values.yearLocked = true;
        ServiceContext locked = f.context(Grade::Admin);
        const auto byLock = change.run(locked, f.role);
        ASSERT_TRUE(byLock.has_value()) << change.name;
        EXPECT_EQ(byLock->title, "Modificare matricola") << change.name;
        EXPECT_EQ(byLock->text, "Nu puteti modifica !\rAnuntati seful de retea sau lucrati la altceva!") << change.name;

        // Neither refusal left anything behind, the log table included, since the log is kept in
        // the database.
        EXPECT_EQ(dumpTables(*f.d), before) << change.name;
    }
}

TEST(RegisterService, EveryChangeIsLoggedWithItInTheDatabase)
{
    for (const Change &change : changes()) {
        RegisterFixture f;
        ServiceContext op = f.context(Grade::RoleOperator);
        const auto refusal = change.run(op, f.role);
        ASSERT_FALSE(refusal.has_value()) << change.name << ": " << refusal->text.toStdString();
        // The log is read back from the database, so an entry here was written together with the
        // change.
        const auto log = ActionLog::readAll(*f.d);
        ASSERT_FALSE(log.empty()) << change.name;
        EXPECT_EQ(log.back().user, "ANA") << change.name;
        EXPECT_FALSE(log.back().action.isEmpty()) << change.name;
    }
}

TEST(RegisterService, AValueThatDoesNotFitLeavesNeitherTheChangeNorItsLogEntry)
{
    RegisterFixture f;
    const QStringList before = dumpTables(*f.d);
    ServiceContext op = f.context(Grade::Admin);
    std::vector<Currency> v(RolePageFields::otherTaxes().fields.size());
    // The refusal carries the page's title, and the unchanged dump shows that no log entry was
    // written either.
    v[0] = Currency::fromLei(12345678); // LIN1 holds six digits
    const auto stored = storeRolePage(op, RolePageFields::otherTaxes(), f.role, v);
    ASSERT_FALSE(stored.ok());
    EXPECT_EQ(stored.refusal().title, RolePageFields::otherTaxes().title);
    EXPECT_EQ(dumpTables(*f.d), before);
}

TEST(RegisterService, ARoleDeletedMeanwhileIsNotChanged)
{
    RegisterFixture f;
    // Deleted straight through the store, as if from another workstation, before the service is
    // asked to add the building.
    deleteRole(*f.d, f.role);
    const QStringList before = dumpTables(*f.d);
    ServiceContext op = f.context(Grade::Admin);
    BuildingRecord b = storedBuilding(newBuildingForm(QDate(2026, 3, 2), 2026, "A", 4), OwnerType::Natural, "A", 4);
    b.IDGOS = f.role;
    const auto added = addBuilding(op, b);
    ASSERT_FALSE(added.ok());
    EXPECT_TRUE(added.refusal().text.contains("sters intre timp"));
    EXPECT_EQ(dumpTables(*f.d), before);
}

TEST(RegisterService, AQuantityWithDecimalsThePageCannotStoreIsRefusedNotRounded)
{
    RegisterFixture f;
    const QStringList before = dumpTables(*f.d);
    ServiceContext op = f.context(Grade::Admin);
    std::vector<Currency> v(RolePageFields::otherTaxes().fields.size());
    v[2] = Currency::fromScaled(25, 1); // 2.5 units of sanitation; LIN3 holds whole numbers
    const auto stored = storeRolePage(op, RolePageFields::otherTaxes(), f.role, v);
    ASSERT_FALSE(stored.ok());
    EXPECT_EQ(stored.refusal().field, "Alte3");
    EXPECT_EQ(dumpTables(*f.d), before);
    // With a whole 2 the same page stores, so the refusal came from the decimals alone.
    v[2] = Currency::fromLei(2);
    EXPECT_TRUE(storeRolePage(op, RolePageFields::otherTaxes(), f.role, v).ok());
}
