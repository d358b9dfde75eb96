#pragma once
// What the windows of one run share: the folders and start-up state, the
// database, the administration values and the user who is logged in. Windows
// hand the services a ServiceContext made from it.

#include "context/UserFile.h"
#include "context/ServiceContext.h"
#include "context/StartupState.h"
#include "app/core/Clock.h"
#include "app/core/SettingsFile.h"
#include "app/db/ActionLog.h"
#include "app/db/Database.h"

#include <functional>
#include <memory>

namespace valdora {

class RegistryStore;

struct CurrentUser {
    QString name;
    QString password; // as typed at login
    Grade grade = Grade::Unknown;
    QString identityCard;

    bool loggedIn() const { return grade != Grade::Unknown; }
    bool isAdmin() const { return grade == Grade::Admin; }
    bool isCashier() const { return grade == Grade::Cashier; }
};

struct AppContext {
    StartupState startup;
    CurrentUser user;
    std::unique_ptr<Database> db;
    RegistryStore *registry = nullptr;
    const Clock *clock = &appClock();

    const Folders &folders() const { return startup.folders; }
    AdminValues &adminValues() { return startup.admin; }
    SettingsFile settings() const;
    QString userFilePath() const; // s.mpg in the database folder
    ActionLog actionLog() const { return ActionLog(folders().program); }
    // The context a service runs with: this run's database, settings, clock and user.
    ServiceContext service();
    // Writes an action to both logs under the logged-in user's name.
    void logAction(const QString &rol, const QString &text);
    // The entry logAction writes.
    LogEntry actionEntry(const QString &rol, const QString &text) const;
};

// The context of the running program.
AppContext &appContext();

} // namespace valdora
