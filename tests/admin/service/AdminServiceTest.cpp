// The administration's changes through their services: only an ADMIN makes them,
// a refused one writes nothing, and each is logged with the change.

#include "admin/service/AdminService.h"
#include "admin/service/ChecksService.h"
#include "app/db/ActionLog.h"
#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "support/TableDump.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::admin;
using namespace valdora::test;

namespace {

// Starts the program once and keeps a single database handle. Every context built from it shares
// that database and the same AdminValues, so table dumps taken through `d` see what any service
// call wrote.
struct AdminFixture : ProgramFixture {
    std::unique_ptr<Database> d;
    AdminValues values;
    AdminFixture()
    {
        start();
        d = db();
    }
    // Builds a context for user ANA at the given grade, with the fixture's settings, clock and
    // values, an action log under the temporary directory, and the fiscal year argument. Only the
    // grade varies between calls, so a test can try the same change as different users.
    ServiceContext context(Grade grade)
    {
        return ServiceContext(*d, settings(), clock, ServiceUser{"ANA", grade, {}}, values, ActionLog(dir.path() + "/prog"), 2026);
    }
};

} // namespace

// Each of the three non-admin grades tries all three services and must be refused. Then an admin's
// save with an over-long PrimarLab is refused and names that control (compared uppercased).
// Neither the table dump nor the settings file bytes may differ from the snapshots taken before
// any attempt.
TEST(AdminService, OnlyAnAdminChangesTheAdministrationAndARefusalWritesNothing)
{
    AdminFixture f;
    RegistryStore registry(106);
    const QStringList before = dumpTables(*f.d);
    const QByteArray settingsBefore = readFile(f.settings().path());
    for (Grade g : {Grade::RoleOperator, Grade::Cashier, Grade::Unknown}) {
        ServiceContext ctx = f.context(g);
        EXPECT_FALSE(saveAdministration(ctx, f.values, registry).ok());
        EXPECT_FALSE(addLocality(ctx, Zone{0, "LUNCA", "A", "IV"}).ok());
        EXPECT_FALSE(addClassificationCode(ctx, ClassificationCode{0, "Taxa noua", "1", "2", "T"}).ok());
    }
    // A text an Ini value cannot hold is refused on its control.
    AdminValues tooLong = f.values;
    // The window test shows this field keeping at most 40 characters, so 41 is one too many.
    tooLong.setText("PrimarLab", QString(41, u'X'));
    ServiceContext admin = f.context(Grade::Admin);
    const auto saved = saveAdministration(admin, tooLong, registry);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.refusal().field.toUpper(), "PRIMARLAB");
    EXPECT_EQ(dumpTables(*f.d), before);
    EXPECT_EQ(readFile(f.settings().path()), settingsBefore);
}

// A second add with the same locality name is refused on the "Localitatea" field even though its
// zone and rank differ. The tables stay exactly as after the first add, and the last log entry is
// still the first add's.
TEST(AdminService, ALocalityIsAddedOnceWithItsLogEntry)
{
    AdminFixture f;
    ServiceContext admin = f.context(Grade::Admin);
    ASSERT_TRUE(addLocality(admin, Zone{0, "LUNCA", "A", "IV"}).ok());
    const QStringList after = dumpTables(*f.d);
    const auto again = addLocality(admin, Zone{0, "LUNCA", "B", "V"});
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.refusal().field, "Localitatea");
    EXPECT_EQ(dumpTables(*f.d), after);
    EXPECT_EQ(ActionLog::readAll(*f.d).back().action, "Adaugat localitate LUNCA");
}

// Two SoldCalc rows differ only by ROL, IDRES, IDGOS and SUMA. Filtering on "5" must return just
// the first one (IDRES 1, SUMA 100). The edit to 120 is then checked in the table and in the log.
// The three refused edits that follow must leave every table as it was.
TEST(AdminService, ACheckedCellIsWrittenWithinItsColumnAndLogged)
{
    AdminFixture f;
    insertRow(*f.d, "SoldCalc", {{"IDRES", 1}, {"IDGOS", 1}, {"ROL", "5"}, {"GRUPA", "Impozit pe cladiri"}, {"SUMA", 100}});
    insertRow(*f.d, "SoldCalc", {{"IDRES", 2}, {"IDGOS", 2}, {"ROL", "6"}, {"GRUPA", "Impozit pe cladiri"}, {"SUMA", 7}});
    ServiceContext admin = f.context(Grade::Admin);
    const auto rows = checkedTableRows(admin, "SoldCalc", "5");
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->rows.size(), 1u);
    // `columns` holds the header names in row order, so this index finds SUMA in each row.
    // `rowIds[0]` is the id the edit call takes, not a column value.
    const int suma = int(rows->columns.indexOf("SUMA"));
    EXPECT_EQ(rows->rows[0][suma].toInt(), 100);

    ASSERT_TRUE(editCheckedCell(admin, "SoldCalc", rows->rowIds[0], "SUMA", "120").ok());
    EXPECT_EQ(f.d->scalar("SELECT SUMA FROM SoldCalc WHERE IDRES=1").toInt(), 120);
    EXPECT_TRUE(ActionLog::readAll(*f.d).back().action.startsWith("Modificare manuala SoldCalc.SUMA"));

    const QStringList before = dumpTables(*f.d);
    EXPECT_FALSE(editCheckedCell(admin, "SoldCalc", rows->rowIds[0], "SUMA", "123456789012").ok()); // wider than the column
    EXPECT_FALSE(editCheckedCell(admin, "Gospodar", 1, "NUMEP", "X").ok());                         // not a checked table
    ServiceContext cashier = f.context(Grade::Cashier);
    EXPECT_FALSE(editCheckedCell(cashier, "SoldCalc", rows->rowIds[0], "SUMA", "1").ok());
    EXPECT_EQ(dumpTables(*f.d), before);
}
