/*
 * Reads the role search table for administrators, role operators and cashiers, and turns a refused
 * grade or any read failure into a refusal titled "Incasari".
 */
#include "collections/service/RoleSearchService.h"

#include <exception>

namespace valdora::collections {

Outcome<std::vector<RoleSearchRow>> loadRoleSearch(ServiceContext &ctx, const SearchTableProgress &progress)
{
    const QString title = QStringLiteral("Incasari");
    if (auto r = ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, title))
        return *r;
    try {
        return readRoleSearchTable(ctx.db, progress);
    } catch (const Error &e) {
        return Refusal{title, e.message(), {}};
    } catch (const std::exception &e) {
        return Refusal{title, QString::fromLocal8Bit(e.what()), {}};
    }
}

} // namespace valdora::collections
