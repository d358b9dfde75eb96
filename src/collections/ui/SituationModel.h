#pragma once
// The three grids of the collection window over the role's situation: read-only
// columns, and "ACHITA" typed or toggled by a double click. A row is the index of
// the line in the view's list of its grid.

#include "app/ui/GridModel.h"
#include "collections/service/PaymentService.h"

#include <QStyledItemDelegate>

namespace valdora::collections {

class SituationModel : public ui::GridModel<int> {
    Q_OBJECT
public:
    SituationModel(Grid grid, QObject *parent = nullptr);

    // The view the model shows; it must outlive the model's use. nullptr empties it.
    void setView(CollectionView *view);
    Grid grid() const { return grid_; }
    int achitaColumn() const { return columnCount() - 1; }
    qint64 rowId(int row) const;
    Currency deplata(int row) const;
    Currency achitat(int row) const;
    // A debt of the year without a group takes no amount.
    bool takesAmount(int row) const;

signals:
    // An amount typed in "ACHITA" (the window applies it through the payment service).
    void amountTyped(collections::Grid grid, qint64 rowId, Currency amount);

private:
    static std::vector<ui::GridColumn<int>> columns(Grid grid, SituationModel *model);
    bool typeAmount(int row, const QVariant &value);

    Grid grid_;
    CollectionView *view_ = nullptr;
};

// The editor of "ACHITA": whole lei, a minus sign allowed.
class AchitaDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace valdora::collections
