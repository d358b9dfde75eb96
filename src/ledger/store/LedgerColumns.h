#pragma once
// The column maps of a role's ledger tables and of its header: every store that
// reads or writes SoldCalc, Datorii, Debit or the header of a role goes through them.

#include "ledger/domain/BalanceRows.h"
#include "ledger/domain/RoleHeader.h"

#include "app/db/ColumnMap.h"

namespace valdora {

const ColumnMap<SoldCalcRow> &soldCalcColumns();
const ColumnMap<DatoriiRow> &datoriiColumns();
const ColumnMap<DebitRow> &debitColumns();
// Gospodar's IDGOS, SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, NOTAX, INDOP.
const ColumnMap<RoleHeader> &roleHeaderColumns();

} // namespace valdora
