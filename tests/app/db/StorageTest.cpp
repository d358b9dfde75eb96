#include "app/db/ActionLog.h"
#include "app/db/DbFixture.h"
#include "app/db/Maintenance.h"
#include "app/db/RowStream.h"
#include "app/db/Rows.h"
#include "app/db/Transaction.h"
#include "support/Cli.h"

#include <QSqlQuery>
#include <QtConcurrent/QtConcurrent>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::test;

TEST(Storage, ValuesThatDoNotFitAreRefusedBeforeAnythingIsWritten)
{
    ProgramFixture p;
    p.start();
    auto db = p.db();
    insertRow(*db, "SoldCalc", {{"IDRES", 1}, {"IDGOS", 1}, {"SUMA", 999999}});
    try {
        insertRow(*db, "SoldCalc", {{"IDRES", 2}, {"IDGOS", 1}, {"SUMA", 1000000}});
        FAIL() << "expected a refusal";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains("SUMA")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("DECIMAL(6,0)")) << e.message().toStdString();
    }
    EXPECT_THROW(insertRow(*db, "SoldCalc", {{"IDRES", 3}, {"SUMA", -1000000}}), Error);
    EXPECT_THROW(updateRows(*db, "SoldCalc", {{"SUMA", 1000000}}, "IDRES=?", {1}), Error);
    // Statements written by hand hit the same limits in the table itself.
    EXPECT_THROW(db->exec("UPDATE SoldCalc SET SUMA=SUMA+1"), DbError);
    // The table's own check names the column as the catalogue spells it, on either engine.
    try {
        db->exec("INSERT INTO AutoDet (IDGOS, NrDos) VALUES (1, ?)", {QString(19, u'x')});
        FAIL() << "expected a refusal";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), "Valoarea nu incape in campul NrDos.");
    }
    EXPECT_EQ(db->count("SoldCalc"), 1);
    EXPECT_EQ(db->scalar("SELECT SUMA FROM SoldCalc").toLongLong(), 999999);

    EXPECT_THROW(insertRow(*db, "Gospodar", {{"IDGOS", 1}, {"ROL", "1234567890"}}), Error);
    EXPECT_THROW(insertRow(*db, "Gospodar", {{"IDGOS", 1}, {"NOSUCH", "x"}}), Error);
    EXPECT_THROW(insertRow(*db, "Datorii", {{"IDDAT", 1}, {"DINDATA", "31.02.2026"}}), Error);
    EXPECT_EQ(db->count("Gospodar"), 0);
    EXPECT_EQ(db->count("Datorii"), 0);
}

TEST(Storage, TextsAndNumbersRoundTripExactly)
{
    ProgramFixture p;
    p.start();
    auto db = p.db();
    const QString name = QString::fromUtf8("O'Brien \"Ţuică\" \\ Ştefan");
    insertRow(*db, "Gospodar", {{"IDGOS", 5}, {"NUMEP", name + "   "}, {"ROL", "12"}, {"SATUL", "Deal"}});
    insertRow(*db, "Pag1", {{"IDGOS", 5}, {"L1A", money(*Currency::parse(u"1.2345"))}, {"L1B", "0.5"}});
    insertRow(*db, "Datorii", {{"IDDAT", 1}, {"IDGOS", 5}, {"DINDATA", QDate(2026, 1, 1)}, {"SUMA", -12}});
    EXPECT_EQ(db->scalar("SELECT NUMEP FROM Gospodar WHERE IDGOS=5").toString(), name);
    EXPECT_EQ(db->scalar("SELECT IDGOS FROM Gospodar WHERE NUMEP=?", {name}).toInt(), 5);
    EXPECT_EQ(readDecimal(db->scalar("SELECT L1A FROM Pag1")).toString(), "1.2345");
    EXPECT_EQ(readDecimal(db->scalar("SELECT L1B FROM Pag1")).toString(), "0.5000");
    EXPECT_EQ(readDecimal(db->scalar("SELECT SUM(L1A) + SUM(L1B) FROM Pag1")).toString(), "1.7345");
    EXPECT_EQ(readDate(db->scalar("SELECT DINDATA FROM Datorii")), QDate(2026, 1, 1));
    EXPECT_EQ(readWhole(db->scalar("SELECT SUMA FROM Datorii")), -12);
    EXPECT_TRUE(db->scalar("SELECT DATAEVAL FROM Pag2").isNull());
}

TEST(Storage, TypedTextsAreValuesWhateverTheyHold)
{
    // Texts a user may type, as values of a statement run once and of a kept one: each is
    // stored and found as it is, and none ends the statement or starts another.
    ProgramFixture p;
    p.start();
    auto db = p.db();
    const QStringList typed{"a'b", "x?y", "'; DROP TABLE Ini; --", "c\\'d", "E'\\x41'", "$$q$$", "?", "\"Gospodar\""};
    for (int i = 0; i < typed.size(); ++i) {
        db->exec("INSERT INTO Gospodar (IDGOS, NUMEP, ROL) VALUES (?, ?, ?)", {100 + i, typed[i], QString::number(i)});
        db->runPrepared("UPDATE Gospodar SET SATUL=? WHERE IDGOS=?", {typed[i], 100 + i});
    }
    for (int i = 0; i < typed.size(); ++i) {
        SCOPED_TRACE(typed[i].toStdString());
        EXPECT_EQ(db->scalar("SELECT IDGOS FROM Gospodar WHERE NUMEP=? AND SATUL=?", {typed[i], typed[i]}).toInt(), 100 + i);
        EXPECT_EQ(db->scalar("SELECT NUMEP FROM Gospodar WHERE IDGOS=?", {100 + i}).toString(), typed[i]);
    }
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Gospodar WHERE NUMEP LIKE ?", {"%?%"}).toInt(), 2);
    EXPECT_TRUE(db->hasTable("Ini"));
    EXPECT_THROW(db->exec("SELECT COUNT(*) FROM Gospodar WHERE IDGOS=? AND ROL=?", {1}), DbError);
}

TEST(Storage, BatchedWritesAreSeenByReadsAndAFailedBatchLeavesItsSavepointUsable)
{
    ProgramFixture p;
    p.start();
    auto db = p.db();
    Transaction t(*db);
    {
        Transaction together(*db);
        WriteBatch writes(*db);
        for (int i = 1; i <= 3; ++i)
            insertRow(*db, "Gospodar", {{"IDGOS", i}, {"ROL", QString::number(i)}, {"NUMEP", "a'b?" + QString::number(i)}});
        // A read in the middle sees what was gathered before it.
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Gospodar").toInt(), 3);
        updateRows(*db, "Gospodar", {{"SATUL", "DEAL"}}, "IDGOS=?", {2});
        writes.send();
        together.commit();
    }
    // A write the table refuses fails the batch, whichever engine finds it and when; a
    // statement first met in the failed batch runs again in the next one.
    try {
        Transaction together(*db);
        WriteBatch writes(*db);
        insertRow(*db, "Gospodar", {{"IDGOS", 4}, {"ROL", "4"}, {"SATUL", "VALE"}});
        db->runPrepared("INSERT INTO AutoDet (IDGOS, NrDos) VALUES (?, ?)", {4, QString(19, u'x')});
        writes.send();
        together.commit();
        FAIL() << "expected a refusal";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message().toStdString(), "Valoarea nu incape in campul NrDos.");
    }
    {
        Transaction together(*db);
        WriteBatch writes(*db);
        insertRow(*db, "Gospodar", {{"IDGOS", 5}, {"ROL", "5"}, {"SATUL", "VALE"}});
        writes.send();
        together.commit();
    }
    t.commit();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM AutoDet").toInt(), 0);
    QStringList stored;
    QSqlQuery q = db->exec("SELECT IDGOS, NUMEP, SATUL FROM Gospodar ORDER BY IDGOS");
    while (q.next())
        stored << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString();
    EXPECT_EQ(stored, QStringList({"1|a'b?1|", "2|a'b?2|DEAL", "3|a'b?3|", "5||VALE"}));
}

TEST(Storage, ReadsSentTogetherKeepEachReadsOrderAndValues)
{
    // Quotes, a backslash, a tab and a control character (escaped by the server), diacritics.
    const QString Odd = QString::fromUtf8("x'y \"z\" ?\\\t\x01 \xc8\x98\xc8\x9b\xc4\x83\xc3\xae\xc3\x82");
    ProgramFixture p;
    p.start();
    auto db = p.db();
    insertRow(*db, "Datorii", {{"IDDAT", 1}, {"IDGOS", 7}, {"DENUM", "Teren"}, {"CANT", "2.5"}, {"DINDATA", QDate(2026, 3, 31)}, {"SUMA", 120}});
    insertRow(*db, "Datorii", {{"IDDAT", 2}, {"IDGOS", 7}, {"DENUM", Odd}, {"CANT", "-0.0001"}, {"SUMA", 999999}});
    insertRow(*db, "Datorii", {{"IDDAT", 3}, {"IDGOS", 8}, {"DENUM", "Auto"}});
    const std::vector<Read> reads{
        {"SELECT IDDAT, DENUM, CANT, DINDATA, SUMA FROM Datorii WHERE IDGOS=? ORDER BY IDDAT DESC", {7}},
        {"SELECT IDDAT FROM Datorii WHERE IDGOS=? AND DENUM=?", {8, "'; DROP TABLE Datorii; --"}},
        {"SELECT IDDAT FROM Datorii WHERE DENUM LIKE ? ORDER BY IDDAT", {"%?%"}},
    };
    const auto read = db->readTogether(reads);
    ASSERT_EQ(read.size(), 3u);
    // Sent again (statements and columns known by then), the same rows.
    const auto again = db->readTogether(reads);
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(again[i].columns, read[i].columns);
        EXPECT_EQ(again[i].rows, read[i].rows);
    }
    const ReadRows &seven = read[0];
    ASSERT_EQ(seven.rows.size(), 2u);
    const QVariantList &first = seven.rows[0], &second = seven.rows[1];
    EXPECT_EQ(readWhole(seven.value(first, "iddat")), 2);
    EXPECT_EQ(readText(seven.value(first, "DENUM")), Odd);
    EXPECT_EQ(readDecimal(seven.value(first, "CANT")).toString(4), "-0.0001");
    EXPECT_TRUE(readDate(seven.value(first, "DINDATA")).isNull());
    EXPECT_EQ(readWhole(seven.value(first, "SUMA")), 999999);
    EXPECT_EQ(readWhole(seven.value(second, "IDDAT")), 1);
    EXPECT_EQ(readDecimal(seven.value(second, "CANT")).toString(4), "2.5000");
    EXPECT_EQ(readDate(seven.value(second, "DINDATA")), QDate(2026, 3, 31));
    EXPECT_THROW(seven.value(first, "NOSUCH"), DbError);
    EXPECT_TRUE(read[1].rows.empty());
    ASSERT_EQ(read[2].rows.size(), 1u);
    EXPECT_EQ(readWhole(read[2].rows[0].at(0)), 2);
    EXPECT_EQ(db->count("Datorii"), 3);
}

TEST(Storage, AStreamGivesEveryRowInOrderAcrossBlocksWithWritesBetween)
{
    ProgramFixture p;
    p.start();
    auto db = p.db();
    const int rows = 2 * RowStream::BlockRows + 500;
    {
        Transaction t(*db);
        WriteBatch writes(*db);
        for (int i = 1; i <= rows; ++i)
            insertRow(*db, "RegCasa", {{"IDRC", i}});
        writes.send();
        t.commit();
    }
    std::vector<qint64> seen;
    {
        RowStream stream(*db, "SELECT IDRC FROM RegCasa WHERE IDRC > ? ORDER BY IDRC", {0});
        while (stream.next()) {
            seen.push_back(stream.row().value(0).toLongLong());
            if (seen.size() == size_t(RowStream::BlockRows) + 1) {
                // Other statements and a whole transaction while the stream stands.
                Transaction t(*db);
                insertRow(*db, "Gospodar", {{"IDGOS", 1}, {"ROL", "1"}});
                t.commit();
                EXPECT_EQ(db->count("Gospodar"), 1);
            }
        }
    }
    ASSERT_EQ(seen.size(), size_t(rows));
    for (int i = 0; i < rows; ++i)
        ASSERT_EQ(seen[size_t(i)], i + 1);
    RowStream none(*db, "SELECT IDRC FROM RegCasa WHERE IDRC < 0");
    EXPECT_FALSE(none.next());
    EXPECT_FALSE(none.next());
}

TEST(Storage, TransactionsRollBackUnlessCommitted)
{
    ProgramFixture p;
    p.start();
    auto db = p.db();
    {
        Transaction t(*db);
        insertRow(*db, "RegCasa", {{"IDRC", 1}});
        {
            Transaction inner(*db);
            insertRow(*db, "RegCasa", {{"IDRC", 2}});
        } // inner rolled back
        t.commit();
    }
    EXPECT_EQ(db->count("RegCasa"), 1);
    try {
        Transaction t(*db);
        insertRow(*db, "RegCasa", {{"IDRC", 3}});
        insertRow(*db, "RegCasa", {{"IDRC", 4}, {"PLATIT", 123456789}});
        t.commit();
    } catch (const Error &) {
    }
    EXPECT_EQ(db->count("RegCasa"), 1);
}

TEST(Storage, NumericRoleNumber)
{
    ProgramFixture p;
    p.start();
    auto db = p.db();
    int id = 1;
    for (const char *rol : {"10", "9", "007", "12A", "", " 3 "})
        insertRow(*db, "Gospodar", {{"IDGOS", id++}, {"ROL", rol}});
    QSqlQuery q = db->exec("SELECT ROL FROM Gospodar WHERE ROLNUM(ROL) IS NOT NULL ORDER BY ROLNUM(ROL)");
    QStringList order;
    while (q.next())
        order << q.value(0).toString();
    EXPECT_EQ(order, (QStringList{" 3", "007", "9", "10"}));
    EXPECT_EQ(db->scalar("SELECT MAX(ROLNUM(ROL)) FROM Gospodar").toInt(), 10);
}

TEST(ActionLog, WritesBothCopiesWithAnyText)
{
    ProgramFixture p;
    p.start();
    auto db = p.db();
    const QString text = QString::fromUtf8("Modificat \"nume\" din O'Neil \\ în Ţ");
    const ActionLog log(p.folders().program);
    log.write(*db, {QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)), "ADMIN", "12", text});
    EXPECT_EQ(db->scalar("SELECT ACTIUNE FROM Log").toString(), text);
    EXPECT_EQ(db->scalar("SELECT ORA FROM Log").toString(), "09:05:07");
    EXPECT_EQ(readDate(db->scalar("SELECT DATAA FROM Log")), QDate(2026, 3, 2));
    Database local(Database::AtFile{}, log.localLogPath());
    EXPECT_EQ(local.scalar("SELECT ACTIUNE FROM Log WHERE ROL='12'").toString(), text);
    // A long note is kept to the columns, not refused.
    log.write(*db, {QDateTime(QDate(2026, 3, 2), QTime(9, 6)), QString(40, 'U'), "", QString(300, 'x')});
    EXPECT_EQ(db->scalar("SELECT length(ACTIUNE) FROM Log WHERE ROL=''").toInt(), 120);
}

TEST(Maintenance, RunsOncePerDayAndKeepsReceiptsOfUnknownRoles)
{
    ProgramFixture p;
    EXPECT_TRUE(p.start().maintenanceDue);
    {
        auto db = p.db();
        insertRow(*db, "Gospodar", {{"IDGOS", 1}, {"SATUL", "Vale"}, {"ROL", "1"}});
        insertRow(*db, "DefZone", {{"ID", 1}, {"LOCALIT", "Deal"}, {"ZONA", "A"}, {"RANG", "IV"}});
        insertRow(*db, "DefZone", {{"ID", 2}, {"LOCALIT", "vale"}, {"ZONA", "A"}, {"RANG", "IV"}});
        for (int g : {1, 2}) {
            insertRow(*db, "Datorii", {{"IDDAT", g}, {"IDGOS", g}, {"SATUL", "Vale"}, {"ROL", "1"}});
            insertRow(*db, "SoldCalc", {{"IDRES", g}, {"IDGOS", g}, {"SATUL", "Vale"}, {"ROL", "1"}});
            // Receipts of a locality that was renamed since: they must survive.
            insertRow(*db, "Chitante", {{"IDCHIT", g}, {"IDGOS", g}, {"SATUL", "Vechi"}, {"ROL", "1"}, {"TOTAL", 10}});
        }
    }
    const StartupState sameDay = p.start();
    EXPECT_FALSE(sameDay.maintenanceDue);
    EXPECT_EQ(sameDay.localities, (QStringList{" * indiferent *", "Vale", "Deal"}));
    {
        auto db = p.db();
        EXPECT_EQ(db->count("Datorii"), 2);
    }
    p.clock.set(QDate(2026, 3, 3));
    EXPECT_TRUE(p.start().maintenanceDue);
    auto db = p.db();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Datorii WHERE IDGOS=2").toInt(), 0);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM SoldCalc WHERE IDGOS=2").toInt(), 0);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Datorii WHERE IDGOS=1").toInt(), 1);
    EXPECT_EQ(db->count("Chitante"), 2);
    EXPECT_TRUE(db->scalar("SELECT ACTIUNE FROM Log").toString().contains("1 chitante fara rol"));
    EXPECT_FALSE(p.start().maintenanceDue);
}

TEST(Maintenance, CountersAreReseededButNeverLowered)
{
    ProgramFixture p;
    p.start();
    {
        auto db = p.db();
        insertRow(*db, "Gospodar", {{"IDGOS", 41}});
        insertRow(*db, "Chitante", {{"IDCHIT", 7}});
    }
    p.settings().write("SERVER", "IDCHIT", "90");
    p.settings().write("SERVER", "IDGOS", "3");
    p.start();
    const SettingsFile s = p.settings();
    EXPECT_EQ(s.read("SERVER", "IDGOS"), "42");
    EXPECT_EQ(s.read("SERVER", "IDCHIT"), "90");
    EXPECT_EQ(s.read("SERVER", "IDDAT"), "1");
}

// Each counter is raised past its identifier in every table that holds it: the
// snapshots of payments, the archive of cancelled lines.
TEST(Maintenance, CountersPassEveryTableThatHoldsTheirIdentifier)
{
    struct Case { const char *table; const char *column; qint64 value; const char *counter; const char *expected; };
    const Case cases[] = {
        {"UndelDebit", "IDANUL", 9, "IDANUL", "10"},
        {"UndelSold", "IDANUL", 4, "IDANUL", "5"},
        {"Chitante", "IDANUL", 6, "IDANUL", "7"},
        {"ChitAnul", "IDCHIT", 12, "IDCHIT", "13"},
        {"UndelDat", "IDDAT", 21, "IDDAT", "22"},
        {"UndelDebit", "IDDEB", 31, "IDDEB", "32"},
        {"UndelSold", "IDRES", 41, "IDRES", "42"},
    };
    for (const Case &c : cases) {
        ProgramFixture p;
        p.start();
        insertRow(*p.db(), c.table, {{c.column, c.value}});
        p.start();
        EXPECT_EQ(p.settings().read("SERVER", c.counter), c.expected) << c.table << "." << c.column;
    }
}

namespace {
// Starts with SERVER naming `server`, which cannot be used: the message, then the local data.
StartupState startWithUnusableServer(ProgramFixture &p, const QString &server)
{
    RegistryStore(106).write("SERVER", server);
    QStringList shown;
    const StartupState st = p.start([&](const QString &title, const QString &text) { shown << title << text; });
    EXPECT_EQ(shown, (QStringList{"Conectare server", "Baza de date " + server +
                                                          "\rNU este accesibila sau este incompleta!\r"
                                                          "Verificati conexiunea si baza si reporniti programul!"}));
    EXPECT_EQ(st.folders.database, p.dataFolder());
    EXPECT_FALSE(st.onServer);
    return st;
}
} // namespace

TEST(Startup, IncompleteServerFolderFallsBackToLocalData)
{
    ProgramFixture p;
    const QString server = p.dir.path() + "/server";
    {
        Database partial(server);
        partial.exec("CREATE TABLE Gospodar (IDGOS DECIMAL(10,0))");
    }
    startWithUnusableServer(p, server);
    EXPECT_EQ(RegistryStore(106).read("CALE"), QDir::toNativeSeparators(p.folders().program));
    EXPECT_EQ(RegistryStore(106).read("VER"), "1.0017");
}

TEST(Startup, AServerConnectionIsUsedOnlyWhenItOpensWithTheTables)
{
    // Unreachable, or with a password written into it: the message, and the local data.
    for (const QString &server : {QStringLiteral("postgresql://valdora@127.0.0.1:1/primarie"),
                                 QStringLiteral("postgresql://valdora:secret@127.0.0.1:1/primarie")}) {
        SCOPED_TRACE(server.toStdString());
        ProgramFixture p;
        startWithUnusableServer(p, server);
    }
    if (!onTestServer())
        GTEST_SKIP() << "a reachable server is tried in the server suite";
    ProgramFixture p;
    p.start(); // the schema now holds the tables
    RegistryStore(106).write("SERVER", p.dataFolder());
    QStringList shown;
    const StartupState st = p.start([&](const QString &title, const QString &text) { shown << title << text; });
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(st.onServer);
    EXPECT_EQ(st.folders.database, p.dataFolder());
}

TEST(Startup, CompleteServerFolderIsUsedAndNeverCleaned)
{
    ProgramFixture p;
    const QString server = p.dir.path() + "/server";
    {
        // A complete database made by another workstation.
        ProgramFixture other;
        Folders f = other.folders();
        f.database = server;
        RegistryStore reg(106);
        runStartup({f, false, reg, other.clock, {}, {}, {}});
        Database db(server);
        insertRow(db, "Datorii", {{"IDDAT", 1}, {"IDGOS", 99}});
        db.exec("UPDATE Datorii SET IDGOS=99"); // a row without its role
    }
    SettingsFile(server + "/Valdora.set").write("SERVER", "LASTPACK", "1");
    RegistryStore(106).write("SERVER", server);
    const StartupState st = p.start([](const QString &, const QString &) { FAIL() << "no message expected"; });
    EXPECT_TRUE(st.onServer);
    EXPECT_EQ(st.folders.database, server);
    EXPECT_EQ(st.admin.serverPath, server);
    EXPECT_TRUE(st.maintenanceDue);
    Database db(server);
    EXPECT_EQ(db.count("Datorii"), 1);
}

TEST(Cli, InitAndInfo)
{
    TempDir dir;
    const QString data = dir.path() + "/Data";
    EXPECT_EQ(runCli({"--data", data, "info"}).exitCode, 1);
    auto r = runCli({"--data", data, "init"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.json["createdTables"].toArray().size(), 25);
    r = runCli({"--data", data, "info"});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.json["tables"]["CODCL"].toInt(), 12);
    EXPECT_EQ(r.json["tables"]["Gospodar"].toInt(), 0);
    EXPECT_EQ(r.json["version"].toString(), "1.0017");
}

TEST(Cli, TwoInitsAtOnceLeaveOneConsistentDatabase)
{
    TempDir dir;
    const QString data = dir.path() + "/Data";
    auto a = QtConcurrent::run([&] { return runCli({"--data", data, "init"}); });
    auto b = QtConcurrent::run([&] { return runCli({"--data", data, "init"}); });
    const CliResult ra = a.result(), rb = b.result();
    ASSERT_EQ(ra.exitCode, 0) << ra.err.toStdString();
    ASSERT_EQ(rb.exitCode, 0) << rb.err.toStdString();
    EXPECT_EQ(ra.json["createdTables"].toArray().size() + rb.json["createdTables"].toArray().size(), 25);
    Database db(data);
    EXPECT_EQ(db.count("CODCL"), 12);
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT IDCOD) FROM CODCL").toInt(), 12);
    EXPECT_EQ(db.tables().size(), 25);
    EXPECT_EQ(SettingsFile(data + "/Valdora.set").read("SERVER", "IDCOD"), "13");
}
