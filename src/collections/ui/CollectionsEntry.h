#pragma once
// "Incasari" (F1) of the main window: the role search, then the collection window
// of each role chosen, until the search is closed.

class QWidget;

namespace valdora {
struct AppContext;
}

namespace valdora::collections {

void openCollections(AppContext &ctx, QWidget *parent = nullptr);

} // namespace valdora::collections
