#pragma once
// What the lists read: the roles of the role dialog and the situation rows of all of
// them, the three tables read once each, ordered by role, side by side.

#include "collections/domain/RoleSituation.h"
#include "lists/domain/AccountsList.h"
#include "lists/domain/ListRoles.h"

#include <QDate>
#include <functional>
#include <map>
#include <vector>

namespace valdora {
class Database;
}

namespace valdora::lists {

// The roles of the choice, in no particular order. The locality and the person kind
// are bound; the number range is compared as numbers (see inRoleRange).
std::vector<RoleHeader> chosenRoles(Database &db, const RoleChoice &choice);

// Calls `each` once per role with its SoldCalc, Datorii and Debit rows (in the order a
// role's own reads give them), the roles taken by increasing IDGOS. One statement per
// table for the whole run, whatever the number of roles. `each` answers false to stop;
// the answer is false when it did.
bool streamSituationInputs(Database &db, std::vector<RoleHeader> roles, QDate date,
                           const std::function<bool(const RoleHeader &, collections::RoleSituationInput &&)> &each);

// The sums of "Pe conturi la 01.01.", by group and the roles' TIP, one grouped read
// per table: SoldCalc arrears and penalties, ScVeterani exemptions as the main
// groups' tax, Datorii up to 1 January of `workingYear`.
std::vector<AccountSum> accountSums(Database &db, int workingYear);
// Per group (upper case): the greatest CODCLF and CODCLJ of CODCL.
std::map<QString, std::pair<QString, QString>> accountCodes(Database &db);

// What the selection dialogs offer: the distinct localities (SATUL) and operator
// tags (INDOP) of Gospodar, the groups of CODCL of taxes and fines (TIP "T").
QStringList distinctLocalities(Database &db);
QStringList distinctOperatorTags(Database &db);
QStringList taxAndFineGroups(Database &db);

} // namespace valdora::lists
