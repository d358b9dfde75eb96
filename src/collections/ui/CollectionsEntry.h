#pragma once
// "Incasari" (F1) of the main window: the role search, then the collection window
// of each role chosen, until the search is closed.

#include <functional>

class QWidget;

namespace valdora {
struct AppContext;
}

namespace valdora::collections {

class TGospodarieF;

// `install` gives the collection window the entries other subsystems own (its
// enforcement documents) once it is made.
void openCollections(AppContext &ctx, QWidget *parent = nullptr, const std::function<void(TGospodarieF &)> &install = {});

} // namespace valdora::collections
