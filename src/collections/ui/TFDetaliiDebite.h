#pragma once
// "Detalii debite": a role's assessed items, bordereaux of the year and the arrears
// carried into the year, read-only.

#include "collections/service/DebtDetailsService.h"

#include <QDialog>

class QTableView;

namespace valdora {
struct AppContext;
}

namespace valdora::ui {
template <class Row>
class GridModel;
}

namespace valdora::collections {

class TFDetaliiDebite : public QDialog {
    Q_OBJECT
public:
    TFDetaliiDebite(AppContext &ctx, const QString &title, QWidget *parent = nullptr);

    // Reads the role's rows; false, with the refusal shown, when they cannot be read.
    bool load(qint64 IDGOS);

    QTableView *Grid;

private:
    AppContext &ctx_;
    ui::GridModel<DebtDetailRow> *model_;
};

// Shows the window for a role under the title the caller gives.
void openDebtDetails(AppContext &ctx, qint64 IDGOS, const QString &title, QWidget *parent);

} // namespace valdora::collections
