/*
 * Checks the bench town generator. The identity codes it makes pass the program's own validators,
 * and a generated folder is accepted by the backup and info commands. Every page row is tied to
 * one role, and values stay in the ranges the program expects. A 200-role town is generated once
 * per suite, and the fixture tests only read it and compare against its summary counts. Other
 * tests generate their own folders: one seed gives the same rows, counters continue past the
 * highest ids, and a nonzero fourth option or an occupied folder is refused without changes.
 */
#include "town/Town.h"

#include "app/core/Edition.h"
#include "app/core/Error.h"
#include "app/core/SettingsFile.h"
#include "app/core/Validation.h"
#include "app/db/Database.h"
#include "register/domain/VehicleEntryCheck.h"
#include "register/domain/VehicleTypes.h"
#include "register/store/BuildingStore.h"
#include "register/store/RoleStore.h"
#include "register/store/VehicleStore.h"
#include "support/Cli.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <memory>

using namespace valdora;
using bench::TownOptions;

namespace {

// DefZone, Pag2 and AutoDet are included, so zones, buildings and vehicles are compared too, not
// only the pages with one row per role.
const QStringList townTables{"DefZone", "Gospodar", "Pag1", "Pag2", "Pag4", "AutoDet", "Pag7", "Pag8"};
// These counters are read from the SERVER section of the settings file.
const QStringList counters{"IDGOS", "IDCLAD", "IDDETA", "DEFZONE"};

// The town's rows as text, and its counters: two towns with the same dump hold the same rows.
QStringList townDump(const QString &folder)
{
    Database db(folder, true);
    QStringList out;
    for (const QString &t : townTables) {
        // ORDER BY rowid keeps the dump in storage order, so two equal towns give equal lists.
        QSqlQuery q = db.exec("SELECT * FROM \"" + t + "\" ORDER BY rowid");
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            // Each row becomes its table name followed by every value as text, joined by '|'.
            out << t + ":" + cells.join('|');
        }
    }
    SettingsFile settings(folder + '/' + QString::fromLatin1(edition::SettingsFileName));
    for (const QString &c : counters)
        out << c + "=" + settings.read("SERVER", c);
    return out;
}

qint64 maxOf(Database &db, const QString &sql) { return db.scalar(sql).toLongLong(); }

QString sumOfColumns(Database &db, const QString &table)
{
    QStringList cols = db.columns(table);
    // IDGOS is removed whatever its case, so the sum covers only the page's other columns.
    cols.removeIf([](const QString &c) { return c.compare("IDGOS", Qt::CaseInsensitive) == 0; });
    // For columns IDGOS, A and B the result is ("A"+"B"); compared with >0 it picks the rows where
    // some amount is set.
    return "(\"" + cols.join("\"+\"") + "\")";
}

// One town of 200 roles for the read-only checks, made once.
class TownTest : public ::testing::Test {
protected:
    // Generation runs once for the whole suite, and the fixture's tests only read the town.
    static void SetUpTestSuite()
    {
        dir = new test::TempDir;
        // 200 roles, seed 7 and 0 for the fourth option; a nonzero value there is refused in
        // another test.
        summary = bench::generateTown({dir->file("town"), 200, 7, 0});
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }
    static QString folder() { return dir->file("town"); }

    static test::TempDir *dir;
    static bench::TownSummary summary;
};
// Static members are defined out of class; dir is null outside the suite.
test::TempDir *TownTest::dir = nullptr;
bench::TownSummary TownTest::summary;

TEST(TownCodes, MadeCodesPassTheProgramsChecks)
{
    for (int year : {1935, 1999, 2000, 2006})
        for (bool male : {true, false})
            for (int serial : {1, 457, 999}) {
                // February 28 exists in every year tried, and the years run from 1935 to 2006, so
                // codes on both sides of 2000 must decode back to the same date.
                const QString cnp = bench::makeCnp(male, year, 2, 28, 40, serial);
                EXPECT_TRUE(CnpCheck::isValid(cnp)) << cnp.toStdString();
                EXPECT_EQ(CnpCheck::birthDate(cnp), QDate(year, 2, 28));
                EXPECT_EQ(CnpCheck::sex(cnp), male ? "masculin" : "feminin");
            }
    for (std::uint64_t base : {12ull, 123456ull, 1590082ull, 49999999ull}) {
        const QString cui = bench::makeCui(base);
        EXPECT_TRUE(isValidFiscalCode(cui)) << cui.toStdString();
        // Any other last digit is refused.
        QString wrong = cui;
        // The last digit is replaced by the next one modulo 10, so a last 9 becomes 0.
        wrong[wrong.size() - 1] = QChar(u'0' + (cui.back().digitValue() + 1) % 10);
        EXPECT_FALSE(isValidFiscalCode(wrong)) << wrong.toStdString();
    }
}

TEST_F(TownTest, EveryValueFitsTheBackupArchive)
{
    // The archive keeps the tables in their dBase widths: a town it cannot hold is no town an office has.
    test::TempDir out;
    // The command-line backup of the town to a .w26 archive must exit with 0.
    const test::CliResult r = test::runCli({"--data", folder(), "backup", out.file("town.w26")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

TEST_F(TownTest, TheCommandLineAcceptsTheFolder)
{
    const test::CliResult r = test::runCli({"--data", folder(), "info"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject tables = r.json.toObject()["tables"].toObject();
    // Gospodar and the four pages with one row per role each count 200 rows; Pag2 and AutoDet
    // match the summary, and DefZone holds 6.
    EXPECT_EQ(tables["Gospodar"].toInt(), 200);
    for (const char *page : {"Pag1", "Pag4", "Pag7", "Pag8"})
        EXPECT_EQ(tables[page].toInt(), 200) << page;
    EXPECT_EQ(tables["Pag2"].toInt(), summary.buildings);
    EXPECT_EQ(tables["AutoDet"].toInt(), summary.vehicles);
    EXPECT_EQ(tables["DefZone"].toInt(), 6);
    EXPECT_GT(summary.buildings, 0);
    EXPECT_GT(summary.vehicles, 0);
    EXPECT_EQ(summary.naturalPersons + summary.legalPersons, 200);
}

TEST_F(TownTest, EveryRowBelongsToARoleAndEveryRoleHasItsPageRows)
{
    Database db(folder(), true);
    for (const QString page : {"Pag1", "Pag4", "Pag7", "Pag8"}) {
        // For each page, no role may have zero rows or several rows on it.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Gospodar G WHERE (SELECT COUNT(*) FROM \"" + page +
                            "\" P WHERE P.IDGOS=G.IDGOS)<>1")
                      .toInt(),
                  0)
            << page.toStdString();
    }
    // No row in these tables may point at an IDGOS that Gospodar lacks.
    for (const QString t : {"Pag1", "Pag2", "Pag4", "Pag7", "Pag8", "AutoDet"})
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM \"" + t + "\" WHERE IDGOS NOT IN (SELECT IDGOS FROM Gospodar)").toInt(), 0)
            << t.toStdString();
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT IDGOS) FROM Gospodar").toInt(), 200);
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT IDCLAD) FROM Pag2").toInt(), summary.buildings);
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT IDDETA) FROM AutoDet").toInt(), summary.vehicles);
    // The summary counts what the pages hold.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Pag1 WHERE " + sumOfColumns(db, "Pag1") + ">0").toInt(), summary.extravilanRoles);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Pag4 WHERE " + sumOfColumns(db, "Pag4") + ">0").toInt(), summary.intravilanRoles);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Pag7 WHERE " + sumOfColumns(db, "Pag7") + ">0").toInt(), summary.otherTaxRoles);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Pag8 WHERE " + sumOfColumns(db, "Pag8") + ">0").toInt(), summary.arrearsRoles);
    EXPECT_GT(summary.extravilanRoles, 0);
    EXPECT_GT(summary.arrearsRoles, 0);
}

TEST_F(TownTest, RolesHaveValidUniqueCodesAndNumbers)
{
    Database db(folder(), true);
    QSqlQuery q = db.exec("SELECT SATUL, ROL, NUMEP, CNP, TIP, NOTAX FROM Gospodar ORDER BY IDGOS");
    QSet<QString> codes, numbers, localities;
    int natural = 0, legal = 0;
    // The name must use upper-case letters, spaces and hyphens and start and end with a letter:
    // "POPA ION" matches, while "Popa" and a single letter do not.
    const QRegularExpression plainUpper("^[A-Z][A-Z -]*[A-Z]$");
    while (q.next()) {
        const QString satul = q.value(0).toString(), rol = q.value(1).toString(), name = q.value(2).toString(),
                      code = q.value(3).toString(), tip = q.value(4).toString();
        if (tip == "FIZICA") {
            ++natural;
            EXPECT_TRUE(CnpCheck::isValid(code)) << code.toStdString();
        } else {
            ++legal;
            EXPECT_EQ(tip, "JURIDICA");
            EXPECT_TRUE(isValidFiscalCode(code)) << code.toStdString();
        }
        EXPECT_TRUE(plainUpper.match(name).hasMatch()) << name.toStdString();
        EXPECT_TRUE(rol.toInt() > 0) << rol.toStdString();
        EXPECT_TRUE(q.value(5).toString() == "NU" || q.value(5).toString() == "DA");
        // Codes are unique across all roles, while a role number need only be unique within its
        // locality.
        EXPECT_FALSE(codes.contains(code)) << code.toStdString();
        EXPECT_FALSE(numbers.contains(satul + '/' + rol)) << (satul + '/' + rol).toStdString();
        codes.insert(code);
        numbers.insert(satul + '/' + rol);
        localities.insert(satul);
    }
    EXPECT_EQ(natural, summary.naturalPersons);
    EXPECT_EQ(legal, summary.legalPersons);
    EXPECT_GT(legal, 0);
    EXPECT_GT(localities.size(), 1);
    // Every locality has its zone and rank.
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT SATUL) FROM Gospodar WHERE SATUL NOT IN (SELECT LOCALIT FROM DefZone)").toInt(), 0);
}

TEST_F(TownTest, BuildingsLandAndVehiclesFitWhatTheProgramExpects)
{
    Database db(folder(), true);
    // Columns by index: 0 role TIP, 1 TIPC, 2 SUPRAFD, 3 ANUL, 4 ZONA, 5 RANG, 6 DESTINATIE, 7
    // VALOAREN, 8 VALOAREJR, 9 DATAEVAL, 10 IDMANUAL, 11 IDCLAD, 12 DATAOUT.
    QSqlQuery b = db.exec("SELECT G.TIP, P.TIPC, P.SUPRAFD, P.ANUL, P.ZONA, P.RANG, P.DESTINATIE, P.VALOAREN, P.VALOAREJR, "
                          "P.DATAEVAL, P.IDMANUAL, P.IDCLAD, P.DATAOUT FROM Pag2 P JOIN Gospodar G ON G.IDGOS=P.IDGOS");
    int rows = 0;
    while (b.next()) {
        ++rows;
        EXPECT_EQ(b.value(6).toInt(), 1);
        EXPECT_TRUE(QStringList({"A", "B", "C", "D"}).contains(b.value(4).toString()));
        EXPECT_TRUE(b.value(5).toInt() == 4 || b.value(5).toInt() == 5);
        EXPECT_EQ(b.value(10).toLongLong(), b.value(11).toLongLong());
        EXPECT_EQ(b.value(12).toString(), "1900-01-01");
        // A natural person's building has TIPC "R", an area of 40 to 250 and a year from 1950 to
        // 2024.
        if (b.value(0).toString() == "FIZICA") {
            EXPECT_EQ(b.value(1).toString(), "R");
            EXPECT_GE(b.value(2).toDouble(), 40.0);
            EXPECT_LE(b.value(2).toDouble(), 250.0);
            EXPECT_GE(b.value(3).toInt(), 1950);
            EXPECT_LE(b.value(3).toInt(), 2024);
        } else {
            // A legal person's building is taxed on its evaluated value.
            const double value = b.value(1).toString() == "N" ? b.value(7).toDouble() : b.value(8).toDouble();
            EXPECT_GT(value, 0.0);
            const QDate evaluated = QDate::fromString(b.value(9).toString(), Qt::ISODate);
            // The evaluation year falls from FiscalYear - 5 up to the year before FiscalYear.
            EXPECT_GE(evaluated.year(), edition::FiscalYear - 5);
            EXPECT_LT(evaluated.year(), edition::FiscalYear);
        }
    }
    EXPECT_EQ(rows, summary.buildings);

    QSqlQuery v = db.exec("SELECT TipAuto, Capacit, Inmatric, NrInmat, AnulF, DataIn, Combus FROM AutoDet");
    QSet<QString> plates;
    while (v.next()) {
        const QString type = v.value(0).toString();
        EXPECT_NE(register_domain::VehicleTypes::find(type), nullptr) << type.toStdString();
        // An empty result from checkTypeCapacity means the capacity is accepted for that type.
        EXPECT_FALSE(register_domain::checkTypeCapacity(type, v.value(1).toInt()).has_value())
            << type.toStdString() << " " << v.value(1).toInt();
        EXPECT_EQ(v.value(2).toInt(), 1);
        EXPECT_FALSE(v.value(3).toString().isEmpty());
        // Plates are non-empty and unique across the town.
        EXPECT_FALSE(plates.contains(v.value(3).toString()));
        plates.insert(v.value(3).toString());
        EXPECT_LT(v.value(4).toInt(), edition::FiscalYear);
        EXPECT_GT(v.value(5).toLongLong(), 100);
        EXPECT_TRUE(register_domain::VehicleTypes::fuels().contains(v.value(6).toString())) << v.value(6).toString().toStdString();
    }
}

TEST(TownGeneration, TheSameSeedGivesTheSameRowsAndAnotherSeedOtherRows)
{
    test::TempDir dir;
    const QString a = dir.file("a"), b = dir.file("b"), c = dir.file("c");
    // Towns a and b share seed 11 and must dump equally; c differs only in its seed.
    bench::generateTown({a, 120, 11, 0});
    bench::generateTown({b, 120, 11, 0});
    bench::generateTown({c, 120, 12, 0});
    const QStringList dumpA = townDump(a);
    EXPECT_EQ(dumpA, townDump(b));
    EXPECT_NE(dumpA, townDump(c));
    // 120 roles give 600 rows in Gospodar, Pag1, Pag4, Pag7 and Pag8 alone; DefZone rows,
    // buildings, vehicles and counters make the dump longer.
    EXPECT_GT(dumpA.size(), 120 * 5);
}

TEST(TownGeneration, CountersArePastEveryNumberUsedAndTheStoresContinueFromThem)
{
    test::TempDir dir;
    const QString folder = dir.file("town");
    bench::generateTown({folder, 60, 5, 0});
    Database db(folder);
    SettingsFile settings(folder + '/' + QString::fromLatin1(edition::SettingsFileName));
    const qint64 lastRole = maxOf(db, "SELECT MAX(IDGOS) FROM Gospodar");
    const qint64 lastBuilding = maxOf(db, "SELECT MAX(IDCLAD) FROM Pag2");
    const qint64 lastVehicle = maxOf(db, "SELECT MAX(IDDETA) FROM AutoDet");
    // Each counter is one past the highest id already stored, so the next add reuses no id.
    EXPECT_EQ(settings.peekNumber("SERVER", "IDGOS"), lastRole + 1);
    EXPECT_EQ(settings.peekNumber("SERVER", "IDCLAD"), lastBuilding + 1);
    EXPECT_EQ(settings.peekNumber("SERVER", "IDDETA"), lastVehicle + 1);
    EXPECT_EQ(settings.peekNumber("SERVER", "DEFZONE"), maxOf(db, "SELECT MAX(ID) FROM DefZone") + 1);

    RoleRecord role;
    role.SATUL = "LUNCA";
    role.ROL = "9001";
    role.NUMEP = "POPA ION";
    // addRole takes its IDGOS from the counter, which gives exactly lastRole + 1.
    const qint64 idgos = roles::addRole(db, settings, role);
    EXPECT_EQ(idgos, lastRole + 1);
    roles::BuildingRecord building;
    building.IDGOS = idgos;
    building.DATADOB = building.DATAIN = QDate(2025, 3, 1);
    // Buildings and vehicles likewise continue from their own counters.
    EXPECT_EQ(roles::addBuilding(db, settings, building), lastBuilding + 1);
    roles::VehicleRecord vehicle;
    vehicle.IDGOS = idgos;
    vehicle.TipAuto = "Tractor";
    EXPECT_EQ(roles::addVehicle(db, settings, vehicle), lastVehicle + 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Gospodar WHERE IDGOS=?", {idgos}).toInt(), 1);
}

TEST(TownGeneration, RefusesReceiptsAndAFolderThatHoldsADatabase)
{
    test::TempDir dir;
    const QString folder = dir.file("town");
    // A nonzero fourth option throws before any database file is created.
    EXPECT_THROW(bench::generateTown({folder, 10, 1, 3}), Error);
    EXPECT_FALSE(QFileInfo::exists(folder + "/" + QString::fromLatin1(Database::FileName)));
    bench::generateTown({folder, 10, 1, 0});
    const QStringList before = townDump(folder);
    // A folder that already holds a town is refused, and its rows and counters stay as they were.
    EXPECT_THROW(bench::generateTown({folder, 10, 2, 0}), Error);
    EXPECT_EQ(townDump(folder), before);
}

TEST(TownGeneration, TheProgramPrintsItsSummary)
{
    test::TempDir dir;
    QProcess p;
    // BENCH_TOWN is the generator program's path; it prints its summary as JSON on standard
    // output.
    p.start(BENCH_TOWN, {"--out", dir.file("town"), "--roles", "25", "--seed", "3"});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonObject s = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    EXPECT_EQ(s["roles"].toInt(), 25);
    EXPECT_EQ(s["folder"].toString(), dir.file("town"));
    Database db(dir.file("town"), true);
    EXPECT_EQ(s["buildings"].toInt(), db.count("Pag2"));
    EXPECT_EQ(s["vehicles"].toInt(), db.count("AutoDet"));

    QProcess bad;
    // Without --out the program exits with 2.
    bad.start(BENCH_TOWN, {"--roles", "25"});
    ASSERT_TRUE(bad.waitForFinished(120000));
    EXPECT_EQ(bad.exitCode(), 2);
}

} // namespace
