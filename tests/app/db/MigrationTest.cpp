// An office's database folder moved to the server whole (every row, every column, the
// files beside it), refused into a database that is not empty, and a backup of the
// server database restored into a folder equal to the original.

#include "app/db/DbFixture.h"
#include "app/db/Rows.h"
#include "app/db/Schema.h"
#include "support/Cli.h"
#include "support/TestEngine.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::test;

namespace {

// Every table of the catalogue, row by row in stored order, each value as its column's type reads.
QStringList contents(Database &db)
{
    // Builds one line per row and a row-count line per table, so two databases can be compared as
    // lists. Tables from the catalogue that are absent are skipped.
    QStringList out;
    for (const TableDef &t : schema::tables()) {
        if (!db.hasTable(t.name))
            continue;
        QStringList columns;
        for (const Column &c : t.columns)
            columns << u'"' + c.name + u'"';
        // Column names and the table name are quoted, and rows are taken in rowid order so both
        // sides list them alike.
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(columns.join(u','), t.name));
        qint64 rows = 0;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < int(t.columns.size()); ++i) {
                const Column &c = t.columns[size_t(i)];
                const QVariant v = q.value(i);
                // Decimals are printed to the column's decimals and dates in ISO form, so the same
                // stored value compares equal whatever text form the driver returns it in.
                if (v.isNull())
                    cells << QStringLiteral("NULL");
                else if (c.type == ColumnType::Decimal)
                    cells << QString::number(v.toDouble(), 'f', c.decimals);
                else if (c.type == ColumnType::Date)
                    cells << readDate(v).toString(Qt::ISODate);
                else
                    cells << v.toString();
            }
            out << t.name + u':' + cells.join(u'|');
            ++rows;
        }
        // The count line keeps an empty table distinguishable from one that is absent.
        out << t.name + QStringLiteral(" rows: ") + QString::number(rows);
    }
    return out;
}

} // namespace

TEST(Migration, EveryRowArrivesATargetInUseIsRefusedAndABackupRestoresTheOriginal)
{
    if (!onTestServer())
        GTEST_SKIP() << "needs the test server: runs in the server suite (pg.*)";
    ProgramFixture f;
    // Clearing the server location keeps this office's database in a local folder even in the
    // server suite.
    f.server.clear(); // the office's embedded database folder
    f.start();
    {
        auto db = f.db();
        // The text holds quotes, a semicolon, a question mark and Romanian letters, so the move
        // must carry values through without any escaping changes.
        insertRow(*db, "Gospodar", {{"IDGOS", 1}, {"SATUL", "Deal"}, {"ROL", "12"}, {"NUMEP", "Ştefan O'Brien \"Ţuică\""},
                                    {"ADRESA", "str. Mare; nr. 3 ?"}, {"NRPERS", 4}});
        insertRow(*db, "Gospodar", {{"IDGOS", 2}, {"SATUL", "Vale"}, {"ROL", "3A"}, {"NUMEP", "AGRO SRL"}});
        insertRow(*db, "Pag1", {{"IDGOS", 1}, {"L1A", "1.2345"}, {"L11E", "-0.5"}});
        insertRow(*db, "Pag2", {{"IDGOS", 1}, {"IDCLAD", 7}, {"VALOAREN", "120000.50"}, {"DATAEVAL", QDate(2025, 12, 31)}});
        insertRow(*db, "Pag2", {{"IDGOS", 1}, {"IDCLAD", 8}, {"VALOAREN", 0}});
        insertRow(*db, "Datorii", {{"IDDAT", 1}, {"IDGOS", 1}, {"DINDATA", QDate(2026, 1, 1)}, {"GRUPA", "Salubritate"},
                                   {"SUMA", -12}, {"CANT", "2.5000"}});
        insertRow(*db, "Chitante", {{"IDCHIT", 1}, {"IDGOS", 1}, {"IDANUL", 1}, {"SERIA", "VLD"}, {"NR", 100},
                                    {"DATAI", QDate(2026, 3, 2)}, {"TOTAL", 60}, {"TIP", "C"}});
        // A settings value is written too, to check that the files beside the database move with
        // it.
        f.settings().write("CASA1", "CHIT", "101");
    }
    const QString folder = f.dataFolder();
    QStringList original;
    {
        auto db = f.db();
        original = contents(*db);
    }
    ASSERT_TRUE(original.contains("Gospodar rows: 2"));

    const QString server = newServerLocation();
    const CliResult moved = runCli({"migrate", "--from", folder, "--to", server});
    ASSERT_EQ(moved.exitCode, 0) << moved.err.toStdString();
    {
        Database pg(server);
        EXPECT_EQ(contents(pg), original);
    }
    EXPECT_EQ(SettingsFile(server + "/Valdora.set").read("CASA1", "CHIT"), "101");
    // The command prints JSON with a row count per table; Pag2 has 2 rows.
    EXPECT_EQ(moved.json.toObject()["rows"].toObject()["Pag2"].toInt(), 2);

    // Once the office works on it, a second move is refused and changes nothing.
    const CliResult again = runCli({"migrate", "--from", folder, "--to", server});
    // The target now holds data, so the move must fail with a message containing "nu este goala"
    // and leave the contents as they were.
    EXPECT_NE(again.exitCode, 0);
    EXPECT_TRUE(again.err.contains("nu este goala")) << again.err.toStdString();
    {
        Database pg(server);
        EXPECT_EQ(contents(pg), original);
    }

    // The server's backup is the same archive: restored into a folder, it is the original.
    const QString archive = f.dir.path() + "/server.w26";
    const CliResult saved = runCli({"--data", server, "backup", archive});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    const QString restoredFolder = f.dir.path() + "/restored";
    // The archive taken from the server restores into a new local folder, and --databak names
    // where the replaced data is kept.
    const CliResult restored = runCli({"--data", restoredFolder, "restore", archive, "--databak", f.dir.path() + "/bak"});
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    Database back(restoredFolder, true);
    EXPECT_EQ(contents(back), original);
    EXPECT_EQ(SettingsFile(restoredFolder + "/Valdora.set").read("CASA1", "CHIT"), "101");
}

TEST(Migration, ARestoreReplacesAServerDatabaseWholeAndKeepsWhatItHeldInDataBak)
{
    if (!onTestServer())
        GTEST_SKIP() << "needs the test server: runs in the server suite (pg.*)";
    ProgramFixture f;
    f.start();
    // With no server location cleared, the data folder is the test server location.
    const QString server = f.dataFolder();
    {
        auto db = f.db();
        insertRow(*db, "Gospodar", {{"IDGOS", 1}, {"SATUL", "Deal"}, {"ROL", "12"}, {"NUMEP", "Ion"}});
        insertRow(*db, "Datorii", {{"IDDAT", 1}, {"IDGOS", 1}, {"GRUPA", "Salubritate"}, {"SUMA", 12}});
    }
    f.settings().write("CASA1", "CHIT", "101");
    QStringList saved;
    {
        auto db = f.db();
        saved = contents(*db);
    }
    const QString archive = f.dir.path() + "/copie.w26";
    // The archive is taken before the office makes further changes.
    ASSERT_EQ(runCli({"--data", server, "backup", archive}).exitCode, 0);

    // The office goes on, then restores the copy.
    {
        auto db = f.db();
        insertRow(*db, "Gospodar", {{"IDGOS", 2}, {"SATUL", "Vale"}, {"ROL", "13"}, {"NUMEP", "Ana"}});
        db->exec("UPDATE Datorii SET SUMA=20");
    }
    f.settings().write("CASA1", "CHIT", "150");

    // DataBAK that cannot be made: refused before anything changes.
    const QString blocked = f.dir.path() + "/blocked";
    writeFile(blocked, "a file, not a folder");
    // The DataBAK path lies under a plain file, so it cannot be created. The restore must fail,
    // and the settings still reading 150 show nothing was replaced.
    const CliResult refused = runCli({"--data", server, "restore", archive, "--databak", blocked + "/bak"});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_EQ(f.settings().read("CASA1", "CHIT"), "150");

    const QString bak = f.dir.path() + "/bak";
    const CliResult restored = runCli({"--data", server, "restore", archive, "--databak", bak});
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    {
        auto db = f.db();
        // After the restore, both the rows and the settings value are back to those saved in the
        // archive.
        EXPECT_EQ(contents(*db), saved);
    }
    EXPECT_EQ(f.settings().read("CASA1", "CHIT"), "101");
    // What the server held just before is in DataBAK, whole.
    const QString before = f.dir.path() + "/before";
    // The restore left Anterior.w26 in DataBAK. Restored into a fresh folder, it shows the state
    // just before: 2 households, SUMA 20 and counter 150.
    ASSERT_EQ(runCli({"--data", before, "restore", bak + "/Anterior.w26", "--databak", f.dir.path() + "/bak2"}).exitCode, 0);
    Database previous(before, true);
    EXPECT_EQ(previous.scalar("SELECT COUNT(*) FROM Gospodar").toInt(), 2);
    EXPECT_EQ(previous.scalar("SELECT SUMA FROM Datorii").toInt(), 20);
    EXPECT_EQ(SettingsFile(before + "/Valdora.set").read("CASA1", "CHIT"), "150");
}
