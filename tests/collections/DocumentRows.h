#pragma once
// What a payment leaves in the database, as lines of text to compare two databases
// by: every Chitante row in save order, then the balances it changed.

#include "app/db/Database.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QStringList>

namespace valdora::test {

inline QStringList documentRows(Database &d)
{
    QStringList out;
    QSqlQuery q = d.exec("SELECT IDCHIT, TIP, SERIA, NR, DATAI, GRUPA, DENUM, CODCLAS, PLATNUME, INCANUME, LEGITIMA, RESTANTA, "
                         "MAJOREST, DEPOZIT, CURENT, MAJOR, REDUCERE, TOTAL FROM Chitante ORDER BY rowid");
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < 18; ++i)
            cells << q.value(i).toString();
        out << cells.join('|');
    }
    QSqlQuery s = d.exec("SELECT SUMA, REST, DATOR, DEPOZ, MAJOR FROM SoldCalc UNION ALL SELECT SUMA, REST, 0, 0, 0 FROM Datorii");
    while (s.next())
        out << "balance:" + s.value(0).toString() + "|" + s.value(1).toString() + "|" + s.value(2).toString() + "|" +
                   s.value(3).toString() + "|" + s.value(4).toString();
    return out;
}

// A database folder copied file by file, for the same operation run twice.
inline void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QString &f : QDir(from).entryList(QDir::Files))
        QFile::copy(from + "/" + f, to + "/" + f);
}

} // namespace valdora::test
