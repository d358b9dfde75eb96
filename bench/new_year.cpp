// The new-year initialisation on the synthetic town, beside the floor measured in
// the same run: SQLite copying the database (VACUUM INTO) and then updating every
// role's Pag8 row in one transaction with a prepared statement, which is the least
// the run has to do. The town is taken as the old year and assessed first, so every
// role has its balances to carry.
//
//   bench_new_year TOWN_FOLDER     (a folder made by bench_town; it is copied first)

#include "town/TownCopy.h"
#include "admin/domain/AdminControls.h"
#include "admin/store/AdminSettingsStore.h"
#include "app/context/ServiceContext.h"
#include "app/core/RegistryStore.h"
#include "app/core/SettingsFile.h"
#include "register/service/AssessmentService.h"
#include "app/core/Edition.h"
#include "app/db/Database.h"
#include "app/db/Transaction.h"
#include "yearend/service/NewYearService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

using namespace valdora;

namespace {

long maxRssMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

double copyAndUpdateFloor(const QString &oldFolder, const QString &floorFolder)
{
    QDir().mkpath(floorFolder);
    const QString target = floorFolder + u'/' + QString::fromLatin1(Database::FileName);
    QElapsedTimer t;
    t.start();
    std::vector<qint64> roles;
    {
        Database old(Database::AtFile{}, oldFolder + u'/' + QString::fromLatin1(Database::FileName), true);
        old.exec(QStringLiteral("VACUUM INTO ?"), {target});
    }
    Database db(Database::AtFile{}, target);
    QSqlQuery ids = db.exec(QStringLiteral("SELECT IDGOS FROM Gospodar"));
    while (ids.next())
        roles.push_back(ids.value(0).toLongLong());
    Transaction tx(db);
    QSqlQuery q(db.connection());
    q.prepare(QStringLiteral("UPDATE Pag8 SET LIN1=?, LIN2=?, LIN3=?, LIN4=?, PEN1=?, PEN2=?, PEN3=?, PEN4=?, "
                             "SOLD1=?, SOLD2=?, SOLD3=?, SOLD4=? WHERE IDGOS=?"));
    for (const qint64 id : roles) {
        for (int k = 0; k < 12; ++k)
            q.bindValue(k, k);
        q.bindValue(12, id);
        q.exec();
    }
    tx.commit();
    return seconds(t);
}

// The old year's taxes, so that SoldCalc and Datorii hold what the run carries.
void assessOldYear(const QString &folder, int year)
{
    Database db(folder);
    admin::AdminValues values;
    SettingsFile settings(folder + QStringLiteral("/Valdora.set"));
    RegistryStore registry(106);
    admin::loadAdminValues(values, {db, settings, registry, QStringLiteral("ADMIN")});
    ServiceContext ctx(db, settings, appClock(), ServiceUser{QStringLiteral("ADMIN"), admin::Grade::Admin, {}}, values,
                       ActionLog(folder), year);
    const auto out = roles::assessAllRoles(ctx, QString());
    if (!out) {
        std::fprintf(stderr, "%s\n", qPrintable(out.refusal().text));
        std::exit(1);
    }
}

qint64 sumOf(const QString &folder, const QString &sql)
{
    Database db(folder);
    return db.scalar(sql).toLongLong();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--assess") {
        assessOldYear(QString::fromLocal8Bit(argv[2]), edition::FiscalYear);
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "bench_new_year TOWN_FOLDER\n");
        return 2;
    }
    QTemporaryDir tmp;
    const QString oldFolder = town::copyTown(QString::fromLocal8Bit(argv[1]), tmp);
    const QString newFolder = tmp.path() + QStringLiteral("/new");

    const int oldYear = edition::FiscalYear;
    // In a process of its own, so that the memory figure is the run's alone.
    QProcess assess;
    assess.setProcessChannelMode(QProcess::ForwardedChannels);
    assess.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--assess"), oldFolder});
    if (!assess.waitForFinished(-1) || assess.exitCode() != 0)
        return 1;
    const qint64 soldCalc = sumOf(oldFolder, QStringLiteral("SELECT COUNT(*) FROM SoldCalc"));
    const qint64 datorii = sumOf(oldFolder, QStringLiteral("SELECT COUNT(*) FROM Datorii"));
    QElapsedTimer t;
    t.start();
    const auto out = yearend::initialiseNewYear({oldFolder, newFolder, oldYear, {}});
    const double run = seconds(t);
    const long rss = maxRssMb();
    if (!out) {
        std::fprintf(stderr, "%s\n", qPrintable(out.refusal().message()));
        return 1;
    }
    const double floor = copyAndUpdateFloor(oldFolder, tmp.path() + QStringLiteral("/floor"));
    const auto &r = out->report;
    const qint64 lin = sumOf(newFolder, QStringLiteral("SELECT SUM(LIN1+LIN2+LIN3+LIN4) FROM Pag8"));
    const qint64 pen = sumOf(newFolder, QStringLiteral("SELECT SUM(PEN1+PEN2+PEN3+PEN4) FROM Pag8"));
    const qint64 sold = sumOf(newFolder, QStringLiteral("SELECT SUM(SOLD1+SOLD2+SOLD3+SOLD4) FROM Pag8"));
    std::printf("{\"oldSoldCalc\": %lld, \"oldDatorii\": %lld, \"carriedArrears\": %lld, \"carriedPenalties\": %lld, "
                "\"carriedCredits\": %lld,\n",
                (long long)soldCalc, (long long)datorii, (long long)lin, (long long)pen, (long long)sold);
    std::printf(" \"roles\": %d, \"bordereauxApplied\": %d, \"skipped\": %zu, \"droppedBuildings\": %d,\n"
                " \"droppedVehicles\": %d, \"DatoriiInserted\": %d, \"oldYearLocked\": %s,\n"
                " \"runSeconds\": %.2f, \"floorSeconds\": %.2f, \"ratioToFloor\": %.1f,\n"
                " \"maxRssMb\": %ld, \"limits\": {\"runSeconds\": 60, \"maxRssMb\": 200}}\n",
                r.roles, r.bordereauxApplied, r.skipped.size(), r.droppedBuildings, r.droppedVehicles,
                r.datoriiInserted, out->oldYearLocked ? "true" : "false", run, floor, floor > 0 ? run / floor : 0.0,
                rss);
    return 0;
}
