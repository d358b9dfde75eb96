#pragma once
// "Pagina de ROL" of the collection window: the page drawn as a PDF and shown (the
// preview, printed from its viewer) or sent straight to the printer.

#include <QtGlobal>

class QWidget;

namespace valdora {
struct AppContext;
}

namespace valdora::collections {

// False when the page was refused or could not be written or printed (the person
// has been told).
bool printRolePage(AppContext &ctx, qint64 IDGOS, bool preview, QWidget *parent);

} // namespace valdora::collections
