// Legacy dBase folders and backup archives from the command line.

#include "app/core/Clock.h"
#include "app/core/Folders.h"
#include "cli/CliContext.h"
#include "yearend/service/BackupService.h"

#include <QJsonArray>
#include <QJsonObject>

namespace valdora::cli {
namespace {

using namespace valdora::yearend;

QJsonArray array(const QStringList &l)
{
    QJsonArray a;
    // Copies the strings in order into a JSON array.
    for (const QString &s : l)
        a.append(s);
    return a;
}

QJsonObject rows(const std::vector<TableRows> &tables)
{
    QJsonObject o;
    // Keyed by table name; a repeated table name keeps only the last count.
    for (const TableRows &t : tables)
        o[t.table] = t.rows;
    return o;
}

// The run's folders with --data as the database; no connection is open.
BackupContext context(const Args &a)
{
    Folders folders = runFolders();
    // Every folder of the run is kept except the database, which becomes the --data folder.
    folders.database = a.dataFolder;
    return {folders, appClock(), nullptr};
}

// The text the window shows, without its title.
int refused(const Refusal &r) { return refuse(Refusal{{}, r.text, {}}); }

int exportLegacy(const Args &a)
{
    // Exactly one positional argument, the destination folder, is accepted.
    if (a.positional.size() != 1)
        return usage(QStringLiteral("valdora-cli export-legacy DEST"));
    const auto done = exportToLegacyFolder(context(a), a.positional[0]);
    if (!done)
        return refused(done.refusal());
    const LegacyExport &r = done->tables;
    // Reports the folder together with the per-table row counts, the files written and the tables
    // and columns that were skipped.
    printJson(QJsonObject{
        {QStringLiteral("folder"), done->folder},
        {QStringLiteral("tables"), rows(r.tables)},
        {QStringLiteral("files"), array(r.files)},
        {QStringLiteral("skippedTables"), array(r.skippedTables)},
        {QStringLiteral("skippedColumns"), array(r.skippedColumns)},
    });
    return Ok;
}

QJsonObject importJson(const LegacyImport &r)
{
    // Import and restore print the same report, so any key added here appears in both outputs.
    return QJsonObject{
        {QStringLiteral("tables"), rows(r.tables)},
        {QStringLiteral("missingTables"), array(r.missingTables)},
        {QStringLiteral("unknownTables"), array(r.unknownTables)},
        {QStringLiteral("unknownColumns"), array(r.unknownColumns)},
        {QStringLiteral("addedColumns"), array(r.addedColumns)},
        {QStringLiteral("warnings"), array(r.warnings)},
        {QStringLiteral("files"), array(r.files)},
        {QStringLiteral("deletedRecords"), r.deletedRecords},
    };
}

int importLegacy(const Args &a)
{
    if (a.positional.size() != 1)
        return usage(QStringLiteral("valdora-cli import-legacy SRC"));
    const auto done = importFromLegacyFolder(context(a), a.positional[0]);
    if (!done)
        return refused(done.refusal());
    QJsonObject o = importJson(*done);
    // The database folder is added after the report is built, taken from --data.
    o[QStringLiteral("database")] = a.dataFolder;
    printJson(o);
    return Ok;
}

int backup(const Args &a)
{
    if (a.positional.size() != 1)
        return usage(QStringLiteral("valdora-cli backup FILE.w26 [--replace DA]"));
    // --replace is upper-cased but not trimmed; DA or YES in any case turns replacing on, and any
    // other value, or none, leaves it off.
    const QString replace = a.option(QStringLiteral("replace")).toUpper();
    const auto done = backupToArchive(
        context(a), {a.positional[0], replace == QLatin1String("DA") || replace == QLatin1String("YES")});
    if (!done)
        return refused(done.refusal());
    QJsonArray files;
    for (const ArchiveEntry &e : done->entries)
        files.append(QJsonObject{{QStringLiteral("name"), e.name}, {QStringLiteral("size"), e.size}});
    printJson(QJsonObject{{QStringLiteral("archive"), done->archive}, {QStringLiteral("files"), files}});
    return Ok;
}

int restore(const Args &a)
{
    if (a.positional.size() != 1)
        return usage(QStringLiteral("valdora-cli restore FILE.w26 [--databak DIR]"));
    // --databak is passed through as typed, without checking it here.
    const auto done = restoreFromArchive(context(a), {a.positional[0], a.option(QStringLiteral("databak"))});
    if (!done)
        return refused(done.refusal());
    // The import report is extended with the database folder, the folder reported as dataBak and
    // the list of placed files.
    QJsonObject o = importJson(done->import);
    o[QStringLiteral("database")] = a.dataFolder;
    o[QStringLiteral("dataBak")] = done->dataBak;
    o[QStringLiteral("placed")] = array(done->placed);
    printJson(o);
    return Ok;
}

const bool registered = [] {
    // Names are given here directly rather than cut from a usage string, so each usage text also
    // appears in its command's usage message above.
    registerCommand({QStringLiteral("export-legacy"), QStringLiteral("export-legacy DEST"), exportLegacy});
    registerCommand({QStringLiteral("import-legacy"), QStringLiteral("import-legacy SRC"), importLegacy});
    registerCommand({QStringLiteral("backup"), QStringLiteral("backup FILE.w26 [--replace DA]"), backup});
    registerCommand({QStringLiteral("restore"), QStringLiteral("restore FILE.w26 [--databak DIR]"), restore});
    return true;
}();

} // namespace
} // namespace valdora::cli
