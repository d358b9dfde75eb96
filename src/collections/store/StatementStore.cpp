/*
 * Reads what the cash statements are built from: Chitante lines of the chosen kinds within a date
 * range, RegCasa operations within the same range, and the cashiers named on documents. Dates are
 * bound as ISO strings and both ends of the range are included. A blank cashier selects every
 * cashier, and a given one is matched after trimming.
 */
#include "collections/store/StatementStore.h"

#include "app/db/Database.h"
#include "app/db/Rows.h"
#include "collections/store/ChitanteColumns.h"

#include <QSqlQuery>

namespace valdora::collections {

std::vector<ChitanteRow> loadStatementLines(Database &db, QDate from, QDate to, const QStringList &kinds, const QString &cashier)
{
    // An empty list of kinds returns no lines, and no query with an empty IN list is ever built.
    if (kinds.isEmpty())
        return {};
    QVariantList params{from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
    QStringList marks;
    // Each kind adds one placeholder after the two dates. For example, kinds C and O give "TIP IN
    // (?,?)" with the parameters from, to, C, O.
    for (const QString &k : kinds) {
        marks << QStringLiteral("?");
        params << k;
    }
    QString sql = QStringLiteral("SELECT %1 FROM Chitante WHERE DATAI>=? AND DATAI<=? AND TIP IN (%2)")
                      .arg(chitanteColumns().selectList(), marks.join(u','));
    if (!cashier.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND INCANUME=?");
        params << cashier.trimmed();
    }
    sql += QStringLiteral(" ORDER BY IDCHIT, GRUPA");
    QSqlQuery q = db.exec(sql, params);
    return chitanteColumns().readAll(q);
}

std::vector<RegCasaRow> loadCashOperations(Database &db, QDate from, QDate to, const QString &cashier)
{
    QVariantList params{from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
    QString sql = QStringLiteral("SELECT IDRC, DATAI, NR, DOCJUS, PLATIT, INCASAT, INCANUME FROM RegCasa WHERE DATAI>=? AND DATAI<=?");
    if (!cashier.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND INCANUME=?");
        params << cashier.trimmed();
    }
    sql += QStringLiteral(" ORDER BY DATAI, IDRC");
    QSqlQuery q = db.exec(sql, params);
    std::vector<RegCasaRow> out;
    while (q.next())
        out.push_back({readWhole(q.value(0)), readDate(q.value(1)), readWhole(q.value(2)), readText(q.value(3)),
                       Currency::fromLei(readWhole(q.value(4))), Currency::fromLei(readWhole(q.value(5))), readText(q.value(6))});
    return out;
}

QStringList loadStatementCashiers(Database &db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT INCANUME FROM Chitante WHERE INCANUME<>'' ORDER BY INCANUME"));
    QStringList out;
    // Each name is trimmed after it has been read.
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

} // namespace valdora::collections
