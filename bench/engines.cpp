// The embedded file and the PostgreSQL server side by side on the synthetic town, in
// one run: the town is moved to a fresh schema of the server (`migrate`), then on each
// engine the assessment of every role, the collection window's situation of 200 roles
// and 100 cash receipts saved through the payment service, role by role on one engine
// then the other.
//
//   bench_engines TOWN_FOLDER postgresql://user@host:port/database
#include "town/TownContext.h"
#include "town/TownCopy.h"
#include "town/CounterData.h"
#include "context/AdminValues.h"
#include "context/ServiceContext.h"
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

// One engine: its database, the values and the cashier the measures run as.
struct Engine {
    explicit Engine(const QString &location, const QString &programFolder)
        : location(location), programFolder(programFolder), db(location)
    {
        town::loadTownValues(values, db, location);
    }
    QString location, programFolder;
    Database db;
    AdminValues values;
    FixedClock clock{QDate(2026, 3, 2)};
    std::vector<double> situations, saves;

    ServiceContext context(const QString &user, Grade grade)
    {
        return ServiceContext(db, SettingsFile(location + QStringLiteral("/Valdora.set")), clock,
                              ServiceUser{user, grade, QStringLiteral("CI 1")}, values, ActionLog(programFolder), 2026);
    }

    double assessAll()
    {
        ServiceContext admin = context(QStringLiteral("ADMIN"), Grade::Admin);
        QElapsedTimer t;
        t.start();
        const auto out = roles::assessAllRoles(admin, QString());
        if (!out) {
            std::fprintf(stderr, "%s\n", qPrintable(out.refusal().text));
            std::exit(1);
        }
        return double(t.nsecsElapsed()) / 1e9;
    }

    // The collection window's situation of a role, then (for the first 100 roles that
    // owe something) its first tax paid in full.
    void situationAndSave(qint64 id)
    {
        ServiceContext cashier = context(QStringLiteral("CASA1"), Grade::Cashier);
        QElapsedTimer t;
        t.start();
        auto view = loadCollectionView(cashier, id, QDate(2026, 3, 2));
        situations.push_back(ms(t));
        if (saves.size() >= 100 || !view || view->situation.Ti.empty() || view->situation.Ti.front().DEPLATA <= Currency())
            return;
        const TiRow &row = view->situation.Ti.front();
        typeAmount(*view, Grid::Ti, row.IDRES, row.DEPLATA);
        auto prepared = preparePayment(cashier, *view);
        if (!prepared)
            return;
        const OperareFields fields = proposedFields(*view, prepared->document, prepared->entries.front());
        t.restart();
        const auto saved = savePayment(cashier, *view, prepared->document, fields);
        if (!saved) {
            std::fprintf(stderr, "%s\n", qPrintable(saved.refusal().text));
            std::exit(1);
        }
        saves.push_back(ms(t));
    }
};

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

    Engine file(folder, tmp.path());
    Engine pg(server, tmp.path());
    const double fileAssess = file.assessAll();
    const double pgAssess = pg.assessAll();
    // Role by role on one engine then the other, so both are measured under the same load.
    for (qint64 id : sample) {
        file.situationAndSave(id);
        pg.situationAndSave(id);
    }
    const double fileSituation = median(file.situations), pgSituation = median(pg.situations);
    const double fileSave = median(file.saves), pgSave = median(pg.saves);
    std::printf("migrate: %lld rows in %.2f s\n", static_cast<long long>(rows), migrateSeconds);
    std::printf("%-34s %12s %12s %8s\n", "", "SQLite", "PostgreSQL", "ratio");
    std::printf("%-34s %12.2f %12.2f %8.2f\n", "assessment of all roles (s)", fileAssess, pgAssess, pgAssess / fileAssess);
    std::printf("%-34s %12.2f %12.2f %8.2f\n", "situation of a role, median (ms)", fileSituation, pgSituation,
                pgSituation / fileSituation);
    std::printf("%-34s %12.2f %12.2f %8.2f\n", "payment save, median (ms)", fileSave, pgSave, pgSave / fileSave);
    std::printf("saves: %zu and %zu; roles in the sample: %zu\n", file.saves.size(), pg.saves.size(), sample.size());
    // The town's copy on the server goes with the run.
    Database(QString::fromLocal8Bit(argv[2])).exec(QStringLiteral("DROP SCHEMA bench_%1 CASCADE").arg(QCoreApplication::applicationPid()));
    return 0;
}
