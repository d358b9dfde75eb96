#pragma once
// The administration's changes, for its windows and the command line alike: only an
// ADMIN makes them; each runs in one transaction with its action-log entry, and a
// refusal (or a failure) leaves everything as it was. The year lock does not refuse
// them: the administration is where the year is locked and unlocked.

#include "context/AdminValues.h"
#include "admin/store/ClassificationStore.h"
#include "admin/store/UserAccounts.h"
#include "admin/store/ZoneStore.h"
#include "context/ServiceContext.h"

namespace valdora {
class RegistryStore;
}

namespace valdora::admin {

// "Salveaza si inchide" after the window's questions: the values into Ini, the settings
// file and the registry. A text an Ini value cannot hold is refused on its control.
Outcome<Done> saveAdministration(ServiceContext &ctx, AdminValues values, RegistryStore &registry);

Outcome<Done> addAccount(ServiceContext &ctx, UserFile &users, const UserRow &row);
Outcome<Done> modifyAccount(ServiceContext &ctx, UserFile &users, const UserRow &row, bool clearPassword);
Outcome<Done> removeAccount(ServiceContext &ctx, UserFile &users, const QString &name);

Outcome<qint64> addLocality(ServiceContext &ctx, const Zone &zone);
Outcome<Done> modifyLocality(ServiceContext &ctx, const Zone &zone);
Outcome<Done> removeLocality(ServiceContext &ctx, const Zone &zone);

Outcome<qint64> addClassificationCode(ServiceContext &ctx, const ClassificationCode &code);
Outcome<Done> modifyClassificationCodes(ServiceContext &ctx, const ClassificationCode &code);
Outcome<Done> removeClassificationCode(ServiceContext &ctx, const ClassificationCode &code);

} // namespace valdora::admin
