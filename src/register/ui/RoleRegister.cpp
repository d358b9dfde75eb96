/*
 * Opens the role register window after installing the buildings page, the land sheet actions, the
 * vehicles page and the year-operations page; the window is a local, so it lives only until
 * openRegister returns.
 */
#include "register/ui/RoleRegister.h"

#include "register/ui/LandSheetActions.h"

#include "register/ui/BuildingsPage.h"
#include "register/ui/TGospodarii.h"
#include "register/ui/VehiclesPage.h"
#include "register/ui/YearOperationsPage.h"

namespace valdora::roles {

void openRoleRegister(AppContext &ctx, QWidget *parent)
{
    TGospodarii w(ctx, parent);
    installBuildingsPage(w, ctx);
    installLandSheets(w, ctx);
    installVehiclesPage(w, ctx);
    installYearOperationsPage(w, ctx);
    w.openRegister();
}

} // namespace valdora::roles
