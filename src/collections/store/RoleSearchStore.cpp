/*
 * Builds the role search table with one query. Each Gospodar row comes with its total of positive
 * SoldCalc DATOR values and its total of Datorii REST minus REDUC, counted only over rows whose
 * REST is positive. searchArrears then combines the two totals into TDATOR. Progress is reported
 * after every thousandth row and once more at the end.
 */
#include "collections/store/RoleSearchStore.h"

#include "app/db/Database.h"
#include "app/db/Rows.h"
#include "ledger/store/LedgerColumns.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace valdora::collections {

std::vector<RoleSearchRow> readRoleSearchTable(Database &db, const SearchTableProgress &progress)
{
    // This count is taken separately from the query. It is used only to reserve space and to
    // report progress, so it may differ from the number of rows actually read.
    const int total = int(db.count(QStringLiteral("Gospodar")));
    // The two sums are kept apart: the Datorii one counts only when positive (searchArrears).
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT %1, s.DATOR AS SDATOR, d.REST AS DREST "
        "FROM Gospodar g "
        "LEFT JOIN (SELECT IDGOS, SUM(DATOR) AS DATOR FROM SoldCalc WHERE DATOR > 0 GROUP BY IDGOS) s ON s.IDGOS = g.IDGOS "
        "LEFT JOIN (SELECT IDGOS, SUM(REST - REDUC) AS REST FROM Datorii WHERE REST > 0 GROUP BY IDGOS) d ON d.IDGOS = g.IDGOS")
                              .arg(roleHeaderColumns().selectList(QStringLiteral("g"))));
    std::vector<RoleSearchRow> rows;
    rows.reserve(size_t(total));
    constexpr int ProgressEvery = 1000;
    const QSqlRecord columns = q.record();
    const int dator = columns.indexOf(QStringLiteral("SDATOR"));
    const int rest = columns.indexOf(QStringLiteral("DREST"));
    while (q.next()) {
        RoleSearchRow r{roleHeaderColumns().read(q), {}};
        r.TDATOR = searchArrears(readDecimal(q.value(dator)), readDecimal(q.value(rest)));
        rows.push_back(std::move(r));
        if (progress && rows.size() % ProgressEvery == 0)
            progress(int(rows.size()), total);
    }
    // The final call passes the larger of the count and the rows read, so `read` never exceeds
    // `total` even if roles were added between the count and the query.
    if (progress)
        progress(int(rows.size()), std::max(total, int(rows.size())));
    return rows;
}

} // namespace valdora::collections
