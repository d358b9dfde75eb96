#pragma once
// The model of every grid that shows rows: a list of columns, each a title, a
// width, the cell's text from a row and its alignment; where a grid needs them, a
// sort key, a tool tip, bold text, and a setter that makes a column editable.
// Rows are any struct, or pointers into a list kept elsewhere.

#include <QAbstractTableModel>
#include <algorithm>
#include <functional>
#include <vector>

class QCollator;
class QTableView;

namespace valdora::ui {

// A column width that takes what the other columns leave.
inline constexpr int StretchWidth = -1;

template <class Row>
struct GridColumn {
    using Text = std::function<QString(const Row &)>;

    GridColumn(QString title, int width, Text text, Qt::Alignment align = Qt::AlignLeft)
        : title(std::move(title)), width(width), text(std::move(text)), align(align)
    {
    }
    // What sort() orders by: numbers and dates by value, texts in Romanian order.
    // Without one, the cell's text in Romanian order.
    GridColumn sortedBy(std::function<QVariant(const Row &)> key) &&
    {
        sortKey = std::move(key);
        return std::move(*this);
    }
    GridColumn withToolTip(Text tip) && // an empty tip shows none
    {
        toolTip = std::move(tip);
        return std::move(*this);
    }
    GridColumn inBold() &&
    {
        bold = true;
        return std::move(*this);
    }
    // Makes the column editable: the setter takes the typed value into the row, or refuses it (false).
    GridColumn editable(std::function<bool(Row &, const QVariant &)> setter) &&
    {
        set = std::move(setter);
        return std::move(*this);
    }

    QString title;
    int width; // pixels; 0 leaves the view's default, StretchWidth takes the rest
    Text text;
    Qt::Alignment align;
    std::function<QVariant(const Row &)> sortKey;
    Text toolTip;
    bool bold = false;
    std::function<bool(Row &, const QVariant &)> set;
};

// What does not depend on the row type.
class GridModelBase : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    virtual int columnWidth(int column) const = 0;

protected:
    // Before (< 0), equal to (0) or after (> 0): texts in Romanian order, other values by value.
    static int compareKeys(const QVariant &a, const QVariant &b, const QCollator &romanian);
    // The rows' new order (old row numbers), stable: ties keep their order either way.
    static std::vector<int> sortedOrder(const std::vector<QVariant> &keys, Qt::SortOrder order);
    // Tells the views the rows moved to `order`; `move` puts them there.
    void reorder(const std::vector<int> &order, const std::function<void()> &move);
    static QVariant alignment(Qt::Alignment align);
    static QVariant boldFont();
};

template <class Row>
class GridModel : public GridModelBase {
public:
    explicit GridModel(std::vector<GridColumn<Row>> columns, QObject *parent = nullptr)
        : GridModelBase(parent), columns_(std::move(columns))
    {
    }

    void setRows(std::vector<Row> rows)
    {
        resetRows([&] { return std::move(rows); });
    }
    // The rows `fill` returns; what the old rows point to may change inside it.
    template <class Fill>
    void resetRows(Fill &&fill)
    {
        beginResetModel();
        rows_ = fill();
        endResetModel();
    }
    const std::vector<Row> &rows() const { return rows_; }
    const Row *row(int r) const { return r >= 0 && r < int(rows_.size()) ? &rows_[size_t(r)] : nullptr; }
    // The first row that matches, -1 when none does.
    int rowWhere(const std::function<bool(const Row &)> &match) const
    {
        const auto it = std::find_if(rows_.begin(), rows_.end(), match);
        return it == rows_.end() ? -1 : int(it - rows_.begin());
    }
    // The cells changed where the rows point: every row's, or one row's.
    void refresh()
    {
        if (!rows_.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    void refreshRow(int r)
    {
        if (row(r))
            emit dataChanged(index(r, 0), index(r, columnCount() - 1));
    }

    int columnWidth(int c) const override { return columns_[size_t(c)].width; }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(columns_.size()); }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        const Row *r = index.isValid() ? row(index.row()) : nullptr;
        if (!r)
            return {};
        const GridColumn<Row> &c = columns_[size_t(index.column())];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return c.text(*r);
        case Qt::TextAlignmentRole: return alignment(c.align);
        case Qt::FontRole: return c.bold ? boldFont() : QVariant();
        case Qt::ToolTipRole:
            if (c.toolTip)
                if (const QString tip = c.toolTip(*r); !tip.isEmpty())
                    return tip;
            return {};
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
            return columns_[size_t(section)].title;
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (index.isValid() && columns_[size_t(index.column())].set)
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (role != Qt::EditRole || !index.isValid() || !row(index.row()))
            return false;
        const auto &set = columns_[size_t(index.column())].set;
        if (!set || !set(rows_[size_t(index.row())], value))
            return false;
        // The setter may have given the model other rows meanwhile.
        if (index.row() < rowCount())
            emit dataChanged(this->index(index.row(), index.column()), this->index(index.row(), index.column()));
        return true;
    }

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override
    {
        if (column < 0 || column >= columnCount())
            return;
        const GridColumn<Row> &c = columns_[size_t(column)];
        std::vector<QVariant> keys;
        keys.reserve(rows_.size());
        for (const Row &r : rows_)
            keys.push_back(c.sortKey ? c.sortKey(r) : QVariant(c.text(r)));
        const std::vector<int> sorted = sortedOrder(keys, order);
        reorder(sorted, [&] {
            std::vector<Row> moved;
            moved.reserve(rows_.size());
            for (int from : sorted)
                moved.push_back(std::move(rows_[size_t(from)]));
            rows_ = std::move(moved);
        });
    }

private:
    std::vector<GridColumn<Row>> columns_;
    std::vector<Row> rows_;
};

// Gives the view's columns the model's widths.
void applyColumnWidths(QTableView *view, const GridModelBase &model);

} // namespace valdora::ui
