// The roles in the database: the number proposal, adding with the zero page
// rows, a change followed by the role's debts and balances (by IDGOS, not by
// locality and number), deleting in one transaction, and the page rows.

#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "register/store/RolePageStore.h"
#include "register/store/RoleStore.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::roles;
using namespace valdora::test;

namespace {

// Tests the role store against a real database: the proposal for the next role number, adding a
// role with its id counter and zero page rows, lookups by number and by personal code, updating a
// role, deleting it with every dependent row, and reading and writing page rows. StoreFixture
// starts the program before taking its database and adds each role with fresh settings, since
// addRole advances the IDGOS counter there. The change test shows that debts and balances are
// matched to a role by IDGOS, so two roles with the same locality and number stay apart, while
// receipts keep the number they were printed with. Deletion runs as a whole: when one table fails,
// no row of the role is removed.
struct StoreFixture : ProgramFixture {
    std::unique_ptr<Database> database;
    StoreFixture()
    {
        start();
        database = db();
    }
    Database &d() { return *database; }
    // Adds a role with the given locality, number, name and optional personal code, and returns
    // its IDGOS.
    qint64 add(const QString &satul, const QString &rol, const QString &name, const QString &cnp = {})
    {
        RoleRecord r;
        r.SATUL = satul;
        r.ROL = rol;
        r.NUMEP = name;
        r.CNP = cnp;
        SettingsFile s = settings();
        return addRole(d(), s, r);
    }
    // Counts the rows of any table that belong to one IDGOS; the table name is quoted into the
    // SQL, the id is bound.
    int rows(const QString &table, qint64 id)
    {
        return d().scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE IDGOS=?").arg(table), {id}).toInt();
    }
    QString text(const QString &sql, const QVariantList &params = {}) { return d().scalar(sql, params).toString(); }
};

} // namespace

TEST(RoleStore, TheProposalReadsNumericRoleNumbersOnly)
{
    StoreFixture f;
    // An empty database gives no proposal at all, not zero.
    EXPECT_EQ(highestRoleNumber(f.d()), std::nullopt);
    f.add("LUNCA", "12A", "POP ION");
    // Numbers with letters ("12A", "ABC") are skipped, so no proposal is made yet.
    f.add("LUNCA", "ABC", "POP ANA");
    EXPECT_EQ(highestRoleNumber(f.d()), std::nullopt);
    f.add("LUNCA", "9", "POPA ION");
    f.add("PODENI", "41", "DINU ION");
    f.add("PODENI", "0041.5x", "DINU ANA");
    // "0041.5x" is not read as 41.5, so the highest number comes from "41".
    EXPECT_EQ(highestRoleNumber(f.d()), 41.0);
    EXPECT_THROW(f.add("PODENI", "1000000000", "DINU ANA"), Error); // ROL keeps 9 characters
    // Five roles exist, because the refused ten-digit number added nothing.
    EXPECT_EQ(f.d().count("Gospodar"), 5);
}

TEST(RoleStore, AddingTakesTheCounterAndCreatesTheZeroPageRows)
{
    StoreFixture f;
    const qint64 first = f.add("LUNCA", "1", "POP \"IONEL\" O'NEIL", "1800101010015");
    const qint64 second = f.add("LUNCA", "2", "POP ANA");
    EXPECT_EQ(second, first + 1);
    // The counter in the settings points one past the last IDGOS handed out.
    EXPECT_EQ(f.settings().peekNumber("SERVER", "IDGOS"), second + 1);
    for (const char *t : {"Pag1", "Pag4", "Pag7", "Pag8"})
        EXPECT_EQ(f.rows(QString::fromLatin1(t), first), 1) << t;
    EXPECT_EQ(f.text("SELECT SUM(L1A)+SUM(L11E) FROM Pag1 WHERE IDGOS=?", {first}).toInt(), 0);
    // Quotes are stored as typed.
    const auto r = loadRole(f.d(), first);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->NUMEP, "POP \"IONEL\" O'NEIL");
    EXPECT_EQ(r->TIP, "FIZICA");
    EXPECT_EQ(r->NOTAX, "NU");
    EXPECT_EQ(r->NRPERS, 1);
    // The last argument excludes one IDGOS: 0 counts every role using "1", while the role's own id
    // gives 0 uses.
    EXPECT_EQ(roleNumberUses(f.d(), "1", 0), 1);
    EXPECT_EQ(roleNumberUses(f.d(), "1", first), 0);
    // roleWithCode looks for another role with the same code, so asking from the second role finds
    // the first, and asking from the first finds nothing.
    const auto other = roleWithCode(f.d(), "1800101010015", second);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->ROL, "1");
    EXPECT_FALSE(roleWithCode(f.d(), "1800101010015", first));
    // Zero rows are not doubled.
    createZeroPageRows(f.d(), first);
    EXPECT_EQ(f.rows("Pag8", first), 1);
    EXPECT_EQ(f.rows("Pag8", 999), 0);
    // Zero rows are also created for an id with no role behind it.
    createZeroPageRows(f.d(), 999);
    EXPECT_EQ(f.rows("Pag8", 999), 1);
}

TEST(RoleStore, DebtsAndBalancesFollowTheRoleNotItsNamesake)
{
    StoreFixture f;
    const qint64 a = f.add("LUNCA", "5", "POP ION");
    const qint64 b = f.add("LUNCA", "5", "POP ANA"); // the same locality and number
    for (qint64 id : {a, b}) {
        insertRow(f.d(), "Datorii", {{"IDDAT", id * 10}, {"IDGOS", id}, {"SATUL", "LUNCA"}, {"ROL", "5"}, {"GRUPA", "Paza"}});
        insertRow(f.d(), "SoldCalc", {{"IDRES", id * 10}, {"IDGOS", id}, {"SATUL", "LUNCA"}, {"ROL", "5"},
                                      {"GRUPA", "Impozit pe cladiri"}});
        insertRow(f.d(), "Chitante", {{"IDCHIT", id * 10}, {"IDGOS", id}, {"SATUL", "LUNCA"}, {"ROL", "5"}});
    }
    RoleRecord r = *loadRole(f.d(), a);
    r.SATUL = "PODENI";
    r.ROL = "6";
    // Changing the locality and number is carried to the debts and balances of that IDGOS only.
    updateRole(f.d(), r);
    for (const char *t : {"Datorii", "SoldCalc"}) {
        EXPECT_EQ(f.text(QStringLiteral("SELECT SATUL||'/'||ROL FROM %1 WHERE IDGOS=?").arg(t), {a}), "PODENI/6") << t;
        EXPECT_EQ(f.text(QStringLiteral("SELECT SATUL||'/'||ROL FROM %1 WHERE IDGOS=?").arg(t), {b}), "LUNCA/5") << t;
    }
    EXPECT_EQ(f.text("SELECT SATUL||'/'||ROL FROM Chitante WHERE IDGOS=?", {a}), "LUNCA/5"); // what was printed
    EXPECT_EQ(loadRole(f.d(), a)->SATUL, "PODENI");
    EXPECT_EQ(loadRole(f.d(), b)->SATUL, "LUNCA");
}

TEST(RoleStore, DeletingRemovesEveryRowOfTheRoleOrNothing)
{
    StoreFixture f;
    const qint64 a = f.add("LUNCA", "5", "POP ION");
    const qint64 b = f.add("LUNCA", "6", "POP ANA");
    for (qint64 id : {a, b}) {
        // Each table of the role gets one row per role, unless adding the role already made one.
        for (const auto &t : roleTables()) {
            const QString table = QString::fromLatin1(t.table);
            if (f.rows(table, id) == 0)
                insertRow(f.d(), table, {{"IDGOS", id}});
        }
    }
    std::vector<int> positions;
    // The callback receives the progress positions as deletion moves through the tables.
    deleteRole(f.d(), a, [&](int p) { positions.push_back(p); });
    for (const auto &t : roleTables()) {
        EXPECT_EQ(f.rows(QString::fromLatin1(t.table), a), 0) << t.table;
        EXPECT_EQ(f.rows(QString::fromLatin1(t.table), b), 1) << t.table;
    }
    EXPECT_EQ(positions, (std::vector<int>{10, 20, 30, 30, 60, 70, 80, 85, 95, 100}));

    // A failure on the way leaves the role whole.
    f.d().exec("DROP TABLE UndelDebit");
    EXPECT_THROW(deleteRole(f.d(), b), DbError);
    for (const char *t : {"Gospodar", "Pag1", "Datorii", "SoldCalc", "Chitante", "Debit"})
        EXPECT_EQ(f.rows(QString::fromLatin1(t), b), 1) << t;
}

TEST(RoleStore, PageRowsAreReadCreatedAndStored)
{
    StoreFixture f;
    const RolePageDef &land = RolePageFields::extravilanLand();
    // readPageRow only reads, while loadPageRow creates a missing row.
    EXPECT_EQ(readPageRow(f.d(), land, 7), std::nullopt);
    const auto zeros = loadPageRow(f.d(), land, 7); // a role without its row gets one
    // The extravilan land page has 55 fields, all zero in a new row.
    EXPECT_EQ(zeros, std::vector<Currency>(55));
    EXPECT_EQ(f.rows("Pag1", 7), 1);

    std::vector<Currency> v(55);
    // Fields are found by name; EC3ZB is stored in column L3B of Pag1, as the raw query shows.
    v[size_t(land.indexOfField("EC3ZB"))] = *Currency::parse(u"1.2345");
    v[size_t(land.indexOfField("EC11ZE"))] = *Currency::parse(u"9999.9999");
    storePageRow(f.d(), land, 7, v);
    EXPECT_EQ(readPageRow(f.d(), land, 7), v);
    EXPECT_EQ(f.text("SELECT L3B FROM Pag1 WHERE IDGOS=7"), "1.2345");

    // Too large for DECIMAL(8,4): refused, the row as it was.
    auto tooLarge = v;
    // 10000 lei exceeds the four integer digits of DECIMAL(8,4).
    tooLarge[0] = Currency::fromLei(10000);
    EXPECT_THROW(storePageRow(f.d(), land, 7, tooLarge), Error);
    EXPECT_EQ(readPageRow(f.d(), land, 7), v);

    // A row deleted meanwhile is written anew rather than lost.
    const RolePageDef &arrears = RolePageFields::arrears();
    std::vector<Currency> a(19);
    a[0] = Currency::fromLei(500);
    // Role 8 has no Pag8 row, so storing inserts one.
    storePageRow(f.d(), arrears, 8, a);
    EXPECT_EQ(f.rows("Pag8", 8), 1);
    EXPECT_EQ(readPageRow(f.d(), arrears, 8), a);
}
