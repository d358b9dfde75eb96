/*
 * Spreads a role's observation text over the OBS and OBS2 columns and back, and holds the fixed
 * choice lists the role form offers.
 */
#include "register/domain/RoleRecord.h"

#include "app/core/Text.h"

namespace valdora {

void RoleRecord::setObservations(QStringView text)
{
    auto [first, second] = splitObservations(text);
    OBS = std::move(first);
    OBS2 = std::move(second);
}

QString RoleRecord::joinObservations(const QString &OBS, const QString &OBS2)
{
    if (OBS2.isEmpty())
        return OBS;
    // Padding OBS to full width keeps OBS2 at character 241: "abc" plus "def" becomes "abc", 237
    // blanks, then "def".
    return OBS.leftJustified(ObservationPart, u' ') + OBS2;
}

std::pair<QString, QString> RoleRecord::splitObservations(QStringView text)
{
    // Blanks are collapsed before the cut at 480. A 300-character clean text gives 240 characters
    // to OBS and 60 to OBS2.
    const QString clean = cleanSpaces(text).left(MaxObservations);
    return {clean.left(ObservationPart), clean.mid(ObservationPart)};
}

const QStringList &RoleRecord::personTypes()
{
    // Built once on the first call and returned by reference.
    static const QStringList t{NaturalPersonWord, LegalPersonWord};
    return t;
}

const QStringList &RoleRecord::exemptionPercents()
{
    static const QStringList p{QStringLiteral("0"), QStringLiteral("30"), QStringLiteral("50"), QStringLiteral("100")};
    return p;
}

} // namespace valdora
