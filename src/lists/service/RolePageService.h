#pragma once
// "Pagina de ROL" of one role and "Registrul de ROL": the pages as models, drawn by
// lists/print. Nothing is stored.

#include "app/context/ServiceContext.h"
#include "lists/domain/RolePage.h"

namespace valdora::lists {

inline const QString RolePageTitle = QStringLiteral("Pagina de ROL");
inline const QString RoleRegisterTitle = QStringLiteral("Registrul de ROL");

// The page of the role for the working year; refused when the role does not exist.
Outcome<RolePage> rolePage(ServiceContext &ctx, qint64 IDGOS);

// The pages of every chosen role, ordered by locality and role number; refused when
// no role matches.
Outcome<std::vector<RolePage>> roleRegister(ServiceContext &ctx, const RoleChoice &choice);

} // namespace valdora::lists
