/*
 * Makes and restores .w26 archives of a database folder through temporary staging folders that
 * their owning objects delete. Snapshot copies the folder's loose files, or a server's stored
 * files, into a fresh subfolder and writes the tables there as .dbf files. archiveSnapshot packs
 * that snapshot's files() list, and makeArchive does both and drops the snapshot afterwards.
 * RestoreStage unpacks an archive, checks it and rebuilds a database file beside the unpacked
 * files. replaceDatabaseFiles and replaceServerDatabase then put a stage in place, each first
 * emptying the backup folder and keeping there what the database held.
 */
#include "yearend/store/Backup.h"

#include "app/core/Folders.h"
#include "app/core/SharedFiles.h"
#include "app/core/TempNames.h"
#include "app/db/Database.h"
#include "app/db/DbfFormat.h"
#include "app/db/Migration.h"
#include "app/db/Schema.h"
#include "yearend/store/FileMoves.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace valdora::yearend {
namespace {

QString native(const QString &p) { return QDir::toNativeSeparators(p); }

QStringList filesOf(const QString &folder)
{
    // Files only, hidden ones included, sorted by name; subfolders and dot entries are never
    // listed, so every loop over this touches plain files alone.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

bool isIndexFile(const QString &name) { return name.endsWith(QLatin1String(".mdx"), Qt::CaseInsensitive); }
bool isTableFile(const QString &name) { return name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive); }

} // namespace

Snapshot::Snapshot(Database &db, const QString &databaseFolder, const QString &tempFolder, QDate today)
{
    // Each snapshot gets its own subfolder, so snapshots made in the same temporary folder do not
    // collide; an empty result means none could be made.
    folder_ = freshSubfolder(tempFolder, QStringLiteral("SaveRA"));
    if (folder_.isEmpty())
        throw BackupError(BackupError::Reason::NoSnapshotFolder, QStringLiteral("Nu pot scrie pe harddisk!!"));
    try {
        // The tables are written from the database; files of the same names are not copied.
        QSet<QString> written;
        // Names are kept upper-cased so the later checks match a table file whatever its case,
        // e.g. a loose gospodar.dbf is skipped when the Gospodar table exists.
        for (const TableDef &t : schema::tables())
            if (db.hasTable(t.name))
                written.insert(tableFileName(t).toUpper());
        if (sharedfiles::isServerPath(databaseFolder)) {
            // A server's files are rows of its file table; the archive holds them as files.
            for (const QString &name : sharedfiles::store().list(databaseFolder)) {
                // Skipped: names that are not plain file names, dot-names, and names a table file
                // will take.
                if (!isPlainFileName(name) || name.startsWith(u'.') || written.contains(name.toUpper()))
                    continue;
                const auto bytes = sharedfiles::readAll(databaseFolder + u'/' + name);
                // A file that cannot be read or holds no bytes is left out rather than failing the
                // snapshot, as empty local files are below.
                if (!bytes || bytes->isEmpty())
                    continue;
                QFile out(folder_ + u'/' + name);
                if (!out.open(QIODevice::WriteOnly) || out.write(*bytes) != bytes->size())
                    throw BackupError(BackupError::Reason::FileNotCopied,
                                      QStringLiteral("Fisierul %1 nu poate fi copiat.").arg(name));
            }
        }
        // For a server path this loop runs over an empty list, since its files were taken above.
        for (const QString &name : sharedfiles::isServerPath(databaseFolder) ? QStringList() : filesOf(databaseFolder)) {
            // Engine files and .mdx indexes are never copied; the tables come from the database
            // instead.
            if (isDatabaseEngineFile(name) || isIndexFile(name) || written.contains(name.toUpper()))
                continue;
            const QString from = databaseFolder + u'/' + name;
            if (QFileInfo(from).size() == 0)
                continue;
            if (!copyFileReplacing(from, folder_ + u'/' + name)) {
                if (!QFileInfo::exists(from))
                    continue; // gone since the listing (a settings file being replaced)
                throw BackupError(BackupError::Reason::FileNotCopied,
                                  QStringLiteral("Fisierul %1 nu poate fi copiat.").arg(native(from)));
            }
        }
        try {
            // Written after the copies, into names the copies were kept from, so no copied file is
            // overwritten.
            tables_ = writeLegacyTables(db, folder_, today);
        } catch (const Error &e) {
            throw BackupError(BackupError::Reason::Tables, e.message());
        }
        // Every .dbf in the folder, copied or written, has its production index dropped, since no
        // .mdx is carried with it.
        for (const QString &name : filesOf(folder_))
            if (isTableFile(name))
                dbf::dropProductionIndex(folder_ + u'/' + name);
    } catch (...) {
        // Any failure, including one from the copies, removes the half-made folder before the
        // error propagates.
        removeFolder(folder_);
        throw;
    }
}

Snapshot::~Snapshot() { removeFolder(folder_); }

QStringList Snapshot::files() const
{
    QStringList out;
    // Same name order as filesOf; .mdx and empty files are left out, so only files with content
    // are archived.
    for (const QString &name : filesOf(folder_))
        if (!isIndexFile(name) && QFileInfo(folder_ + u'/' + name).size() > 0)
            out << name;
    return out;
}

std::vector<ArchiveEntry> archiveSnapshot(const Snapshot &snapshot, const QString &archivePath, const EntryProgress &progress)
{
    try {
        return writeArchive(archivePath, snapshot.folder(), snapshot.files(), progress);
    } catch (const Error &e) {
        throw BackupError(BackupError::Reason::Archive, e.message());
    }
}

std::vector<ArchiveEntry> makeArchive(Database &db, const QString &databaseFolder, const QString &tempFolder,
                                      const QString &archivePath, QDate today, const EntryProgress &progress)
{
    // The snapshot lives only for this call, so its folder is removed once the archive is written
    // or its writing throws.
    const Snapshot snapshot(db, databaseFolder, tempFolder, today);
    return archiveSnapshot(snapshot, archivePath, progress);
}

RestoreStage::RestoreStage(const QString &archivePath, const QString &tempFolder, const EntryProgress &progress)
{
    folder_ = freshSubfolder(tempFolder, QStringLiteral("GMT"));
    if (folder_.isEmpty())
        throw RestoreError(RestoreError::Reason::NoFolder, QStringLiteral("Nu pot scrie pe harddisk!"));
    try {
        try {
            entries_ = unpackArchive(archivePath, folder_, progress);
        } catch (const Error &e) {
            throw RestoreError(RestoreError::Reason::Archive, e.message());
        }
        bool anyData = false, anyTable = false;
        for (const ArchiveEntry &e : entries_) {
            // anyData turns true at the first entry with a size above zero; anyTable at the first
            // .dbf whose base name is a schema table, e.g. Gospodar.dbf.
            anyData = anyData || e.size > 0;
            // An engine file such as the database file itself would stand where the rebuilt
            // database is written, which buildDatabaseFromLegacy refuses, so the archive is
            // refused here; .lck files alone are let through.
            if (isDatabaseEngineFile(e.name) && !e.name.endsWith(QLatin1String(".lck"), Qt::CaseInsensitive))
                throw RestoreError(RestoreError::Reason::Archive,
                                   QStringLiteral("Arhiva contine fisierul %1, care nu se restaureaza.").arg(e.name));
            anyTable = anyTable || (isTableFile(e.name) && schema::table(QFileInfo(e.name).completeBaseName()));
        }
        if (!anyData)
            throw RestoreError(RestoreError::Reason::Archive, QStringLiteral("Arhiva nu contine niciun fisier."));
        // Without a single table the restore would leave an empty database.
        if (!anyTable)
            throw RestoreError(RestoreError::Reason::Archive, QStringLiteral("Arhiva nu contine tabelele bazei de date."));
        const QString dbName = QString::fromLatin1(Database::FileName);
        try {
            // The database is rebuilt inside the stage folder; the unpacked files it does not take
            // as tables come back in import_.files.
            import_ = buildDatabaseFromLegacy(folder_, folder_ + u'/' + dbName);
        } catch (const Error &e) {
            throw RestoreError(RestoreError::Reason::Tables, e.message());
        }
        // Database file first, then the carried files; replaceServerDatabase drops the database
        // file from this list.
        files_ << dbName << import_.files;
    } catch (...) {
        removeFolder(folder_);
        throw;
    }
}

RestoreStage::~RestoreStage() { removeFolder(folder_); }

QString dataBakFolder(const QString &programFolder) { return programFolder + QStringLiteral("/DataBAK"); }

namespace {
void emptyBackupFolder(const QString &backupFolder)
{
    // Created when missing; only its files are removed, so a subfolder inside it survives. Either
    // failure throws before the database is touched.
    if (!QDir().mkpath(backupFolder))
        throw RestoreError(RestoreError::Reason::Backup,
                           QStringLiteral("Folderul %1 nu poate fi creat.").arg(native(backupFolder)));
    for (const QString &name : filesOf(backupFolder))
        if (!QFile::remove(backupFolder + u'/' + name))
            throw RestoreError(RestoreError::Reason::Backup,
                               QStringLiteral("Fisierul %1 nu poate fi sters.").arg(native(backupFolder + u'/' + name)));
}
} // namespace

ReplaceResult replaceServerDatabase(const RestoreStage &stage, const QString &connection, const QString &backupFolder,
                                    const QString &tempFolder)
{
    emptyBackupFolder(backupFolder);
    try {
        // A server with no tables leaves no previous archive, and the backup folder stays empty.
        Database db(connection, true);
        if (!db.tables().isEmpty())
            makeArchive(db, connection, tempFolder, backupFolder + u'/' + PreviousServerArchive);
    } catch (const Error &e) {
        throw RestoreError(RestoreError::Reason::Backup, QStringLiteral("Datele anterioare nu pot fi salvate: %1").arg(e.message()));
    }
    ReplaceResult r;
    QStringList files = stage.files();
    // The server holds its tables itself, so only the other staged files are sent.
    files.removeAll(QString::fromLatin1(Database::FileName));
    try {
        // A thrown Error becomes a RolledBack result carrying its message instead of propagating;
        // success leaves the default Replaced.
        migrateToServer(stage.folder(), connection, {ServerTarget::Replaced, files, {}});
    } catch (const Error &e) {
        r.outcome = ReplaceResult::Outcome::RolledBack;
        r.detail = e.message();
    }
    return r;
}

ReplaceResult replaceDatabaseFiles(const RestoreStage &stage, const QString &databaseFolder, const QString &backupFolder)
{
    emptyBackupFolder(backupFolder);

    ReplaceResult r;
    QStringList moved, placed;
    // Placed files are removed first so each moved-back name is free; a file that cannot be moved
    // back is listed and makes the outcome LeftInBackup, e.g. three moved files with one failing
    // gives LeftInBackup naming that one.
    auto putBack = [&](const QString &detail) {
        r.detail = detail;
        for (const QString &name : placed)
            QFile::remove(databaseFolder + u'/' + name);
        for (const QString &name : moved)
            if (!moveFileTo(backupFolder + u'/' + name, databaseFolder + u'/' + name))
                r.notRestored << name;
        r.outcome = r.notRestored.isEmpty() ? ReplaceResult::Outcome::RolledBack : ReplaceResult::Outcome::LeftInBackup;
        return r;
    };
    // Every file of the database folder is moved out before any staged file is written, so a
    // failure here has placed nothing.
    for (const QString &name : filesOf(databaseFolder)) {
        if (!moveFileTo(databaseFolder + u'/' + name, backupFolder + u'/' + name))
            return putBack(QStringLiteral("Fisierul %1 nu poate fi mutat in %2.")
                               .arg(native(databaseFolder + u'/' + name), native(backupFolder)));
        moved << name;
    }
    for (const QString &name : stage.files()) {
        const QString to = databaseFolder + u'/' + name;
        // Copied rather than moved, so the stage folder stays whole until the RestoreStage is
        // destroyed.
        if (!copyFileReplacing(stage.folder() + u'/' + name, to)) {
            // A partly written target is removed before rolling back.
            QFile::remove(to);
            return putBack(QStringLiteral("Fisierul %1 nu poate fi scris.").arg(native(to)));
        }
        placed << name;
    }
    // Reaching here means every staged file is placed: outcome stays Replaced and detail empty.
    return r;
}

} // namespace valdora::yearend
