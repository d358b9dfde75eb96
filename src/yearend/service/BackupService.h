#pragma once
// Backup, restore and the legacy dBase folders, the same way for the window
// "Salvare - Restaurare", the automatic backup at closing and valdora-cli: one
// place tells a server database from a folder, and one set of messages.

#include "app/core/Clock.h"
#include "app/core/Folders.h"
#include "app/core/Refusal.h"
#include "yearend/store/LegacyFolder.h"
#include "yearend/store/W26Archive.h"

#include <functional>
#include <memory>
#include <optional>

namespace valdora {
class Database;
}

namespace valdora::yearend {

// Where the operations work: the run's folders (`database` is the folder or the
// server connection), its clock, and the run's connection when one is open. A
// backup or an export reads through it; a restore or an import closes it while
// the database's files move and opens it again after.
struct BackupContext {
    Folders folders;
    const Clock &clock;
    std::unique_ptr<Database> *connection = nullptr;
};

// What a long operation shows as it goes; every hook is optional.
struct BackupProgress {
    std::function<void(const QString &description, int maximum)> start;
    std::function<void(int done)> set;
    // A message shown before the refusal that follows it.
    std::function<void(const Refusal &)> notice;
};

struct BackupRequest {
    QString archive;      // as chosen or typed: made absolute, ".w26" added when it has no extension
    bool replace = false; // an existing archive is replaced only when asked
};

struct BackupResult {
    QString archive;
    std::vector<ArchiveEntry> entries;
};

// The archive a chosen name stands for, refused in the database folder and in
// the local data folder ("Nu puteti salva aici!").
Outcome<QString> backupTarget(const BackupContext &ctx, const QString &chosen);

// The database into an archive.
Outcome<BackupResult> backupToArchive(const BackupContext &ctx, const BackupRequest &request,
                                      const BackupProgress &progress = {});

// The automatic backup at closing, into `folder` (created when missing) as
// "ddMMyyyy_n.w26": nothing (nullopt) unless the database is on this computer
// and a folder is given. Refused under "Salvare automata"; a full disk is
// first told through the progress's notice, in the words of the backup by hand.
Outcome<std::optional<BackupResult>> automaticBackup(const BackupContext &ctx, const QString &folder,
                                                     const BackupProgress &progress = {});

struct RestoreRequest {
    QString archive;
    QString dataBak; // where the replaced files go; empty for DataBAK in the program folder
};

struct RestoreResult {
    QString dataBak;
    LegacyImport import; // what the archive's tables gave
    QStringList placed;  // the files now in the database folder
};

// The database replaced by what an archive holds, only when the archive and its
// tables are sound; what it held goes to DataBAK, and a failure while replacing
// puts it back.
Outcome<RestoreResult> restoreFromArchive(const BackupContext &ctx, const RestoreRequest &request,
                                          const BackupProgress &progress = {});

struct LegacyExportResult {
    QString folder;
    LegacyExport tables;
};

// The database as a new legacy folder `dest` (missing or empty).
Outcome<LegacyExportResult> exportToLegacyFolder(const BackupContext &ctx, const QString &dest);

// The legacy folder `source` made into the database.
Outcome<LegacyImport> importFromLegacyFolder(const BackupContext &ctx, const QString &source);

} // namespace valdora::yearend
