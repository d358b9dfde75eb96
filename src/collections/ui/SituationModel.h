#pragma once
// The three grids of the collection window over the role's situation: read-only
// columns, and "ACHITA" typed or toggled by a double click.

#include "collections/service/PaymentService.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

namespace valdora::collections {

class SituationModel : public QAbstractTableModel {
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
    void refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    // An amount typed in "ACHITA" (the window applies it through the payment service).
    void amountTyped(collections::Grid grid, qint64 rowId, Currency amount);

private:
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
