// The tax added to a whole locality, run over every locality of the synthetic town so
// that each role is taxed once, beside the floor measured in the same run: SQLite
// inserting as many Datorii rows in one transaction with a prepared statement.
//
//   bench_locality_tax TOWN_FOLDER     (a folder made by bench_town; it is copied first)

#include "town/TownContext.h"
#include "town/TownCopy.h"
#include "context/AdminValues.h"
#include "admin/store/AdminSettingsStore.h"
#include "context/ServiceContext.h"
#include "app/core/RegistryStore.h"
#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "app/db/Transaction.h"
#include "register/service/YearDebtService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

using namespace valdora;

namespace {

// The floor: the same number of rows, with every column of Datorii, in one transaction.
double insertFloor(const QString &folder, qint64 rows)
{
    // The floor database is created in a folder named floor under the given folder, which main
    // sets to the temporary directory, so it is kept apart from the copied town.
    Database db(folder + QStringLiteral("/floor"));
    // Table F has no key or index, so the floor times the plain cost of the inserts and nothing
    // more.
    db.exec(QStringLiteral("CREATE TABLE F (IDDAT INTEGER, IDGOS INTEGER, DINDATA TEXT, SATUL TEXT, ROL TEXT, GRUPA TEXT, "
                           "DENUM TEXT, DOCJUS TEXT, NR INTEGER, SUMA NUMERIC, REST NUMERIC, REDUC NUMERIC, UM TEXT, "
                           "CANT NUMERIC, REDUCP NUMERIC, SCUTIT NUMERIC, TIP TEXT, SUMA2 NUMERIC, RESTINI NUMERIC)"));
    // The timer starts after the table is created, so creating the schema is not counted, but the
    // transaction and its commit are.
    QElapsedTimer t;
    t.start();
    Transaction tx(db);
    QSqlQuery q(db.connection());
    q.prepare(QStringLiteral("INSERT INTO F VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (qint64 i = 0; i < rows; ++i) {
        // Only IDDAT, IDGOS and ROL change from row to row (i + 1, 100000 + i, and i as text); the
        // other 16 of the 19 values are the same in every row, one for each placeholder.
        const QVariantList v{i + 1, 100000 + i, QStringLiteral("2026-03-02"), QStringLiteral("VALEA MARE"), QString::number(i),
                             QStringLiteral("Salubritate"), QStringLiteral("Salubritate"), QString(), 0, 12, 0, 0,
                             QStringLiteral("buc"), 1, 0, 0, QStringLiteral("M"), 12, 0};
        // Values are bound by position, so the order of v must match the order of the columns in
        // F.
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
    // A missing argument exits with 2, which keeps usage errors apart from failed runs, which exit
    // with 1.
    if (argc < 2) {
        std::fprintf(stderr, "bench_locality_tax TOWN_FOLDER\n");
        return 2;
    }
    QTemporaryDir tmp;
    // The town is copied into the temporary directory, so the taxes are written only to the copy,
    // and the copy is removed when tmp goes out of scope.
    const QString folder = town::copyTown(QString::fromLocal8Bit(argv[1]), tmp);

    Database db(folder);
    AdminValues values;
    town::loadTownValues(values, db, folder);
    ServiceContext ctx = town::adminContext(db, folder, values);

    const qint64 roles = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Gospodar")).toLongLong();
    QStringList localities;
    // Localities are listed with the most roles first, so localities.first() is the largest one,
    // and the loop times that one alone.
    QSqlQuery q = db.exec(QStringLiteral("SELECT SATUL FROM Gospodar GROUP BY SATUL ORDER BY COUNT(*) DESC"));
    while (q.next())
        localities << q.value(0).toString();
    // Datorii is counted before the run, so that written holds only the rows the run adds.
    const qint64 before = db.count(QStringLiteral("Datorii"));

    size_t taxed = 0;
    double largest = 0;
    QElapsedTimer t;
    t.start();
    for (const QString &satul : localities) {
        QElapsedTimer one;
        one.start();
        const auto out = roles::addLocalityTax(ctx, satul, QStringLiteral("Salubritate"), Currency::fromScaled(1250, 2),
                                               QDate(2026, 3, 2), {});
        // The first refusal ends the run with exit code 1. Localities taxed before it stay taxed
        // in the copy.
        if (!out) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(satul), qPrintable(out.refusal().message()));
            return 1;
        }
        // taxed adds up the rows each call returns, and the final check compares this total with
        // the number of Gospodar rows.
        taxed += out->rows.size();
        if (satul == localities.first())
            largest = double(one.nsecsElapsed()) / 1e9;
    }
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    const qint64 written = db.count(QStringLiteral("Datorii")) - before;
    // The floor inserts as many rows as the run added, so the two times can be compared.
    const double floor = insertFloor(tmp.path(), written);
    // ratioToFloor is 0 when the floor took no measurable time, which avoids a division by zero;
    // for example, 3.0 s against a floor of 0.5 s prints 6.0.
    std::printf("{\"roles\": %lld, \"localities\": %lld, \"rolesTaxed\": %zu, \"rowsWritten\": %lld,\n"
                " \"seconds\": %.2f, \"largestLocality\": \"%s\", \"largestLocalitySeconds\": %.2f,\n"
                " \"insertFloorSeconds\": %.2f, \"ratioToFloor\": %.1f}\n",
                (long long)roles, (long long)localities.size(), taxed, (long long)written, seconds,
                qPrintable(localities.first()), largest, floor, floor > 0 ? seconds / floor : 0.0);
    // Exits with 0 only when the rows returned add up to the number of roles, which means each
    // role was taxed once.
    return taxed == size_t(roles) ? 0 : 1;
}
