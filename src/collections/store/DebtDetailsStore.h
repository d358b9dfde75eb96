#pragma once
// Reading what "Detalii debite" shows of a role: its items, bordereaux and balances.

#include "collections/domain/DebtDetails.h"

namespace valdora {
class Database;
}

namespace valdora::collections {

// The role's Datorii, Debit and SoldCalc rows; `workingYear` is left to the caller.
DebtDetailsInput loadDebtDetailsInput(Database &db, qint64 IDGOS);

} // namespace valdora::collections
