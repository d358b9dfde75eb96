#pragma once
// The read-only grids of the saved documents (the history, the cancelled
// documents): one row selected at a time, cells made from texts and amounts.

#include "app/core/Currency.h"

#include <QStringList>
#include <vector>

class QLabel;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace valdora::collections {

// A grid over a new model with these column titles and widths; the last width
// given as 0 stretches its column.
QTableView *documentGrid(QWidget *parent, const char *name, const QStringList &titles, const std::vector<int> &widths);
QStandardItemModel *gridModel(QTableView *grid);

// A text cell; an amount cell, right-aligned, sorting by its value.
QStandardItem *textCell(const QString &text);
QStandardItem *amountCell(Currency amount);
// The grid's caption above it ("  Chitante taiate"), bold.
QLabel *gridCaption(QWidget *parent, const QString &text);

// The role the cells sort by when the model sorts.
constexpr int SortRole = 0x0100 + 1; // Qt::UserRole + 1

} // namespace valdora::collections
