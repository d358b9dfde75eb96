#pragma once
// The role search grid's model: the rows a RoleSearchTable shows, in its eight
// columns. The rows point into the table: narrowing and ordering copy no row.

#include "app/ui/GridModel.h"
#include "collections/domain/RoleSearch.h"

namespace valdora::collections {

class RoleSearchModel : public ui::GridModel<const RoleSearchRow *> {
public:
    explicit RoleSearchModel(QObject *parent = nullptr);

    void setRows(std::vector<RoleSearchRow> rows);
    // False (and no reset) when the list stays as it was.
    bool setFilter(const RoleSearchFilter &filter);
    void sortBy(RoleSearchColumn column);
    void setArrears(qint64 IDGOS, Currency TDATOR);
    const RoleSearchTable &table() const { return table_; }

private:
    std::vector<const RoleSearchRow *> shown() const; // the table's rows, in its order

    RoleSearchTable table_;
};

} // namespace valdora::collections
