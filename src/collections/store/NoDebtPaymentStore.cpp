/*
 * Reads the accounts a payment without debt may be received on, finds a free document id and free
 * receipt or order numbers, and writes the finished rows to Chitante. Each number finder asks for
 * the stored numbers from its starting point upward, in ascending order, and hands that cursor to
 * firstGap, which stops at the first number not taken.
 */
#include "collections/store/NoDebtPaymentStore.h"

#include "app/core/IniFile.h"
#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "app/db/RecordIds.h"
#include "app/db/Rows.h"
#include "collections/store/ChitanteColumns.h"

#include <QSqlQuery>

namespace valdora::collections {
namespace {

// The first number from `from` on missing from the ascending numbers a query gives.
qint64 firstGap(QSqlQuery &q, qint64 from)
{
    qint64 n = from;
    // Example: from 5 with stored 5, 6 and 8, n goes 5, 6, 7, then 8 is above 7 and 7 is returned.
    // With no rows, `from` itself comes back. A value below n leaves n unchanged.
    while (q.next()) {
        const qint64 used = readWhole(q.value(0));
        if (used > n)
            break;
        if (used == n)
            ++n;
    }
    return n;
}

} // namespace

std::vector<ClassificationCode> loadNoDebtAccounts(Database &db)
{
    std::vector<ClassificationCode> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT GRUPA, CODCLF, CODCLJ FROM CODCL WHERE TIP<>'I' ORDER BY GRUPA, IDCOD"));
    while (q.next())
        out.push_back({readText(q.value(0)), readText(q.value(1)), readText(q.value(2))});
    return out;
}

qint64 nextDocumentId(Database &db, const IniFile &counters)
{
    return freeId(db, counters, QStringLiteral("IDCHIT"));
}

qint64 freeReceiptNumber(Database &db, const QString &SERIA, qint64 from)
{
    // The series is trimmed before the lookup, so it matches series stored trimmed, as
    // renumberDocument stores them.
    QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT NR FROM Chitante WHERE SERIA=? AND NR>=? ORDER BY NR"), {SERIA.trimmed(), from});
    return firstGap(q, from);
}

qint64 freeOrderNumber(Database &db, qint64 from)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT NR FROM Chitante WHERE TIP='O' AND NR>=? ORDER BY NR"), {from});
    return firstGap(q, from);
}

void writeNoDebtRows(Database &db, const std::vector<ChitanteRow> &rows)
{
    for (const ChitanteRow &r : rows)
        insertRow(db, QStringLiteral("Chitante"), chitanteColumns().values(r));
}

} // namespace valdora::collections
