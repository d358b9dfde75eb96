#pragma once
// What the start-up sequence leaves for the rest of the run.

#include "context/AdminValues.h"
#include "app/core/Folders.h"

#include <QStringList>

namespace valdora {

struct StartupState {
    Folders folders;               // database = the folder in use
    bool onServer = false;
    bool emptyDatabase = false;    // Gospodar has no row after the upgrades
    bool maintenanceDue = false;
    QStringList createdTables;
    QStringList upgrades;
    QStringList localities;
    AdminValues admin;
    // Failures of the protected steps (maintenance, counters), reported after
    // the main window has closed.
    QStringList deferredErrors;
};

} // namespace valdora
