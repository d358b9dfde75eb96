/*
 * Tests the round trip between the program's database and a folder of dBase tables. Export writes
 * one .dbf per catalogue table in code page 1250 and copies the data folder's other files beside
 * them. Import builds a new database from such a folder, upgrades older layouts and reports what
 * it could not place. The Filled fixture supplies a started program with every table holding rows,
 * and namesIn and failure let the tests compare folder contents and error text. A failing export
 * or import must leave its destination as it was.
 */
#include "app/db/DbFixture.h"
#include "app/db/DbfReader.h"
#include "app/db/DbfWriter.h"
#include "support/TempDir.h"
#include "yearend/YearendSupport.h"
#include "yearend/store/LegacyFolder.h"

#include <gtest/gtest.h>

using namespace valdora;
using namespace valdora::test;
using namespace valdora::yearend;

namespace {

// A started program whose every table holds rows, with TIP alternating by rowid parity, plus one
// extra 100-byte file in the data folder that export and import must carry as a plain file.
struct Filled : ProgramFixture {
    std::unique_ptr<Database> database;
    Filled()
    {
        start();
        database = db();
        fillAllTables(*database);
        // The register's own words, the longer one filling the column.
        database->exec("UPDATE Gospodar SET TIP=CASE WHEN rowid % 2 = 0 THEN 'FIZICA' ELSE 'JURIDICA' END");
        // A file that is not a table; the exports below expect it listed in files and copied byte
        // for byte.
        writeFile(dataFolder() + "/s.mpg", QByteArray(100, 'u'));
    }
};

// Sorted names of every file and folder, hidden ones included, so dot-named leftovers such as a
// journal or .import entries show up in comparisons.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs f and returns the message of the Error it throws, or "no error" if it returns. Other
// exception types pass through, so a test fails on them instead of matching text.
std::string failure(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Error &e) {
        return e.message().toStdString();
    }
    return "no error";
}

} // namespace

TEST(LegacyFolder, DatabaseToFolderToNewDatabaseKeepsEveryRow)
{
    Filled f;
    TempDir out;
    const QString legacy = out.file("legacy");
    // The destination does not exist yet; the export creates it, as the folder listing below
    // shows.
    const LegacyExport ex = exportLegacyFolder(*f.database, f.dataFolder(), legacy, QDate(2026, 3, 2));
    // One entry per catalogue table, each reporting as many rows as that table holds in the
    // database.
    ASSERT_EQ(ex.tables.size(), schema::tables().size());
    for (const TableRows &t : ex.tables)
        EXPECT_EQ(t.rows, f.database->count(t.table)) << t.table.toStdString();
    EXPECT_TRUE(ex.skippedTables.isEmpty());
    EXPECT_EQ(ex.files, (QStringList{"Valdora.set", "s.mpg"}));
    EXPECT_EQ(readFile(legacy + "/s.mpg"), readFile(f.dataFolder() + "/s.mpg"));
    EXPECT_EQ(readFile(legacy + "/Valdora.set"), readFile(f.dataFolder() + "/Valdora.set"));
    // Nothing but the folder itself is left beside it.
    EXPECT_EQ(namesIn(out.path()), QStringList{"legacy"});

    // Every table has exactly the catalogue's layout: name, order, types, widths.
    for (const TableDef &t : schema::tables()) {
        // Each catalogue table is read back from a file named exactly as in the catalogue, with a
        // .dbf suffix.
        dbf::DbfReader r(legacy + u'/' + t.name + ".dbf");
        EXPECT_EQ(r.fields(), dbfFields(t)) << t.name.toStdString();
        EXPECT_FALSE(r.header().productionIndex);
        EXPECT_EQ(r.header().languageDriver, dbf::LanguageDriverCp1250);
    }
    // Spot checks, by position in the table, that dbfFields gives these columns the types, widths
    // and decimals of the legacy layout.
    const std::vector<dbf::Field> autoDet = dbfFields(schema::require("AutoDet"));
    EXPECT_EQ(autoDet[2], dbf::Field::character("NrDos", 18));
    EXPECT_EQ(autoDet[6], dbf::Field::numeric("Euro", 7, 0));
    EXPECT_EQ(autoDet[10], dbf::Field::numeric("Valoare", 12, 2));
    EXPECT_EQ(dbfFields(schema::require("Pag4"))[1], dbf::Field::numeric("CCA", 10, 4));

    TempDir target;
    // Imports the exported folder into an empty one, which then holds the new Valdora.db beside
    // the copied files.
    const LegacyImport im = importLegacyFolder(legacy, target.path());
    EXPECT_TRUE(im.missingTables.isEmpty()) << im.missingTables.join(",").toStdString();
    EXPECT_TRUE(im.unknownTables.isEmpty());
    EXPECT_TRUE(im.unknownColumns.isEmpty());
    EXPECT_TRUE(im.addedColumns.isEmpty());
    EXPECT_TRUE(im.warnings.isEmpty()) << im.warnings.join(",").toStdString();
    EXPECT_EQ(im.files, (QStringList{"Valdora.set", "s.mpg"}));
    EXPECT_EQ(namesIn(target.path()), (QStringList{"Valdora.db", "Valdora.set", "s.mpg"}));

    Database copy(target.path());
    expectSameRows(*f.database, copy);
    // The comma-below letters come back as the cedilla ones, the rest exactly.
    EXPECT_EQ(copy.scalar("SELECT NUMEP FROM Gospodar WHERE rowid=1").toString(),
              toCedillaForm(f.database->scalar("SELECT NUMEP FROM Gospodar WHERE rowid=1").toString()));
    // Code page 1250 has only the cedilla forms of these letters, so any comma-below letter in the
    // source comes back in that form.
    EXPECT_TRUE(copy.scalar("SELECT NUMEP FROM Gospodar WHERE rowid=1").toString().contains(QString::fromUtf8("ş ţ")));
    // An empty date stays NULL instead of becoming some zero date.
    EXPECT_TRUE(copy.scalar("SELECT DATAEVAL FROM Pag2 WHERE rowid=3").isNull());
    // Four decimals survive the trip, so L1A's numeric field must have a scale of at least 4.
    EXPECT_EQ(copy.scalar("SELECT L1A FROM Pag1 WHERE rowid=1").toDouble(), 999.9999);
}

// Export refuses a non-empty destination and any value its field cannot hold, and leaves no
// partial folder behind. The error names the file, the record number and the column.
TEST(LegacyFolder, ExportRefusesAFolderThatIsNotEmptyAndValuesThatDoNotFit)
{
    Filled f;
    TempDir out;
    // The destination already holds a file, so the export must refuse before writing anything into
    // it.
    writeFile(out.file("busy/old.txt"), "x");
    EXPECT_NE(failure([&] { exportLegacyFolder(*f.database, f.dataFolder(), out.file("busy")); }).find("nu este gol"),
              std::string::npos);
    EXPECT_EQ(namesIn(out.file("busy")), QStringList{"old.txt"});

    // A letter code page 1250 does not have is never cut or replaced.
    f.database->exec("UPDATE Gospodar SET NUMEP=? WHERE rowid=3", {QString::fromUtf8("Иван")});
    const std::string m = failure([&] { exportLegacyFolder(*f.database, f.dataFolder(), out.file("new")); });
    EXPECT_NE(m.find("Gospodar.dbf"), std::string::npos) << m;
    EXPECT_NE(m.find("inregistrarea 3"), std::string::npos) << m;
    EXPECT_NE(m.find("NUMEP"), std::string::npos) << m;
    // The failed export left no "new" folder, which is also why the export to "new" below can
    // succeed.
    EXPECT_EQ(namesIn(out.path()), QStringList{"busy"});

    // Every number the database allows has room in its field: -999999 of DECIMAL(6,0) in N(7,0).
    f.database->exec("UPDATE Gospodar SET NUMEP='Ivan' WHERE rowid=3");
    // -999999 needs seven characters, a sign and six digits, which is exactly the width of N(7,0).
    f.database->exec("UPDATE SoldCalc SET SUMA=-999999 WHERE rowid=2");
    exportLegacyFolder(*f.database, f.dataFolder(), out.file("new"));
    dbf::DbfReader r(out.file("new/SoldCalc.dbf"));
    const int suma = r.fieldIndex("SUMA");
    ASSERT_GE(suma, 0);
    EXPECT_EQ(r.fields()[size_t(suma)], dbf::Field::numeric("SUMA", 7, 0));
    dbf::Record rec;
    // The updated row is expected as the second record in the file.
    ASSERT_TRUE(r.next(rec) && r.next(rec));
    EXPECT_EQ(rec.values[suma].value<Currency>().toString(0), "-999999");
}

// Import matches file and field names whatever their case, skips deleted records, fills columns
// the old file lacks with the upgrade's values, and lists what it could not place.
TEST(LegacyFolder, ImportBringsAnOlderLayoutUpToTheCatalogue)
{
    TempDir src;
    // A vehicle table from before the Euro columns, lower-case file name and
    // field names, a cash register with 6-digit amounts, an unknown field and
    // an unknown table, a deleted record.
    {
        // The lower-case name autodet.DBF must still map to the AutoDet table.
        dbf::DbfWriter w(src.file("autodet.DBF"),
                         {dbf::Field::numeric("IDGOS", 10), dbf::Field::numeric("iddeta", 10),
                          dbf::Field::character("TipAuto", 100), dbf::Field::character("EXTRA", 5)},
                         QDate(2019, 1, 1));
        w.append({7, 70, QStringLiteral("Autoturism"), QStringLiteral("x")});
        // The true argument writes this record as deleted. It is counted in deletedRecords and not
        // imported.
        w.append({8, 80, QStringLiteral("Sters"), QStringLiteral("y")}, true);
        w.finish();
    }
    {
        dbf::DbfWriter w(src.file("RegCasa.dbf"),
                         {dbf::Field::numeric("IDRC", 10), dbf::Field::date("DATAI"), dbf::Field::numeric("PLATIT", 6),
                          dbf::Field::numeric("INCASAT", 6)});
        // The largest six-digit amount and a negative one that uses all six characters with its
        // sign; both must land in the wider catalogue column.
        w.append({1, QDate(2025, 5, 6), 999999, -99999});
        w.finish();
    }
    {
        // Pag5 is not in the catalogue. It is reported as an unknown table and carried over as a
        // plain file.
        dbf::DbfWriter w(src.file("Pag5.dbf"), {dbf::Field::numeric("IDGOS", 10)});
        w.append({1});
        w.finish();
    }
    writeFile(src.file("Valdora.set"), "[SERVER]\nIDGOS=9\n");
    // An index file and an empty file; neither reaches the target.
    writeFile(src.file("Gospodar.mdx"), "index");
    writeFile(src.file("gol.txt"), "");

    TempDir target;
    const LegacyImport r = importLegacyFolder(src.path(), target.path());
    EXPECT_EQ(r.unknownTables, QStringList{"Pag5.dbf"});
    EXPECT_EQ(r.unknownColumns, QStringList{"AutoDet.EXTRA"});
    EXPECT_TRUE(r.addedColumns.contains("AutoDet.Euro"));
    EXPECT_TRUE(r.addedColumns.contains("AutoDet.Scutit"));
    EXPECT_TRUE(r.addedColumns.contains("RegCasa.DOCJUS"));
    EXPECT_EQ(r.deletedRecords, 1);
    // Gospodar has no file in the source, so it is reported missing.
    EXPECT_TRUE(r.missingTables.contains("Gospodar"));
    EXPECT_EQ(r.files, (QStringList{"Pag5.dbf", "Valdora.set"}));

    Database db(target.path());
    // Only the live record of the two.
    EXPECT_EQ(db.count("AutoDet"), 1);
    // The values the upgrade gives the columns it adds.
    EXPECT_EQ(db.scalar("SELECT Euro FROM AutoDet").toLongLong(), 0);
    EXPECT_EQ(db.scalar("SELECT Inmatric FROM AutoDet").toLongLong(), 1);
    EXPECT_EQ(db.scalar("SELECT Valoare FROM AutoDet").toLongLong(), 0);
    EXPECT_EQ(db.scalar("SELECT Scutit FROM AutoDet").toString(), "");
    EXPECT_EQ(db.scalar("SELECT TipAuto FROM AutoDet").toString(), "Autoturism");
    // The column takes the wider declared type, not the file's N(6).
    EXPECT_EQ(db.declaredType("RegCasa", "PLATIT"), "DECIMAL(8,0)");
    EXPECT_EQ(db.scalar("SELECT PLATIT FROM RegCasa").toLongLong(), 999999);
    EXPECT_EQ(db.scalar("SELECT INCASAT FROM RegCasa").toLongLong(), -99999);
    EXPECT_EQ(readDate(db.scalar("SELECT DATAI FROM RegCasa")), QDate(2025, 5, 6));
    EXPECT_EQ(readFile(target.file("Valdora.set")), "[SERVER]\nIDGOS=9\n");
    EXPECT_FALSE(QFileInfo::exists(target.file("Gospodar.mdx")));
    EXPECT_FALSE(QFileInfo::exists(target.file("gol.txt")));
}

// Each case builds a source folder that is valid except for one file and imports it over a filled
// data folder. It then checks that the error names the problem and that every entry in the target
// is byte for byte as before.
TEST(LegacyFolder, AnImportThatFailsLeavesTheTargetUntouched)
{
    struct Case {
        const char *what;
        std::function<void(const TempDir &)> make;
        const char *mentions;
    };
    const std::vector<Case> cases = {
        {"a text too long for the catalogue",
         [](const TempDir &d) {
             dbf::DbfWriter w(d.file("Gospodar.dbf"), {dbf::Field::numeric("IDGOS", 10), dbf::Field::character("ROL", 20)});
             w.append({1, QStringLiteral("12")});
             // Ten characters do not fit the catalogue's ROL column, though the file's field is 20
             // wide. Record 1 fits, so the error must point at record 2.
             w.append({2, QStringLiteral("1234567890")});
             w.finish();
         },
         "inregistrarea 2"},
        {"a number too large for the catalogue",
         [](const TempDir &d) {
             dbf::DbfWriter w(d.file("SoldCalc.dbf"), {dbf::Field::numeric("IDRES", 10), dbf::Field::numeric("SUMA", 10)});
             w.append({1, 5});
             w.append({2, 6});
             // Seven digits exceed SoldCalc.SUMA, which the export test shows holds at most six.
             w.append({3, 1234567});
             w.finish();
         },
         "inregistrarea 3"},
        {"text where the catalogue has a number",
         [](const TempDir &d) {
             dbf::DbfWriter w(d.file("Pag7.dbf"), {dbf::Field::character("IDGOS", 10)});
             w.append({QStringLiteral("doi")});
             w.finish();
         },
         "Pag7.dbf, inregistrarea 1"},
        {"a truncated table",
         [](const TempDir &d) {
             dbf::DbfWriter w(d.file("Datorii.dbf"), {dbf::Field::numeric("IDDAT", 10)});
             w.append({1});
             w.append({2});
             w.finish();
             // Keeps the 32-byte header, one 32-byte field descriptor, the 1-byte terminator, the
             // first 11-byte record (deletion flag plus 10 digits) and 4 bytes of the second
             // record, so the file ends inside a record.
             writeFile(d.file("Datorii.dbf"), readFile(d.file("Datorii.dbf")).left(32 + 32 + 1 + 11 + 4));
         },
         "trunchiat"},
        {"a memo field in a catalogue column",
         [](const TempDir &d) {
             {
                 dbf::DbfWriter w(d.file("Ini.dbf"), {dbf::Field::character("NUME", 10), dbf::Field::character("VALOARE", 10)});
                 w.append({QStringLiteral("a"), QStringLiteral("b")});
                 w.finish();
             }
             QByteArray b = readFile(d.file("Ini.dbf"));
             // Byte 11 of the second field descriptor is its type. Setting it to M makes VALOARE a
             // memo field.
             b[32 + 32 + 11] = 'M';
             writeFile(d.file("Ini.dbf"), b);
         },
         "nu poate fi citit"},
        {"one table in two files",
         [](const TempDir &d) {
             // Two names that differ only in case give one table two source files.
             for (const char *n : {"Log.dbf", "LOG.DBF"}) {
                 dbf::DbfWriter w(d.file(QString::fromLatin1(n)), {dbf::Field::character("ORA", 12)});
                 w.finish();
             }
         },
         "doua fisiere"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Filled f;
        // The fixture's connection is released before the snapshot, so no open connection sits on
        // the target while the import runs.
        f.database.reset();
        TempDir src;
        {
            // A valid table and settings file, so each failure comes from the case's own file
            // alone.
            dbf::DbfWriter w(src.file("CODCL.dbf"), {dbf::Field::numeric("IDCOD", 10), dbf::Field::character("GRUPA", 60)});
            w.append({1, QStringLiteral("Salubritate")});
            w.finish();
        }
        writeFile(src.file("Valdora.set"), "[SERVER]\nIDGOS=1\n");
        c.make(src);
        // Snapshot of every entry's bytes, hidden ones included, taken before the import and
        // compared after it.
        std::map<QString, QByteArray> before;
        for (const QString &n : namesIn(f.dataFolder()))
            before[n] = readFile(f.dataFolder() + u'/' + n);

        const std::string m = failure([&] { importLegacyFolder(src.path(), f.dataFolder()); });
        EXPECT_NE(m.find(c.mentions), std::string::npos) << m;
        std::map<QString, QByteArray> after;
        for (const QString &n : namesIn(f.dataFolder()))
            after[n] = readFile(f.dataFolder() + u'/' + n);
        EXPECT_TRUE(before == after) << "the target changed: " << namesIn(f.dataFolder()).join(",").toStdString();
    }
}

TEST(LegacyFolder, ImportReplacesAnExistingDatabaseAndRetiresItsJournal)
{
    Filled f;
    TempDir out;
    exportLegacyFolder(*f.database, f.dataFolder(), out.file("legacy"));
    // Emptying Gospodar first shows that the rows counted afterwards come from the exported
    // folder.
    f.database->exec("DELETE FROM Gospodar");
    f.database.reset();
    // A journal left by a crash must not be applied to the new file.
    writeFile(f.dataFolder() + "/Valdora.db-journal", QByteArray(512, 'j'));

    importLegacyFolder(out.file("legacy"), f.dataFolder());
    EXPECT_FALSE(QFileInfo::exists(f.dataFolder() + "/Valdora.db-journal"));
    Database db(f.dataFolder());
    // The three exported Gospodar rows, not the emptied table, and no hidden .import entry left
    // over.
    EXPECT_EQ(db.count("Gospodar"), 3);
    for (const QString &n : namesIn(f.dataFolder()))
        EXPECT_FALSE(n.startsWith(".import")) << n.toStdString();
}

// A TIP that matches neither kind, comparing without regard to case, is imported as a natural
// person with a warning instead of failing the import.
TEST(LegacyFolder, RolesOfNeitherPersonKindAreListedNotRefused)
{
    Filled f;
    f.database->exec("UPDATE Gospodar SET TIP='' WHERE rowid=1");
    f.database->exec("UPDATE Gospodar SET TIP='juridica' WHERE rowid=2");
    // IDGOS of the blank row, which the warning must quote.
    const qint64 blank = f.database->scalar("SELECT IDGOS FROM Gospodar WHERE rowid=1").toLongLong();
    TempDir out;
    exportLegacyFolder(*f.database, f.dataFolder(), out.file("legacy"));
    TempDir target;
    const LegacyImport im = importLegacyFolder(out.file("legacy"), target.path());
    // Only the blank one is neither word; "juridica" is the legal person's, in another case.
    ASSERT_EQ(im.warnings.size(), 1) << im.warnings.join("\n").toStdString();
    EXPECT_TRUE(im.warnings[0].startsWith("Gospodar.dbf: ROL-ul ")) << im.warnings[0].toStdString();
    EXPECT_TRUE(im.warnings[0].contains(QStringLiteral("(IDGOS %1)").arg(blank))) << im.warnings[0].toStdString();
    EXPECT_TRUE(im.warnings[0].endsWith("este luat ca persoana fizica.")) << im.warnings[0].toStdString();
    Database copy(target.path());
    // Every Gospodar row is imported, the blank one included.
    EXPECT_EQ(copy.scalar("SELECT COUNT(*) FROM Gospodar").toLongLong(), f.database->scalar("SELECT COUNT(*) FROM Gospodar").toLongLong());
}
