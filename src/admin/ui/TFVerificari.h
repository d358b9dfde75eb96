#pragma once
// "Verificari / Modificari manuale": the debt and balance tables edited by
// hand, filtered by role number, and the two duplicate lists.

#include <QDialog>
#include <vector>

class QLineEdit;
class QStandardItem;
class QStandardItemModel;
class QTableView;

namespace valdora {
struct AppContext;
}

namespace valdora::ui {
template <class Row>
class GridModel;
}

namespace valdora::admin {

struct DuplicateRole;

class TFVerificari : public QDialog {
    Q_OBJECT
public:
    explicit TFVerificari(AppContext &ctx, QWidget *parent = nullptr);

    QTableView *grid() const { return grid_; }
    QTableView *duplicates() const { return duplicates_; }
    QLineEdit *Rol;
    QStandardItemModel *model() const { return model_; }
    const QString &table() const { return table_; }

public slots:
    void openTable(const QString &table); // "Baza Datorii" / "Baza Solduri"
    void showDuplicateDebts();
    void showDuplicateBalances();

private:
    void reloadTable();
    void cellEdited(QStandardItem *item);

    AppContext &ctx_;
    QTableView *grid_;
    QTableView *duplicates_;
    ui::GridModel<DuplicateRole> *duplicatesModel_;
    QStandardItemModel *model_;
    QString table_;
    std::vector<qint64> rowIds_;
    bool filling_ = false;
};

} // namespace valdora::admin
