#pragma once
// The columns of a role (Gospodar) that collections, documents and lists print
// above its ledger.

#include "ledger/domain/PersonKind.h"

#include <QString>

namespace valdora {

struct RoleHeader {
    qint64 IDGOS = 0;
    QString SATUL;
    QString ROL;
    QString NUMEP;
    QString CNP;
    QString STRADA;
    QString ADRESA;
    QString TIP; // see PersonKind.h
    QString NOTAX;
    QString INDOP;

    bool legalPerson() const { return isLegalPerson(TIP); }
    bool naturalPerson() const { return isNaturalPerson(TIP); }
};

} // namespace valdora
