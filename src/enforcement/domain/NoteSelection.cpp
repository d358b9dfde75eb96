/*
 * Checks and applies the batch selection for payment notes. Typed role numbers become whole
 * numbers. selectionRefusal and numberRefusal return the first failed check together with the
 * field to focus. durationQuestion warns before a long spreadsheet run. selectedRoles filters a
 * locality's roles by a single IDGOS or by a number range, then orders them by number. The filter
 * and the sort both parse ROL with roleNumber, so a ROL that is not a number gets the same
 * treatment in both places.
 */
#include "enforcement/domain/NoteSelection.h"

#include <algorithm>
#include <cmath>

namespace valdora::enforcement {

qint64 typedRoleNumber(const QString &typed)
{
    bool ok = false;
    const double v = typed.trimmed().toDouble(&ok);
    // Text that is not a number, is infinite, or exceeds 1e15 in magnitude gives 0, and the bound
    // keeps the cast within qint64. Example: " 42.9" trims and parses to 42.9 and truncates to 42,
    // while "-3.7" gives -3.
    if (!ok || !std::isfinite(v) || std::fabs(v) > 1e15)
        return 0;
    return static_cast<qint64>(std::trunc(v));
}

std::optional<Refusal> selectionRefusal(const NoteSelection &s)
{
    // The checks run in this order and only the first failing one is reported, so an empty
    // locality hides a bad range.
    if (s.locality.trimmed().isEmpty())
        return Refusal{{}, QStringLiteral("Nu aveti nici o localitate selectata!"), QStringLiteral("SATUL")};
    if (s.rol1 < s.rol0)
        return Refusal{{}, QStringLiteral("Interval incorect!"), QStringLiteral("ROL0")};
    // Both ends are truncated to whole lei before comparing, so min 10.60 with max 10.20 gives 10
    // and 10 and passes.
    if (s.sums && s.sums->max.truncLei() < s.sums->min.truncLei())
        return Refusal{{}, QStringLiteral("Sume incorecte!"), QStringLiteral("SumMax")};
    if (s.firstNumber < 1)
        return Refusal{{}, QStringLiteral("Introduceti numarul!"), QStringLiteral("NrInreg")};
    return std::nullopt;
}

std::optional<QString> durationQuestion(qint64 rol0, qint64 rol1, bool usesSpreadsheetProgram)
{
    // The estimate is five seconds per role number. For example, rol0 1 and rol1 121 give 120*5/60
    // = 10 minutes. A span of 25 or less, or no spreadsheet program, asks nothing.
    if (!usesSpreadsheetProgram || rol1 - rol0 <= 25)
        return std::nullopt;
    return QStringLiteral("Aceasta operatie poate dura cam %1 minute.\rContinuati ?").arg((rol1 - rol0) * 5 / 60);
}

std::optional<double> roleNumber(const QString &ROL)
{
    bool ok = false;
    const double v = ROL.trimmed().toDouble(&ok);
    // Unlike typedRoleNumber, this keeps the fraction and has no magnitude limit, and nullopt
    // marks text that is not a number.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::vector<RoleHeader> selectedRoles(std::vector<RoleHeader> roles, const NoteSelection &s)
{
    // A single IDGOS overrides the range: there is no number filter and no sort, so the kept roles
    // stay in their given order.
    if (s.IDGOS) {
        std::erase_if(roles, [&](const RoleHeader &r) { return r.IDGOS != *s.IDGOS; });
        return roles;
    }
    // Ends adding up to 1 or less, such as 0 and 0 or 0 and 1, keep every role. Ends 5 and 5 keep
    // only role number 5, and there a role with an unreadable number is dropped.
    if (s.rol0 + s.rol1 > 1) {
        std::erase_if(roles, [&](const RoleHeader &r) {
            const auto n = roleNumber(r.ROL);
            if (s.rol0 == s.rol1)
                return !n || *n != double(s.rol0);
            // A role whose number cannot be read is never left out of a range.
            return n && (*n < double(s.rol0) || *n > double(s.rol1));
        });
    }
    // The sort is stable. An unreadable number sorts before any number and ties with other
    // unreadable ones, so those roles come first in their incoming order, and equal numbers keep
    // their order too.
    std::stable_sort(roles.begin(), roles.end(), [](const RoleHeader &a, const RoleHeader &b) {
        const auto x = roleNumber(a.ROL);
        const auto y = roleNumber(b.ROL);
        if (!x || !y)
            return !x && y;
        return *x < *y;
    });
    return roles;
}

std::optional<Refusal> numberRefusal(qint64 NR, QDate date, QDate today, int workingYear)
{
    if (NR < 1)
        return Refusal{{}, QStringLiteral("Introduceti numarul!"), QStringLiteral("NR")};
    // A date up to three days after today is accepted. A year before the working year is refused,
    // while a later year passes.
    if (date > today.addDays(3))
        return Refusal{{}, QStringLiteral("Ups! Data din viitor?!"), QStringLiteral("DinData")};
    if (date.year() < workingYear)
        return Refusal{{}, QStringLiteral("Data este de anul trecut!"), QStringLiteral("DinData")};
    return std::nullopt;
}

} // namespace valdora::enforcement
