/*
 * Opens the land tax calculation sheet of a role, either extravilan or intravilan. The role is
 * read by id, its type and land exemption percents become a LandRole, and the matching row and
 * constants are loaded. LandTax then computes the tax, and the sheet writer builds a document in
 * the temp folder through the shared engine. installLandSheets binds the extravilan sheet to land
 * page 1 and the intravilan sheet to page 3 of the register window.
 */
#include "register/ui/LandSheetActions.h"

#include "app/core/Error.h"
#include "context/AppContext.h"
#include "app/ui/Interaction.h"
#include "register/service/LandConstants.h"
#include "register/store/RoleStore.h"
#include "register/ui/TGospodarii.h"
#include "register/service/LandSheets.h"

namespace valdora::roles {
namespace {

void showSheet(AppContext &ctx, qint64 IDGOS, bool extravilan)
{
    const auto role = loadRole(*ctx.db, IDGOS);
    // A role that no longer exists shows nothing.
    if (!role)
        return;
    // Built from the role type and the exemption percents for built-on land, intravilan land and
    // extravilan land.
    const LandRole land = LandRole::fromGospodar(role->TIP, role->SCCC, role->SCTI, role->SCTE);
    const LandSheetHeader header{role->ROL, role->SATUL, role->NUMEP};
    xlsx::TExpXLSOLE &engine = xlsx::ExpXLSOLE();
    // The engine is a shared instance, and its opener is set again on each call so the written
    // sheet opens through the UI interaction.
    engine.setDocumentOpener([](const QString &path) { return ui::interaction().openDocument(path); });
    try {
        if (extravilan) {
            const auto row = extravilanRow(*ctx.db, IDGOS);
            const auto constants = extravilanConstants(ctx.adminValues());
            extravilanSheet(engine, ctx.folders().temp, header, row, constants, LandTax::extravilan(row, constants, land));
        } else {
            const auto row = intravilanRow(*ctx.db, IDGOS);
            const auto constants = intravilanConstants(ctx.adminValues());
            intravilanSheet(engine, ctx.folders().temp, header, row, constants, LandTax::intravilan(row, constants, land));
        }
    } catch (const valdora::Error &e) {
        // Only valdora::Error is caught here; other exceptions propagate to the caller.
        ui::message(QStringLiteral("Fisa de calcul"), e.message(), ui::Ok, ui::Error);
    }
}

} // namespace

void installLandSheets(TGospodarii &w, AppContext &ctx)
{
    // ctx is captured by reference, so it must outlive the window's actions.
    w.setLandSheetAction(1, [&ctx](qint64 id) { showSheet(ctx, id, true); });
    w.setLandSheetAction(3, [&ctx](qint64 id) { showSheet(ctx, id, false); });
}

} // namespace valdora::roles
