/*
 * Fills a synthetic town with the balances and stored receipts that the counter benchmarks read.
 * Each function first collects every IDGOS from Gospodar, then inserts its rows with one prepared
 * INSERT inside a single transaction. A fixed seed per function gives the same rows on every run.
 * A failed insert throws DbError before the commit, so nothing from that call is kept.
 */
#include "town/CounterData.h"

#include "app/db/Database.h"
#include "app/db/Transaction.h"

#include <QDate>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <vector>

namespace valdora::town {

void fillBalances(Database &db)
{
    // The fixed seed repeats the balances from run to run; QRandomGenerator::bounded(lo, hi)
    // excludes hi throughout, so SUMA is 0..799 and DATOR -50..399.
    QRandomGenerator rnd(2026);
    static const char *const groups[] = {"Impozit pe cladiri", "Impozit pe teren intravilan", "Impozit pe teren extravilan",
                                         "Impozit pe mijloace de transport"};
    std::vector<qint64> roles;
    QSqlQuery g = db.exec(QStringLiteral("SELECT IDGOS FROM Gospodar"));
    while (g.next())
        roles.push_back(g.value(0).toLongLong());
    Transaction tx(db);
    QSqlQuery s(db.connection());
    s.prepare(QStringLiteral("INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, SUMA, REST, DATOR, DEPOZ, TIP) VALUES (?,?,?,?,?,?,?,'M')"));
    QSqlQuery d(db.connection());
    d.prepare(QStringLiteral("INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, GRUPA, DENUM, SUMA, REST, REDUC, SUMA2, RESTINI, TIP) "
                             "VALUES (?,?,'2026-01-01','Salubritate','Salubritate',?,?,?,?,?,'M')"));
    // Both identifiers start at 1 and rise by one per row, in the order the roles were read.
    qint64 idres = 0, iddat = 0;
    for (qint64 role : roles) {
        for (const char *grupa : groups) {
            const int suma = rnd.bounded(0, 800);
            // REST is never above SUMA; DEPOZ is nonzero about one time in ten, and is then
            // 0..499.
            const QVariantList v{++idres, role, QString::fromLatin1(grupa), suma, rnd.bounded(0, suma + 1),
                                 rnd.bounded(-50, 400), rnd.bounded(10) == 0 ? rnd.bounded(0, 500) : 0};
            for (int k = 0; k < v.size(); ++k)
                s.bindValue(k, v[k]);
            if (!s.exec())
                throw DbError(s.lastError().text());
        }
        for (int i = 0; i < 2; ++i) {
            const int suma = rnd.bounded(0, 200), rest = rnd.bounded(-20, 150);
            // SUMA2 and RESTINI repeat SUMA and REST, the item's amounts as first set.
            const QVariantList v{++iddat, role, suma, rest, rnd.bounded(0, 30), suma, rest};
            for (int k = 0; k < v.size(); ++k)
                d.bindValue(k, v[k]);
            if (!d.exec())
                throw DbError(d.lastError().text());
        }
    }
    tx.commit();
}


void addReceipts(Database &db, int count)
{
    QRandomGenerator rnd(77);
    std::vector<qint64> roles;
    QSqlQuery g = db.exec(QStringLiteral("SELECT IDGOS FROM Gospodar"));
    while (g.next())
        roles.push_back(g.value(0).toLongLong());
    // Numbering continues past the largest stored receipt, or starts at 1 when Chitante is empty;
    // IDANUL and NR take the same value as IDCHIT.
    const qint64 first = db.scalar(QStringLiteral("SELECT COALESCE(MAX(IDCHIT), 0) FROM Chitante")).toLongLong() + 1;
    Transaction tx(db);
    QSqlQuery q(db.connection());
    q.prepare(QStringLiteral("INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, GRUPA, CURENT, TOTAL, TIP, INCANUME) "
                             "VALUES (?,?,?,'BEN',?,?,'Impozit pe cladiri',?,?,'C','CASA1')"));
    for (int i = 0; i < count; ++i) {
        const int lei = rnd.bounded(1, 500);
        // Days are 2026-01-01 plus 0..299, so the latest possible date is 2026-10-27; CURENT and
        // TOTAL carry the same amount of 1..499.
        const QVariantList v{first + i, roles[size_t(rnd.bounded(int(roles.size())))], first + i, first + i,
                             QDate(2026, 1, 1).addDays(rnd.bounded(300)).toString(Qt::ISODate), lei, lei};
        for (int k = 0; k < v.size(); ++k)
            q.bindValue(k, v[k]);
        if (!q.exec())
            throw DbError(q.lastError().text());
    }
    tx.commit();
}

} // namespace valdora::town
