#pragma once
// What the assessment run reads and writes: the role's debt and balance rows and
// its exemption record, and the record numbers it takes in blocks.

#include "register/domain/AssessmentRun.h"

#include <QHash>
#include <map>
#include <QVariantMap>
#include <vector>

namespace valdora {
class Database;
class SettingsFile;
}

namespace valdora::roles {

std::vector<DebtRow> loadDebtRows(Database &db, qint64 IDGOS);
std::vector<BalanceRow> loadBalanceRows(Database &db, qint64 IDGOS);

// The same rows of every role whose IDGOS lies in [from, to], by IDGOS, in the order the
// per-role reads give them: a run over every role reads a block of roles at a time.
std::map<qint64, std::vector<DebtRow>> loadDebtRows(Database &db, qint64 from, qint64 to);
std::map<qint64, std::vector<BalanceRow>> loadBalanceRows(Database &db, qint64 from, qint64 to);

// Every column of a role's rows of a table (Datorii, SoldCalc, ScVeterani), by column
// name, ordered as asked, for printing.
std::vector<QVariantMap> roleRowsOf(Database &db, const QString &table, qint64 IDGOS, const QString &orderBy);

// Record numbers of the SERVER counters taken a block at a time under the counters'
// lock, each block past the highest number the table already holds: a run over
// every role rewrites the settings file once a block, not once a row.
class RecordNumbers {
public:
    RecordNumbers(Database &db, SettingsFile &settings, int block = 2000);
    // Past what every table holding `key` has, in blocks taken from the counter.
    qint64 next(const QString &key);

private:
    struct Range {
        qint64 next = 0;
        qint64 end = 0;
    };
    Database &db_;
    SettingsFile &settings_;
    int block_;
    QHash<QString, Range> ranges_;
};

// Writes a role's plan: the exemption record replaced, the debt rows deleted, updated
// and inserted, the balances updated and inserted. The caller holds the transaction.
void writeAssessment(Database &db, RecordNumbers &numbers, const AssessedRole &role, const AssessmentPlan &plan);

} // namespace valdora::roles
