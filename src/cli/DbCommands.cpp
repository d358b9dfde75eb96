#include "app/core/Clock.h"
#include "app/core/Edition.h"
#include "app/core/Error.h"
#include "app/core/Folders.h"
#include "app/core/RegistryStore.h"
#include "app/db/Database.h"
#include "app/db/Migration.h"
#include "yearend/service/BackupService.h"
#include "app/docs/TemplateCatalogue.h"
#include "app/workbook/XlsxTemplates.h"
#include "app/db/Schema.h"
#include "shell/startup/Startup.h"
#include "cli/CliSupport.h"

#include <QJsonArray>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>

namespace valdora::cli {
namespace {

// Keeps the list's order; an empty list gives an empty array.
QJsonArray array(const QStringList &l)
{
    QJsonArray a;
    for (const QString &s : l)
        a.append(s);
    return a;
}

int init(const Args &a)
{
    RegistryStore registry(edition::ProductNumber);
    Folders folders = runFolders();
    // Replaces the default database folder with the requested data folder, so startup creates or
    // upgrades the database there.
    folders.database = a.dataFolder;
    StartupEnv env{folders, false, registry, appClock(), {}, {},
                   [](const QString &folder) {
                               // Startup receives this callback and decides when to call it and
                               // with which folder. It writes the document templates and then the
                               // editable workbook templates into that folder.
                               docs::WriteTemplates(folder);
                               xlsx::writeEditableTemplates(folder);
                           }};
    const StartupState st = runStartup(env);
    printJson(QJsonObject{
        {QStringLiteral("database"), st.folders.database},
        {QStringLiteral("createdTables"), array(st.createdTables)},
        {QStringLiteral("upgrades"), array(st.upgrades)},
        {QStringLiteral("maintenance"), st.maintenanceDue},
        {QStringLiteral("emptyDatabase"), st.emptyDatabase},
        {QStringLiteral("localities"), array(st.localities)},
        {QStringLiteral("deferredErrors"), array(st.deferredErrors)},
    });
    // The JSON is printed in both cases. The exit status is Ok only when startup reported no
    // deferred errors; otherwise it is Refused.
    return st.deferredErrors.isEmpty() ? Ok : Refused;
}

int info(const Args &a)
{
    // The command refuses with the problem text before the database is opened.
    if (const QString problem = databaseProblem(a); !problem.isEmpty())
        return refuse(problem);
    Database db(a.dataFolder, true);
    QJsonObject tables;
    // Each table name becomes a key whose value is that table's row count.
    for (const QString &t : db.tables())
        tables[t] = db.count(t);
    printJson(QJsonObject{
        {QStringLiteral("version"), edition::versionText()},
        {QStringLiteral("fiscalYear"), edition::FiscalYear},
        {QStringLiteral("database"), a.dataFolder},
        {QStringLiteral("tables"), tables},
    });
    return Ok;
}

// migrate --from DIR --to postgresql://...: the folder's database (or a legacy folder of
// dBase tables, imported first) moved whole to an empty server database.
int migrate(const Args &a)
{
    // The path is made absolute and cleaned before the check below. The check reads the raw option
    // because an empty option would resolve to the current directory and look valid.
    const QString from = QDir::cleanPath(QDir(a.option(QStringLiteral("from"))).absolutePath());
    const QString to = Database::cleanLocation(a.option(QStringLiteral("to")));
    if (a.option(QStringLiteral("from")).trimmed().isEmpty() || to.isEmpty())
        return refuse(QStringLiteral("Folositi: migrate --from FOLDER --to postgresql://utilizator@server:port/baza"));
    if (!Database::isServerLocation(to))
        return refuse(QStringLiteral("Tinta \"%1\" nu este o conexiune postgresql://.").arg(to));
    QString folder = from;
    // The temporary folder lives until the command returns. An imported database therefore stays
    // on disk through migrateToServer and is deleted afterwards.
    QTemporaryDir imported;
    QJsonObject legacy;
    // The legacy path is taken only when the database file is missing and Gospodar.dbf is present.
    // If both files exist, the database file is migrated and the .dbf tables are ignored.
    if (!QFileInfo::exists(from + u'/' + QString::fromLatin1(Database::FileName)) &&
        QFileInfo::exists(from + QStringLiteral("/Gospodar.dbf"))) {
        Folders folders = runFolders();
        folders.database = imported.path();
        // The import writes its database into the temporary folder. A refusal stops the command
        // with the import's own text.
        const auto r = yearend::importFromLegacyFolder({folders, appClock(), nullptr}, from);
        if (!r)
            return refuse(r.refusal().text);
        folder = imported.path();
        // Recorded only on the legacy path; the output gets a "legacy" key only when this object
        // is non-empty.
        legacy = QJsonObject{{QStringLiteral("unknownTables"), array(r->unknownTables)},
                             {QStringLiteral("warnings"), array(r->warnings)}};
    }
    const MigrationReport r = migrateToServer(folder, to);
    QJsonObject rows;
    // Each table name becomes a key whose value is the row count from the report.
    for (const auto &[table, n] : r.rows)
        rows[table] = n;
    QJsonObject out{{QStringLiteral("to"), to}, {QStringLiteral("rows"), rows},
                    {QStringLiteral("files"), array(r.files)}, {QStringLiteral("skipped"), array(r.skipped)}};
    if (!legacy.isEmpty())
        out[QStringLiteral("legacy")] = legacy;
    printJson(out);
    return Ok;
}

} // namespace

namespace {
// Runs once during static initialisation, so the commands exist before the command line is
// dispatched. The bool exists only to force the lambda to run.
const bool registered = [] {
    registerCommand({QStringLiteral("migrate"), QStringLiteral("migrate --from DIR --to postgresql://user@host:port/db"), migrate});
    registerCommand({QStringLiteral("init"), QStringLiteral("init"), init});
    registerCommand({QStringLiteral("info"), QStringLiteral("info"), info});
    return true;
}();
} // namespace

} // namespace valdora::cli
