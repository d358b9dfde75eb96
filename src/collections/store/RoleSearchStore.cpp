#include "collections/store/RoleSearchStore.h"

#include "app/db/Database.h"
#include "app/db/Rows.h"

#include <QSqlQuery>
#include <algorithm>

namespace valdora::collections {

std::vector<RoleSearchRow> readRoleSearchTable(Database &db, const SearchTableProgress &progress)
{
    const int total = int(db.count(QStringLiteral("Gospodar")));
    // The two sums are kept apart: the Datorii one counts only when positive (searchArrears).
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT g.IDGOS, g.SATUL, g.ROL, g.NUMEP, g.CNP, g.STRADA, g.ADRESA, g.TIP, s.DATOR, d.REST "
        "FROM Gospodar g "
        "LEFT JOIN (SELECT IDGOS, SUM(DATOR) AS DATOR FROM SoldCalc WHERE DATOR > 0 GROUP BY IDGOS) s ON s.IDGOS = g.IDGOS "
        "LEFT JOIN (SELECT IDGOS, SUM(REST - REDUC) AS REST FROM Datorii WHERE REST > 0 GROUP BY IDGOS) d ON d.IDGOS = g.IDGOS"));
    std::vector<RoleSearchRow> rows;
    rows.reserve(size_t(total));
    constexpr int ProgressEvery = 1000;
    while (q.next()) {
        RoleSearchRow r;
        r.IDGOS = q.value(0).toLongLong();
        r.SATUL = readText(q.value(1));
        r.ROL = readText(q.value(2));
        r.NUMEP = readText(q.value(3));
        r.CNP = readText(q.value(4));
        r.STRADA = readText(q.value(5));
        r.ADRESA = readText(q.value(6));
        r.TIP = readText(q.value(7));
        r.TDATOR = searchArrears(readDecimal(q.value(8)), readDecimal(q.value(9)));
        rows.push_back(std::move(r));
        if (progress && rows.size() % ProgressEvery == 0)
            progress(int(rows.size()), total);
    }
    if (progress)
        progress(int(rows.size()), std::max(total, int(rows.size())));
    return rows;
}

} // namespace valdora::collections
