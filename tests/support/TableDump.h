#pragma once
// Every row of every table of a database, for "nothing changed" checks.

#include "app/db/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace valdora::test {

inline QStringList dumpTables(Database &db)
{
    QStringList out;
    for (const QString &t : db.tables()) {
        QSqlQuery q = db.exec("SELECT * FROM \"" + t + "\" ORDER BY rowid");
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << t + ":" + cells.join('|');
        }
    }
    return out;
}

} // namespace valdora::test
