/*
 * Implements the part of the grid models that does not depend on the row type. It compares sort
 * keys, computes a stable sorted permutation, and moves rows while keeping persistent indexes (the
 * current row and the selection) on their rows. GridModel::sort builds one key per row, calls
 * sortedOrder, then calls reorder with a lambda that moves the rows into the new order.
 */
#include "app/ui/GridModel.h"

#include <QCollator>
#include <QFont>
#include <QHeaderView>
#include <QTableView>
#include <numeric>

namespace valdora::ui {

int GridModelBase::compareKeys(const QVariant &a, const QVariant &b, const QCollator &romanian)
{
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return romanian.compare(a.toString(), b.toString());
    // An empty key (no date, say) comes before every value.
    if (!a.isValid() || !b.isValid())
        return int(a.isValid()) - int(b.isValid());
    const QPartialOrdering o = QVariant::compare(a, b);
    // Incomparable values (Unordered) count as equal, so the stable sort leaves them where they
    // were.
    return o == QPartialOrdering::Less ? -1 : o == QPartialOrdering::Greater ? 1 : 0;
}

std::vector<int> GridModelBase::sortedOrder(const std::vector<QVariant> &keys, Qt::SortOrder order)
{
    // The collator is built once per sort, not once per comparison.
    const QCollator romanian{QLocale(QLocale::Romanian)};
    std::vector<int> rows(keys.size());
    std::iota(rows.begin(), rows.end(), 0);
    // Descending order flips the comparison instead of reversing the result, so equal keys keep
    // their original order both ways.
    std::stable_sort(rows.begin(), rows.end(), [&](int x, int y) {
        const int c = compareKeys(keys[size_t(x)], keys[size_t(y)], romanian);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    return rows;
}

void GridModelBase::reorder(const std::vector<int> &order, const std::function<void()> &move)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The current row and the selection follow their rows.
    std::vector<int> newRow(order.size());
    // This inverts the permutation, where order[i] is the old row placed at position i. For
    // example, order {2, 0, 1} gives newRow {1, 2, 0}.
    for (size_t i = 0; i < order.size(); ++i)
        newRow[size_t(order[i])] = int(i);
    // The targets are computed from the old row numbers before move() runs, and they are applied
    // before layoutChanged, as the layout-change protocol requires.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &i : from)
        to << index(newRow[size_t(i.row())], i.column());
    move();
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QVariant GridModelBase::alignment(Qt::Alignment align)
{
    // A caller that gives only a horizontal alignment gets vertical centring.
    if (!(align & Qt::AlignVertical_Mask))
        align |= Qt::AlignVCenter;
    return int(align);
}

QVariant GridModelBase::boldFont()
{
    QFont f;
    f.setBold(true);
    return f;
}

void applyColumnWidths(QTableView *view, const GridModelBase &model)
{
    for (int c = 0; c < model.columnCount(); ++c) {
        const int w = model.columnWidth(c);
        // StretchWidth stretches the column and positive widths are set in pixels; 0 and any other
        // negative value leave the view's default.
        if (w == StretchWidth)
            view->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
        else if (w > 0)
            view->setColumnWidth(c, w);
    }
}

} // namespace valdora::ui
