#pragma once
// "Chitante anulate": the archive of cancelled documents, one row per document with
// its lines below, sorted by any column, and the list of them ("&Listeaza").

#include "app/ui/GridModel.h"
#include "collections/service/ReceiptHistoryService.h"

#include <QDialog>

class QPushButton;
class QTableView;

namespace valdora {
struct AppContext;
}

namespace valdora::collections {

// The main menu's "Chitante anulate": the window, or "Nu exista chitante anulate!".
void showCancelledDocuments(AppContext &ctx, QWidget *parent = nullptr);

class TFChitAnulate : public QDialog {
    Q_OBJECT
public:
    explicit TFChitAnulate(AppContext &ctx, QWidget *parent = nullptr);
    ~TFChitAnulate() override;

    // Reads the archive; false, with the message shown, when it is empty or cannot be read.
    bool load();
    // IDCHIT of the upper grid's current row, 0 when none.
    qint64 currentId() const;
    // Orders the upper grid by a column (a click on its title; a second click reverses).
    void sortByColumn(int section);

    QTableView *GridDoc;   // the documents
    QTableView *GridLinii; // the lines of the current one
    ui::GridModel<HistoryDocument> *Doc;
    ui::GridModel<ChitanteRow> *Linii;
    QPushButton *Listeaza; // "&Listeaza"

public slots:
    // Writes "CENTRALIZATOR CHITANTE ANULATE" in the grid's order and opens it.
    void ListeazaClick();

private:
    void showLines();

    AppContext &ctx_;
    ReceiptHistory archive_;
    int sorted_ = -1; // the column the grid is sorted by, -1 for the archive's order
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace valdora::collections
