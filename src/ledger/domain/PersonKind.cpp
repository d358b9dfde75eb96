/*
 * Decides a role's person kind from TIP: only "JURIDICA", trimmed and in any case, is legal, and
 * every other value is natural.
 */
#include "ledger/domain/PersonKind.h"

namespace valdora {

bool isLegalPerson(QStringView TIP) { return TIP.trimmed().compare(LegalPersonWord, Qt::CaseInsensitive) == 0; }

QString personLetter(QStringView TIP) { return isLegalPerson(TIP) ? QStringLiteral("J") : QStringLiteral("F"); }

QString personKindWord(QStringView TIP) { return isLegalPerson(TIP) ? LegalPersonWord : NaturalPersonWord; }

bool isPersonKindWord(QStringView TIP)
{
    // Unlike isLegalPerson, a blank or unknown TIP fails this check.
    return isLegalPerson(TIP) || TIP.trimmed().compare(NaturalPersonWord, Qt::CaseInsensitive) == 0;
}

} // namespace valdora
