#pragma once
// The roles a list covers: the choices of the role dialog and the order of the lists.

#include "ledger/domain/RoleHeader.h"

#include <QString>
#include <optional>
#include <vector>

namespace valdora::lists {

// The role dialog's fields: an empty locality or person kind means any.
struct RoleChoice {
    QString locality;
    QString personKind; // "FIZICA", "JURIDICA" or empty
    qint64 ROL0 = 0;    // "incepand cu numarul de ROL"
    qint64 ROL1 = 0;    // "pana la numarul de ROL"
};

// The address a list prints: street and number.
QString addressText(const RoleHeader &role);

// The number of a role, when its text is one ("12", " 12 ", "12.0").
std::optional<double> roleNumber(const QString &ROL);

// The dialog's range compares numbers, so that 5..100 includes 10, 49 and 100; a
// role whose number is not numeric always passes; no range when ROL0 + ROL1 is 0.
bool inRoleRange(const QString &ROL, qint64 ROL0, qint64 ROL1);

bool matchesChoice(const RoleHeader &role, const RoleChoice &choice);

// Ascending by number (roles without a number first), by locality first when
// `byLocality`; the identifier breaks ties so that the order is total.
void sortForList(std::vector<RoleHeader> &roles, bool byLocality);

} // namespace valdora::lists
