/*
 * Serves the manual checks window to administrators. Reads go through `reading`, which refuses
 * users who are not administrators and turns any `Error` thrown by the store into a refusal. An
 * edit checks the grade and then the year lock. It writes the trimmed text and its log line
 * through `changeInOpenYear`.
 */
#include "admin/service/ChecksService.h"

namespace valdora::admin {
namespace {

const QString Title = QStringLiteral("Verificari");

// The result type is whatever `read` returns, wrapped in an Outcome. Only `Error` is caught; other
// exceptions propagate.
template <class F>
auto reading(ServiceContext &ctx, F &&read) -> Outcome<decltype(read())>
{
    if (auto r = ctx.gradeRefusal({Grade::Admin}, Title))
        return *r;
    try {
        return read();
    } catch (const Error &e) {
        return Refusal{Title, e.message(), {}};
    }
}

} // namespace

Outcome<TableRows> checkedTableRows(ServiceContext &ctx, const QString &table, const QString &rol)
{
    return reading(ctx, [&] { return readCheckedTable(ctx.db, table, rol); });
}

Outcome<Done> editCheckedCell(ServiceContext &ctx, const QString &table, qint64 rowId, const QString &column,
                              const QString &text)
{
    if (auto r = ctx.gradeRefusal({Grade::Admin}, Title))
        return *r;
    // Unlike the administration's changes, a cell edit is refused while the year is locked.
    if (auto r = ctx.yearLockRefusal(Title))
        return *r;
    return ctx.changeInOpenYear<Done>(Title, [&](LogLine &log) {
        // `writeCheckedCell` must report exactly one row written; any other count is refused as a
        // row deleted in the meantime.
        if (writeCheckedCell(ctx.db, table, rowId, column, text.trimmed()) != 1)
            return Outcome<Done>(Refusal{Title, QStringLiteral("Randul nu mai exista: a fost sters intre timp."), {}});
        log = {{}, QStringLiteral("Modificare manuala %1.%2 rand %3").arg(table, column).arg(rowId)};
        return Outcome<Done>(Done{});
    });
}

Outcome<std::vector<DuplicateRole>> duplicateDebtRoles(ServiceContext &ctx)
{
    return reading(ctx, [&] { return duplicateDebts(ctx.db); });
}

Outcome<std::vector<DuplicateRole>> duplicateBalanceRoles(ServiceContext &ctx)
{
    return reading(ctx, [&] { return duplicateBalances(ctx.db); });
}

} // namespace valdora::admin
