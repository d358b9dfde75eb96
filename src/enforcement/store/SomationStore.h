#pragma once
// The register of somations (Somatii) and their detail rows (SomDet): reading a
// role's somations, the register, a period; inserting a somation with its rows;
// confirming, cancelling and deleting one. The callers own the transaction.

#include "app/db/ColumnMap.h"
#include "enforcement/domain/Somation.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace valdora {
class Database;
}

namespace valdora::enforcement {

const ColumnMap<SomatiiRow> &somatiiColumns();
const ColumnMap<SomDetRow> &somDetColumns();

// A role's somations by date (then number, identifier).
std::vector<SomatiiRow> somationsOfRole(Database &db, qint64 IDGOS);
std::optional<SomatiiRow> loadSomation(Database &db, qint64 IDSOM);
// The detail rows in the order they were stored.
std::vector<SomDetRow> somationDetailRows(Database &db, qint64 IDSOM);

// Every somation with the role's current locality, by name and number.
std::vector<SomatiiRow> somationRegister(Database &db);
// An operator's somations of a period, by date and number (the bordereau).
std::vector<SomatiiRow> somationsBetween(Database &db, QDate from, QDate to, const QString &operat);
// Every somation dated within the period, cancelled ones too (F.2201 leaves those out itself).
std::vector<SomatiiRow> somationsDated(Database &db, QDate from, QDate to);
// The distinct reasons of cancellation already used, in order.
QStringList cancellationReasons(Database &db);

// The identifier of the next somation: the SERVER counter IDSOM, past what the table holds.
qint64 nextSomationId(Database &db, const QString &counterValue);
// The somation row; then, after `between` (a test seam), its detail rows with its identifier.
void insertSomation(Database &db, const SomatiiRow &row, const std::vector<SomDetRow> &details,
                    const std::function<void()> &between = {});
// Deletes the somation with this identifier and its detail rows when it belongs to this role.
bool deleteSomation(Database &db, qint64 IDSOM, qint64 IDGOS);
bool confirmSomation(Database &db, qint64 IDSOM, qint64 DATACONF, const QString &TIPCONF);
bool cancelSomation(Database &db, qint64 IDSOM, const QString &OBS);

} // namespace valdora::enforcement
