// The assessment run of every role on the synthetic town, beside the floor measured
// in the same run: SQLite bulk-inserting as many rows as the run writes, in one
// transaction with a prepared statement. Then a second run with nothing changed.
//
//   bench_assess TOWN_FOLDER     (a folder made by bench_town; it is copied first)

#include "town/TownContext.h"
#include "town/TownCopy.h"
#include "context/AdminValues.h"
#include "admin/store/AdminSettingsStore.h"
#include "context/ServiceContext.h"
#include "app/core/RegistryStore.h"
#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "app/db/Transaction.h"
#include "register/service/AssessmentService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

using namespace valdora;

namespace {

// Reads the peak resident set size of the process from getrusage. On Linux ru_maxrss is in
// kilobytes, so dividing by 1024 gives whole megabytes, rounded down: 524,800 KB prints as 512. It
// is a peak, so a later reading is never lower than an earlier one.
long maxRssMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Times only the assessment call. The context is built before the timer starts, so its cost is
// left out of the seconds returned. The count of added rows is written through the pointer, which
// must not be null.
double assessAll(Database &db, const QString &folder, AdminValues &values, int *added)
{
    ServiceContext ctx = town::adminContext(db, folder, values);
    QElapsedTimer t;
    t.start();
    const auto out = roles::assessAllRoles(ctx, QString());
    // Nanoseconds to seconds: 2,500,000,000 ns gives 2.5.
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    // A refusal ends the process with code 1, so no later measure runs and the added count is left
    // as it was.
    if (!out) {
        std::fprintf(stderr, "%s\n", qPrintable(out.refusal().text));
        std::exit(1);
    }
    *added = out->added;
    return seconds;
}

// The floor: the same number of Datorii-shaped rows inserted in one transaction.
double insertFloor(const QString &folder, qint64 rows)
{
    // The floor database goes in its own "floor" subfolder of the folder passed in, away from the
    // town's tables. In main that folder is the temporary directory.
    Database db(folder + QStringLiteral("/floor"));
    db.exec(QStringLiteral("CREATE TABLE F (IDDAT INTEGER, IDGOS INTEGER, SATUL TEXT, ROL TEXT, GRUPA TEXT, DENUM TEXT, "
                           "SUMA NUMERIC, REST NUMERIC, SUMA2 NUMERIC, RESTINI NUMERIC, REDUC NUMERIC, UM TEXT, CANT NUMERIC)"));
    // The timer starts after the table is created, so only the inserts and the commit are
    // measured.
    QElapsedTimer t;
    t.start();
    Transaction tx(db);
    QSqlQuery q(db.connection());
    q.prepare(QStringLiteral("INSERT INTO F VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (qint64 i = 0; i < rows; ++i) {
        // Every 20 consecutive rows share one IDGOS, with ROL as the same number in text: rows 0
        // to 19 give 0, and row 20 gives 1.
        const QVariantList v{i, i / 20, QStringLiteral("DEAL"), QString::number(i / 20), QStringLiteral("Impozit pe cladiri"),
                             QStringLiteral("Cladiri"), 100, 0, 100, 0, 10, QStringLiteral("buc"), 1};
        // Values are bound by position, so the 13 list entries must line up with the 13
        // placeholders.
        for (int k = 0; k < v.size(); ++k)
            q.bindValue(k, v[k]);
        q.exec();
    }
    tx.commit();
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "bench_assess TOWN_FOLDER\n");
        return 2;
    }
    // The copy lives in the temporary directory and is removed when main returns, so the folder
    // given on the command line is never written.
    QTemporaryDir tmp;
    const QString folder = town::copyTown(QString::fromLocal8Bit(argv[1]), tmp);

    Database db(folder);
    AdminValues values;
    town::loadTownValues(values, db, folder);

    const qint64 roles = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Gospodar")).toLongLong();
    int added = 0;
    const double first = assessAll(db, folder, values, &added);
    // These are the whole Datorii and SoldCalc tables after the first run, not only the rows it
    // added. Their sum is the row count the floor inserts.
    const qint64 debts = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Datorii")).toLongLong();
    const qint64 balances = db.scalar(QStringLiteral("SELECT COUNT(*) FROM SoldCalc")).toLongLong();
    // The peak is taken before the second run, so the two readings show how much the unchanged
    // rerun adds.
    const long rssFirst = maxRssMb();
    // The same counter is reused, so the printed "added" is the second run's figure.
    const double second = assessAll(db, folder, values, &added);
    // The floor runs after both assessments, in the temporary directory rather than the town's
    // folder.
    const double floor = insertFloor(tmp.path(), debts + balances);
    // The ratio compares the first run only with the floor, for example 12.0 s over 0.8 s gives
    // 15.0. A zero floor prints 0.0 instead of dividing by zero.
    std::printf("{\"roles\": %lld, \"added\": %d, \"Datorii\": %lld, \"SoldCalc\": %lld,\n"
                " \"firstRunSeconds\": %.2f, \"secondRunSeconds\": %.2f, \"insertFloorSeconds\": %.2f,\n"
                " \"ratioToFloor\": %.1f, \"maxRssMbAfterFirst\": %ld, \"maxRssMbAfterSecond\": %ld}\n",
                (long long)roles, added, (long long)debts, (long long)balances, first, second, floor,
                floor > 0 ? first / floor : 0.0, rssFirst, maxRssMb());
    return 0;
}
