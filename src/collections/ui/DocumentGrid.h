#pragma once
// The read-only grids of the saved documents (the history, the cancelled
// documents): one row selected at a time; a document's lines under either window's titles.

#include "app/ui/GridModel.h"
#include "collections/domain/ChitanteLine.h"

class QLabel;
class QTableView;
class QWidget;

namespace valdora::collections {

// A grid over `model`, with its column widths.
QTableView *documentGrid(QWidget *parent, const char *name, ui::GridModelBase *model);
// The columns of a document's lines under eight titles: the group, then its amounts.
std::vector<ui::GridColumn<ChitanteRow>> lineColumns(const QStringList &titles);
// An amount column, right-aligned, sorting by its value.
template <class Row>
ui::GridColumn<Row> amountColumn(const QString &title, int width, std::function<Currency(const Row &)> amount)
{
    return ui::GridColumn<Row>(title, width, [amount](const Row &r) { return amount(r).toShortString(); }, Qt::AlignRight)
        .sortedBy([amount](const Row &r) { return QVariant::fromValue<qlonglong>(amount(r).raw()); });
}
// The grid's caption above it ("  Chitante taiate"), bold.
QLabel *gridCaption(QWidget *parent, const QString &text);

} // namespace valdora::collections
