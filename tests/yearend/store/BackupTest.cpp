/*
 * Exercises year-end backup and restore from end to end. makeArchive turns the live database into
 * one dBase file per table and adds the data folder's other files. RestoreStage unpacks an archive
 * and imports it into a new database under the temp folder. replaceDatabaseFiles then swaps the
 * staged files into the data folder and moves the old ones to DataBAK. restoreDatabase,
 * runAutomaticBackup and the TForm21 window drive the same steps. ScriptedInteraction answers
 * their dialogs in order and records each message and progress line. BackupFixture gives each test
 * a filled database, a data folder with extra files, and a separate folder for archives.
 */
#include "app/core/RegistryStore.h"
#include "app/core/TempNames.h"
#include "app/db/DbFixture.h"
#include "app/db/DbfFormat.h"
#include "app/db/DbfReader.h"
#include "app/db/DbfWriter.h"
#include "context/AppContext.h"
#include "support/ScriptedInteraction.h"
#include "support/TempDir.h"
#include "yearend/YearendSupport.h"
#include "yearend/store/Backup.h"
#include "yearend/ui/BackupActions.h"
#include "yearend/ui/TForm21.h"

#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <map>

using namespace valdora;
using namespace valdora::test;
using namespace valdora::yearend;

namespace {

// A started program with every table filled and wired into an AppContext. Tests change ctx fields
// such as the database or temp folder directly to simulate a server database or a disk that cannot
// be written.
struct BackupFixture : ProgramFixture {
    AppContext ctx;
    RegistryStore registry{106};
    // Kept apart from the data folder so an archive never lands among the files it archives,
    // except where a test aims there on purpose.
    TempDir outside; // where archives go

    BackupFixture()
    {
        // start() runs before db() so the database exists. The context shares the fixture's clock,
        // whose today() names the automatic backups.
        ctx.startup = start();
        ctx.db = db();
        ctx.registry = &registry;
        ctx.clock = &clock;
        fillAllTables(*ctx.db);
        // Three non-table files of different kinds, which tests expect to travel through the
        // archive byte for byte.
        writeFile(dataFolder() + "/s.mpg", QByteArray(100, 'u'));
        writeFile(dataFolder() + "/NotaPlata.xls", "workbook template");
        writeFile(dataFolder() + "/Titlu.rtf", "{\\rtf1 Titlu}");
    }
    // The default name already carries the .w26 extension that the window adds to names typed
    // without it.
    QString archive(const QString &name = "copie.w26") const { return outside.file(name); }
    // A restore moves the files it replaces here. The folder sits under the program folder,
    // outside the data folder.
    QString dataBak() const { return folders().program + "/DataBAK"; }
};

using FileMap = std::map<QString, QByteArray>;

// Reads every plain and hidden file, but no subfolder, into a map sorted by name, so one equality
// compares two folders by names and contents.
FileMap filesIn(const QString &folder)
{
    FileMap m;
    for (const QString &n : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        m[n] = readFile(folder + u'/' + n);
    return m;
}

// The keys of a std::map come out sorted, so the list is alphabetical, which the check on restored
// names relies on.
QStringList namesOf(const FileMap &m)
{
    QStringList l;
    for (const auto &[n, b] : m)
        l << n;
    return l;
}

// On a parse failure it records a test failure with the reader's reason but still returns whatever
// entries were read.
std::vector<RawEntry> readArchive(const QString &path)
{
    std::vector<RawEntry> entries;
    std::string why;
    EXPECT_TRUE(readRawArchive(readFile(path), entries, why)) << why;
    return entries;
}

QStringList entryNames(const std::vector<RawEntry> &entries)
{
    QStringList l;
    for (const RawEntry &e : entries)
        l << e.name;
    return l;
}

// The archive an older installation made of the database, its DECIMAL(p,s)
// columns written as N(p,s) fields (no room for the sign and the point).
QByteArray archiveWithNarrowNumbers(Database &db, const QString &dataFolder, const QString &scratch)
{
    // Each numeric field takes the column's width and decimals unchanged, so DECIMAL(8,4) becomes
    // N(8,4). The widest values then fill their fields exactly.
    std::vector<std::pair<QByteArray, QByteArray>> files;
    for (const TableDef &t : schema::tables()) {
        // Tables that the schema lists but the database lacks are left out rather than written
        // empty.
        if (!db.hasTable(t.name))
            continue;
        std::vector<dbf::Field> fields;
        QStringList columns;
        for (const Column &c : t.columns) {
            switch (c.type) {
            case ColumnType::Char: fields.push_back(dbf::Field::character(c.name, c.width)); break;
            case ColumnType::Decimal: fields.push_back(dbf::Field::numeric(c.name, c.width, c.decimals)); break;
            case ColumnType::Date: fields.push_back(dbf::Field::date(c.name)); break;
            }
            columns << u'"' + c.name + u'"';
        }
        const QString path = scratch + u'/' + t.name + ".dbf";
        // The header date is fixed, so the file does not depend on the day the test runs.
        dbf::DbfWriter w(path, fields, QDate(2025, 12, 31));
        // ORDER BY rowid keeps records in insertion order, so record 1 is rowid 1, as the checks
        // after restoring assume.
        QSqlQuery q = db.exec("SELECT " + columns.join(u',') + " FROM \"" + t.name + "\" ORDER BY rowid");
        while (q.next()) {
            QVariantList values;
            for (int i = 0; i < columns.size(); ++i)
                values << q.value(i);
            w.append(values);
        }
        w.finish();
        files.push_back({(t.name + ".dbf").toLatin1(), readFile(path)});
    }
    // Only these two non-table files are added, so the fixture's .xls and .rtf files are absent
    // from this archive.
    for (const char *name : {"Valdora.set", "s.mpg"})
        files.push_back({name, readFile(dataFolder + u'/' + name)});
    return rawArchive(files);
}

// The notice a successful restore shows; the window test compares it verbatim.
const char *success = "Restaurare incheiata cu succes !\r\nVa rog sa porniti programul din nou !";

} // namespace

// Every schema table must appear as a .dbf file, plus the four other data files. Sorting both
// lists makes the check independent of archive order.
TEST(Backup, TheArchiveHoldsTheDatabaseAsTablesBesideTheOtherFiles)
{
    BackupFixture f;
    makeArchive(*f.ctx.db, f.dataFolder(), f.folders().temp, f.archive(), f.clock.today());
    const auto entries = readArchive(f.archive());
    QStringList expected;
    for (const TableDef &t : schema::tables())
        expected << t.name + ".dbf";
    // Valdora.db itself is not in the list: the database travels only as the .dbf tables.
    expected << "NotaPlata.xls" << "Titlu.rtf" << "Valdora.set" << "s.mpg";
    QStringList names = entryNames(entries);
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);
    for (const RawEntry &e : entries) {
        if (e.name == "s.mpg") {
            EXPECT_EQ(e.data, QByteArray(100, 'u'));
        }
        if (e.name == "Titlu.rtf") {
            EXPECT_EQ(e.data, "{\\rtf1 Titlu}");
        }
        if (e.name.endsWith(".dbf")) {
            // A dBase header takes the first 32 bytes, so a shorter entry could not hold the bytes
            // checked next.
            ASSERT_GT(e.data.size(), 32);
            // Every table is written with its production-index byte cleared and the same
            // language-driver byte.
            EXPECT_EQ(e.data[dbf::ProductionIndexByte], '\0') << e.name.toStdString();
            EXPECT_EQ(uchar(e.data[dbf::LanguageDriverByte]), 0xC8) << e.name.toStdString();
        }
    }
    // The snapshot is gone.
    EXPECT_TRUE(QDir(f.folders().temp).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// The archive is restored into a second, separate program instance, so the restore cannot pass by
// reading the source folders.
TEST(Backup, DatabaseToArchiveToRestoreKeepsEveryRowAndFile)
{
    BackupFixture f;
    makeArchive(*f.ctx.db, f.dataFolder(), f.folders().temp, f.archive(), f.clock.today());

    // Restored over another database, whose files end in DataBAK.
    ProgramFixture other;
    other.start();
    // A snapshot of the target's files before the restore. Afterwards DataBAK must hold exactly
    // these files.
    const FileMap previous = filesIn(other.dataFolder());
    const QString bak = other.folders().program + "/DataBAK";
    // A leftover from an earlier restore. The equality below shows that DataBAK is emptied before
    // the old files move in.
    writeFile(bak + "/from-last-time.txt", "old");
    {
        // The stage is scoped to this block, so it is gone before the temp folder is checked for
        // leftover directories at the end.
        const RestoreStage stage(f.archive(), other.folders().temp);
        // import() builds the database from the staged tables, and no schema table may be reported
        // missing.
        EXPECT_TRUE(stage.import().missingTables.isEmpty());
        const ReplaceResult r = replaceDatabaseFiles(stage, other.dataFolder(), bak);
        EXPECT_EQ(r.outcome, ReplaceResult::Outcome::Replaced) << r.detail.toStdString();
    }
    EXPECT_EQ(filesIn(bak), previous);
    const FileMap restored = filesIn(other.dataFolder());
    // Valdora.db is rebuilt from the tables rather than copied. The names come out alphabetical
    // because filesIn keys a std::map.
    EXPECT_EQ(namesOf(restored), (QStringList{"NotaPlata.xls", "Titlu.rtf", "Valdora.db", "Valdora.set", "s.mpg"}));
    EXPECT_EQ(restored.at("Titlu.rtf"), "{\\rtf1 Titlu}");
    EXPECT_EQ(restored.at("s.mpg"), QByteArray(100, 'u'));
    EXPECT_EQ(restored.at("Valdora.set"), readFile(f.dataFolder() + "/Valdora.set"));
    // A new connection opens the restored file, and every row is compared with the source
    // database.
    Database db(other.dataFolder());
    expectSameRows(*f.ctx.db, db);
    EXPECT_TRUE(QDir(other.folders().temp).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// The archive stores each decimal column with no room for a sign or a point. The test first
// confirms that the widest values exactly fill those fields, then restores them.
TEST(Backup, AnArchiveWithTheOlderNarrowerNumberFieldsStillRestores)
{
    BackupFixture f;
    TempDir scratch;
    writeFile(f.archive("vechi.w26"), archiveWithNarrowNumbers(*f.ctx.db, f.dataFolder(), scratch.path()));
    // The widest values those fields held are in it: 999.9999 m2 of courtyard, -88888 lei.
    const dbf::Table pag4 = dbf::readTable(scratch.file("Pag4.dbf"));
    // CCA is field 1 of Pag4 and is N(8,4). Its value 999.9999 takes all 8 characters.
    EXPECT_EQ(pag4.fields.at(1), dbf::Field::numeric("CCA", 8, 4));
    EXPECT_EQ(pag4.records.at(0).values.at(1).value<Currency>().toString(4), "999.9999");
    {
        // SUMA is N(6,0), so -88888 uses all six places with its sign. That value sits in the
        // second record.
        dbf::DbfReader sold(scratch.file("SoldCalc.dbf"));
        const int suma = sold.fieldIndex("SUMA");
        ASSERT_GE(suma, 0);
        EXPECT_EQ(sold.fields()[size_t(suma)], dbf::Field::numeric("SUMA", 6, 0));
        dbf::Record rec;
        // Two calls to next() leave rec on the second record.
        ASSERT_TRUE(sold.next(rec) && sold.next(rec));
        EXPECT_EQ(rec.values[suma].value<Currency>().toString(0), "-88888");
    }

    const RestoreStage stage(f.archive("vechi.w26"), f.folders().temp);
    EXPECT_TRUE(stage.import().missingTables.isEmpty());
    // AtFile opens the staged database directly, without swapping it into the data folder.
    Database restored(Database::AtFile{}, stage.folder() + "/Valdora.db");
    expectSameRows(*f.ctx.db, restored);
    EXPECT_EQ(readDecimal(restored.scalar("SELECT CCA FROM Pag4 WHERE rowid=1")).toString(4), "999.9999");
    EXPECT_EQ(readWhole(restored.scalar("SELECT SUMA FROM SoldCalc WHERE rowid=2")), -88888);
}

// Zero-length files and .mdx files, in any letter case, are left out of the archive. A .dbf file
// outside the schema is kept, but with its production-index flag cleared.
TEST(Backup, EmptyFilesAndIndexesStayOutOfTheArchive)
{
    BackupFixture f;
    writeFile(f.dataFolder() + "/gol.txt", "");
    writeFile(f.dataFolder() + "/Datorii.mdx", "index of the old tables");
    {
        // A table file of another program, with its production index.
        QByteArray extra = QByteArray(32, '\0') + QByteArray(32, '\0') + "\x0d" + " 1" + "\x1a";
        extra[0] = 0x03;
        extra[8] = char(65);
        extra[10] = 2;
        extra[4] = 1;
        memcpy(extra.data() + 32, "ID", 2);
        extra[32 + 11] = 'N';
        extra[32 + 16] = 1;
        extra[dbf::ProductionIndexByte] = 1;
        writeFile(f.dataFolder() + "/Extra.dbf", extra);
        writeFile(f.dataFolder() + "/Extra.mdx", "its index");
    }
    // This guards that the hand-made file really carries the flag; otherwise the check on the
    // archive would prove nothing.
    ASSERT_TRUE(dbf::DbfReader(f.dataFolder() + "/Extra.dbf").header().productionIndex);

    makeArchive(*f.ctx.db, f.dataFolder(), f.folders().temp, f.archive(), f.clock.today());
    const auto entries = readArchive(f.archive());
    const QStringList names = entryNames(entries);
    EXPECT_FALSE(names.contains("gol.txt"));
    EXPECT_TRUE(names.filter(".mdx", Qt::CaseInsensitive).isEmpty()) << names.join(",").toStdString();
    ASSERT_TRUE(names.contains("Extra.dbf"));
    for (const RawEntry &e : entries) {
        if (e.name.endsWith(".dbf")) {
            EXPECT_EQ(e.data[dbf::ProductionIndexByte], '\0') << e.name.toStdString();
        }
    }
    // The database folder itself is left as it was.
    EXPECT_TRUE(dbf::DbfReader(f.dataFolder() + "/Extra.dbf").header().productionIndex);
    // Only the copy in the archive drops the index; the source folder keeps Datorii.mdx.
    EXPECT_TRUE(QFileInfo::exists(f.dataFolder() + "/Datorii.mdx"));

    ScriptedInteraction s;
    s.answer(ui::ResultOk, "Informatie");
    // A restore replaces the whole data folder. Files left out of the archive therefore vanish
    // from it and survive only in DataBAK.
    ASSERT_TRUE(restoreDatabase(f.ctx, f.archive()));
    EXPECT_FALSE(QFileInfo::exists(f.dataFolder() + "/gol.txt"));
    EXPECT_FALSE(QFileInfo::exists(f.dataFolder() + "/Datorii.mdx"));
    EXPECT_FALSE(QFileInfo::exists(f.dataFolder() + "/Extra.mdx"));
    // The foreign table travels as a file.
    EXPECT_TRUE(QFileInfo::exists(f.dataFolder() + "/Extra.dbf"));
    // The empty file was moved, not deleted.
    EXPECT_TRUE(QFileInfo::exists(f.dataBak() + "/gol.txt"));
}

// Each bad archive must be refused before any file moves. The checks are one Error message, an
// identical data folder, no DataBAK, and an open connection that still sees the row deleted after
// the backup.
TEST(Backup, ADamagedArchiveIsRefusedAndTheDatabaseIsUntouched)
{
    BackupFixture f;
    makeArchive(*f.ctx.db, f.dataFolder(), f.folders().temp, f.archive(), f.clock.today());
    const QByteArray whole = readFile(f.archive());
    struct Case { const char *what; QByteArray bytes; const char *text; };
    // The cases are: a stream cut to two thirds, a stream one byte short, an archive with no
    // table, one with no entries, a journal beside a valid table, and a table whose bytes are not
    // dBase. Only the last adds a file-specific line to the message.
    const std::vector<Case> cases = {
        {"truncated", whole.left(whole.size() * 2 / 3), "Restaurare esuata!"},
        {"cut by one byte", whole.left(whole.size() - 1), "Restaurare esuata!"},
        {"no table in it", rawArchive({{"Valdora.set", "[SERVER]"}}), "Restaurare esuata!"},
        {"nothing in it", rawArchive({}), "Restaurare esuata!"},
        {"a journal in it", rawArchive({{"Gospodar.dbf", readArchive(f.archive()).at(0).data}, {"Valdora.db-journal", "j"}}),
         "Restaurare esuata!"},
        {"a table that cannot be read", rawArchive({{"Gospodar.dbf", "not a table at all, but long enough......"}}),
         "Restaurare esuata!\rFisierul"},
    };
    // Deleting a row after the backup makes the live data differ from the archive, so a count of 2
    // proves that nothing was restored.
    f.ctx.db->exec("DELETE FROM Datorii WHERE rowid=1");
    const FileMap before = filesIn(f.dataFolder());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(f.archive("bad.w26"), c.bytes);
        ScriptedInteraction s;
        s.answer(ui::ResultOk, "Restaurare date");
        EXPECT_FALSE(restoreDatabase(f.ctx, f.archive("bad.w26")));
        // Exactly one message is shown: the error, with no question before it.
        ASSERT_EQ(s.messages.size(), 1u);
        EXPECT_TRUE(s.messages[0].text.startsWith(QLatin1String(c.text))) << s.messages[0].text.toStdString();
        EXPECT_EQ(s.messages[0].kind, ui::Error);
        EXPECT_TRUE(filesIn(f.dataFolder()) == before);
        EXPECT_FALSE(QFileInfo::exists(f.dataBak()));
        ASSERT_TRUE(f.ctx.db);
        EXPECT_EQ(f.ctx.db->count("Datorii"), 2);
    }
}

// Two ways the swap can fail. A move into DataBAK can fail midway, and the moved files must then
// be put back. Or DataBAK can be blocked by a file, and the restore must stop before anything
// moves.
TEST(Backup, ARestoreThatFailsWhileReplacingPutsThePreviousFilesBack)
{
    BackupFixture f;
    makeArchive(*f.ctx.db, f.dataFolder(), f.folders().temp, f.archive(), f.clock.today());
    f.ctx.db->exec("DELETE FROM Gospodar WHERE rowid=1");
    const FileMap before = filesIn(f.dataFolder());

    // DataBAK holds a folder named like a file of the database folder: that move fails.
    writeFile(f.dataBak() + "/Valdora.set/inside.txt", "x");
    ScriptedInteraction s;
    s.answer(ui::ResultOk, "Restaurare date");
    EXPECT_FALSE(restoreDatabase(f.ctx, f.archive()));
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_TRUE(s.messages[0].text.startsWith("Restaurare esuata!")) << s.messages[0].text.toStdString();
    EXPECT_TRUE(s.messages[0].text.contains("Datele anterioare au fost puse la loc.")) << s.messages[0].text.toStdString();
    EXPECT_TRUE(filesIn(f.dataFolder()) == before);
    // The connection still sees the state after the backup: 2 rows, not the archive's 3.
    EXPECT_EQ(f.ctx.db->count("Gospodar"), 2);

    // DataBAK that cannot be a folder: nothing is touched.
    removeFolder(f.dataBak());
    writeFile(f.dataBak(), "a file in the way");
    ScriptedInteraction s2;
    s2.answer(ui::ResultOk, "Restaurare date");
    EXPECT_FALSE(restoreDatabase(f.ctx, f.archive()));
    EXPECT_TRUE(s2.messages.at(0).text.startsWith("Restaurare esuata!\r"));
    EXPECT_TRUE(filesIn(f.dataFolder()) == before);
}

// The connection is dropped and replaceDatabaseFiles is called without restoreDatabase. A staged
// file removed after staging makes the swap fail partway through.
TEST(Backup, AStagedFileThatVanishesIsRolledBack)
{
    BackupFixture f;
    makeArchive(*f.ctx.db, f.dataFolder(), f.folders().temp, f.archive(), f.clock.today());
    f.ctx.db.reset();
    const FileMap before = filesIn(f.dataFolder());
    const RestoreStage stage(f.archive(), f.folders().temp);
    QFile::remove(stage.folder() + "/s.mpg");
    const ReplaceResult r = replaceDatabaseFiles(stage, f.dataFolder(), f.dataBak());
    EXPECT_EQ(r.outcome, ReplaceResult::Outcome::RolledBack);
    // The detail names the missing file, the data folder returns to its earlier contents, and
    // DataBAK ends up empty.
    EXPECT_TRUE(r.detail.contains("s.mpg")) << r.detail.toStdString();
    EXPECT_TRUE(filesIn(f.dataFolder()) == before);
    EXPECT_TRUE(filesIn(f.dataBak()).empty());
}

// Answering No to the warning leaves the database as it was. Answering Yes, choosing the archive
// and acknowledging the notice restores it and points ctx.db at the restored tables.
TEST(Backup, RestoreFromTheWindowReplacesTheDatabase)
{
    BackupFixture f;
    makeArchive(*f.ctx.db, f.dataFolder(), f.folders().temp, f.archive(), f.clock.today());
    f.ctx.db->exec("DELETE FROM Gospodar");
    writeFile(f.dataFolder() + "/added-later.txt", "after the backup");
    // Kept to check that the old database file reaches DataBAK byte for byte.
    const QByteArray oldDb = readFile(f.dataFolder() + "/Valdora.db");

    {
        ScriptedInteraction s;
        // Only the warning is answered, since No stops before the file dialog.
        s.answer(ui::ResultNu, "Incarcare date");
        TForm21 w(f.ctx);
        w.RestButClick();
        EXPECT_FALSE(w.restored());
        EXPECT_EQ(f.ctx.db->count("Gospodar"), 0);
    }

    ScriptedInteraction s;
    // The answers are consumed in order: the warning, the file choice, then the success notice.
    s.answer(ui::ResultDa, "Incarcare date").answerFile(f.archive()).answer(ui::ResultOk, "Informatie");
    TForm21 w(f.ctx);
    w.RestButClick();
    EXPECT_TRUE(w.restored());
    EXPECT_EQ(s.messages.at(0).text,
              "Prin preluarea datelor dintr-o salvare anterioara,\rse sterg datele curente si sunt inlocuite cu cele din "
              "salvare!\rContinuam operatiunea?");
    EXPECT_EQ(s.messages.at(0).kind, ui::Warning);
    EXPECT_EQ(s.messages.at(1).text, success);
    EXPECT_EQ(s.messages.at(1).kind, ui::Information);
    EXPECT_TRUE(s.progress.contains("Desfac baza de date..."));
    // The run's connection now reads the restored tables.
    ASSERT_TRUE(f.ctx.db);
    // Gospodar was emptied after the backup, so 3 rows means ctx.db reads the restored file.
    EXPECT_EQ(f.ctx.db->count("Gospodar"), 3);
    EXPECT_FALSE(QFileInfo::exists(f.dataFolder() + "/added-later.txt"));
    EXPECT_EQ(readFile(f.dataBak() + "/added-later.txt"), "after the backup");
    EXPECT_EQ(readFile(f.dataBak() + "/Valdora.db"), oldDb);
}

// The "." and ".." segments still resolve into the data folder and are refused. With a server
// database, both the server folder and the local data folder are refused.
TEST(Backup, SavingIntoTheDatabaseFolderIsRefused)
{
    BackupFixture f;
    const QString server = f.outside.file("server");
    QDir().mkpath(server);
    struct Case { QString chosen; bool onServer; };
    const std::vector<Case> cases = {
        {f.dataFolder() + "/copie.w26", false},
        {f.dataFolder() + "/sub/../copie", false},
        {f.dataFolder() + "/./copie.w26", false},
        // With a server database, neither the server's folder nor the local data folder.
        {server + "/copie.w26", true},
        {f.dataFolder() + "/copie.w26", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        // Switching the database folder is how a server database is simulated.
        f.ctx.startup.folders.database = c.onServer ? server : f.dataFolder();
        ScriptedInteraction s;
        s.answerFile(c.chosen).answer(ui::ResultOk, "Salvare date");
        TForm21 w(f.ctx);
        w.SalvButClick();
        ASSERT_EQ(s.messages.size(), 1u);
        EXPECT_EQ(s.messages[0].text, "\rNu puteti salva aici!");
        EXPECT_EQ(s.messages[0].kind, ui::Error);
        // No archive appears in either folder, under the name with or without the extension.
        EXPECT_FALSE(QFileInfo::exists(f.dataFolder() + "/copie.w26"));
        EXPECT_FALSE(QFileInfo::exists(server + "/copie.w26"));
    }
}

// Saving over an existing archive asks first. No keeps the old bytes. Yes writes the new archive,
// reports success, then offers to send it through RemoteCopy.
TEST(Backup, ReplacingAnArchiveAsksFirst)
{
    BackupFixture f;
    writeFile(f.archive(), "the previous archive");
    {
        ScriptedInteraction s;
        s.answerFile(f.archive()).answer(ui::ResultNu, "Atentionare");
        TForm21 w(f.ctx);
        w.SalvButClick();
        EXPECT_EQ(s.messages.at(0).text, "\rVreti sa inlocuiti salvarea " + QDir::toNativeSeparators(f.archive()) + "?");
        EXPECT_EQ(s.messages.at(0).kind, ui::Warning);
        EXPECT_EQ(readFile(f.archive()), "the previous archive");
    }
    QStringList sent;
    RemoteCopy remote;
    // send records the path instead of copying it anywhere.
    remote.send = [&](const QString &p) { sent << p; };
    ScriptedInteraction s;
    s.answerFile(f.archive())
        .answer(ui::ResultDa, "Atentionare")
        .answer(ui::ResultOk, "Informatie")
        .answer(ui::ResultDa, "Copie la Distanta");
    TForm21 w(f.ctx, remote);
    w.SalvButClick();
    EXPECT_EQ(s.messages.at(1).text, "\rSalvare incheiata cu succes !");
    EXPECT_EQ(s.messages.at(2).text, "\rDoriti sa transmiteti salvarea si pe Server?");
    EXPECT_EQ(s.messages.at(2).kind, ui::Confirmation);
    // A save shows exactly these two progress lines, in this order.
    EXPECT_EQ(s.progress, (QStringList{"Pregatesc datele...", "Salvez datele..."}));
    EXPECT_EQ(sent, QStringList{f.archive()});
    EXPECT_TRUE(entryNames(readArchive(f.archive())).contains("Gospodar.dbf"));
}

// A data file that cannot be read aborts the backup with FileNotCopied naming the file, and no
// archive is left behind. The window and the automatic backup each turn this into their own error
// message.
TEST(Backup, AFileThatCannotBeCopiedFailsTheBackup)
{
    BackupFixture f;
    // An empty result means no unreadable file could be made here, so the test skips.
    if (makeUnreadableFile(f.dataFolder() + "/Sablon.rtf").isEmpty())
        GTEST_SKIP() << "no unreadable file can be made here";
    try {
        makeArchive(*f.ctx.db, f.dataFolder(), f.folders().temp, f.archive(), f.clock.today());
        // Reached only if makeArchive returns normally.
        FAIL() << "expected a refusal";
    } catch (const BackupError &e) {
        EXPECT_EQ(e.reason(), BackupError::Reason::FileNotCopied);
        EXPECT_TRUE(e.message().contains("Sablon.rtf")) << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(f.archive()));

    ScriptedInteraction s;
    s.answerFile(f.archive()).answer(ui::ResultOk, "Salvare");
    TForm21 w(f.ctx);
    w.SalvButClick();
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_TRUE(s.messages[0].text.startsWith("\rSalvare esuata!\r")) << s.messages[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(f.archive()));

    // Setting CALESALVARI gives the automatic backup a folder to write into.
    f.registry.write("CALESALVARI", f.outside.file("salvari"));
    ScriptedInteraction s2;
    s2.answer(ui::ResultOk, "Salvare automata");
    EXPECT_FALSE(runAutomaticBackup(f.ctx));
    EXPECT_TRUE(s2.messages.at(0).text.startsWith("\rEroare la salvare!"));
    // No archive is left in the backup folder.
    EXPECT_TRUE(QDir(f.outside.file("salvari")).isEmpty());
}

// A temp path under a plain file cannot be created, so no snapshot can be made. Save, automatic
// backup and restore each report this.
TEST(Backup, ASnapshotThatCannotBeMadeIsReported)
{
    BackupFixture f;
    writeFile(f.outside.file("not-a-folder"), "x");
    // The parent of this temp path is a file, so the path cannot become a folder.
    f.ctx.startup.folders.temp = f.outside.file("not-a-folder") + "/Temp";
    {
        ScriptedInteraction s;
        s.answerFile(f.archive()).answer(ui::ResultOk, "Salvare");
        TForm21 w(f.ctx);
        w.SalvButClick();
        ASSERT_EQ(s.messages.size(), 1u);
        EXPECT_EQ(s.messages[0].text, "\rNu pot scrie pe harddisk!!");
        EXPECT_FALSE(QFileInfo::exists(f.archive()));
    }
    {
        f.registry.write("CALESALVARI", f.outside.file("salvari"));
        ScriptedInteraction s;
        // The automatic backup shows two messages: the disk error first, then its own failure.
        s.answer(ui::ResultOk, "Salvare").answer(ui::ResultOk, "Salvare automata");
        EXPECT_FALSE(runAutomaticBackup(f.ctx));
        EXPECT_EQ(s.messages.at(0).text, "Nu pot scrie pe harddisk!!");
        EXPECT_EQ(s.messages.at(1).text, "\rEroare la salvare!");
    }
    {
        // makeArchive is given the fixture's own temp folder, which still works, so only the
        // restore meets the broken temp path in ctx.
        makeArchive(*f.ctx.db, f.dataFolder(), f.folders().temp, f.archive(), f.clock.today());
        ScriptedInteraction s;
        s.answer(ui::ResultOk, "Incarcare date");
        EXPECT_FALSE(restoreDatabase(f.ctx, f.archive()));
        EXPECT_EQ(s.messages.at(0).text, "\rNu pot scrie pe harddisk!");
    }
}

// A successful automatic backup shows no dialog. Its archive is named from the clock's day plus a
// number that goes 0, 1, 2 with each run into the same folder.
TEST(Backup, AutomaticBackupsAreNamedByDayAndNumber)
{
    BackupFixture f;
    // A nested folder that does not exist yet.
    const QString folder = f.outside.file("salvari/azi");
    f.registry.write("CALESALVARI", folder);
    ScriptedInteraction s;
    EXPECT_TRUE(runAutomaticBackup(f.ctx));
    EXPECT_TRUE(runAutomaticBackup(f.ctx));
    EXPECT_TRUE(s.messages.empty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"02032026_0.w26", "02032026_1.w26"}));
    EXPECT_TRUE(entryNames(readArchive(folder + "/02032026_1.w26")).contains("Datorii.dbf"));

    // With the remote copy, the question follows.
    QStringList sent;
    RemoteCopy remote;
    remote.send = [&](const QString &p) { sent << p; };
    // The answer goes to s, which is still installed. Answering No sends nothing, yet the backup
    // still succeeds.
    s.answer(ui::ResultNu, "Copie la Distanta");
    EXPECT_TRUE(runAutomaticBackup(f.ctx, remote));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(folder + "/02032026_2.w26"));
}

// With no CALESALVARI, or with the database on another folder, the automatic backup returns false
// silently and creates nothing. A backup folder that cannot be created gives an Error.
TEST(Backup, AutomaticBackupOnlyOnTheComputerThatHoldsTheDatabase)
{
    BackupFixture f;
    const QString folder = f.outside.file("salvari");
    ScriptedInteraction s;
    // No backup folder chosen.
    EXPECT_FALSE(runAutomaticBackup(f.ctx));
    f.registry.write("CALESALVARI", folder);
    // A server database.
    f.ctx.startup.folders.database = f.outside.file("server");
    EXPECT_FALSE(runAutomaticBackup(f.ctx));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(s.messages.empty());

    // A backup folder that cannot be made.
    f.ctx.startup.folders.database = f.dataFolder();
    writeFile(f.outside.file("file"), "x");
    f.registry.write("CALESALVARI", f.outside.file("file/salvari"));
    s.answer(ui::ResultOk, "Salvare automata");
    EXPECT_FALSE(runAutomaticBackup(f.ctx));
    EXPECT_TRUE(s.messages.at(0).text.startsWith("\rEroare la salvare!"));
    EXPECT_EQ(s.messages.at(0).kind, ui::Error);
}

TEST(Backup, TheWindowRunsModallyWithItsThreeButtons)
{
    BackupFixture f;
    ScriptedInteraction s;
    s.answerFile(f.archive("fereastra")).answer(ui::ResultOk, "Informatie");
    // whenModal runs its callback while the window is shown modally. After only a save,
    // showBackupWindow returns false.
    whenModal<TForm21>([](TForm21 *w) {
        EXPECT_EQ(w->windowTitle(), "Salvare - Restaurare");
        EXPECT_EQ(w->SalvBut->text(), "Salveaza baza de date");
        EXPECT_EQ(w->RestBut->text(), "Restaureaza baza de date");
        EXPECT_EQ(w->DistBut->text(), "Copie / Recupereaza date la Distanta");
        // The remote button stays disabled when no RemoteCopy is given.
        EXPECT_FALSE(w->DistBut->isEnabled());
        w->SalvBut->click();
    });
    EXPECT_FALSE(showBackupWindow(f.ctx));
    // The extension is added to a name typed without it.
    EXPECT_TRUE(QFileInfo::exists(f.archive("fereastra.w26")));

    bool opened = false;
    RemoteCopy remote;
    // open reports success, and the window then returns true.
    remote.open = [&] { opened = true; return true; };
    whenModal<TForm21>([](TForm21 *w) {
        EXPECT_TRUE(w->DistBut->isEnabled());
        w->DistBut->click();
    });
    EXPECT_TRUE(showBackupWindow(f.ctx, remote));
    EXPECT_TRUE(opened);
}
