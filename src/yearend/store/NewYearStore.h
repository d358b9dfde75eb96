#pragma once
// The new year's database built from a consistent copy of the old year's: the
// register and its assets carried, the year's own tables emptied, last year's
// purchases and sales applied to the land pages, the exits of the year dropped and
// every role's balances at 31 December written to Pag8 and Datorii. All of it in
// one transaction on a database nobody else has open yet.

#include "yearend/domain/BordereauPairs.h"
#include "yearend/domain/CarryOver.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace valdora {
class Database;
}

namespace valdora::yearend {

struct NewYearReport {
    std::map<QString, qint64> copied; // table -> rows carried
    int bordereauxApplied = 0;
    std::vector<SkippedPair> skipped;
    int droppedBuildings = 0;
    int droppedVehicles = 0;
    int roles = 0;
    int datoriiInserted = 0;
    qint64 nextIDDAT = 1;  // the IDDAT counter after the carried debts
    QStringList warnings;  // land pages: areas kept at 0, bordereaux left out
};

// The tables carried whole into the new year.
const QStringList &carriedTables();

// Stages at which a test may make the build fail.
enum class NewYearStage { Copy, Pairs, Balances };

// Writes the new database at `newDbPath` (which must not exist) from the database
// file `oldDbPath`, read without being changed. `settings.workingYear` is the old
// year; `IDDATcounter` the old year's counter IDDAT, from which the carried debts are
// numbered. Throws valdora::Error; the caller discards the file then.
NewYearReport buildNewYearDatabase(const QString &oldDbPath, const QString &newDbPath,
                                   const collections::CollectionSettings &settings, const CarryOptions &options,
                                   qint64 IDDATcounter, const std::function<void(NewYearStage)> &checkpoint = {});

// Holds the old year against writes while it is open: it holds the write lock, so a
// payment taken meanwhile waits, and is refused once the old year is locked, rather
// than being missed by the new year. Readers go on.
class OldYearHold {
public:
    explicit OldYearHold(const QString &oldDbPath);
    ~OldYearHold();
    OldYearHold(const OldYearHold &) = delete;
    OldYearHold &operator=(const OldYearHold &) = delete;

private:
    std::unique_ptr<Database> db_;
};

// What the run would write for one role (read-only on the old database: a folder or a connection).
RoleCarry carryOverOf(const QString &oldLocation, qint64 IDGOS, const collections::CollectionSettings &settings,
                      const CarryOptions &options);

} // namespace valdora::yearend
