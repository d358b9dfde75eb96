// The nine collection statements over one month of the synthetic town with a year
// of receipts, each made as valdora-cli makes it (lines read, statement worked out,
// workbook filled and saved), beside two floors measured in the same run: a bare
// read of every column of the month's Chitante rows, and a workbook of as many
// number cells as the largest statement written from nothing and saved.
//
//   bench_statements TOWN_FOLDER [MONTH]   (a folder made by bench_town --receipts-per-role R,
//                                           copied first; MONTH 1..12, default 3)
//
// The copy first gets what a real year also has: payment orders, transfers,
// compensation notes, cancelled receipts and a payment out of the cash register a day.

#include "town/TownContext.h"
#include "town/TownCopy.h"
#include "context/ServiceContext.h"
#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "app/db/Transaction.h"
#include "collections/service/StatementService.h"
#include "app/workbook/Workbook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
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

// Orders, transfers, notes and cancellations among the receipts, by document; a payment
// out of the cash register every day with documents.
void addTheRestOfAYear(Database &db)
{
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE Chitante SET TIP='O', SERIA='-', TOTAL=-TOTAL, CURENT=-CURENT, RESTANTA=-RESTANTA, "
                           "MAJOREST=-MAJOREST, MAJOR=-MAJOR, DEPOZIT=-DEPOZIT, REDUCERE=-REDUCERE WHERE IDCHIT % 20 = 7"));
    db.exec(QStringLiteral("UPDATE Chitante SET TIP='V', SERIA='O.P.' WHERE IDCHIT % 20 = 11"));
    db.exec(QStringLiteral("UPDATE Chitante SET TIP='N', SERIA='-' WHERE IDCHIT % 40 = 13"));
    db.exec(QStringLiteral("UPDATE Chitante SET PLATNUME='ANULAT', RESTANTA=0, MAJOREST=0, DEPOZIT=0, CURENT=0, MAJOR=0, "
                           "REDUCERE=0, TOTAL=0 WHERE IDCHIT % 50 = 3"));
    QStringList days;
    QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT DATAI FROM Chitante ORDER BY DATAI"));
    while (q.next())
        days << q.value(0).toString();
    qint64 id = db.scalar(QStringLiteral("SELECT COALESCE(MAX(IDRC), 0) FROM RegCasa")).toLongLong();
    for (const QString &day : days) {
        ++id;
        db.exec(QStringLiteral("INSERT INTO RegCasa (IDRC, DATAI, DOCJUS, NR, INCANUME, PLATIT, INCASAT) VALUES (?,?,?,?,?,?,?)"),
                {id, day, QStringLiteral("Depunere numerar la banca"), id, QStringLiteral("CASA1"), 100 + id % 4900, 0});
    }
    tx.commit();
}

// Floor 1: every column of the month's Chitante rows, every value read.
double readFloor(Database &db, QDate from, QDate to, qint64 *rows)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM Chitante WHERE DATAI>=? AND DATAI<=?"),
                          {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    qint64 n = 0, seen = 0;
    const int columns = q.record().count();
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            seen += q.value(c).isNull() ? 0 : 1;
        ++n;
    }
    *rows = n + (seen < 0);
    return ms(t);
}

// Floor 2: a workbook of rows x columns numbers and a total row of sums, written and saved.
double writeFloor(int rows, int columns, const QString &path)
{
    QElapsedTimer t;
    t.start();
    xlsx::Workbook wb(QStringLiteral("Floor"));
    xlsx::Worksheet &s = wb.sheet(0);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            s.setNumber(r, c, r + c);
    for (int c = 1; c <= columns; ++c)
        s.setFormula(rows + 1, c, QStringLiteral("SUM(%1%2:%1%3)").arg(xlsx::columnName(c)).arg(1).arg(rows));
    wb.save(path);
    return ms(t);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "bench_statements TOWN_FOLDER [MONTH]\n");
        return 2;
    }
    const int month = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    if (month < 1 || month > 12) {
        std::fprintf(stderr, "MONTH 1..12\n");
        return 2;
    }
    QTemporaryDir tmp;
    const QString folder = town::copyTown(QString::fromLocal8Bit(argv[1]), tmp);
    Database db(folder);
    AdminValues values;
    values.setText(QStringLiteral("PrimariaLab"), QStringLiteral("Comuna Valdora"));
    ServiceContext ctx = town::adminContext(db, folder, values);
    addTheRestOfAYear(db);
    const QDate from(2026, month, 1);
    const QDate to = from.addMonths(1).addDays(-1);
    auto count = [&](const char *where) {
        return (long long)db.scalar(QStringLiteral("SELECT COUNT(*) FROM Chitante WHERE DATAI>=? AND DATAI<=? AND %1").arg(QLatin1String(where)),
                                    {from.toString(Qt::ISODate), to.toString(Qt::ISODate)})
            .toLongLong();
    };
    std::printf("Chitante %lld rows in the year; %s - %s: %lld lines of %lld documents (C %lld, O %lld, V %lld, N %lld lines, "
                "%lld cancelled)\n",
                (long long)db.count(QStringLiteral("Chitante")), qPrintable(from.toString(QStringLiteral("dd.MM.yyyy"))),
                qPrintable(to.toString(QStringLiteral("dd.MM.yyyy"))), count("1"),
                (long long)db.scalar(QStringLiteral("SELECT COUNT(DISTINCT IDCHIT) FROM Chitante WHERE DATAI>=? AND DATAI<=?"),
                                     {from.toString(Qt::ISODate), to.toString(Qt::ISODate)})
                    .toLongLong(),
                count("TIP='C'"), count("TIP='O'"), count("TIP='V'"), count("TIP='N'"), count("PLATNUME='ANULAT'"));

    qint64 rows = 0;
    readFloor(db, from, to, &rows); // warms the file cache for every measure alike
    std::vector<double> reads;
    for (int i = 0; i < 5; ++i)
        reads.push_back(readFloor(db, from, to, &rows));
    const double readMs = median(reads);

    struct Run {
        StatementKind kind;
        QString cashier;
        bool transfers;
    };
    const Run runs[] = {{StatementKind::DenumireCont, {}, true}, {StatementKind::NumarCont, {}, true},
                        {StatementKind::Incasator, {}, false},   {StatementKind::IncasatoriTotal, {}, false},
                        {StatementKind::ConturiTotaluri, {}, true}, {StatementKind::ListaPlati, {}, false},
                        {StatementKind::Ramasite, {}, false},    {StatementKind::NotaServiciu, QStringLiteral("CASA1"), false},
                        {StatementKind::Compensari, {}, false}};
    struct Result {
        const Run *run;
        int rows = 0, columns = 0;
        double median = 0, max = 0;
    };
    std::vector<Result> results;
    int largestCells = 0, largestRows = 0, largestColumns = 0;
    for (const Run &r : runs) {
        Result res{&r};
        std::vector<double> times;
        for (int round = 0; round < 3; ++round) {
            QElapsedTimer t;
            t.start();
            const auto made = produceStatement(ctx, {r.kind, from, to, r.cashier, r.transfers},
                                               {tmp.path() + QStringLiteral("/statement.xlsx"), tmp.path()});
            times.push_back(ms(t));
            if (!made) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(statementInfo(r.kind).caption), qPrintable(made.refusal().message()));
                return 1;
            }
            res.rows = int(made->content.table.rows.size());
            res.columns = int(made->content.table.columns.size());
        }
        res.median = median(times);
        res.max = *std::max_element(times.begin(), times.end());
        if (res.rows * res.columns > largestCells) {
            largestCells = res.rows * res.columns;
            largestRows = res.rows;
            largestColumns = res.columns;
        }
        results.push_back(res);
    }
    std::vector<double> writes;
    for (int i = 0; i < 3; ++i)
        writes.push_back(writeFloor(largestRows, largestColumns, tmp.path() + QStringLiteral("/floor.xlsx")));
    const double writeMs = median(writes);

    std::printf("floors: bare read of the month's %lld rows, every column: %.1f ms; a bare workbook of %d x %d numbers "
                "with its totals, saved: %.1f ms\n",
                (long long)rows, readMs, largestRows, largestColumns, writeMs);
    // Each statement's floor: the read, and the bare workbook in proportion to its cells.
    std::printf("%-28s %7s %7s %10s %10s %10s %7s\n", "statement", "rows", "columns", "median ms", "max ms", "floor ms", "ratio");
    bool within = true;
    for (const Result &r : results) {
        const double floor = readMs + writeMs * double(r.rows * r.columns) / std::max(1, largestCells);
        std::printf("%-28s %7d %7d %10.1f %10.1f %10.1f %7.1f\n", qPrintable(statementInfo(r.run->kind).caption), r.rows,
                    r.columns, r.median, r.max, floor, r.median / floor);
        within = within && r.max <= 5000;
    }
    std::printf("every statement within 5 s: %s\n", within ? "yes" : "NO");
    return within ? 0 : 1;
}
