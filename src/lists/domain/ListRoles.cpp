/*
 * Role selection and ordering for the lists. Choices are matched on trimmed text, role numbers are
 * parsed from text, and the sort is stable with a total order.
 */
#include "lists/domain/ListRoles.h"

#include <algorithm>
#include <cmath>

namespace valdora::lists {

// Each part is trimmed and the joined text is trimmed again, so an empty street leaves no leading
// space.
QString addressText(const RoleHeader &role) { return (role.STRADA.trimmed() + u' ' + role.ADRESA.trimmed()).trimmed(); }

std::optional<double> roleNumber(const QString &ROL)
{
    bool ok = false;
    const double n = ROL.trimmed().toDouble(&ok);
    // Text that does not parse, or that parses to infinity or NaN, counts as having no number.
    if (!ok || !std::isfinite(n))
        return std::nullopt;
    return n;
}

// A role without a numeric ROL passes whatever the bounds.
bool inRoleRange(const QString &ROL, qint64 ROL0, qint64 ROL1)
{
    if (ROL0 + ROL1 <= 0)
        return true;
    const auto n = roleNumber(ROL);
    return !n || (*n >= double(ROL0) && *n <= double(ROL1));
}

bool matchesChoice(const RoleHeader &role, const RoleChoice &choice)
{
    if (!choice.locality.trimmed().isEmpty() && role.SATUL.trimmed() != choice.locality.trimmed())
        return false;
    if (!choice.personKind.trimmed().isEmpty() && role.legalPerson() != isLegalPerson(choice.personKind))
        return false;
    return inRoleRange(role.ROL, choice.ROL0, choice.ROL1);
}

void sortForList(std::vector<RoleHeader> &roles, bool byLocality)
{
    std::stable_sort(roles.begin(), roles.end(), [byLocality](const RoleHeader &a, const RoleHeader &b) {
        if (byLocality && a.SATUL.trimmed() != b.SATUL.trimmed())
            return a.SATUL.trimmed() < b.SATUL.trimmed();
        const auto na = roleNumber(a.ROL), nb = roleNumber(b.ROL);
        // Two roles without a number fall through to IDGOS.
        if (na.has_value() != nb.has_value())
            return !na.has_value(); // NULL sorts first
        if (na && *na != *nb)
            return *na < *nb;
        return a.IDGOS < b.IDGOS;
    });
}

} // namespace valdora::lists
