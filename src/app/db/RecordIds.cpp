/*
 * Hands out record identifiers that never fall below what the database already holds.
 * tablesHolding picks the catalogue tables that have the column and exist in the database, and
 * firstUnusedId takes one past the largest value among them. freeId and takeIds both use the
 * larger of that and the SERVER counter; takeIds also stores the next value.
 */
#include "app/db/RecordIds.h"

#include "app/core/IniFile.h"
#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "app/db/Schema.h"

namespace valdora {
namespace {
const QString Server = QStringLiteral("SERVER");
} // namespace

QStringList tablesHolding(Database &db, const QString &key)
{
    QStringList out;
    for (const TableDef &t : schema::tables())
        if (t.column(key) && db.hasTable(t.name))
            out << t.name;
    return out;
}

// If the tables' maxima are 41 and 57, the result is 58; if every table is empty or holds NULL, it
// is 1.
qint64 firstUnusedId(Database &db, const QString &key)
{
    qint64 free = 1;
    for (const QString &table : tablesHolding(db, key)) {
        const QVariant max = db.scalar(QStringLiteral("SELECT MAX(\"%1\") FROM \"%2\"").arg(key, table));
        if (!max.isNull())
            free = qMax(free, max.toLongLong() + 1);
    }
    return free;
}

qint64 freeId(Database &db, const IniFile &counters, const QString &key)
{
    return qMax(parseCounter(Server, key, counters.value(Server, key)), firstUnusedId(db, key));
}

// firstUnusedId runs before the settings lock is taken. With counter 50, unused 58 and count 3,
// this returns 58 and stores 61.
qint64 takeIds(Database &db, SettingsFile &settings, const QString &key, qint64 count)
{
    const qint64 unused = firstUnusedId(db, key);
    qint64 first = 0;
    settings.update([&](IniFile &ini) {
        first = qMax(parseCounter(Server, key, ini.value(Server, key)), unused);
        ini.setValue(Server, key, QString::number(first + count));
    });
    return first;
}

} // namespace valdora
