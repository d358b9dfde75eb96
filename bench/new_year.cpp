// The new-year initialisation on the synthetic town, beside the floor measured in
// the same run: SQLite copying the database (VACUUM INTO) and then updating every
// role's Pag8 row in one transaction with a prepared statement, which is the least
// the run has to do. The town is taken as the old year.
//
//   bench_new_year TOWN_FOLDER     (a folder made by bench_town; it is copied first)

#include "town/TownCopy.h"
#include "app/core/Edition.h"
#include "app/db/Database.h"
#include "app/db/Transaction.h"
#include "yearend/service/NewYearService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "bench_new_year TOWN_FOLDER\n");
        return 2;
    }
    QTemporaryDir tmp;
    const QString oldFolder = town::copyTown(QString::fromLocal8Bit(argv[1]), tmp);
    const QString newFolder = tmp.path() + QStringLiteral("/new");

    const int oldYear = edition::FiscalYear;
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
    std::printf("{\"roles\": %d, \"bordereauxApplied\": %d, \"skipped\": %zu, \"droppedBuildings\": %d,\n"
                " \"droppedVehicles\": %d, \"DatoriiInserted\": %d, \"oldYearLocked\": %s,\n"
                " \"runSeconds\": %.2f, \"floorSeconds\": %.2f, \"ratioToFloor\": %.1f,\n"
                " \"maxRssMb\": %ld, \"limits\": {\"runSeconds\": 60, \"maxRssMb\": 200}}\n",
                r.roles, r.bordereauxApplied, r.skipped.size(), r.droppedBuildings, r.droppedVehicles,
                r.datoriiInserted, out->oldYearLocked ? "true" : "false", run, floor, floor > 0 ? run / floor : 0.0,
                rss);
    return 0;
}
