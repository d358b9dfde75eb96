#pragma once
// The payment notes' entries: "Adaugare Note de plata" and "Listare Borderou note
// de plata" of the main window, and the collection window's "Executare silita" >
// "Note de plata" and "Alte formulare" > "Instiintare de plata".

#include "enforcement/service/NotesService.h"

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace valdora {
struct AppContext;
}
namespace valdora::collections {
class TGospodarieF;
}

namespace valdora::enforcement {

// A batch run that shows the progress window, with "Opreste", under `description`,
// from the moment the roles are selected until it goes out of scope.
class BatchProgress {
public:
    BatchProgress(AppContext &ctx, const QString &description);
    ~BatchProgress();
    BatchProgress(const BatchProgress &) = delete;
    BatchProgress &operator=(const BatchProgress &) = delete;
    BatchRun run;

private:
    bool shown_ = false;
};
// Hands a finished workbook to its program, after the message about the template when there is one.
void showWorkbook(const QString &path, const QString &message);

// AddInstiintariClick: the selection dialog titled "Note de plata", then the batch.
void runNotesBatch(AppContext &ctx, QWidget *parent);
// ListeazaBorderouinstiintari1Click: the period, then the operator's bordereau.
void printNotesBordereau(AppContext &ctx, QWidget *parent);
// The number dialog titled "Instiintare de plata", then the notice of the role.
void openNoticeOfPayment(AppContext &ctx, qint64 IDGOS, QWidget *parent);
// The entries of the collection window ("Note de plata", "Instiintare de plata",
// "Somatii / Titlu executorii").
void installNoteEntries(AppContext &ctx, collections::TGospodarieF &window);
// The main window's "Liste si Formulare > Somatii - Titluri executorii > ..." entries.
std::vector<std::pair<QString, std::function<void()>>> somationMenuActions(AppContext &ctx, std::function<QWidget *()> parent);

} // namespace valdora::enforcement
