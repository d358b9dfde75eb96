#pragma once
// The person kind of a role (Gospodar.TIP): "JURIDICA" is a legal person and every
// other value a natural person, as the role dialog defaults to. Taxes, discounts,
// accounts, classification codes and documents all decide it here.

#include <QString>
#include <QStringView>

namespace valdora {

inline const QString NaturalPersonWord = QStringLiteral("FIZICA");
inline const QString LegalPersonWord = QStringLiteral("JURIDICA");

// TIP trimmed and compared without case; a blank TIP is a natural person.
bool isLegalPerson(QStringView TIP);
inline bool isNaturalPerson(QStringView TIP) { return !isLegalPerson(TIP); }
// "F" or "J", as receipts and lists print the kind.
QString personLetter(QStringView TIP);
// The word the register stores for the kind TIP stands for.
QString personKindWord(QStringView TIP);
// Whether TIP is one of the two words (trimmed, any case); a legacy import may bring others.
bool isPersonKindWord(QStringView TIP);

} // namespace valdora
