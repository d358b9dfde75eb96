/*
 * Drives the command-line tool through runCli against a filled data folder and checks its exit
 * codes, JSON reports and the files left on disk. The first test makes a round trip: export to a
 * legacy folder, import into a new folder and compare rows, back up to an archive, refuse to
 * overwrite without --replace, then restore into another folder and compare again. The second test
 * checks that refused or failed commands leave disk unchanged. It also checks that a missing path
 * argument gives exit code 2, while refusals give 1.
 */
#include "app/db/DbFixture.h"
#include "support/Cli.h"
#include "support/TempDir.h"
#include "yearend/YearendSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::test;

namespace {

// The data folder holds every table plus s.mpg and Titlu.rtf, so the commands have files besides
// the database to carry; out is a separate temporary folder for every output.
struct CliFixture : ProgramFixture {
    TempDir out;
    CliFixture()
    {
        start();
        auto d = db();
        fillAllTables(*d);
        // s.mpg shows up in the export's file list and Titlu.rtf in the backup, so each command's
        // choice of extra files is checked.
        writeFile(dataFolder() + "/s.mpg", QByteArray(100, 'u'));
        writeFile(dataFolder() + "/Titlu.rtf", "{\\rtf1 }");
    }
};

} // namespace

TEST(YearendCli, LegacyFolderAndArchiveRoundTrips)
{
    CliFixture f;
    const QString legacy = f.out.file("legacy");
    CliResult r = runCli({"--data", f.dataFolder(), "export-legacy", legacy});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.json["tables"].toObject()["Gospodar"].toInt(), 3);
    // The report has one key per schema table, so a table left out of the export changes this
    // count.
    EXPECT_EQ(r.json["tables"].toObject().size(), qsizetype(schema::tables().size()));
    // Only these two files are copied, in this order; Titlu.rtf is not among them.
    EXPECT_EQ(r.json["files"].toArray(), (QJsonArray{"Valdora.set", "s.mpg"}));
    EXPECT_TRUE(QFileInfo::exists(legacy + "/AutoDet.dbf"));

    const QString imported = f.out.file("imported");
    // The import target is a folder that does not exist yet, passed as --data like a normal
    // database folder.
    r = runCli({"--data", imported, "import-legacy", legacy});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.json["tables"].toObject()["Datorii"].toInt(), 3);
    // The export wrote every table, so the import finds none missing.
    EXPECT_TRUE(r.json["missingTables"].toArray().isEmpty());
    {
        // The braces end both database handles as soon as the rows are compared.
        auto original = f.db();
        Database copy(imported);
        expectSameRows(*original, copy);
    }

    // The archive goes outside the data folder; a path inside it is refused, as the second test
    // shows.
    const QString archive = f.out.file("copie.w26");
    r = runCli({"--data", f.dataFolder(), "backup", archive});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList names;
    for (const QJsonValue &v : r.json["files"].toArray())
        names << v["name"].toString();
    EXPECT_TRUE(names.contains("Titlu.rtf"));
    EXPECT_TRUE(names.contains("Gospodar.dbf"));
    // The backup carries the dBase tables and the other files but not Valdora.db itself.
    EXPECT_FALSE(names.contains("Valdora.db"));
    std::vector<RawEntry> entries;
    std::string why;
    // The archive has to parse as a whole, not just exist.
    EXPECT_TRUE(readRawArchive(readFile(archive), entries, why)) << why;

    // An existing archive is kept unless asked to replace it.
    r = runCli({"--data", f.dataFolder(), "backup", archive});
    // A refusal exits with 1, which is distinct from the usage error code 2.
    EXPECT_EQ(r.exitCode, 1);
    r = runCli({"--data", f.dataFolder(), "backup", archive, "--replace", "DA"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();

    const QString restored = f.out.file("restored");
    const QString bak = f.out.file("bak");
    r = runCli({"--data", restored, "restore", archive, "--databak", bak});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Valdora.db is the first file placed, even though the backup listing has no such file.
    EXPECT_EQ(r.json["placed"].toArray().first().toString(), "Valdora.db");
    EXPECT_EQ(readFile(restored + "/Titlu.rtf"), "{\\rtf1 }");
    {
        auto original = f.db();
        Database copy(restored);
        expectSameRows(*original, copy);
    }
}

TEST(YearendCli, RefusalsChangeNothing)
{
    CliFixture f;
    // Saving into the database folder.
    CliResult r = runCli({"--data", f.dataFolder(), "backup", f.dataFolder() + "/copie.w26"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Nu puteti salva aici!")) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(f.dataFolder() + "/copie.w26"));

    // A truncated archive.
    const QString archive = f.out.file("copie.w26");
    ASSERT_EQ(runCli({"--data", f.dataFolder(), "backup", archive}).exitCode, 0);
    // Keeping only the first 2000 bytes makes the restore fail after the archive has been opened.
    writeFile(archive, readFile(archive).left(2000));
    // The database bytes are captured before the restore so they can be compared after the
    // failure.
    const QByteArray db = readFile(f.dataFolder() + "/Valdora.db");
    r = runCli({"--data", f.dataFolder(), "restore", archive, "--databak", f.out.file("bak")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("Restaurare esuata!")) << r.err.toStdString();
    EXPECT_EQ(readFile(f.dataFolder() + "/Valdora.db"), db);
    // A failed restore does not create the --databak folder either.
    EXPECT_FALSE(QFileInfo::exists(f.out.file("bak")));

    // Exporting into a folder that is not empty.
    writeFile(f.out.file("busy/x.txt"), "x");
    // The target already holds x.txt, so the export refuses and adds no files.
    r = runCli({"--data", f.dataFolder(), "export-legacy", f.out.file("busy")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QDir(f.out.file("busy")).entryList(QDir::Files), QStringList{"x.txt"});

    // Usage errors.
    EXPECT_EQ(runCli({"--data", f.dataFolder(), "backup"}).exitCode, 2);
    EXPECT_EQ(runCli({"--data", f.dataFolder(), "import-legacy"}).exitCode, 2);
}
