#include "yearend/service/NewYearService.h"

#include "yearend/store/LegacyFolder.h"

#include "app/docs/TemplateCatalogue.h"

#include "app/core/Error.h"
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

void lockOldYear(const QString &oldLocation, int oldYear, NewYearResult &result)
{
    try {
        SettingsFile old(oldLocation + u'/' + SettingsName);
        old.write(QStringLiteral("SERVER"), QStringLiteral("ADMINBLOCAT%1").arg(oldYear), QStringLiteral("DA"));
        result.oldYearLocked = true;
    } catch (const Error &e) {
        result.warnings << QStringLiteral("Anul %1 nu a putut fi blocat: %2").arg(oldYear).arg(e.message());
    }
}

Outcome<NewYearResult> initialiseInFolders(const NewYearRequest &request, const NewYearHooks &hooks, bool lockOld)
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
    try {
        if (legacy) {
            // Read into a database of our own inside the staging folder; the dBase
            // tables themselves are only read.
            const QString imported = staging + QStringLiteral("/AnulTrecut");
            if (!QDir().mkpath(imported))
                throw Error(QStringLiteral("Folderul %1 nu poate fi creat.").arg(QDir::toNativeSeparators(imported)));
            oldDb = imported + u'/' + QString::fromLatin1(Database::FileName);
            result.warnings << buildDatabaseFromLegacy(oldFolder, oldDb).warnings;
        } else {
            hold.emplace(oldDb);
        }
        result.report = buildNewYearDatabase(oldDb, staging + u'/' + QString::fromLatin1(Database::FileName),
                                             oldYearSettings(oldFolder, request.oldYear), request.options, hooks.build);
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
        // Any journal of an empty new database goes with the file it belongs to.
        swapInFiles(staging, newFolder, placed, {QString::fromLatin1(Database::FileName) + QStringLiteral("-journal")});
    } catch (const Error &e) {
        QDir(staging).removeRecursively();
        return notDone(e.message());
    } catch (const std::exception &e) {
        QDir(staging).removeRecursively();
        return notDone(QString::fromLocal8Bit(e.what()));
    }
    QDir(staging).removeRecursively();
    // Locked only now that the new year is whole.
    if (lockOld)
        lockOldYear(oldFolder, request.oldYear, result);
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
    // Locked below, once the new year is whole on its server.
    auto built = initialiseInFolders(local, hooks, false);
    if (!built)
        return built;
    NewYearResult result = *built;
    if (newOnServer) {
        try {
            migrateToServer(local.newFolder, request.newFolder, {ServerTarget::WithoutRoles, {}, {}});
        } catch (const Error &e) {
            return notDone(e.message());
        }
    }
    lockOldYear(request.oldFolder, request.oldYear, result);
    if (hold)
        hold->rollbackTransaction();
    return result;
}

} // namespace

Outcome<NewYearResult> initialiseNewYear(const NewYearRequest &request, const NewYearHooks &hooks)
{
    if (Database::isServerLocation(request.oldFolder) || Database::isServerLocation(request.newFolder))
        return initialiseThroughServer(request, hooks);
    return initialiseInFolders(request, hooks, true);
}

} // namespace valdora::yearend
