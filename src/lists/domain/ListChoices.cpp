/*
 * Checks for the list dialogs. Each check returns the first failing rule as a Refusal carrying its
 * message and the field it points at, or nothing when the choices are accepted.
 */
#include "lists/domain/ListChoices.h"

#include <cmath>

namespace valdora::lists {

std::optional<Refusal> roleRangeRefusal(double ROL0, double ROL1)
{
    // Only whole parts are compared, so 5.9 to 5.1 passes because both truncate to 5.
    if (std::trunc(ROL1) < std::trunc(ROL0))
        return Refusal{{}, QStringLiteral("Interval incorect!"), QStringLiteral("ROL0")};
    return std::nullopt;
}

std::optional<Refusal> collectChoiceRefusal(const CollectChoiceCheck &c)
{
    if (c.localityText.trimmed().isEmpty())
        return Refusal{{}, QStringLiteral("Nu ati ales satul!"), QStringLiteral("SatulX")};
    // A date equal to today passes; only an earlier date is refused.
    if (c.date < c.today)
        return Refusal{{}, QStringLiteral("Data aleasa nu poate fi din trecut!"), QStringLiteral("DataC")};
    if (c.sumRangeShown && c.sumRangeTicked && c.sumMax < c.sumMin)
        return Refusal{{}, QStringLiteral("Sume incorecte!"), QStringLiteral("SumMax")};
    return std::nullopt;
}

std::optional<Refusal> periodRefusal(QDate from, QDate to)
{
    if (to < from)
        return Refusal{{}, QStringLiteral("Perioada incorecta!"), QStringLiteral("Data0")};
    return std::nullopt;
}

} // namespace valdora::lists
