#pragma once
// Record identifiers handed out from the counters of the settings file, never
// below what the database already holds: a counter is raised past the highest
// value of its identifier in every table of the catalogue that has the column
// (IDDAT in Datorii and in the snapshots of a payment, IDCHIT in Chitante and in
// the archive of cancelled lines, IDANUL in Chitante and every snapshot table), so a
// counter set back (a restore, an old settings file) never gives a number twice.

#include <QString>
#include <QStringList>

namespace valdora {

class Database;
class IniFile;
class SettingsFile;

// The tables of the catalogue, present in the database, that have the column `key`.
QStringList tablesHolding(Database &db, const QString &key);
// The highest value of `key` in those tables, + 1 (1 when they hold none).
qint64 firstUnusedId(Database &db, const QString &key);
// The counter `key` of section SERVER raised to firstUnusedId; nothing is written.
qint64 freeId(Database &db, const IniFile &counters, const QString &key);
// Takes `count` numbers in a row: returns the first and stores the one after them,
// under the settings file's lock. The caller holds the database's write lock.
qint64 takeIds(Database &db, SettingsFile &settings, const QString &key, qint64 count = 1);

} // namespace valdora
