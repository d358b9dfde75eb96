// The backup service on a small database of its own: an archive and a legacy
// folder each go out and come back whole, and every refusal leaves the files
// as they were.

#include "app/db/DbFixture.h"
#include "support/TempDir.h"
#include "yearend/YearendSupport.h"
#include "yearend/service/BackupService.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace valdora;
using namespace valdora::test;
using namespace valdora::yearend;

namespace {

// Each fixture starts a fresh program with every table filled and a 100-byte s.mpg beside the
// database, so no case sees another's files.
struct ServiceFixture : ProgramFixture {
    TempDir outside; // archives and legacy folders go here

    ServiceFixture()
    {
        start();
        auto d = db();
        fillAllTables(*d);
        writeFile(dataFolder() + "/s.mpg", QByteArray(100, 'u'));
    }
    // No connection of the run: the service opens its own, as on the command line.
    BackupContext context() const { return {folders(), clock, nullptr}; }
    // A path under outside that does not exist yet: a restore creates it to hold the database
    // files it replaces, and a refused restore must leave it absent.
    QString dataBak() const { return outside.file("bak"); }
};

// Reads only the top level of the folder, hidden files included, keyed by name. A std::map keeps
// the names sorted, so two snapshots compare equal whatever order the listing gave.
std::map<QString, QByteArray> filesIn(const QString &folder)
{
    std::map<QString, QByteArray> m;
    for (const QString &n : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        m[n] = readFile(folder + u'/' + n);
    return m;
}

} // namespace

// The archive is made from one program and restored into a second, so the rows compared at the end
// can only have come through the archive.
TEST(BackupService, AnArchiveRestoredGivesBackEveryRowAndReopensTheRunsConnection)
{
    ServiceFixture f;
    // The request names "copie" without an extension, and the service adds ".w26" to it, as the
    // next check shows.
    const auto saved = backupToArchive(f.context(), {f.outside.file("copie"), false});
    ASSERT_TRUE(saved) << saved.refusal().text.toStdString();
    EXPECT_EQ(saved->archive, f.outside.file("copie.w26"));

    // The second program's own files are snapshotted before the restore, so the check on DataBAK
    // can show they were moved there whole.
    ProgramFixture other;
    other.start();
    const auto previous = filesIn(other.dataFolder());
    std::unique_ptr<Database> connection = other.db();
    // The run's connection is passed by pointer so the restore can replace it. The rows of the
    // restored database are then read through that same pointer.
    const BackupContext ctx{other.folders(), other.clock, &connection};
    const auto restored = restoreFromArchive(ctx, {saved->archive, f.dataBak()});
    ASSERT_TRUE(restored) << restored.refusal().text.toStdString();
    EXPECT_EQ(restored->dataBak, f.dataBak());
    EXPECT_EQ(restored->placed.first(), "Valdora.db");
    EXPECT_TRUE(restored->placed.contains("s.mpg"));
    EXPECT_EQ(filesIn(f.dataBak()), previous);
    ASSERT_TRUE(connection);
    auto original = f.db();
    expectSameRows(*original, *connection);
}

TEST(BackupService, ABackupRefusedWritesNoArchive)
{
    struct Case {
        const char *what;
        std::function<void(ServiceFixture &, BackupContext &, BackupRequest &)> setup;
        Refusal expected; // {DATA} stands for the database folder, {ARCHIVE} for the archive
    };
    // Each case bends one part of an otherwise valid request, so only that refusal can fire.
    const std::vector<Case> cases = {
        {"no database at the location",
         [](ServiceFixture &f, BackupContext &ctx, BackupRequest &) { ctx.folders.database = f.outside.file("empty"); },
         {"Salvare", "In {DATA} nu exista o baza de date. Rulati intai: valdora-cli --data {DATA} init", {}}},
        {"into the database folder",
         [](ServiceFixture &f, BackupContext &, BackupRequest &r) { r.archive = f.dataFolder() + "/sub/../copie"; },
         {"Salvare date", "\rNu puteti salva aici!", {}}},
        {"over an archive not to be replaced",
         [](ServiceFixture &, BackupContext &, BackupRequest &r) { writeFile(r.archive, "kept"); },
         {"Salvare", "Salvarea {ARCHIVE} exista deja (--replace DA o inlocuieste).", {}}},
        {"no room for the working copy",
         [](ServiceFixture &f, BackupContext &ctx, BackupRequest &) {
             // A plain file stands where a folder is expected, so the Temp folder beneath it
             // cannot be created.
             writeFile(f.outside.file("not-a-folder"), "x");
             ctx.folders.temp = f.outside.file("not-a-folder") + "/Temp";
         },
         {"Salvare", "\rNu pot scrie pe harddisk!!", {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ServiceFixture f;
        BackupContext ctx = f.context();
        BackupRequest request{f.outside.file("copie.w26"), false};
        c.setup(f, ctx, request);
        // The archive's bytes are read after setup. In the "not to be replaced" case they are
        // "kept", and they must still be "kept" after the refusal.
        const QByteArray before = readFile(request.archive);
        const auto done = backupToArchive(ctx, request);
        ASSERT_FALSE(done);
        Refusal expected = c.expected;
        // The placeholders are filled only after setup, because setup may have moved the database
        // folder or the archive.
        expected.text.replace("{DATA}", ctx.folders.database).replace("{ARCHIVE}", request.archive);
        EXPECT_EQ(done.refusal(), expected) << done.refusal().text.toStdString();
        EXPECT_EQ(readFile(request.archive), before);
        // In the "into the database folder" case, "/sub/../copie" resolves to the data folder's
        // copie. With the extension added this is copie.w26, which must not appear there.
        EXPECT_FALSE(QFileInfo::exists(f.dataFolder() + "/copie.w26"));
    }
}

TEST(BackupService, ARestoreRefusedLeavesTheDatabaseAsItWas)
{
    ServiceFixture f;
    const QString archive = f.outside.file("copie.w26");
    // One good archive is made first; each case then writes its own bytes to restore.w26 and
    // restores from that.
    ASSERT_TRUE(backupToArchive(f.context(), {archive, false}));
    struct Case {
        const char *what;
        QByteArray bytes;
        QString dataBak;
        Refusal expected;
    };
    const std::vector<Case> cases = {
        {"a damaged archive", readFile(archive).left(2000), f.dataBak(),
         {"Restaurare date",
          "Restaurare esuata!\rArhiva " + f.outside.file("restore.w26") + " este deteriorata: fisierul Chitante.dbf se termina inainte de vreme",
          {}}},
        {"DataBAK is the database folder", readFile(archive), f.dataFolder(),
         {"Restaurare date", "Folderul " + f.dataFolder() + " este chiar folderul bazei de date.", {}}},
    };
    // One snapshot serves both cases, so a change left by the first case would also fail the
    // second.
    const auto before = filesIn(f.dataFolder());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(f.outside.file("restore.w26"), c.bytes);
        const auto done = restoreFromArchive(f.context(), {f.outside.file("restore.w26"), c.dataBak});
        ASSERT_FALSE(done);
        EXPECT_EQ(done.refusal(), c.expected) << done.refusal().text.toStdString();
        EXPECT_TRUE(filesIn(f.dataFolder()) == before);
        // A refused restore creates no DataBAK folder at all.
        EXPECT_FALSE(QFileInfo::exists(f.dataBak()));
    }
}

TEST(BackupService, TheAutomaticBackupRunsOnlyWhereTheDatabaseIs)
{
    ServiceFixture f;
    const QString folder = f.outside.file("salvari");
    BackupContext elsewhere = f.context();
    // A database folder other than the fixture's own stands for a database on another computer.
    elsewhere.folders.database = f.outside.file("server");
    struct Case { const char *what; BackupContext ctx; QString folder; };
    const std::vector<Case> cases = {
        {"the database on another computer", elsewhere, folder},
        {"no folder given", f.context(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto none = automaticBackup(c.ctx, c.folder);
        // The call succeeds, but the value inside is empty: no archive was made.
        ASSERT_TRUE(none);
        EXPECT_FALSE(*none);
    }
    // Neither skipped run creates the backup folder.
    EXPECT_FALSE(QFileInfo::exists(folder));

    const auto done = automaticBackup(f.context(), folder);
    ASSERT_TRUE(done && *done);
    // The archive name is built by the service and compared exactly as it is written here.
    EXPECT_EQ((*done)->archive, folder + "/02032026_0.w26");

    // A full disk is said first, then the automatic backup's own refusal.
    BackupContext full = f.context();
    writeFile(f.outside.file("not-a-folder"), "x");
    full.folders.temp = f.outside.file("not-a-folder") + "/Temp";
    // The notice callback collects the interim refusals in order; the final refusal is returned
    // separately.
    std::vector<Refusal> notices;
    BackupProgress progress;
    progress.notice = [&](const Refusal &r) { notices.push_back(r); };
    const auto refused = automaticBackup(full, folder, progress);
    ASSERT_FALSE(refused);
    EXPECT_EQ(notices, (std::vector<Refusal>{{"Salvare", "Nu pot scrie pe harddisk!!", {}}}));
    EXPECT_EQ(refused.refusal(), (Refusal{"Salvare automata", "\rEroare la salvare!", {}}));
    // After the failed run, the folder still holds only the archive from the run that succeeded.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"02032026_0.w26"});
}

TEST(BackupService, ALegacyFolderExportedAndImportedGivesBackEveryRow)
{
    ServiceFixture f;
    const QString legacy = f.outside.file("legacy");
    const auto exported = exportToLegacyFolder(f.context(), legacy);
    ASSERT_TRUE(exported) << exported.refusal().text.toStdString();
    EXPECT_EQ(exported->folder, legacy);
    // Besides the tables, the export carries exactly these two files, in this order.
    EXPECT_EQ(exported->tables.files, (QStringList{"Valdora.set", "s.mpg"}));

    BackupContext target = f.context();
    // The import goes into a new database folder, so the original stays untouched for the
    // comparison.
    target.folders.database = f.outside.file("imported");
    const auto imported = importFromLegacyFolder(target, legacy);
    ASSERT_TRUE(imported) << imported.refusal().text.toStdString();
    EXPECT_TRUE(imported->missingTables.isEmpty());
    auto original = f.db();
    Database copy(target.folders.database);
    expectSameRows(*original, copy);
}

TEST(BackupService, ALegacyFolderRefusedIsNamed)
{
    ServiceFixture f;
    // A trailing "/." still names the data folder, and the refusal reports the folder without it.
    const auto intoItself = exportToLegacyFolder(f.context(), f.dataFolder() + "/.");
    ASSERT_FALSE(intoItself);
    EXPECT_EQ(intoItself.refusal().text, "Folderul " + f.dataFolder() + " este chiar folderul bazei de date.");

    const auto before = filesIn(f.dataFolder());
    // A missing source is refused with its path in native separators, and the data folder is left
    // unchanged.
    const auto missing = importFromLegacyFolder(f.context(), f.outside.file("nowhere"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.refusal().text, "Folderul " + QDir::toNativeSeparators(f.outside.file("nowhere")) + " nu exista.");
    EXPECT_TRUE(filesIn(f.dataFolder()) == before);
}
