#pragma once
// The counter's role search ("Alegere ROL"): the search table read for the window
// and the command line, and a role's arrears once its collection window closes.

#include "context/ServiceContext.h"
#include "collections/domain/RoleSearch.h"
#include "collections/domain/RoleSituation.h"
#include "collections/store/RoleSearchStore.h"

#include <vector>

namespace valdora::collections {

// Every role with its TDATOR ("Calculez Restantele..."). Read-only; any logged-in
// grade may search. `progress` is called as the rows are read.
Outcome<std::vector<RoleSearchRow>> loadRoleSearch(ServiceContext &ctx, const SearchTableProgress &progress = {});

// The TDATOR a role shows once its collection window closed is
// arrearsAfterWindow(situation) of collections/domain/RoleSearch.h.

} // namespace valdora::collections
