#include "yearend/service/NewYearService.h"

#include "yearend/store/LegacyFolder.h"

#include "app/docs/TemplateCatalogue.h"

#include "app/core/Error.h"
#include "app/core/SettingsFile.h"
#include "app/db/Database.h"
#include "yearend/store/FileMoves.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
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

Outcome<NewYearResult> initialiseNewYear(const NewYearRequest &request, const NewYearHooks &hooks)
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
            buildDatabaseFromLegacy(oldFolder, oldDb);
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
        return refusal(QStringLiteral("Initializarea nu s-a facut; nimic nu s-a schimbat.\r%1").arg(e.message()));
    } catch (const std::exception &e) {
        QDir(staging).removeRecursively();
        return refusal(QStringLiteral("Initializarea nu s-a facut; nimic nu s-a schimbat.\r%1").arg(QString::fromLocal8Bit(e.what())));
    }
    QDir(staging).removeRecursively();

    // Locked only now that the new year is whole.
    try {
        SettingsFile old(oldFolder + u'/' + SettingsName);
        const QString key = QStringLiteral("ADMINBLOCAT%1").arg(request.oldYear);
        old.write(QStringLiteral("SERVER"), key, QStringLiteral("DA"));
        result.oldYearLocked = true;
    } catch (const Error &e) {
        result.warnings << QStringLiteral("Anul %1 nu a putut fi blocat: %2").arg(request.oldYear).arg(e.message());
    }
    hold.reset();
    return result;
}

} // namespace valdora::yearend
