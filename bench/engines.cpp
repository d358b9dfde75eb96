// The embedded file and the PostgreSQL server side by side on the synthetic town, in
// one run: the town is moved to a fresh schema of the server (`migrate`), then on each
// engine the assessment of every role, the collection window's situation of 200 roles
// and 100 cash receipts saved through the payment service.
//
//   bench_engines TOWN_FOLDER postgresql://user@host:port/database
#include "town/TownContext.h"
#include "town/TownCopy.h"
#include "town/CounterData.h"
#include "admin/domain/AdminControls.h"
#include "app/context/ServiceContext.h"
#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "app/db/Migration.h"
#include "collections/service/PaymentService.h"
#include "register/service/AssessmentService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace valdora;
using namespace valdora::collections;

namespace {

double ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Figures {
    double assessSeconds = 0;
    double situationMs = 0;
    double saveMs = 0;
    int saves = 0;
};

Figures measure(const QString &location, const QString &programFolder, const std::vector<qint64> &sample)
{
    Figures f;
    Database db(location);
    admin::AdminValues values;
    town::loadTownValues(values, db, location);
    const FixedClock clock(QDate(2026, 3, 2));
    {
        ServiceContext admin(db, SettingsFile(location + QStringLiteral("/Valdora.set")), clock,
                             ServiceUser{QStringLiteral("ADMIN"), admin::Grade::Admin, {}}, values, ActionLog(programFolder), 2026);
        QElapsedTimer t;
        t.start();
        const auto out = roles::assessAllRoles(admin, QString());
        f.assessSeconds = double(t.nsecsElapsed()) / 1e9;
        if (!out) {
            std::fprintf(stderr, "%s\n", qPrintable(out.refusal().text));
            std::exit(1);
        }
    }
    ServiceContext cashier(db, SettingsFile(location + QStringLiteral("/Valdora.set")), clock,
                           ServiceUser{QStringLiteral("CASA1"), admin::Grade::Cashier, QStringLiteral("CI 1")}, values,
                           ActionLog(programFolder), 2026);
    std::vector<double> situations, saves;
    for (qint64 id : sample) {
        QElapsedTimer t;
        t.start();
        auto view = loadCollectionView(cashier, id, QDate(2026, 3, 2));
        situations.push_back(ms(t));
        if (saves.size() >= 100 || !view || view->situation.Ti.empty() || view->situation.Ti.front().DEPLATA <= Currency())
            continue;
        const TiRow &row = view->situation.Ti.front();
        typeAmount(*view, Grid::Ti, row.IDRES, row.DEPLATA);
        auto prepared = preparePayment(cashier, *view);
        if (!prepared)
            continue;
        const OperareFields fields = proposedFields(*view, prepared->document, prepared->entries.front());
        t.restart();
        const auto saved = savePayment(cashier, *view, prepared->document, fields);
        if (!saved) {
            std::fprintf(stderr, "%s\n", qPrintable(saved.refusal().text));
            std::exit(1);
        }
        saves.push_back(ms(t));
    }
    f.situationMs = median(situations);
    f.saveMs = median(saves);
    f.saves = int(saves.size());
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "bench_engines TOWN_FOLDER postgresql://user@host:port/database\n");
        return 2;
    }
    QTemporaryDir tmp;
    const QString folder = town::copyTown(QString::fromLocal8Bit(argv[1]), tmp);
    {
        Database db(folder);
        db.exec(QStringLiteral("UPDATE CODCL SET CODCLF='21.A.' || IDCOD, CODCLJ='21.B.' || IDCOD"));
        if (db.count(QStringLiteral("SoldCalc")) == 0)
            town::fillBalances(db);
        SettingsFile settings(folder + QStringLiteral("/Valdora.set"));
        settings.write(QStringLiteral("CASA1"), QStringLiteral("SERIA"), QStringLiteral("VLD"));
        settings.write(QStringLiteral("CASA1"), QStringLiteral("CHIT"), QStringLiteral("1"));
    }
    const QString server = QString::fromLocal8Bit(argv[2]) + QStringLiteral("?schema=bench_%1").arg(QCoreApplication::applicationPid());
    QElapsedTimer t;
    t.start();
    const MigrationReport moved = migrateToServer(folder, server);
    const double migrateSeconds = double(t.nsecsElapsed()) / 1e9;
    qint64 rows = 0;
    for (const auto &[table, n] : moved.rows)
        rows += n;

    // The same roles on both engines: roles with something owed.
    std::vector<qint64> roles;
    {
        Database db(folder, true);
        QSqlQuery g = db.exec(QStringLiteral("SELECT DISTINCT IDGOS FROM SoldCalc WHERE REST>0 OR DATOR>0 ORDER BY IDGOS"));
        while (g.next())
            roles.push_back(g.value(0).toLongLong());
    }
    QRandomGenerator rnd(5);
    std::vector<qint64> sample;
    for (int i = 0; i < 200 && !roles.empty(); ++i)
        sample.push_back(roles[size_t(rnd.bounded(int(roles.size())))]);

    const Figures file = measure(folder, tmp.path(), sample);
    const Figures pg = measure(server, tmp.path(), sample);
    std::printf("migrate: %lld rows in %.2f s\n", static_cast<long long>(rows), migrateSeconds);
    std::printf("%-34s %12s %12s %8s\n", "", "SQLite", "PostgreSQL", "ratio");
    std::printf("%-34s %12.2f %12.2f %8.2f\n", "assessment of all roles (s)", file.assessSeconds, pg.assessSeconds,
                pg.assessSeconds / file.assessSeconds);
    std::printf("%-34s %12.2f %12.2f %8.2f\n", "situation of a role, median (ms)", file.situationMs, pg.situationMs,
                pg.situationMs / file.situationMs);
    std::printf("%-34s %12.2f %12.2f %8.2f\n", "payment save, median (ms)", file.saveMs, pg.saveMs, pg.saveMs / file.saveMs);
    std::printf("saves: %d and %d; roles in the sample: %zu\n", file.saves, pg.saves, sample.size());
    // The town's copy on the server goes with the run.
    Database(QString::fromLocal8Bit(argv[2])).exec(QStringLiteral("DROP SCHEMA bench_%1 CASCADE").arg(QCoreApplication::applicationPid()));
    return 0;
}
