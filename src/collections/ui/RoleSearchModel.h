#pragma once
// The role search grid's model: the rows a RoleSearchTable shows, in its eight
// columns. Narrowing and ordering walk indices, never copy rows.

#include "collections/domain/RoleSearch.h"

#include <QAbstractTableModel>

namespace valdora::collections {

class RoleSearchModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    static QString columnTitle(RoleSearchColumn c); // "Localitatea", ..., "Restante"

    void setRows(std::vector<RoleSearchRow> rows);
    // False (and no reset) when the list stays as it was.
    bool setFilter(const RoleSearchFilter &filter);
    void sortBy(RoleSearchColumn column);
    void setArrears(qint64 IDGOS, Currency TDATOR);
    const RoleSearchTable &table() const { return table_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    RoleSearchTable table_;
};

} // namespace valdora::collections
