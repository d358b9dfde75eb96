/*
 * Normalises the role dialog's typed fields, checks them in a fixed order and returns the first
 * refusal together with the control to focus. It also proposes the next role number from the
 * highest numeric one and builds the texts of the two questions asked when the register already
 * holds the number or the code.
 */
#include "register/domain/RoleEntryCheck.h"

#include "app/core/Text.h"
#include "app/core/Validation.h"

#include <cmath>

namespace valdora {

RoleEntry RoleEntryCheck::normalised(const RoleEntry &t)
{
    RoleEntry e;
    e.SATUL = cleanSpaces(t.SATUL);
    e.ROL = cleanSpaces(t.ROL);
    e.NUMEP = cleanSpaces(t.NUMEP);
    e.CNP = storedCode(t.CNP);
    e.STRADA = cleanSpaces(t.STRADA);
    e.ADRESA = cleanSpaces(t.ADRESA);
    // The trimmed person count is read as an integer and written back, so " 4 " becomes "4" and
    // empty or non-numeric text becomes "0".
    e.NRPERS = QString::number(t.NRPERS.trimmed().toInt());
    e.MOST = cleanSpaces(t.MOST);
    e.INDOP = cleanSpaces(t.INDOP);
    return e;
}

QString roleEntryControl(RoleEntryField field)
{
    switch (field) {
    case RoleEntryField::Locality: return QStringLiteral("Localitatea");
    case RoleEntryField::RoleNumber: return QStringLiteral("NrRol");
    case RoleEntryField::Cnp: return QStringLiteral("CNP");
    case RoleEntryField::Name: return QStringLiteral("Nume");
    }
    // A value outside the four cases gets an empty control name.
    return {};
}

bool RoleEntryCheck::acceptableCode(QStringView code)
{
    // An empty code is accepted, and a code only has to pass one of the two checks.
    return code.isEmpty() || CnpCheck::isValid(code) || isValidFiscalCode(code);
}

std::optional<Refusal> RoleEntryCheck::firstProblem(const RoleEntry &e)
{
    // The order decides which refusal is shown, so an entry missing both locality and name is
    // refused for the locality.
    if (e.SATUL.isEmpty())
        return Refusal{{}, QStringLiteral("Lipseste Localitatea!"), roleEntryControl(RoleEntryField::Locality)};
    if (e.ROL.isEmpty())
        return Refusal{{}, QStringLiteral("Numar de ROL incorect!"), roleEntryControl(RoleEntryField::RoleNumber)};
    if (!acceptableCode(e.CNP))
        return Refusal{{}, QStringLiteral("CNP / CUI incorect!"), roleEntryControl(RoleEntryField::Cnp)};
    if (e.NUMEP.isEmpty())
        return Refusal{{}, QStringLiteral("Lipseste Capul de gospodarie!"), roleEntryControl(RoleEntryField::Name)};
    return std::nullopt;
}

QString RoleEntryCheck::proposedRoleNumber(std::optional<double> highest)
{
    // A missing or non-finite highest number (NaN, infinity) falls back to proposing "1".
    if (!highest || !std::isfinite(*highest))
        return QStringLiteral("1");
    const double next = *highest + 1;
    // Whole results below 1e15 print without decimals (highest 41 gives "42"). Other results print
    // with 15 significant digits (12.5 gives "13.5").
    const QString text = next == std::floor(next) && std::fabs(next) < 1e15 ? QString::number(qint64(next))
                                                                           : QString::number(next, 'g', 15);
    // A text longer than 9 characters proposes nothing: highest 999999999 gives "1000000000",
    // which is 10 characters, so the result is empty.
    return text.size() <= 9 ? text : QString();
}

QString RoleEntryCheck::duplicateNumberQuestion()
{
    return QStringLiteral("Numarul unic de ROL exista deja!\rContinuati in halul asta?! ;)");
}

QString RoleEntryCheck::duplicateCodeQuestion(const QString &otherRol, const QString &otherName)
{
    return QStringLiteral("Acest CNP mai exista la ROL ") + otherRol + QStringLiteral("\r") + otherName + QStringLiteral(" !") +
           QStringLiteral("\r") + QStringLiteral("Continuati memorarea ?");
}

} // namespace valdora
