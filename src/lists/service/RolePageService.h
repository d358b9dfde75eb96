#pragma once
// "Pagina de ROL" of one role and "Registrul de ROL": the pages as models, drawn by
// lists/print. Nothing is stored.

#include "context/ServiceContext.h"
#include "lists/domain/RolePage.h"
#include "lists/service/ListService.h"

#include <functional>

namespace valdora::lists {

inline const QString RolePageTitle = QStringLiteral("Pagina de ROL");
inline const QString RoleRegisterTitle = QStringLiteral("Registrul de ROL");

// The page of the role for the working year; refused when the role does not exist.
Outcome<RolePage> rolePage(ServiceContext &ctx, qint64 IDGOS);

// Hands the page of every chosen role to `each`, ordered by locality and role number,
// one page at a time so that the register of a whole town is never held at once;
// returns the number of pages, refused when no role matches.
// `confirm`, when given, is asked with the number of roles before the first page
// ("Am pregatit pentru listare ..."); declined, nothing is handed and 0 returned.
Outcome<int> roleRegister(ServiceContext &ctx, const RoleChoice &choice, const std::function<void(const RolePage &)> &each,
                          const ListRun &run = {}, const std::function<bool(int roles)> &confirm = {});

} // namespace valdora::lists
