/*
 * Reads and edits the two tables that may be changed by hand, and lists their repeated roles.
 * checkedTable stops every other table name before it reaches SQL text. readCheckedTable returns
 * the rows with their storage row ids in a parallel list, and writeCheckedCell uses one of those
 * ids to update a single column.
 */
#include "admin/store/ChecksStore.h"

#include "app/core/Error.h"
#include "app/db/Database.h"
#include "app/db/Rows.h"
#include "app/db/Schema.h"

#include <QSqlQuery>

namespace valdora::admin {
namespace {

const TableDef &checkedTable(const QString &table)
{
    // The table name is pasted into the SQL, so only the two names isCheckedTable accepts get past
    // here, each with a schema definition.
    if (!isCheckedTable(table))
        throw Error(QStringLiteral("Tabela %1 nu se modifica de aici.").arg(table));
    return schema::require(table);
}

std::vector<DuplicateRole> duplicates(Database &db, const QString &sql, const QString &value)
{
    std::vector<DuplicateRole> out;
    QSqlQuery q = db.exec(sql, {value});
    while (q.next())
        if (q.value(1).toInt() != 1)
            out.push_back({q.value(0).toString(), q.value(1).toInt()});
    return out;
}

} // namespace

bool isCheckedTable(const QString &table)
{
    return table == QLatin1String("Datorii") || table == QLatin1String("SoldCalc");
}

TableRows readCheckedTable(Database &db, const QString &table, const QString &rol)
{
    const TableDef &def = checkedTable(table);
    TableRows out;
    out.columns = def.columnNames();
    QStringList quoted;
    for (const QString &c : out.columns)
        quoted << u'"' + c + u'"';
    const QString r = rol.trimmed();
    // A blank or all-space rol reads every row; otherwise the trimmed text is bound to ROL.
    const QString where = r.isEmpty() ? QString() : QStringLiteral(" WHERE ROL=?");
    // rowid is selected first, so column values are read from index 1 on; rows come in rowid
    // order, and rowIds[i] belongs to rows[i].
    QSqlQuery q = db.exec(QStringLiteral("SELECT rowid, %1 FROM \"%2\"%3 ORDER BY rowid").arg(quoted.join(u','), def.name, where),
                          r.isEmpty() ? QVariantList{} : QVariantList{r});
    while (q.next()) {
        out.rowIds.push_back(q.value(0).toLongLong());
        QVariantList row;
        for (int i = 0; i < out.columns.size(); ++i)
            row << q.value(i + 1);
        out.rows.push_back(row);
    }
    return out;
}

int writeCheckedCell(Database &db, const QString &table, qint64 rowId, const QString &column, const QVariant &value)
{
    const TableDef &def = checkedTable(table);
    if (!def.column(column))
        throw Error(QStringLiteral("Coloana %1 nu exista in %2.").arg(column, table));
    // The column name comes from the table definition, not from the caller's text; a rowid that no
    // longer exists updates nothing and returns 0.
    return updateRows(db, def.name, {{def.column(column)->name, value}}, QStringLiteral("rowid=?"), {rowId});
}

std::vector<DuplicateRole> duplicateDebts(Database &db)
{
    return duplicates(db, QStringLiteral("SELECT ROL, COUNT(*) AS NR FROM Datorii WHERE DENUM=? GROUP BY ROL"),
                      QStringLiteral("Vapoare"));
}

std::vector<DuplicateRole> duplicateBalances(Database &db)
{
    return duplicates(db, QStringLiteral("SELECT ROL, COUNT(*) AS NR FROM SoldCalc WHERE GRUPA=? GROUP BY ROL"),
                      QStringLiteral("Impozit pe cladiri"));
}

} // namespace valdora::admin
