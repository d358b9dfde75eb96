// The new year built whole or not at all: a failure at any stage leaves both
// folders byte for byte as they were and the old year unlocked. On the server
// suite both years are schemas of the test server.

#include "app/core/Edition.h"
#include "app/core/Error.h"
#include "app/core/IniFile.h"
#include "app/core/SettingsFile.h"
#include "app/core/SharedFiles.h"
#include "app/db/Database.h"
#include "app/db/Transaction.h"
#include "app/docs/TemplateCatalogue.h"
#include "context/UserFile.h"
#include "support/Cli.h"
#include "support/TableDump.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"
#include "yearend/service/NewYearService.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <map>

using namespace valdora;
using namespace valdora::yearend;
using namespace valdora::test;

namespace {

// Every file of a folder; for a server database, its rows and its files.
std::map<QString, QByteArray> contents(const QString &folder)
{
    std::map<QString, QByteArray> out;
    if (Database::isServerLocation(folder)) {
        Database db(folder, true);
        out[QStringLiteral("tables")] = dumpTables(db).join(u'\n').toUtf8();
        QSqlQuery q = db.exec(QStringLiteral("SELECT name, data FROM valdora_files"));
        while (q.next())
            out[q.value(0).toString()] = q.value(1).toByteArray();
        return out;
    }
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        out[QDir(folder).relativeFilePath(path)] = f.readAll();
    }
    return out;
}

struct Years {
    TempDir dir;
    QString oldFolder = onTestServer() ? newServerLocation() : dir.file(QStringLiteral("2025"));
    QString newFolder = onTestServer() ? newServerLocation() : dir.file(QStringLiteral("2026"));

    explicit Years(qint64 DATOR = 1000)
    {
        EXPECT_EQ(runCli({QStringLiteral("--data"), oldFolder, QStringLiteral("init")}).exitCode, 0);
        EXPECT_EQ(runCli({QStringLiteral("--data"), newFolder, QStringLiteral("init")}).exitCode, 0);
        Database db(oldFolder);
        db.exec(QStringLiteral("INSERT INTO Gospodar (IDGOS, SATUL, ROL, NOTAX) VALUES (1, 'Deal', '17', 'NU')"));
        db.exec(QStringLiteral("INSERT INTO Pag1 (IDGOS, L1A) VALUES (1, 2)"));
        db.exec(QStringLiteral("INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, DATOR) VALUES (1, 1, 'Impozit pe cladiri', ?)"), {DATOR});
        db.exec(QStringLiteral("INSERT INTO Debit (IDDEB, IDGOS, GRUPA, CATEG, PENDATA, FISIER, CAMP1, VAL1, SUMAINI, SUMAC) "
                               "VALUES (1, 1, 'Impozit pe cladiri', 'Majorare', '2025-12-01', 'PAG2', '', '', 500, 500)"));
        db.exec(QStringLiteral("INSERT INTO Debit (IDDEB, IDGOS, GRUPA, CATEG, PENDATA, FISIER, CAMP1, VAL1, SUMAINI, SUMAC) "
                               "VALUES (2, 1, 'Impozit pe teren extravilan', 'Cumparare', '2025-12-01', 'PAG1', 'L1A', '0,5', 0, 0)"));
    }

    NewYearRequest request() const { return {oldFolder, newFolder, 2025, {}}; }
    bool oldLocked() const
    {
        return SettingsFile(oldFolder + QStringLiteral("/Valdora.set")).read(QStringLiteral("SERVER"), QStringLiteral("ADMINBLOCAT2025")) == QLatin1String("DA");
    }
};

} // namespace

TEST(NewYear, AFailureAtAnyStageChangesNothing)
{
    struct Case { const char *what; std::optional<NewYearStage> stage; bool beforeSwap; };
    const Case cases[] = {{"copy", NewYearStage::Copy, false},
                          {"pairs", NewYearStage::Pairs, false},
                          {"balances", NewYearStage::Balances, false},
                          {"swap", std::nullopt, true}};
    for (const auto &c : cases) {
        Years y;
        const auto oldBefore = contents(y.oldFolder);
        const auto newBefore = contents(y.newFolder);
        NewYearHooks hooks;
        hooks.build = [&](NewYearStage s) {
            if (c.stage && s == *c.stage)
                throw Error(QStringLiteral("injected"));
        };
        if (c.beforeSwap)
            hooks.beforeSwap = [] { throw Error(QStringLiteral("injected")); };
        const auto r = initialiseNewYear(y.request(), hooks);
        ASSERT_FALSE(r.ok()) << c.what;
        EXPECT_TRUE(r.refusal().text.contains(QStringLiteral("injected"))) << c.what;
        EXPECT_EQ(contents(y.newFolder), newBefore) << c.what;
        EXPECT_EQ(contents(y.oldFolder), oldBefore) << c.what;
        EXPECT_FALSE(y.oldLocked()) << c.what;
    }
}

TEST(NewYear, WholeRunThenLockedAndASecondRunRefused)
{
    Years y;
    // An office's own edit of a template of this edition goes on into the new year.
    const QString edited = docs::editableTemplates().front().file;
    sharedfiles::writeAll(y.oldFolder + u'/' + edited, "edited by the office");
    const auto r = initialiseNewYear(y.request());
    ASSERT_TRUE(r.ok()) << r.refusal().message().toStdString();
    EXPECT_TRUE(r->oldYearLocked);
    EXPECT_TRUE(y.oldLocked());
    EXPECT_EQ(r->report.roles, 1);
    EXPECT_EQ(r->report.bordereauxApplied, 1);
    {
        Database db(y.newFolder);
        // 1000 x 12 % = 120 on the arrears; December's bordereau accrues nothing yet
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT LIN2 FROM Pag8 WHERE IDGOS=1")).toLongLong(), 1500);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT PEN2 FROM Pag8 WHERE IDGOS=1")).toLongLong(), 120);
        EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT L1A FROM Pag1 WHERE IDGOS=1")).toDouble(), 2.5);
        EXPECT_EQ(db.count(QStringLiteral("SoldCalc")), 0);
        EXPECT_EQ(db.count(QStringLiteral("Debit")), 0);
    }
    EXPECT_TRUE(QDir(y.newFolder).entryList({QStringLiteral("AnNou*")}, QDir::Dirs).isEmpty());
    EXPECT_EQ(contents(y.newFolder)[edited], QByteArray("edited by the office"));

    const auto oldBefore = contents(y.oldFolder);
    const auto newBefore = contents(y.newFolder);
    const auto again = initialiseNewYear(y.request());
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.refusal().text, QStringLiteral("Baza de date noua nu este goala! Initializarea se face o singura data."));
    EXPECT_EQ(contents(y.newFolder), newBefore);
    EXPECT_EQ(contents(y.oldFolder), oldBefore);
}

TEST(NewYear, TheOldYearTakesNoWritesDuringTheRun)
{
    Years y;
    bool refusedWrite = false;
    NewYearHooks hooks;
    hooks.build = [&](NewYearStage s) {
        if (s != NewYearStage::Balances)
            return;
        Database other(y.oldFolder);
        // A writer that would wait is told at once.
        other.exec(other.onServer() ? QStringLiteral("SET lock_timeout = 200") : QStringLiteral("PRAGMA busy_timeout=0"));
        try {
            Transaction t(other);
            other.exec(QStringLiteral("UPDATE Gospodar SET ROL='99' WHERE IDGOS=1"));
            t.commit();
        } catch (const DbError &) {
            refusedWrite = true;
        }
    };
    ASSERT_TRUE(initialiseNewYear(y.request(), hooks).ok());
    EXPECT_TRUE(refusedWrite);
    Database old(y.oldFolder);
    EXPECT_EQ(old.scalar(QStringLiteral("SELECT ROL FROM Gospodar WHERE IDGOS=1")).toString().trimmed(), QStringLiteral("17"));
    // and once the run is over the old database is free again
    Transaction t(old);
    old.exec(QStringLiteral("UPDATE Gospodar SET NOTAX='NU' WHERE IDGOS=1"));
    t.commit();
}

TEST(NewYear, AnAmountThatDoesNotFitNamesTheRoleAndChangesNothing)
{
    // 999999 + 500 no longer fits LIN2 DECIMAL(6,0)
    Years y(999999);
    const auto newBefore = contents(y.newFolder);
    const auto r = initialiseNewYear(y.request());
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.refusal().text.contains(QStringLiteral("Rolul 17 (Deal)"))) << r.refusal().text.toStdString();
    EXPECT_EQ(contents(y.newFolder), newBefore);
    EXPECT_FALSE(y.oldLocked());
}

TEST(NewYear, RefusedBeforeAnythingIsWritten)
{
    Years y;
    const auto newBefore = contents(y.newFolder);
    NewYearRequest same = y.request();
    same.newFolder = onTestServer() ? y.oldFolder : y.oldFolder + QStringLiteral("/.");
    EXPECT_FALSE(initialiseNewYear(same).ok());
    NewYearRequest missing = y.request();
    missing.oldFolder = y.dir.file(QStringLiteral("nowhere"));
    const auto m = initialiseNewYear(missing);
    ASSERT_FALSE(m.ok());
    EXPECT_TRUE(m.refusal().text.startsWith(QStringLiteral("Lipseste baza de date a anului trecut")));
    EXPECT_EQ(contents(y.newFolder), newBefore);
    EXPECT_FALSE(y.oldLocked());
}

TEST(NewYear, OnlyExitsDatedWithinTheOldYearDropABuilding)
{
    struct Case { const char *DATAOUT; bool kept; };
    const Case cases[] = {
        {"1900-01-01", true},  // still owned: the register's "no exit" date
        {nullptr, true},       // no date at all
        {"1900-12-31", true},  // the last day that is no exit
        {"2025-06-30", false},
        {"2025-12-31", false},
        {"2026-01-15", true},  // sold in the new year: still taxed for it
    };
    Years y;
    {
        Database db(y.oldFolder);
        int id = 1;
        for (const auto &c : cases)
            db.exec(QStringLiteral("INSERT INTO Pag2 (IDGOS, IDCLAD, DATAOUT) VALUES (1, ?, ?)"), 
                    {id++, c.DATAOUT ? QVariant(QString(c.DATAOUT)) : QVariant()});
    }
    const auto r = initialiseNewYear(y.request());
    ASSERT_TRUE(r.ok()) << r.refusal().message().toStdString();
    EXPECT_EQ(r->report.droppedBuildings, 2);
    Database db(y.newFolder);
    int id = 1;
    for (const auto &c : cases)
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Pag2 WHERE IDCLAD=?"), {id++}).toInt(), c.kept ? 1 : 0)
            << (c.DATAOUT ? c.DATAOUT : "null");
}

// Last year as a folder of dBase tables of the previous program: read, never written
// but for its lock, and carried as a database of this program would be.
TEST(NewYear, LastYearAsAFolderOfDbaseTables)
{
    Years y;
    const QString dbase = y.dir.file(QStringLiteral("2025dbf"));
    ASSERT_EQ(runCli({QStringLiteral("--data"), y.oldFolder, QStringLiteral("export-legacy"), dbase}).exitCode, 0);
    ASSERT_FALSE(QFileInfo::exists(dbase + QStringLiteral("/Valdora.db")));
    const auto tablesBefore = contents(dbase);
    NewYearRequest r = y.request();
    r.oldFolder = dbase;
    const auto done = initialiseNewYear(r);
    ASSERT_TRUE(done.ok()) << done.refusal().message().toStdString();
    Database db(y.newFolder);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT LIN2 FROM Pag8 WHERE IDGOS=1")).toLongLong(), 1500);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT L1A FROM Pag1 WHERE IDGOS=1")).toDouble(), 2.5);
    // Only the settings change (the old year's lock, and the lock file of the settings).
    auto tablesAfter = contents(dbase);
    auto expected = tablesBefore;
    for (const char *f : {"Valdora.set", "Valdora.set.lck"}) {
        tablesAfter.erase(QString::fromLatin1(f));
        expected.erase(QString::fromLatin1(f));
    }
    EXPECT_TRUE(tablesAfter == expected);
    EXPECT_TRUE(QDir(y.newFolder).entryList({QStringLiteral("AnNou*")}, QDir::Dirs).isEmpty());
}

// A payment started while the run holds the old year waits on the database; let through
// once the run is over, it finds the year locked and is refused: nothing reaches a year
// the new one has already read, and the run still locks the old year. The old year here
// is this edition's own, so the writer is the old year's program.
TEST(NewYear, APaymentThatWaitedThroughTheRunIsRefused)
{
    if (onTestServer())
        GTEST_SKIP() << "the writer's wait is watched on the embedded file";
    Years y;
    {
        UserFile users(y.oldFolder + QStringLiteral("/s.mpg"));
        users.createWithAdmin();
        users.add(QStringLiteral("CASA1"), Grade::Cashier, QStringLiteral("CI 77"));
        SettingsFile(y.oldFolder + QStringLiteral("/Valdora.set")).update([](IniFile &f) {
            f.setValue(QStringLiteral("CASA1"), QStringLiteral("SERIA"), QStringLiteral("VLD"));
        });
        Database db(y.oldFolder);
        db.exec(QStringLiteral("UPDATE Gospodar SET NUMEP='Pop Ion', TIP='FIZICA'"));
        db.exec(QStringLiteral("UPDATE CODCL SET CODCLF='21.A.' || IDCOD, CODCLJ='21.B.' || IDCOD"));
    }
    QProcess writer;
    bool waited = false;
    NewYearHooks hooks;
    hooks.build = [&](NewYearStage s) {
        if (s != NewYearStage::Balances)
            return;
        startCli(writer, {QStringLiteral("--data"), y.oldFolder, QStringLiteral("--today"), QStringLiteral("15.02.2026"),
                          QStringLiteral("pay"), QStringLiteral("--role"), QStringLiteral("1"), QStringLiteral("--date"),
                          QStringLiteral("15.02.2026"), QStringLiteral("--user"), QStringLiteral("CASA1"),
                          QStringLiteral("--amounts"), QStringLiteral(R"({"Ti:1": 10})")});
        waited = waitUntilWaitingOnALock(writer);
    };
    const auto run = initialiseNewYear({y.oldFolder, y.newFolder, edition::FiscalYear, {}}, hooks);
    ASSERT_TRUE(writer.state() == QProcess::NotRunning || writer.waitForFinished(120000));
    const QString err = QString::fromUtf8(writer.readAllStandardError()).trimmed();
    ASSERT_TRUE(waited) << "the payment did not wait for the run: " << err.toStdString();
    ASSERT_TRUE(run.ok()) << run.refusal().message().toStdString();
    EXPECT_TRUE(run->oldYearLocked);
    EXPECT_EQ(writer.exitCode(), 1);
    EXPECT_EQ(err, QStringLiteral("Incasari: Nu puteti modifica !\nAnuntati seful de retea sau lucrati la altceva!"));
    Database old(y.oldFolder);
    EXPECT_EQ(old.count(QStringLiteral("Chitante")), 0);
    EXPECT_EQ(old.scalar(QStringLiteral("SELECT DATOR FROM SoldCalc WHERE IDRES=1")).toLongLong(), 1000);
}

// A run that cannot lock the old year has not happened: refused, on the command line
// too, with nothing left in the new folder and the old year as it was.
TEST(NewYear, ARunThatCannotLockTheOldYearLeavesNothing)
{
    if (onTestServer())
        GTEST_SKIP() << "the settings' lock file is a file of the folder";
    Years y;
    // A folder where the lock file of the old settings should be: it cannot be taken.
    const QString lockFile = y.oldFolder + QStringLiteral("/Valdora.set.lck");
    QFile::remove(lockFile);
    ASSERT_TRUE(QDir().mkpath(lockFile));
    const auto oldBefore = contents(y.oldFolder);
    const auto newBefore = contents(y.newFolder);
    const auto r = initialiseNewYear(y.request());
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.refusal().text.contains(QStringLiteral("Anul 2025 nu a putut fi blocat"))) << r.refusal().text.toStdString();
    EXPECT_EQ(contents(y.newFolder), newBefore);
    EXPECT_EQ(contents(y.oldFolder), oldBefore);
    EXPECT_FALSE(y.oldLocked());

    const CliResult cli = runCli({QStringLiteral("new-year"), QStringLiteral("--from"), y.oldFolder, QStringLiteral("--to"),
                                  y.newFolder, QStringLiteral("--year"), QStringLiteral("2025")});
    EXPECT_EQ(cli.exitCode, 1);
    EXPECT_TRUE(cli.out.isEmpty()) << cli.out.toStdString();
    EXPECT_TRUE(cli.err.contains(QStringLiteral("Anul 2025 nu a putut fi blocat"))) << cli.err.toStdString();
    EXPECT_EQ(contents(y.newFolder), newBefore);
}

// Last year's purchases and sales never leave a negative area, and a bordereau whose
// result does not fit its column is left out, the others applied: each named, with its
// role, among the warnings. The fixture holds 2 ha of L1A and buys 0.5 ha (IDDEB 2).
TEST(NewYear, LandPagesNeverGoBelowZeroNorStopTheRun)
{
    struct Case {
        const char *what;
        const char *CATEG;
        const char *VAL1;
        double L1A;          // after the run
        int applied;         // bordereaux applied
        const char *warning; // empty: none
    };
    const Case cases[] = {
        {"a sale within the holding", "Vanzare", "1,5", 1.0, 2, ""},
        {"a sale larger than the holding", "Vanzare", "5", 0.0, 2,
         "Rolul 17 (Deal), borderoul nr.8 (Vanzare): suprafata L1A ar deveni -2.5; ramane 0."},
        // 2.5 + 9999 = 10001.5 ha: L1A is DECIMAL(8,4)
        {"a purchase the column cannot hold", "Cumparare", "9999", 2.5, 1,
         "Rolul 17 (Deal), borderoul nr.8 (Cumparare): Valoarea 10001.5000 nu incape in campul L1A al tabelei Pag1 "
         "(DECIMAL(8,4)). Borderoul nu a fost aplicat."},
    };
    for (const Case &c : cases) {
        Years y;
        {
            Database db(y.oldFolder);
            db.exec(QStringLiteral("INSERT INTO Debit (IDDEB, IDGOS, NR, GRUPA, CATEG, PENDATA, FISIER, CAMP1, VAL1, SUMAINI, SUMAC) "
                                   "VALUES (3, 1, 8, 'Impozit pe teren extravilan', ?, '2025-12-01', 'PAG1', 'L1A', ?, 0, 0)"),
                    {QString::fromLatin1(c.CATEG), QString::fromLatin1(c.VAL1)});
        }
        const auto r = initialiseNewYear(y.request());
        ASSERT_TRUE(r.ok()) << c.what << ": " << r.refusal().message().toStdString();
        EXPECT_EQ(r->report.bordereauxApplied, c.applied) << c.what;
        EXPECT_EQ(r->warnings, *c.warning ? QStringList{QString::fromUtf8(c.warning)} : QStringList{}) << c.what;
        Database db(y.newFolder);
        EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT L1A FROM Pag1 WHERE IDGOS=1")).toDouble(), c.L1A) << c.what;
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT LIN2 FROM Pag8 WHERE IDGOS=1")).toLongLong(), 1500) << c.what;
    }
}

// The debts carried into the new year are numbered on from the counter IDDAT, past
// every IDDAT of the old year, and the new year's counter stands after them.
TEST(NewYear, CarriedDebtsAreNumberedFromTheCounter)
{
    Years y;
    {
        Database db(y.oldFolder);
        db.exec(QStringLiteral("INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, SUMA, REST, SUMA2, RESTINI, TIP, UM, CANT) "
                               "VALUES (?, 1, '2025-03-01', 'Deal', '17', ?, ?, 0, 80, 0, 80, 'M', 'buc', 1)"),
                {7, QStringLiteral("Taxa habitat"), QStringLiteral("Taxa habitat")});
        db.exec(QStringLiteral("INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, SUMA, REST, SUMA2, RESTINI, TIP, UM, CANT) "
                               "VALUES (?, 1, '2025-04-01', 'Deal', '17', ?, ?, 0, 30, 0, 30, 'M', 'buc', 1)"),
                {8, QStringLiteral("Taxa pod"), QStringLiteral("Taxa pod")});
    }
    SettingsFile(y.oldFolder + QStringLiteral("/Valdora.set")).write(QStringLiteral("SERVER"), QStringLiteral("IDDAT"), QStringLiteral("500"));
    const auto r = initialiseNewYear(y.request());
    ASSERT_TRUE(r.ok()) << r.refusal().message().toStdString();
    ASSERT_EQ(r->report.datoriiInserted, 2);
    Database db(y.newFolder);
    QSqlQuery q = db.exec(QStringLiteral("SELECT IDDAT, GRUPA FROM Datorii ORDER BY IDDAT"));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + u' ' + q.value(1).toString();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("500 Taxa habitat"), QStringLiteral("501 Taxa pod")}));
    EXPECT_EQ(SettingsFile(y.newFolder + QStringLiteral("/Valdora.set")).read(QStringLiteral("SERVER"), QStringLiteral("IDDAT")),
              QStringLiteral("502"));
}
