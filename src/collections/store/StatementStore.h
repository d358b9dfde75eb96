#pragma once
// What the collection statements read: the Chitante lines of a period, of some
// document kinds and, when one is named, of one cashier; the manual cash
// operations of a period; the cashiers that have documents.

#include "collections/domain/ChitanteLine.h"
#include "collections/domain/StatementTables.h"

#include <QDate>
#include <QStringList>
#include <vector>

namespace valdora {
class Database;
}

namespace valdora::collections {

// Lines dated from..to (both included) of the kinds given; of `cashier` (INCANUME)
// unless it is empty. Ordered by IDCHIT and group.
std::vector<ChitanteRow> loadStatementLines(Database &db, QDate from, QDate to, const QStringList &kinds,
                                            const QString &cashier);
// RegCasa rows dated from..to; of `cashier` unless it is empty. Ordered by date and IDRC.
std::vector<RegCasaRow> loadCashOperations(Database &db, QDate from, QDate to, const QString &cashier);
// The distinct INCANUME of Chitante, in order.
QStringList loadStatementCashiers(Database &db);

} // namespace valdora::collections
