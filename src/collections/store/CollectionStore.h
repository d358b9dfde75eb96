#pragma once
// Reading what the collection rules need from the database and the settings:
// the role, its balances, items and bordereaux, the settings the rules read,
// the classification codes and the receipts already issued.

#include "collections/domain/CollectionSettings.h"
#include "collections/domain/ReceiptDocument.h"
#include "collections/domain/RoleSituation.h"

#include "ledger/domain/RoleHeader.h"
#include "ledger/store/LedgerColumns.h"

#include <optional>
#include <utility>

namespace valdora {
class Database;
class SettingsFile;
class AdminValues;
}

namespace valdora::collections {

std::optional<RoleHeader> loadRole(Database &db, qint64 IDGOS);
// The role's rows and this year's granted discounts, for a calculation on `date`.
RoleSituationInput loadSituationInput(Database &db, const RoleHeader &role, QDate date, int workingYear);
// The role and its situation read together; nothing when the role is not there.
std::optional<std::pair<RoleHeader, RoleSituationInput>> loadRoleSituation(Database &db, qint64 IDGOS, QDate date, int workingYear);
CollectionSettings collectionSettings(const AdminValues &values, int workingYear);
std::vector<ClassificationCode> loadClassificationCodes(Database &db);
// ROL of the stored receipt with this series and number, if there is one.
std::optional<QString> receiptOwner(Database &db, const QString &SERIA, qint64 NR);
// The last closed year (VARIABILE / ANINCHIS), when one is set.
std::optional<int> closedYear(const SettingsFile &settings);

} // namespace valdora::collections
