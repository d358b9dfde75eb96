#pragma once
// "Somatii si Titluri": every somation issued ("Centralizator Somatii si Titluri
// executorii eliberate"), sorted by a click on a column title with the selected
// somation kept; "Export in Excel" (the grid as shown), "Listeaza" (also a
// double-click), "Anuleaza" and "Confirmare".

#include "enforcement/domain/Somation.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace valdora {
struct AppContext;
}

namespace valdora::ui {
template <class Row>
class GridModel;
}

namespace valdora::enforcement {

class TSomTitList : public QDialog {
    Q_OBJECT
public:
    TSomTitList(AppContext &ctx, QWidget *parent = nullptr);

    // Reads the register again, in the current order, and selects `IDSOM` (or the first).
    void reload(qint64 IDSOM = 0);
    void sortBy(int column);
    const std::vector<SomatiiRow> &rows() const; // in the grid's order
    std::optional<SomatiiRow> selected() const;

    QLabel *TitluL;
    QTableView *Grid;
    QPushButton *ExportBtn, *ListeazaBtn, *AnuleazaBtn, *ConfirmareBtn;

public slots:
    void ExportClick();
    void ListeazaClick();
    void AnuleazaClick();
    void ConfirmareClick();

private:
    void showRows(std::vector<SomatiiRow> rows, qint64 IDSOM);
    AppContext &ctx_;
    ui::GridModel<SomatiiRow> *model_;
    int sortColumn_ = -1;
};

} // namespace valdora::enforcement
