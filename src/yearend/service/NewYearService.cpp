#include "yearend/service/NewYearService.h"

#include "yearend/store/LegacyFolder.h"

#include "context/AdminValues.h"

#include "app/docs/TemplateCatalogue.h"

#include "app/core/Error.h"
#include "app/core/IniFile.h"
#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "app/db/Migration.h"
#include "yearend/store/FileMoves.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <optional>

namespace valdora::yearend {
namespace {

const QString SettingsName = QStringLiteral("Valdora.set");
const QString UsersName = QStringLiteral("s.mpg");

// Besides the database: the settings, the users and the office's own templates.
const QStringList &carriedFiles()
{
    static const QStringList f{SettingsName, UsersName, QStringLiteral("Executoriu.rtf"),
                               QStringLiteral("Instiintare.rtf"), QStringLiteral("Somatie.rtf")};
    return f;
}

Refusal refusal(const QString &text) { return {NewYearTitle, text, {}}; }
Refusal notDone(const QString &why)
{
    return refusal(QStringLiteral("Initializarea nu s-a facut; nimic nu s-a schimbat.\r%1").arg(why));
}

// File names are compared without regard to case, as the office's file system does.
bool holdsDbaseTables(const QString &folder)
{
    for (const QString &f : QDir(folder).entryList(QDir::Files))
        if (f.compare(QLatin1String("Gospodar.dbf"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool newDatabaseHoldsRoles(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    Database db(Database::AtFile{}, path, true);
    return db.hasTable(QStringLiteral("Gospodar")) && db.count(QStringLiteral("Gospodar")) > 0;
}

} // namespace

collections::CollectionSettings oldYearSettings(const QString &oldFolder, int oldYear)
{
    collections::CollectionSettings s;
    s.workingYear = oldYear;
    const SettingsFile settings(oldFolder + u'/' + SettingsName);
    s.penaltyExemptionsAllowed = collections::isDa(settings.read(QStringLiteral("SERVER"), QStringLiteral("FARAMAJORARI")));
    return s;
}

namespace {

// The old year's lock as it stood before the run, to be put back when the new year
// cannot be put in place after all.
struct PreviousLock {
    QString location;
    int year = 0;
    std::optional<QString> value; // none when the key was missing
};

// Written while the old year's writers are held: one let through after it finds the year
// locked. Throws valdora::Error when the settings file cannot be written.
PreviousLock lockOldYear(const QString &oldLocation, int oldYear)
{
    PreviousLock before{oldLocation, oldYear, std::nullopt};
    try {
        SettingsFile(oldLocation + u'/' + SettingsName).update([&](IniFile &ini) {
            if (ini.hasKey(QStringLiteral("SERVER"), yearLockKey(oldYear)))
                before.value = ini.value(QStringLiteral("SERVER"), yearLockKey(oldYear));
            ini.setValue(QStringLiteral("SERVER"), yearLockKey(oldYear), QStringLiteral("DA"));
        });
    } catch (const Error &e) {
        throw Error(QStringLiteral("Anul %1 nu a putut fi blocat: %2").arg(oldYear).arg(e.message()));
    }
    return before;
}

void unlockOldYear(const PreviousLock &before)
{
    try {
        SettingsFile(before.location + u'/' + SettingsName).update([&](IniFile &ini) {
            if (before.value)
                ini.setValue(QStringLiteral("SERVER"), yearLockKey(before.year), *before.value);
            else
                ini.removeKey(QStringLiteral("SERVER"), yearLockKey(before.year));
        });
    } catch (const Error &) {
        // Left locked: the administrator unlocks it by hand; the new year was not made.
    }
}

// The new year's settings go on numbering the carried debts where the run stopped.
void advanceIDDAT(const QString &settingsPath, qint64 next)
{
    const QString server = QStringLiteral("SERVER"), key = QStringLiteral("IDDAT");
    SettingsFile(settingsPath).update([&](IniFile &ini) {
        ini.setValue(server, key, QString::number(qMax(parseCounter(server, key, ini.value(server, key)), next)));
    });
}

// `holdOld`: the old year's writers are held here (false: the caller holds them).
// `lockLocation`: the old year whose settings get the lock before the new year is put
// in place; empty when the caller locks it itself.
Outcome<NewYearResult> initialiseInFolders(const NewYearRequest &request, const NewYearHooks &hooks, bool holdOld,
                                           const QString &lockLocation)
{
    const QString oldFolder = QDir(request.oldFolder).absolutePath();
    const QString newFolder = QDir(request.newFolder).absolutePath();
    if (QFileInfo(oldFolder).canonicalFilePath() == QFileInfo(newFolder).canonicalFilePath())
        return refusal(QStringLiteral("Folderul anului trecut este chiar folderul bazei de date noi!"));
    QString oldDb = oldFolder + u'/' + QString::fromLatin1(Database::FileName);
    // Last year may also be a folder of dBase tables of the previous program.
    const bool legacy = !QFileInfo::exists(oldDb) && holdsDbaseTables(oldFolder);
    if (!QFileInfo::exists(oldDb) && !legacy)
        return refusal(QStringLiteral("Lipseste baza de date a anului trecut: %1").arg(QDir::toNativeSeparators(oldDb)));
    if (!QFileInfo::exists(oldFolder + u'/' + SettingsName))
        return refusal(QStringLiteral("Lipseste fisierul de setari al anului trecut: %1")
                           .arg(QDir::toNativeSeparators(oldFolder + u'/' + SettingsName)));
    if (!QDir().mkpath(newFolder))
        return refusal(QStringLiteral("Folderul %1 nu poate fi creat.").arg(QDir::toNativeSeparators(newFolder)));
    const QString newDb = newFolder + u'/' + QString::fromLatin1(Database::FileName);
    try {
        if (newDatabaseHoldsRoles(newDb))
            return refusal(QStringLiteral("Baza de date noua nu este goala! Initializarea se face o singura data."));
    } catch (const Error &e) {
        return refusal(e.message());
    }

    NewYearResult result;
    const QString staging = freshSubfolder(newFolder, QStringLiteral("AnNou"));
    if (staging.isEmpty())
        return refusal(QStringLiteral("Nu se poate crea un folder de lucru in %1.").arg(QDir::toNativeSeparators(newFolder)));
    // Held until the lock is written, so nothing reaches the old year after its copy.
    std::optional<OldYearHold> hold;
    std::optional<PreviousLock> locked;
    try {
        if (legacy) {
            // Read into a database of our own inside the staging folder; the dBase
            // tables themselves are only read.
            const QString imported = staging + QStringLiteral("/AnulTrecut");
            if (!QDir().mkpath(imported))
                throw Error(QStringLiteral("Folderul %1 nu poate fi creat.").arg(QDir::toNativeSeparators(imported)));
            oldDb = imported + u'/' + QString::fromLatin1(Database::FileName);
            result.warnings << buildDatabaseFromLegacy(oldFolder, oldDb).warnings;
        } else if (holdOld) {
            hold.emplace(oldDb);
        }
        const qint64 IDDAT =
            SettingsFile(oldFolder + u'/' + SettingsName).peekNumber(QStringLiteral("SERVER"), QStringLiteral("IDDAT"));
        result.report = buildNewYearDatabase(oldDb, staging + u'/' + QString::fromLatin1(Database::FileName),
                                             oldYearSettings(oldFolder, request.oldYear), request.options, IDDAT, hooks.build);
        result.warnings << result.report.warnings;
        QStringList placed{QString::fromLatin1(Database::FileName)};
        for (const QString &f : carriedFiles()) {
            const QString from = oldFolder + u'/' + f;
            if (!QFileInfo::exists(from)) {
                result.missing << f;
                continue;
            }
            if (!copyFileReplacing(from, staging + u'/' + f))
                throw Error(QStringLiteral("Fisierul %1 nu poate fi copiat.").arg(QDir::toNativeSeparators(from)));
            placed << f;
            result.files << f;
        }
        advanceIDDAT(staging + u'/' + SettingsName, result.report.nextIDDAT);
        // The office's own edits of this edition's templates go on into the new year.
        const QStringList present = QDir(oldFolder).entryList(QDir::Files);
        for (const docs::EditableTemplate &t : docs::editableTemplates()) {
            const auto at = std::find_if(present.begin(), present.end(),
                                         [&](const QString &p) { return p.compare(t.file, Qt::CaseInsensitive) == 0; });
            if (at == present.end() || placed.contains(t.file, Qt::CaseInsensitive))
                continue;
            if (!copyFileReplacing(oldFolder + u'/' + *at, staging + u'/' + t.file))
                throw Error(QStringLiteral("Fisierul %1 nu poate fi copiat.").arg(QDir::toNativeSeparators(oldFolder + u'/' + *at)));
            placed << t.file;
            result.files << t.file;
        }
        if (hooks.beforeSwap)
            hooks.beforeSwap();
        // Locked once the new year is whole and before it is put in place: a run that
        // cannot lock the old year leaves nothing behind.
        if (!lockLocation.isEmpty())
            locked = lockOldYear(lockLocation, request.oldYear);
        // Any journal of an empty new database goes with the file it belongs to.
        swapInFiles(staging, newFolder, placed, {QString::fromLatin1(Database::FileName) + QStringLiteral("-journal")});
    } catch (const Error &e) {
        if (locked)
            unlockOldYear(*locked);
        QDir(staging).removeRecursively();
        return notDone(e.message());
    } catch (const std::exception &e) {
        if (locked)
            unlockOldYear(*locked);
        QDir(staging).removeRecursively();
        return notDone(QString::fromLocal8Bit(e.what()));
    }
    QDir(staging).removeRecursively();
    result.oldYearLocked = !lockLocation.isEmpty();
    hold.reset();
    return result;
}

// A year on a server goes through folders of our own: the old year copied out of one
// snapshot while its writers are held, the new year built there as in folders, then
// moved to its server database in one transaction, and only then the old year locked.
Outcome<NewYearResult> initialiseThroughServer(const NewYearRequest &request, const NewYearHooks &hooks)
{
    const bool oldOnServer = Database::isServerLocation(request.oldFolder);
    const bool newOnServer = Database::isServerLocation(request.newFolder);
    if (Database::cleanLocation(request.oldFolder) == Database::cleanLocation(request.newFolder))
        return refusal(QStringLiteral("Folderul anului trecut este chiar folderul bazei de date noi!"));
    QTemporaryDir work;
    if (!work.isValid())
        return refusal(QStringLiteral("Nu se poate crea un folder de lucru: %1").arg(work.errorString()));
    NewYearRequest local = request;
    std::unique_ptr<Database> hold;
    std::optional<OldYearHold> folderHold;
    try {
        if (newOnServer) {
            Database target(request.newFolder);
            if (target.hasTable(QStringLiteral("Gospodar")) && target.count(QStringLiteral("Gospodar")) > 0)
                return refusal(QStringLiteral("Baza de date noua nu este goala! Initializarea se face o singura data."));
            local.newFolder = work.filePath(QStringLiteral("AnNou"));
            if (!QDir().mkpath(local.newFolder))
                return refusal(QStringLiteral("Folderul %1 nu poate fi creat.").arg(QDir::toNativeSeparators(local.newFolder)));
        }
        if (oldOnServer) {
            // Writers of the old year wait from here until it is locked.
            hold = std::make_unique<Database>(request.oldFolder);
            if (!hold->hasTable(QStringLiteral("Gospodar")))
                return refusal(QStringLiteral("Lipseste baza de date a anului trecut: %1").arg(request.oldFolder));
            hold->begin();
            local.oldFolder = work.filePath(QStringLiteral("AnulTrecut"));
            copyServerToFolder(request.oldFolder, local.oldFolder);
        } else if (const QString oldDb = QDir(request.oldFolder).filePath(QString::fromLatin1(Database::FileName)); QFileInfo::exists(oldDb)) {
            folderHold.emplace(oldDb); // until the old year is locked, past the move to the server
        }
    } catch (const Error &e) {
        return notDone(e.message());
    }
    // Locked once the new year is whole, before it is put in place: in its folder
    // there, before it moves to its server below.
    auto built = initialiseInFolders(local, hooks, false, newOnServer ? QString() : request.oldFolder);
    if (!built)
        return built;
    NewYearResult result = *built;
    if (newOnServer) {
        std::optional<PreviousLock> locked;
        try {
            locked = lockOldYear(request.oldFolder, request.oldYear);
            migrateToServer(local.newFolder, request.newFolder, {ServerTarget::WithoutRoles, {}, {}});
        } catch (const Error &e) {
            if (locked)
                unlockOldYear(*locked);
            return notDone(e.message());
        }
        result.oldYearLocked = true;
    }
    if (hold)
        hold->rollbackTransaction();
    return result;
}

} // namespace

Outcome<NewYearResult> initialiseNewYear(const NewYearRequest &request, const NewYearHooks &hooks)
{
    if (Database::isServerLocation(request.oldFolder) || Database::isServerLocation(request.newFolder))
        return initialiseThroughServer(request, hooks);
    return initialiseInFolders(request, hooks, true, request.oldFolder);
}

} // namespace valdora::yearend
