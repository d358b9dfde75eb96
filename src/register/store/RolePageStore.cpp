/*
 * Reads and writes the single row a role keeps in a page table, with the column list taken from a
 * RolePageDef. readPageRows is the one query, readPageRow narrows it to one role, and loadPageRow
 * adds a bare row when none exists. storePageRow tries an update first and inserts only when no
 * row matched, both under one transaction.
 */
#include "register/store/RolePageStore.h"

#include "app/core/Error.h"
#include "app/db/Database.h"
#include "app/db/Rows.h"
#include "app/db/Transaction.h"

#include <QSqlQuery>

namespace valdora::roles {

std::optional<std::vector<Currency>> readPageRow(Database &db, const RolePageDef &page, qint64 IDGOS)
{
    // A range of one IDGOS, so the map holds this role or nothing.
    auto rows = readPageRows(db, page, IDGOS, IDGOS);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.begin()->second);
}

std::map<qint64, std::vector<Currency>> readPageRows(Database &db, const RolePageDef &page, qint64 from, qint64 to)
{
    QStringList quoted;
    for (const QString &c : page.columns())
        quoted << u'"' + c + u'"';
    // Ordering by rowid within a role puts its earliest inserted row first, and that is the row
    // the loop below keeps.
    QSqlQuery &q = db.execPrepared(QStringLiteral("SELECT IDGOS, %1 FROM \"%2\" WHERE IDGOS BETWEEN ? AND ? ORDER BY IDGOS, rowid")
                                      .arg(quoted.join(u','), page.table),
                                  {from, to});
    std::map<qint64, std::vector<Currency>> out;
    while (q.next()) {
        const qint64 id = readWhole(q.value(0));
        if (out.count(id))
            continue; // a role's first row, as the page shows it
        std::vector<Currency> values;
        values.reserve(page.fields.size());
        for (int i = 0; i < int(page.fields.size()); ++i)
            values.push_back(readDecimal(q.value(i + 1), 4));
        out.emplace(id, std::move(values));
    }
    q.finish();
    return out;
}

std::vector<Currency> loadPageRow(Database &db, const RolePageDef &page, qint64 IDGOS)
{
    if (auto v = readPageRow(db, page, IDGOS))
        return *v;
    // Only IDGOS is written. The caller gets default Currency values, one per field.
    insertRow(db, page.table, {{"IDGOS", IDGOS}});
    return std::vector<Currency>(page.fields.size());
}

void storePageRow(Database &db, const RolePageDef &page, qint64 IDGOS, const std::vector<Currency> &values)
{
    // Checked before any write, so a vector of the wrong size changes nothing.
    if (values.size() != page.fields.size())
        throw Error(QStringLiteral("Pagina %1 are %2 valori, nu %3.").arg(page.title).arg(page.fields.size()).arg(values.size()));
    RowValues row;
    row.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        row.emplace_back(page.fields[i].column, money(values[i]));
    Transaction t(db);
    // An update that matched no row means the role has none yet. IDGOS is then put first and the
    // row is inserted.
    if (updateRows(db, page.table, row, QStringLiteral("IDGOS=?"), {IDGOS}) == 0) {
        row.insert(row.begin(), {QStringLiteral("IDGOS"), IDGOS});
        insertRow(db, page.table, row);
    }
    t.commit();
}

} // namespace valdora::roles
