// The cash register of one day on the synthetic town with a year of receipts,
// beside the floor measured in the same run: a bare read of the four Chitante
// columns the register sums (DATAI, INCANUME, TIP, TOTAL), every row, every value.
// Prints the register of the busiest day read from the database (what the command
// line and the window's opening do), the day changed in an open window (in
// memory), and the printed register of that day.
//
//   bench_cash_register TOWN_FOLDER   (a folder made by bench_town --receipts-per-role R;
//                                      it is copied first)
//
// The copy first gets what a real year also has: payment orders, cancelled
// receipts and two manual operations a day, from a seed.

#include "town/TownContext.h"
#include "town/TownCopy.h"
#include "context/ServiceContext.h"
#include "app/core/RegistryStore.h"
#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "app/db/Transaction.h"
#include "collections/service/CashRegisterService.h"
#include "collections/service/CashRegisterWorkbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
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
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void run(Database &db, const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q(db.connection());
    q.prepare(sql);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec())
        throw DbError(q.lastError().text());
}

// One receipt in 20 becomes a payment order (negative), one in 50 is cancelled,
// and every day with documents gets a receipt and a payment entered by hand.
void addTheRestOfAYear(Database &db)
{
    QRandomGenerator rnd(2026);
    Transaction tx(db);
    run(db, QStringLiteral("UPDATE Chitante SET TIP='O', SERIA='-', TOTAL=-TOTAL, CURENT=-CURENT WHERE IDCHIT % 20 = 7"));
    run(db, QStringLiteral("UPDATE Chitante SET PLATNUME='ANULAT', RESTANTA=0, MAJOREST=0, DEPOZIT=0, CURENT=0, MAJOR=0, "
                           "REDUCERE=0, TOTAL=0 WHERE IDCHIT % 50 = 3"));
    QStringList days;
    QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT DATAI FROM Chitante ORDER BY DATAI"));
    while (q.next())
        days << q.value(0).toString();
    qint64 id = 0;
    for (const QString &day : days) {
        run(db, QStringLiteral("INSERT INTO RegCasa (IDRC, DATAI, DOCJUS, NR, INCANUME, PLATIT, INCASAT) VALUES (?,?,?,?,?,?,?)"),
            {++id, day, QStringLiteral("Depunere numerar la banca"), id, QStringLiteral("ADMIN"), rnd.bounded(100, 5000), 0});
        run(db, QStringLiteral("INSERT INTO RegCasa (IDRC, DATAI, DOCJUS, NR, INCANUME, PLATIT, INCASAT) VALUES (?,?,?,?,?,?,?)"),
            {++id, day, QStringLiteral("Incasare avans"), 0, QStringLiteral("ADMIN"), 0, rnd.bounded(10, 500)});
    }
    tx.commit();
}

// The floor: the four columns of every Chitante row, each value read.
double readFloor(Database &db, qint64 *rows)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q = db.exec(QStringLiteral("SELECT DATAI, INCANUME, TIP, TOTAL FROM Chitante"));
    qint64 n = 0, chars = 0;
    while (q.next()) {
        chars += q.value(0).toString().size() + q.value(1).toString().size() + q.value(2).toString().size();
        chars += q.value(3).toLongLong() != 0;
        ++n;
    }
    *rows = n + (chars < 0);
    return ms(t);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "bench_cash_register TOWN_FOLDER\n");
        return 2;
    }
    QTemporaryDir tmp;
    const QString folder = town::copyTown(QString::fromLocal8Bit(argv[1]), tmp);

    Database db(folder);
    AdminValues values;
    ServiceContext ctx = town::adminContext(db, folder, values);
    if (db.count(QStringLiteral("RegCasa")) == 0)
        addTheRestOfAYear(db);
    const QVariant busiest = db.scalar(QStringLiteral("SELECT DATAI FROM Chitante GROUP BY DATAI ORDER BY COUNT(*) DESC, DATAI LIMIT 1"));
    const QDate day = QDate::fromString(busiest.toString(), Qt::ISODate);
    std::printf("Chitante %lld rows (%lld orders, %lld cancelled), RegCasa %lld, busiest day %s\n",
                (long long)db.count(QStringLiteral("Chitante")),
                (long long)db.scalar(QStringLiteral("SELECT COUNT(*) FROM Chitante WHERE TIP='O'")).toLongLong(),
                (long long)db.scalar(QStringLiteral("SELECT COUNT(*) FROM Chitante WHERE PLATNUME='ANULAT'")).toLongLong(),
                (long long)db.count(QStringLiteral("RegCasa")), qPrintable(day.toString(QStringLiteral("dd.MM.yyyy"))));

    // A first read warms the file cache for both measures alike.
    qint64 rows = 0;
    readFloor(db, &rows);
    std::vector<double> floorMs, registerMs;
    CashRegisterDay shown;
    for (int round = 0; round < 7; ++round) {
        floorMs.push_back(readFloor(db, &rows));
        QElapsedTimer t;
        t.start();
        auto r = cashRegisterDay(ctx, day, QString());
        registerMs.push_back(ms(t));
        if (!r) {
            std::fprintf(stderr, "%s\n", qPrintable(r.refusal().text));
            return 1;
        }
        shown = std::move(*r);
    }
    std::printf("register of the day (read, summed, the day picked): median %.1f ms, max %.1f ms; floor (bare read of %lld rows) "
                "median %.1f ms; ratio %.1f\n",
                median(registerMs), *std::max_element(registerMs.begin(), registerMs.end()), (long long)rows, median(floorMs),
                median(registerMs) / median(floorMs));
    std::printf("  Sold precedent %s, Total incasat %s, Total platit %s, De reportat %s, %zu lines\n",
                qPrintable(shown.previous.toShortString()), qPrintable(shown.received.toShortString()),
                qPrintable(shown.paid.toShortString()), qPrintable(shown.carried().toShortString()), shown.rows.size());

    // The window: the view built once, then each change of the day in memory.
    auto book = openCashRegisterBook(ctx);
    std::vector<double> change;
    for (int i = 0; i < 60; ++i) {
        QElapsedTimer t;
        t.start();
        const auto d = cashRegisterDayOf(ctx, *book, day.addDays(i - 30), QString());
        change.push_back(ms(t));
        if (!d)
            return 1;
    }
    std::printf("day changed in an open window (%zu view lines): median %.3f ms, max %.3f ms\n", book->view.size(), median(change),
                *std::max_element(change.begin(), change.end()));

    QElapsedTimer t;
    t.start();
    const auto printed = writeCashRegisterWorkbook(ctx, shown, tmp.path());
    if (!printed) {
        std::fprintf(stderr, "%s\n", qPrintable(printed.refusal().text));
        return 1;
    }
    std::printf("printed register of the day (template, fill, save): %.1f ms\n", ms(t));
    return 0;
}
