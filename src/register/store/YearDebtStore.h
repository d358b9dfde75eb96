#pragma once
// Page 7 of the register in the database: the role's manual taxes and fines
// (Datorii, TIP "M"), its bordereaux (Debit), the groups the dialogs offer, and
// the two locality-wide commands. Writes expect the caller's transaction.

#include "ledger/domain/BalanceRows.h"
#include "register/domain/LocalityTax.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace valdora {
class Database;
class SettingsFile;
}

namespace valdora::roles {

class RecordNumbers;

// "Amenzi si taxe": the role's manual rows, by group and date.
std::vector<DatoriiRow> loadManualTaxes(Database &db, qint64 IDGOS);
std::optional<DatoriiRow> loadManualTax(Database &db, qint64 IDDAT);
// Inserts the row with the next IDDAT of the settings counter; returns it.
qint64 insertManualTax(Database &db, SettingsFile &settings, DatoriiRow row);
// False when the row is no longer there.
bool updateManualTax(Database &db, const DatoriiRow &row);
bool deleteManualTax(Database &db, qint64 IDGOS, qint64 IDDAT);

// "Debite in timpul anului": the role's bordereaux, by group and date.
std::vector<DebitRow> loadBordereaux(Database &db, qint64 IDGOS);
std::optional<DebitRow> loadBordereau(Database &db, qint64 IDDEB);
qint64 insertBordereau(Database &db, SettingsFile &settings, DebitRow row);
bool updateBordereau(Database &db, const DebitRow &row);
bool deleteBordereau(Database &db, qint64 IDDEB);

// The distinct groups of CODCL, in order: those that are not a tax ("I"), for a
// tax or fine, and the fees ("T"), for a locality tax.
QStringList nonTaxGroups(Database &db);
QStringList feeGroups(Database &db);

// The roles of a locality with the number and built area of their buildings not
// sold before 1 January of `year` (a role all of whose buildings were sold earlier
// is left out), in IDGOS order.
std::vector<LocalityRole> loadLocalityRoles(Database &db, const QString &SATUL, int year);
// Sets LINk of PAG7 to `quantity` for every role of the locality, creating the
// page row of a role that has none. Returns the number of roles changed.
int setFixedQuantity(Database &db, const QString &SATUL, int k, qint64 quantity);
// Inserts the rows with numbers taken from `numbers`; `progress` after each row.
void insertManualTaxes(Database &db, RecordNumbers &numbers, std::vector<DatoriiRow> &rows,
                       const std::function<void(size_t)> &progress);

} // namespace valdora::roles
