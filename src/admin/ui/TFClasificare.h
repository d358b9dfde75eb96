#pragma once
// "Nomenclator Coduri clasificare bugetara": the tax groups and their codes.

#include "admin/store/ClassificationStore.h"

#include <QDialog>
#include <vector>

class QTableView;

namespace valdora {
struct AppContext;
}

namespace valdora::ui {
template <class Row>
class GridModel;
}

namespace valdora::admin {

class TFClasificare : public QDialog {
    Q_OBJECT
public:
    explicit TFClasificare(AppContext &ctx, QWidget *parent = nullptr);
    // Shows the window; true when anything was added, changed or removed.
    bool run();

    QTableView *grid() const { return grid_; }
    const std::vector<ClassificationCode> &rows() const; // in the grid's order
    void selectGroup(const QString &group);

public slots:
    void Adauga();
    void Modifica();
    void Sterge();

private:
    void reload(qint64 keepId);
    const ClassificationCode *current() const; // null when no row is current
    qint64 currentId() const;

    AppContext &ctx_;
    QTableView *grid_;
    ui::GridModel<ClassificationCode> *model_;
    int sortColumn_ = -1;
    bool changed_ = false;
};

} // namespace valdora::admin
