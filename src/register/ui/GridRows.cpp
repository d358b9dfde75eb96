/*
 * Helpers shared by the register's grid pages: selecting a row, reading the current row with a
 * range check, choosing which row to select after a reload, and refusing edits while the year is
 * locked.
 */
#include "register/ui/GridRows.h"

#include "context/AppContext.h"
#include "app/ui/Interaction.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace valdora::roles {

void selectGridRow(QTableView *grid, int row)
{
    const QAbstractItemModel *model = grid->model();
    // Any row outside 0..rowCount-1, including -1, clears the selection instead of pointing at
    // nothing.
    if (model && row >= 0 && row < model->rowCount()) {
        grid->selectionModel()->setCurrentIndex(model->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        grid->scrollTo(model->index(row, 0));
    } else {
        grid->selectionModel()->clear();
    }
}

int currentGridRow(const QTableView *grid)
{
    const int row = grid->selectionModel()->currentIndex().row();
    // The current index may be invalid or left over from before a reset, so anything out of range
    // reports -1.
    return grid->model() && row >= 0 && row < grid->model()->rowCount() ? row : -1;
}

// Examples: count 0 gives -1; count 4 with lastRow gives 3; keptRow -1 gives 0; keptRow 2 gives 2.
int rowAfterReload(int keptRow, int count, bool lastRow)
{
    if (count <= 0)
        return -1;
    if (lastRow)
        return count - 1;
    return keptRow >= 0 ? keptRow : 0;
}

void tellYearLocked()
{
    const Refusal r = yearLockedRefusal(QStringLiteral("Modificare matricola"));
    ui::message(r.title, r.text, ui::Ok, ui::Warning);
}

// Returns true after showing the warning, so callers only need to return.
bool refusedByYearLock(AppContext &ctx)
{
    if (!ctx.adminValues().yearLocked)
        return false;
    tellYearLocked();
    return true;
}

} // namespace valdora::roles
