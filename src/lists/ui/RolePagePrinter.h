#pragma once
// "Pagina de ROL" of the collection window: the page drawn as a PDF and shown (the
// preview, printed from its viewer) or sent straight to the printer; the entry of
// the collection window's button.

#include <QtGlobal>

class QWidget;

namespace valdora {
struct AppContext;
}

namespace valdora::collections {
class TGospodarieF;
}

namespace valdora::lists {

// False when the page was refused or could not be written or printed (the person
// has been told).
bool printRolePage(AppContext &ctx, qint64 IDGOS, bool preview, QWidget *parent);

// Gives the collection window's "Pagina de ROL" its action: the preview of the role shown.
void installRolePageEntry(AppContext &ctx, collections::TGospodarieF &window);

} // namespace valdora::lists
