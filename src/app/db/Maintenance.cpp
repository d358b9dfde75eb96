/*
 * Handles a database's upkeep: compacting the embedded file, raising the settings' SERVER counters
 * past every identifier already in use, building the list of localities to choose from, and
 * deleting debt and balance rows whose role is gone. Each function works on its own against the
 * given Database. removeOrphans runs its deletes and its count inside one Transaction.
 */
#include "app/db/Maintenance.h"

#include "app/core/IniFile.h"
#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "app/db/RecordIds.h"
#include "app/db/Schema.h"
#include "app/db/Transaction.h"

namespace valdora {

void packDatabase(Database &db)
{
    // A server reclaims space itself (autovacuum); its VACUUM would also go through every
    // other database schema on it.
    if (!db.onServer())
        db.exec(QStringLiteral("VACUUM"));
}

void reseedCounters(Database &db, SettingsFile &settings)
{
    // The next free value of each re-seeded counter, read from the tables before the settings file
    // is opened for update.
    std::vector<std::pair<QString, qint64>> next;
    for (const auto &c : schema::reseededCounters())
        next.emplace_back(QString::fromLatin1(c.column), firstUnusedId(db, QString::fromLatin1(c.column)));
    settings.update([&](IniFile &ini) {
        for (const auto &[key, value] : next) {
            const QString storedText = ini.value(QStringLiteral("SERVER"), key).trimmed();
            bool ok = false;
            const qint64 stored = storedText.toLongLong(&ok);
            // Keeps the larger value. A stored 120 with a highest used 99 (next 100) stays 120. A
            // missing or non-numeric stored value gives way to the computed one.
            ini.setValue(QStringLiteral("SERVER"), key, QString::number(ok && stored > value ? stored : value));
        }
    });
}

QStringList localityList(Database &db)
{
    QStringList list{QString::fromLatin1(anyLocality())};
    auto addDistinct = [&](const QString &sql) {
        QSqlQuery q = db.exec(sql);
        while (q.next()) {
            const QString v = q.value(0).toString();
            if (v.trimmed().isEmpty())
                continue;
            // Compared without regard to case, so one locality spelled two ways across both tables
            // is listed once, under the first spelling seen.
            bool present = false;
            for (const QString &e : list)
                if (e.compare(v, Qt::CaseInsensitive) == 0) {
                    present = true;
                    break;
                }
            if (!present)
                list << v;
        }
    };
    addDistinct(QStringLiteral("SELECT SATUL FROM Gospodar GROUP BY SATUL ORDER BY SATUL COLLATE RO"));
    addDistinct(QStringLiteral("SELECT LOCALIT FROM DefZone ORDER BY LOCALIT COLLATE RO"));
    return list;
}

OrphanReport removeOrphans(Database &db)
{
    OrphanReport r;
    Transaction t(db);
    const QString orphan = QStringLiteral(" WHERE IDGOS NOT IN (SELECT IDGOS FROM Gospodar)");
    r.debtRows = db.exec(QStringLiteral("DELETE FROM Datorii") + orphan).numRowsAffected();
    r.balanceRows = db.exec(QStringLiteral("DELETE FROM SoldCalc") + orphan).numRowsAffected();
    // Receipts use the same orphan condition but are only counted, never deleted.
    r.receiptRows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Chitante") + orphan).toInt();
    t.commit();
    return r;
}

} // namespace valdora
