#pragma once
// The somations' actions of the windows: issuing one for a role (the draft, the
// confirmation window, the number dialog, the print), and the main window's
// "Somatii - Titluri executorii" entries (the register, the bordereau, F.2201).

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace valdora {
struct AppContext;
}

namespace valdora::enforcement {

// "Adauga Somatia" of the role's list: true when a somation was registered.
bool addSomation(AppContext &ctx, qint64 IDGOS, QWidget *parent);
// "Listare Borderou somatii": the period, then the operator's bordereau.
void printSomationsBordereau(AppContext &ctx, QWidget *parent);
// "F.2201 - ANAF": the period, the folder, the file.
void writeF2201File(AppContext &ctx, QWidget *parent);
// The register "Somatii si Titluri".
void openSomationRegister(AppContext &ctx, QWidget *parent);

} // namespace valdora::enforcement
