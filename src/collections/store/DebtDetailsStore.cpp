/*
 * Reads a role's Datorii, Debit and SoldCalc rows into a DebtDetailsInput with three separate
 * queries, each ordered by its table's id column. Unlike the collection store, it does not batch
 * the reads and reads no discounts.
 */
#include "collections/store/DebtDetailsStore.h"

#include "app/db/Database.h"
#include "collections/store/CollectionStore.h"

#include <QSqlQuery>

namespace valdora::collections {

DebtDetailsInput loadDebtDetailsInput(Database &db, qint64 IDGOS)
{
    DebtDetailsInput in;
    QSqlQuery d = db.exec(QStringLiteral("SELECT %1 FROM Datorii WHERE IDGOS=? ORDER BY IDDAT").arg(datoriiColumns().selectList()), {IDGOS});
    in.datorii = datoriiColumns().readAll(d);
    QSqlQuery b = db.exec(QStringLiteral("SELECT %1 FROM Debit WHERE IDGOS=? ORDER BY IDDEB").arg(debitColumns().selectList()), {IDGOS});
    in.debit = debitColumns().readAll(b);
    QSqlQuery s = db.exec(QStringLiteral("SELECT %1 FROM SoldCalc WHERE IDGOS=? ORDER BY IDRES").arg(soldCalcColumns().selectList()), {IDGOS});
    in.soldCalc = soldCalcColumns().readAll(s);
    return in;
}

} // namespace valdora::collections
