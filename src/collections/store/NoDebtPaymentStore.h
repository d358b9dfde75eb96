#pragma once
// The database side of a payment without debt: the accounts it may be received on,
// its numbers and its rows. Numbers are taken inside the caller's transaction while
// the caller holds the counters' lock, past what the table already holds, so a
// number is never issued twice.

#include "collections/domain/ChitanteLine.h"
#include "collections/domain/ReceiptDocument.h"

#include <vector>

namespace valdora {
class Database;
class IniFile;
}

namespace valdora::collections {

// The groups of CODCL that are not main taxes (TIP other than "I"), by name.
std::vector<ClassificationCode> loadNoDebtAccounts(Database &db);

// The SERVER counter IDCHIT, raised past the largest IDCHIT of Chitante.
qint64 nextDocumentId(Database &db, const IniFile &counters);
// The first number from `from` on that no stored receipt of the series carries.
qint64 freeReceiptNumber(Database &db, const QString &SERIA, qint64 from);
// The first number from `from` on that no stored payment order ("O") carries.
qint64 freeOrderNumber(Database &db, qint64 from);

// Writes the rows; throws valdora::Error when a value does not fit its column.
void writeNoDebtRows(Database &db, const std::vector<ChitanteRow> &rows);

} // namespace valdora::collections
