#pragma once
// What a benchmark runs the services with on its copy of the town: the
// administration values as a login loads them, and an administrator's context.

#include "admin/store/AdminSettingsStore.h"
#include "context/ServiceContext.h"
#include "app/core/RegistryStore.h"

namespace valdora::town {

inline void loadTownValues(AdminValues &values, Database &db, const QString &folder)
{
    SettingsFile settings(folder + QStringLiteral("/Valdora.set"));
    RegistryStore registry(106);
    admin::loadAdminValues(values, {db, settings, registry, QStringLiteral("ADMIN")});
}

inline ServiceContext adminContext(Database &db, const QString &folder, AdminValues &values)
{
    return ServiceContext(db, SettingsFile(folder + QStringLiteral("/Valdora.set")), appClock(),
                          ServiceUser{QStringLiteral("ADMIN"), Grade::Admin, {}}, values, ActionLog(folder), 2026);
}

} // namespace valdora::town
