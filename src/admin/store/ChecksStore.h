#pragma once
// "Verificari / Modificari manuale": the debt and balance tables read and edited
// cell by cell, and the roles that appear more than once where they should not.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace valdora {
class Database;
}

namespace valdora::admin {

// The two tables the window may edit by hand.
bool isCheckedTable(const QString &table); // "Datorii", "SoldCalc"

struct TableRows {
    QStringList columns;
    std::vector<qint64> rowIds; // the storage's row numbers, to edit a cell
    std::vector<QVariantList> rows;
};
// Every row of the table, or only those of one role number (empty: all rows).
TableRows readCheckedTable(Database &db, const QString &table, const QString &rol);
// One cell; the value is checked against its column (never cut). Returns the rows changed.
int writeCheckedCell(Database &db, const QString &table, qint64 rowId, const QString &column, const QVariant &value);

struct DuplicateRole {
    QString rol;
    int count = 0;
};
// Roles with a "Vapoare" item row count other than one ("Dubluri Datorii").
std::vector<DuplicateRole> duplicateDebts(Database &db);
// Roles with a building balance count other than one ("Dubluri Solduri").
std::vector<DuplicateRole> duplicateBalances(Database &db);

} // namespace valdora::admin
