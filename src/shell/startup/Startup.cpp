/*
 * Runs the start-up steps in a fixed order against one database location and gathers their results
 * in a StartupState. It creates the folders, switches to the location in the registry's SERVER
 * value when that location has the server tables, uses the LASTPACK setting to decide whether the
 * daily maintenance is due, loads the administration values, creates missing tables, runs
 * upgrades, records the path and version in the registry and reads the localities. Failures up to
 * writing the templates throw. Failures of indexing, packing and counter reseeding are collected
 * in deferredErrors instead. adminSetupHooks supplies the schema setup's callbacks for rebuilding
 * the settings.
 */
#include "shell/startup/Startup.h"

#include "admin/store/AdminSettingsStore.h"
#include "app/core/Clock.h"
#include "app/core/Dates.h"
#include "app/core/Edition.h"
#include "app/core/Error.h"
#include "app/core/RegistryStore.h"
#include "app/core/SettingsFile.h"
#include "app/db/ActionLog.h"
#include "app/db/Database.h"
#include "app/db/Maintenance.h"
#include "app/db/Schema.h"
#include "app/db/SchemaSetup.h"

#include <QDir>

namespace valdora {
namespace {
QString settingsPathOf(const QString &folder) { return folder + u'/' + QString::fromLatin1(edition::SettingsFileName); }
} // namespace

SetupHooks adminSetupHooks(AdminValues &values, const QString &databaseFolder, RegistryStore &registry)
{
    SetupHooks h;
    h.buildIni = [&values](Database &db) { admin::rebuildIni(values, db); };
    // Reads the administration values, rebuilds the ini from the database and saves them back, in
    // that order. values and registry are captured by reference, so they must outlive the hooks.
    h.rebuildSettings = [&values, databaseFolder, &registry](Database &db) {
        SettingsFile settings(settingsPathOf(databaseFolder));
        admin::loadAdminValues(values, {db, settings, registry, {}});
        admin::rebuildIni(values, db);
        admin::saveAdminValues(values, {db, settings, registry, {}});
    };
    return h;
}

StartupState runStartup(StartupEnv env)
{
    // A missing progress callback makes progress reports do nothing.
    auto progress = [&](const QString &s, int p) {
        if (env.progress)
            env.progress(s, p);
    };
    StartupState st;
    st.folders = env.folders;

    // Folders.
    if (!st.folders.create() || (!Database::isServerLocation(st.folders.database) && !QDir().mkpath(st.folders.database)))
        throw Error(QStringLiteral("Nu se pot crea folderele programului in %1").arg(st.folders.program));

    // Server database.
    // A folder holding Valdora.db, or a connection to a PostgreSQL server.
    const QString server = Database::cleanLocation(env.registry.read(QStringLiteral("SERVER")));
    // SERVER is used only when consultServer is set and the value is not empty, and the location
    // must report ready for the server tables. onServer is true for a server connection or for a
    // folder other than the local data folder, so SERVER naming the local data folder leaves it
    // false. When the location is not ready, an error is shown and the start continues on the
    // local database.
    if (env.consultServer && !server.isEmpty()) {
        if (Database::inspectLocation(server, schema::serverTables()).ready()) {
            st.folders.database = server;
            st.onServer = Database::isServerLocation(server) || QDir(server) != QDir(st.folders.localData);
        } else if (env.showError) {
            env.showError(QStringLiteral("Conectare server"),
                          QStringLiteral("Baza de date ") + server + QStringLiteral("\r") +
                              QStringLiteral("NU este accesibila sau este incompleta!") + QStringLiteral("\r") +
                              QStringLiteral("Verificati conexiunea si baza si reporniti programul!"));
        }
    }

    // From here, the database and the settings file both use the chosen location.
    Database db(st.folders.database);
    SettingsFile settings(settingsPathOf(st.folders.database));

    // Is the daily maintenance due?
    const QString today = QString::number(dayNumber(env.clock.today()));
    // Maintenance is due when LASTPACK differs from today's day number as text; a missing or older
    // value makes it due, and today's number makes it not due.
    st.maintenanceDue = settings.read(QStringLiteral("SERVER"), QStringLiteral("LASTPACK")).trimmed() != today;

    // Administration values.
    admin::loadAdminValues(st.admin, {db, settings, env.registry, {}});
    if (st.onServer)
        st.admin.serverPath = st.folders.database;
    progress(QStringLiteral("Incarcare date"), 55);

    // Tables and upgrades.
    const SetupHooks hooks = adminSetupHooks(st.admin, st.folders.database, env.registry);
    // Tables are created before LASTPACK is written, so a throw here leaves the maintenance due at
    // the next start.
    st.createdTables = createMissingTables(db, settings, hooks);
    if (st.maintenanceDue)
        settings.write(QStringLiteral("SERVER"), QStringLiteral("LASTPACK"), today);
    // Upgrades run after the missing tables have been created.
    const UpgradeResult up = runUpgrades(db, settings, hooks);
    st.emptyDatabase = up.emptyDatabase;
    st.upgrades = up.done;
    progress(QStringLiteral("Incarcare date"), 60);

    // Registry bookkeeping.
    env.registry.write(QStringLiteral("CALE"), QDir::toNativeSeparators(st.folders.program));
    env.registry.write(QStringLiteral("VER"), edition::versionText());

    st.localities = localityList(db);

    // Rows left without a role, on the local database once a day.
    if (!st.onServer && st.maintenanceDue) {
        // Orphan cleanup runs only on a local database with the maintenance due. The log entry is
        // written only when some count is above zero; debts and balances are removed, and receipts
        // are kept.
        const OrphanReport orphans = removeOrphans(db);
        if (orphans.receiptRows > 0 || orphans.debtRows > 0 || orphans.balanceRows > 0) {
            ActionLog(st.folders.program)
                .write(db, {env.clock.now(), QStringLiteral("START"), {},
                            QStringLiteral("Curatare: %1 datorii, %2 solduri fara rol sterse; %3 chitante fara rol pastrate")
                                .arg(orphans.debtRows)
                                .arg(orphans.balanceRows)
                                .arg(orphans.receiptRows)});
        }
    }

    // On a server the templates travel with the tables (migrate); a server path is no folder to write into.
    if (env.writeTemplates && !Database::isServerLocation(st.folders.database))
        env.writeTemplates(st.folders.database);

    // From here a failure does not stop the start; it is reported later.
    progress(QStringLiteral("Incarcare ..."), 65);
    // A failure here is only recorded. LASTPACK is already written, so the maintenance is not
    // tried again that day.
    if (st.maintenanceDue) {
        try {
            ensureIndexes(db);
            packDatabase(db);
        } catch (const Error &e) {
            st.deferredErrors << e.message();
        }
    }
    progress(QStringLiteral("Incarcare ..."), 95);
    try {
        // Counters are reseeded at every start, whether or not the maintenance is due.
        reseedCounters(db, settings);
    } catch (const Error &e) {
        st.deferredErrors << e.message();
    }
    progress(QStringLiteral("Incarcare ..."), 100);
    return st;
}

} // namespace valdora
