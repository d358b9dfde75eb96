/*
 * Builds role page models. rolePage checks the user's grade, loads one role's input through
 * loadRolePageInput and builds its page. roleRegister does the same for every chosen role, one
 * role at a time, handing each page to `each` as soon as it is built, and uses RunCounter to
 * report progress and to check for a stop.
 */
#include "lists/service/RolePageService.h"

#include "lists/store/ListStore.h"
#include "lists/store/RolePageStore.h"

namespace valdora::lists {
namespace {

// The same three grades are checked for a single page and for the register; the title passed in
// lets a refusal name the screen that was asked for.
std::optional<Refusal> accessRefusal(ServiceContext &ctx, const QString &title)
{
    return ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, title);
}

} // namespace

Outcome<RolePage> rolePage(ServiceContext &ctx, qint64 IDGOS)
{
    if (auto refused = accessRefusal(ctx, RolePageTitle))
        return *refused;
    const auto in = loadRolePageInput(ctx.db, IDGOS, ctx.year, ctx.clock.today());
    // An empty input means no Gospodar row has this IDGOS, so the answer names the role number
    // that was asked for.
    if (!in)
        return Refusal{RolePageTitle, QStringLiteral("ROL-ul %1 nu exista!").arg(IDGOS), {}};
    return buildRolePage(*in);
}

Outcome<int> roleRegister(ServiceContext &ctx, const RoleChoice &choice, const std::function<void(const RolePage &)> &each,
                          const ListRun &run, const std::function<bool(int roles)> &confirm)
{
    if (auto refused = accessRefusal(ctx, RoleRegisterTitle))
        return *refused;
    std::vector<RoleHeader> roles = chosenRoles(ctx.db, choice);
    if (roles.empty())
        return Refusal{QStringLiteral("Selectare ROL-uri"), QStringLiteral("Nu exista nici un ROL in intervalul specificat!"), {}};
    sortForList(roles, true);
    // The question comes after sorting and before any page is built, so a declined register reads
    // nothing more than the role headers.
    if (confirm && !confirm(int(roles.size())))
        return 0;
    RunCounter counter(run, int(roles.size()));
    int pages = 0;
    for (const RoleHeader &role : roles) {
        // A role with no input is skipped and not counted in `pages`, but it still counts as a
        // step of the run.
        if (const auto in = loadRolePageInput(ctx.db, role.IDGOS, ctx.year, ctx.clock.today())) {
            each(buildRolePage(*in));
            ++pages;
        }
        // Checked after every role, skipped ones included. Pages already handed to `each` stay
        // handed, but the answer is the stopped refusal rather than a count.
        if (!counter.next())
            return Refusal{RoleRegisterTitle, ListStoppedText, {}};
    }
    return pages;
}

} // namespace valdora::lists
