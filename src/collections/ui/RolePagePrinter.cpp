/*
 * Prints one role page: the page is read, written to a temporary PDF and either opened as a
 * preview or sent to the printer, with a message when any step fails.
 */
#include "collections/ui/RolePagePrinter.h"

#include "app/context/AppContext.h"
#include "app/core/TempNames.h"
#include "app/ui/Interaction.h"
#include "app/ui/RefusalView.h"
#include "lists/print/RolePageForm.h"
#include "lists/service/RolePageService.h"

namespace valdora::collections {

bool printRolePage(AppContext &ctx, qint64 IDGOS, bool preview, QWidget *parent)
{
    ServiceContext service = ctx.service();
    const Outcome<lists::RolePage> page = lists::rolePage(service, IDGOS);
    if (!page) {
        ui::showRefusal(page.refusal(), parent);
        return false;
    }
    const QString pdf = TempNames(ctx.folders().temp).temporaryFile(QStringLiteral("ROL"), QStringLiteral(".pdf"));
    // Each step runs only if the one before it succeeded; an empty temporary name stops the chain.
    const bool done = !pdf.isEmpty() && lists::writeRolePagesPdf({*page}, pdf) &&
                      (preview ? ui::interaction().openDocument(pdf) : ui::interaction().print(pdf));
    if (!done)
        ui::message(lists::RolePageTitle, QStringLiteral("Imprimanta nu este pregatita sau nu este instalata!"), ui::Ok,
                    ui::Error);
    // True only when the page was written and then opened or printed.
    return done;
}

} // namespace valdora::collections
