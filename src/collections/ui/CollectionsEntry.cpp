/*
 * Runs the collections flow: the role search is read once, then one collection window is reused
 * for every role chosen until the search is closed.
 */
#include "collections/ui/CollectionsEntry.h"

#include "context/AppContext.h"
#include "collections/ui/ReceiptPrinter.h"
#include "collections/ui/RoleChooser.h"
#include "collections/ui/TGospodarieF.h"

namespace valdora::collections {

void openCollections(AppContext &ctx, QWidget *parent, const std::function<void(TGospodarieF &)> &install)
{
    RoleChooser chooser(ctx, parent);
    if (!chooser.build())
        return;
    TGospodarieF window(ctx, parent);
    // Each saved payment prints its receipt over the collection window.
    window.afterSave = [&](const SavedPayment &saved) { printReceipt(ctx, saved.IDCHIT, &window); };
    if (install)
        install(window);
    while (const auto chosen = chooser.choose()) {
        // Only when openFor returns arrears is the chooser's row for that role updated.
        if (const auto arrears = window.openFor(chosen->IDGOS, chosen->SATUL))
            chooser.setArrears(chosen->IDGOS, *arrears);
    }
}

} // namespace valdora::collections
