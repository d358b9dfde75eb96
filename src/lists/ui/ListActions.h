#pragma once
// The registers and balance lists of the main window's "Liste si Formulare": the
// dialog, the list with its progress and "Opreste", and the result opened.

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace valdora {
struct AppContext;
}

namespace valdora::lists {

enum class BalanceKind;

// "Registrul de ROL" > "Listare directa" (the pages sent to the printer after the
// question) or "Export in Excel" (one workbook of role pages).
void runRoleRegister(AppContext &ctx, bool toWorkbook, QWidget *parent);
// "Lista cu Ramasite" / "Lista cu Plusuri", or "Lista Ramasite - Adresa".
void runArrearsList(AppContext &ctx, BalanceKind kind, bool byAddress, QWidget *parent);
// "Lista de incasat" > "Detaliata" and > "Rezumat".
void runCollectList(AppContext &ctx, QWidget *parent);
void runCollectSummary(AppContext &ctx, QWidget *parent);
// "Pe conturi la 01.01." + the working year.
void runAccountsList(AppContext &ctx, QWidget *parent);

// The entries above by their caption path under "Liste si Formulare".
std::vector<std::pair<QString, std::function<void()>>> listMenuActions(AppContext &ctx, std::function<QWidget *()> parent);

} // namespace valdora::lists
