#pragma once
// Reading the counter's role search table: every role with the sums its arrears
// are made of, in one statement (the roles joined to their SoldCalc and Datorii
// rows aggregated per role), never one query per role.

#include "collections/domain/RoleSearch.h"

#include <functional>
#include <vector>

namespace valdora {
class Database;
}

namespace valdora::collections {

// Called while the rows are read: how many so far, of how many roles.
using SearchTableProgress = std::function<void(int read, int total)>;

std::vector<RoleSearchRow> readRoleSearchTable(Database &db, const SearchTableProgress &progress = {});

} // namespace valdora::collections
