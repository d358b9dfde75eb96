/*
 * Implements a grid model over pointers into its own RoleSearchTable. Every change of rows,
 * filter, order or arrears is made on the table. The model's row list is rebuilt from shown()
 * inside resetRows, so the view is told of the whole change. Only an arrears change made while the
 * list is not sorted by arrears redraws a single row.
 */
#include "collections/ui/RoleSearchModel.h"

namespace valdora::collections {
namespace {

using Row = const RoleSearchRow *;
using Column = ui::GridColumn<Row>;

// Reads one QString member through a pointer to member, so each text column takes one line.
Column text(const char *title, int width, QString RoleSearchRow::*field)
{
    return {QString::fromLatin1(title), width, [field](const Row &r) { return r->*field; }};
}

// In the order of RoleSearchColumn.
std::vector<Column> columns()
{
    return {text("Localitatea", 170, &RoleSearchRow::SATUL),
            text("ROL", 60, &RoleSearchRow::ROL),
            text("Nume/Denumire", 260, &RoleSearchRow::NUMEP),
            text("C.N.P. /C.U.I.", 115, &RoleSearchRow::CNP),
            text("Strada", 200, &RoleSearchRow::STRADA),
            text("Adresa", ui::StretchWidth, &RoleSearchRow::ADRESA),
            text("TIP", 80, &RoleSearchRow::TIP),
            {QStringLiteral("Restante"), 90, [](const Row &r) { return r->TDATOR.toShortString(); }, Qt::AlignRight}};
}

} // namespace

RoleSearchModel::RoleSearchModel(QObject *parent) : GridModel(columns(), parent) {}

void RoleSearchModel::setRows(std::vector<RoleSearchRow> rows)
{
    // The table is changed inside resetRows so that the view's reset surrounds the change.
    resetRows([&] {
        table_.setRows(std::move(rows));
        return shown();
    });
}

bool RoleSearchModel::setFilter(const RoleSearchFilter &filter)
{
    // A change of case only (a letter typed, then upper-cased) keeps the view as it is.
    if (!table_.changesWith(filter)) {
        // The new filter is stored all the same, so later comparisons start from it. Returning
        // false tells the chooser there is no selection to restore.
        table_.setFilter(filter);
        return false;
    }
    resetRows([&] {
        table_.setFilter(filter);
        return shown();
    });
    return true;
}

void RoleSearchModel::sortBy(RoleSearchColumn column)
{
    resetRows([&] {
        table_.sortBy(column);
        return shown();
    });
}

void RoleSearchModel::setArrears(qint64 IDGOS, Currency TDATOR)
{
    // When the list is sorted by arrears, a new value can move the row, so the whole list is
    // rebuilt.
    if (table_.sortColumn() == RoleSearchColumn::TDATOR) {
        resetRows([&] {
            table_.setArrears(IDGOS, TDATOR);
            return shown();
        });
        return;
    }
    // Otherwise the row is redrawn only when the table reports that its value changed.
    if (table_.setArrears(IDGOS, TDATOR))
        refreshRow(table_.rowOf(IDGOS));
}

std::vector<const RoleSearchRow *> RoleSearchModel::shown() const
{
    // Pointers into table_, in the table's order; they are taken again after every change that
    // rebuilds the rows.
    std::vector<Row> rows;
    rows.reserve(size_t(table_.size()));
    for (int i = 0; i < table_.size(); ++i)
        rows.push_back(&table_.at(i));
    return rows;
}

} // namespace valdora::collections
