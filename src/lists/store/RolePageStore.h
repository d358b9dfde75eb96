#pragma once
// What "Pagina de ROL" reads of one role: its Gospodar row, its SoldCalc, Datorii,
// Debit and Chitante rows and its ScVeterani exemptions.

#include "lists/domain/RolePage.h"

#include <optional>

namespace valdora {
class Database;
}

namespace valdora::lists {

// Nothing when the role does not exist. `year` and `today` are copied into the input.
std::optional<RolePageInput> loadRolePageInput(Database &db, qint64 IDGOS, int year, QDate today);

} // namespace valdora::lists
