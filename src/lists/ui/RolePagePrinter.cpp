/*
 * Prints or previews a single role page. `printRolePage` asks the service for the page and shows
 * its refusal, if any. Otherwise it writes the page as a PDF in the temporary folder and either
 * opens it or sends it to the printer, with one message for any failure after the page was built.
 * `installRolePageEntry` binds the collection window's button to the preview of the role currently
 * shown there.
 */
#include "lists/ui/RolePagePrinter.h"

#include "context/AppContext.h"
#include "app/core/TempNames.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "collections/ui/TGospodarieF.h"
#include "lists/print/RolePageForm.h"
#include "lists/service/RolePageService.h"

namespace valdora::lists {

bool printRolePage(AppContext &ctx, qint64 IDGOS, bool preview, QWidget *parent)
{
    ServiceContext service = ctx.service();
    const Outcome<RolePage> page = rolePage(service, IDGOS);
    if (!page) {
        ui::showRefusal(page.refusal(), parent);
        return false;
    }
    const QString pdf = TempNames(ctx.folders().temp).temporaryFile(QStringLiteral("ROL"), QStringLiteral(".pdf"));
    // Short-circuiting stops at the first failure: an empty name skips the write, and a failed
    // write skips opening or printing.
    const bool done = !pdf.isEmpty() && writeRolePagesPdf({*page}, pdf) &&
                      (preview ? ui::interaction().openDocument(pdf) : ui::interaction().print(pdf));
    if (!done)
        ui::message(RolePageTitle, QStringLiteral("Imprimanta nu este pregatita sau nu este instalata!"), ui::Ok,
                    ui::Error);
    return done;
}

void installRolePageEntry(AppContext &ctx, collections::TGospodarieF &window)
{
    // The role is read from the window at each click, not when the entry is installed. `ctx` and
    // `window` are kept by reference.
    window.setButtonAction(window.PaginaRol, [&ctx, &window] { printRolePage(ctx, window.role(), true, &window); });
}

} // namespace valdora::lists
