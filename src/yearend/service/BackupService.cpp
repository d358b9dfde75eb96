/*
 * Carries out backup, restore, legacy export and legacy import for a BackupContext, and turns
 * every failure into a Refusal with a titled message. Location hides the difference between a
 * server database and a folder. Reader borrows the run's open connection, or opens its own, for
 * operations that only read. ConnectionPause closes the run's connection while database files are
 * replaced, and reopens it when the pause is destroyed. writeBackup does the work of both the
 * manual and the automatic backup and sorts its failures into "no room" and a reason.
 */
#include "yearend/service/BackupService.h"

#include "app/core/Edition.h"
#include "app/core/Error.h"
#include "app/db/Database.h"
#include "yearend/domain/BackupNames.h"
#include "yearend/store/Backup.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <exception>

namespace valdora::yearend {
namespace {

const QString SaveTitle = QStringLiteral("Salvare");
const QString SavePlaceTitle = QStringLiteral("Salvare date");
const QString AutomaticTitle = QStringLiteral("Salvare automata");
const QString RestoreTitle = QStringLiteral("Restaurare date");
const QString LoadTitle = QStringLiteral("Incarcare date");
const QString ExportTitle = QStringLiteral("Export date");
const QString ImportTitle = QStringLiteral("Import date");
const QString RestoreFailed = QStringLiteral("Restaurare esuata!");

// A relative path is made absolute from the process's current directory and then cleaned.
QString absolute(const QString &p) { return QDir::cleanPath(QDir(p).absolutePath()); }

QString reasonOf(const std::exception &e) { return QString::fromLocal8Bit(e.what()); }

// The one place that tells a server database from a folder.
class Location {
public:
    // The kind of location is decided once, when the object is built, and every method then
    // follows it.
    explicit Location(const QString &location) : location_(location), server_(Database::isServerLocation(location)) {}

    bool holdsDatabase() const
    {
        if (server_)
            return Database::inspectLocation(location_, {QStringLiteral("Gospodar")}).ready();
        return QFileInfo::exists(location_ + u'/' + QString::fromLatin1(Database::FileName));
    }

    // A folder must be able to take the restored files, and not be DataBAK itself.
    std::optional<Refusal> restoreRefusal(const QString &dataBak) const
    {
        if (server_)
            return std::nullopt;
        if (QDir(dataBak) == QDir(location_))
            return Refusal{RestoreTitle, QStringLiteral("Folderul %1 este chiar folderul bazei de date.").arg(dataBak), {}};
        // This side effect is intended: the database folder is created before the archive is
        // opened, so that the restored files have somewhere to go.
        if (!QDir().mkpath(location_))
            return Refusal{RestoreTitle, QStringLiteral("Folderul %1 nu poate fi creat.").arg(location_), {}};
        return std::nullopt;
    }

    ReplaceResult replace(const RestoreStage &stage, const QString &dataBak, const QString &tempFolder) const
    {
        return server_ ? replaceServerDatabase(stage, location_, dataBak, tempFolder)
                       : replaceDatabaseFiles(stage, location_, dataBak);
    }

private:
    QString location_;
    bool server_;
};

// Without a connection of the run, the location has to hold a database to read from.
std::optional<Refusal> noDatabaseRefusal(const BackupContext &ctx, const QString &title)
{
    // An open connection is enough proof that a database exists, so the location itself is checked
    // only when there is none.
    if ((ctx.connection && *ctx.connection) || Location(ctx.folders.database).holdsDatabase())
        return std::nullopt;
    return Refusal{title,
                   QStringLiteral("In %1 nu exista o baza de date. Rulati intai: valdora-cli --data %1 init")
                       .arg(ctx.folders.database),
                   {}};
}

// The run's connection, or one of our own for reading.
class Reader {
public:
    explicit Reader(const BackupContext &ctx)
    {
        if (ctx.connection && *ctx.connection) {
            db_ = ctx.connection->get();
        } else {
            // The Database this object owns lives as long as the Reader, so the reference that *
            // returns must not outlive it.
            own_ = std::make_unique<Database>(ctx.folders.database, true);
            db_ = own_.get();
        }
    }
    Database &operator*() { return *db_; }

private:
    Database *db_ = nullptr;
    std::unique_ptr<Database> own_;
};

// The run's connection closed while the database's files move, and opened again after.
class ConnectionPause {
public:
    // The pause reopens a connection only if one was open when it started; without a connection it
    // does nothing.
    explicit ConnectionPause(const BackupContext &ctx) : ctx_(ctx), reopen_(ctx.connection && *ctx.connection)
    {
        if (reopen_)
            ctx.connection->reset();
    }
    ~ConnectionPause()
    {
        if (!reopen_)
            return;
        try {
            *ctx_.connection = std::make_unique<Database>(ctx_.folders.database);
        } catch (...) {
            // The program is asked to start again anyway; a database it cannot open then says so.
        }
    }
    // Copying is forbidden so that a single pause cannot reopen the connection twice.
    ConnectionPause(const ConnectionPause &) = delete;
    ConnectionPause &operator=(const ConnectionPause &) = delete;

private:
    const BackupContext &ctx_;
    bool reopen_;
};

// Why an archive was not written: no working copy could be begun, or the reason.
struct BackupFailure {
    bool noRoom = false;
    QString why;
};

std::optional<BackupFailure> writeBackup(const BackupContext &ctx, const QString &archive, const BackupProgress &progress,
                                         BackupResult &result)
{
    if (progress.start)
        progress.start(QStringLiteral("Pregatesc datele..."), 100);
    try {
        Reader db(ctx);
        // The snapshot is a working copy taken through the connection. Its file count becomes the
        // maximum of the second progress phase, and set then reports how many files are archived.
        const Snapshot snapshot(*db, ctx.folders.database, ctx.folders.temp, ctx.clock.today());
        if (progress.start)
            progress.start(QStringLiteral("Salvez datele..."), int(snapshot.files().size()));
        result.archive = archive;
        result.entries = archiveSnapshot(snapshot, archive, progress.set);
        return std::nullopt;
    } catch (const BackupError &e) {
        // Only a snapshot folder that cannot be made counts as a full disk; every other failure
        // keeps its message.
        if (e.reason() == BackupError::Reason::NoSnapshotFolder)
            return BackupFailure{true, {}};
        return BackupFailure{false, e.message()};
    } catch (const Error &e) {
        return BackupFailure{false, e.message()};
    } catch (const std::exception &e) {
        return BackupFailure{false, reasonOf(e)};
    }
}

const QString NoRoomText = QStringLiteral("Nu pot scrie pe harddisk!!");

} // namespace

Outcome<QString> backupTarget(const BackupContext &ctx, const QString &chosen)
{
    QString file = absolute(chosen);
    // An extension is added only when the name has none, so "copy" gets the edition's backup
    // extension and "copy.zip" is kept as typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += QString::fromLatin1(edition::BackupExtension);
    // Compared as typed and once more with links resolved.
    auto canonicalOr = [](const QString &path) {
        // canonicalFilePath is empty for a path that does not exist yet, so the absolute form
        // stands in for it.
        const QString c = QFileInfo(path).canonicalFilePath();
        return c.isEmpty() ? absolute(path) : c;
    };
    const QString folder = QFileInfo(file).absolutePath();
    const Folders &f = ctx.folders;
    // The folder is checked twice, once as typed and once with links resolved, so a link that
    // points into the database or local data folder is refused as well.
    if (isForbiddenBackupFolder(folder, {f.database, f.localData}) ||
        isForbiddenBackupFolder(canonicalOr(folder), {canonicalOr(f.database), canonicalOr(f.localData)}))
        return Refusal{SavePlaceTitle, QStringLiteral("\rNu puteti salva aici!"), {}};
    return file;
}

Outcome<BackupResult> backupToArchive(const BackupContext &ctx, const BackupRequest &request, const BackupProgress &progress)
{
    // Checks run in a fixed order: a database must exist, the target is then validated, an
    // existing archive needs replace, and only then is anything written.
    if (auto r = noDatabaseRefusal(ctx, SaveTitle))
        return *r;
    const auto target = backupTarget(ctx, request.archive);
    if (!target)
        return target.refusal();
    if (QFileInfo::exists(*target) && !request.replace)
        return Refusal{SaveTitle, QStringLiteral("Salvarea %1 exista deja (--replace DA o inlocuieste).").arg(*target), {}};
    BackupResult result;
    if (const auto failed = writeBackup(ctx, *target, progress, result)) {
        if (failed->noRoom)
            return Refusal{SaveTitle, u'\r' + NoRoomText, {}};
        return Refusal{SaveTitle, QStringLiteral("\rSalvare esuata!\r") + failed->why, {}};
    }
    return result;
}

Outcome<std::optional<BackupResult>> automaticBackup(const BackupContext &ctx, const QString &folder,
                                                     const BackupProgress &progress)
{
    // Only on the computer that holds the database.
    if (QDir(ctx.folders.database) != QDir(ctx.folders.localData) || folder.isEmpty())
        return std::optional<BackupResult>();
    auto failed = [](const QString &why) {
        return Refusal{AutomaticTitle,
                       QStringLiteral("\rEroare la salvare!") + (why.isEmpty() ? QString() : u'\r' + why), {}};
    };
    if (auto r = noDatabaseRefusal(ctx, AutomaticTitle))
        return failed(r->text);
    if (!QDir().mkpath(folder))
        return failed(QStringLiteral("Folderul %1 nu poate fi creat.").arg(QDir::toNativeSeparators(folder)));
    const QString name =
        automaticBackupName(ctx.clock.today(), [&](const QString &n) { return QFileInfo::exists(folder + u'/' + n); });
    BackupResult result;
    if (const auto failure = writeBackup(ctx, folder + u'/' + name, progress, result)) {
        // A full disk is said on its own first, as the backup by hand says it.
        if (failure->noRoom && progress.notice)
            progress.notice(Refusal{SaveTitle, NoRoomText, {}});
        return failed(failure->why);
    }
    return std::optional<BackupResult>(std::move(result));
}

Outcome<RestoreResult> restoreFromArchive(const BackupContext &ctx, const RestoreRequest &request,
                                          const BackupProgress &progress)
{
    const QString archive = absolute(request.archive);
    const QString dataBak = request.dataBak.isEmpty() ? dataBakFolder(ctx.folders.program) : absolute(request.dataBak);
    const Location location(ctx.folders.database);
    if (auto r = location.restoreRefusal(dataBak))
        return *r;
    if (progress.start)
        progress.start(QStringLiteral("Desfac baza de date..."), std::max(1, archiveCount(archive)));
    std::unique_ptr<RestoreStage> stage;
    try {
        // The archive is unpacked and checked before the pause, so a damaged archive is refused
        // while the run's connection and files are still untouched.
        stage = std::make_unique<RestoreStage>(archive, ctx.folders.temp, progress.set);
    } catch (const RestoreError &e) {
        switch (e.reason()) {
        case RestoreError::Reason::NoFolder:
            return Refusal{LoadTitle, QStringLiteral("\rNu pot scrie pe harddisk!"), {}};
        default:
            // A damaged archive: the office is told what is wrong with it.
            return Refusal{RestoreTitle, RestoreFailed + u'\r' + e.message(), {}};
        }
    }

    // The pause is confined to this block, so the connection is reopened before the outcome is
    // read, on a rollback as well as on success.
    ReplaceResult r;
    {
        // The database file is about to move: no connection may hold it.
        const ConnectionPause pause(ctx);
        try {
            r = location.replace(*stage, dataBak, ctx.folders.temp);
        } catch (const RestoreError &e) {
            return Refusal{RestoreTitle, RestoreFailed + u'\r' + e.message(), {}};
        }
    }
    switch (r.outcome) {
    case ReplaceResult::Outcome::Replaced:
        break;
    case ReplaceResult::Outcome::RolledBack:
        return Refusal{RestoreTitle,
                       RestoreFailed + u'\r' + r.detail + QStringLiteral("\rDatele anterioare au fost puse la loc."), {}};
    case ReplaceResult::Outcome::LeftInBackup:
        return Refusal{RestoreTitle,
                       RestoreFailed + u'\r' + r.detail + QStringLiteral("\rDatele anterioare au ramas in ") +
                           QDir::toNativeSeparators(dataBak) + QStringLiteral(" (") +
                           r.notRestored.join(QStringLiteral(", ")) + QStringLiteral(")."),
                       {}};
    }
    // Reached only on Replaced. The result reports where the old files went, what the archive's
    // tables gave, and which files were placed.
    return RestoreResult{dataBak, stage->import(), stage->files()};
}

Outcome<LegacyExportResult> exportToLegacyFolder(const BackupContext &ctx, const QString &dest)
{
    if (auto r = noDatabaseRefusal(ctx, ExportTitle))
        return *r;
    const QString folder = absolute(dest);
    // Writing the export into the database folder itself is refused; any other folder is left to
    // exportLegacyFolder.
    if (QDir(folder) == QDir(ctx.folders.database))
        return Refusal{ExportTitle, QStringLiteral("Folderul %1 este chiar folderul bazei de date.").arg(folder), {}};
    try {
        Reader db(ctx);
        return LegacyExportResult{folder, exportLegacyFolder(*db, ctx.folders.database, folder, ctx.clock.today())};
    } catch (const Error &e) {
        return Refusal{ExportTitle, e.message(), {}};
    } catch (const std::exception &e) {
        return Refusal{ExportTitle, reasonOf(e), {}};
    }
}

Outcome<LegacyImport> importFromLegacyFolder(const BackupContext &ctx, const QString &source)
{
    // No database check is made here, because the import is what creates the database.
    try {
        // The new database file is swapped in: no connection may hold the old one.
        const ConnectionPause pause(ctx);
        // The LegacyImport is built before the pause is destroyed, so the run's connection reopens
        // on the imported database.
        return importLegacyFolder(absolute(source), ctx.folders.database);
    } catch (const Error &e) {
        return Refusal{ImportTitle, e.message(), {}};
    } catch (const std::exception &e) {
        return Refusal{ImportTitle, reasonOf(e), {}};
    }
}

} // namespace valdora::yearend
