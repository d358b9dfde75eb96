#pragma once
// "Verificari / Modificari manuale" for an ADMIN: reading the debt and balance
// tables, editing one cell (checked against its column, logged in the same
// transaction) and the two duplicate lists.

#include "admin/store/ChecksStore.h"
#include "context/ServiceContext.h"

namespace valdora::admin {

Outcome<TableRows> checkedTableRows(ServiceContext &ctx, const QString &table, const QString &rol);
// `text` as typed in the grid; the column's rules decide what it may hold.
Outcome<Done> editCheckedCell(ServiceContext &ctx, const QString &table, qint64 rowId, const QString &column,
                              const QString &text);
Outcome<std::vector<DuplicateRole>> duplicateDebtRoles(ServiceContext &ctx);
Outcome<std::vector<DuplicateRole>> duplicateBalanceRoles(ServiceContext &ctx);

} // namespace valdora::admin
