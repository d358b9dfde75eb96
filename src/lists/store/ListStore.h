#pragma once
// What the lists read: the roles of the role dialog and the situation rows of all of
// them, the three tables read once each, ordered by role, side by side.

#include "collections/domain/RoleSituation.h"
#include "lists/domain/ListRoles.h"

#include <QDate>
#include <functional>
#include <vector>

namespace valdora {
class Database;
}

namespace valdora::lists {

// The roles of the choice, in no particular order. The locality and the person kind
// are bound; the number range is compared as numbers (see inRoleRange).
std::vector<ListRole> chosenRoles(Database &db, const RoleChoice &choice);

// Calls `each` once per role with its SoldCalc, Datorii and Debit rows (in the order a
// role's own reads give them), the roles taken by increasing IDGOS. One statement per
// table for the whole run, whatever the number of roles.
void streamSituationInputs(Database &db, std::vector<ListRole> roles, QDate date,
                           const std::function<void(const ListRole &, collections::RoleSituationInput &&)> &each);

} // namespace valdora::lists
