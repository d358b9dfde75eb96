/*
 * Builds the column set of the vehicle grid and prepares a table view to show it. columns() makes
 * one GridColumn per VehicleColumn value, each turning a VehicleListRow into cell text, either
 * from the stored vehicle or from strings the row already carries. The model passes this list to
 * GridModel, and setUpVehicleGrid binds a model to a view with its widths, row height and a
 * read-only, single-row selection.
 */
#include "register/ui/VehicleListModel.h"

#include <QHeaderView>
#include <QTableView>

namespace valdora::roles {
namespace {

using Row = VehicleListRow;
using Column = ui::GridColumn<Row>;

// In the order of VehicleColumn.
std::vector<Column> columns()
{
    // Column titles are Latin-1 literals; cells are left-aligned unless a column passes
    // Qt::AlignRight, as the numeric ones do.
    const auto text = [](const char *title, int width, Column::Text cell, Qt::Alignment align = Qt::AlignLeft) {
        return Column(QString::fromLatin1(title), width, std::move(cell), align);
    };
    // Dates and the registration state arrive ready-formatted in the row (DataInS, DataOutS,
    // InmatricS); numbers are formatted here, with Impozit and Valoare at two decimals and Scutit
    // trimmed.
    return {text("Nr. Dosar", 75, [](const Row &r) { return r.vehicle.NrDos; }),
            text("Data intrarii", 95, [](const Row &r) { return r.DataInS; }),
            text("Data iesirii", 95, [](const Row &r) { return r.DataOutS; }),
            text("Scutit", 50, [](const Row &r) { return r.vehicle.Scutit.trimmed(); }),
            text("Inmatric.", 70, [](const Row &r) { return r.InmatricS; }),
            text("Tip Auto", 270, [](const Row &r) { return r.vehicle.TipAuto; }),
            text("Euro", 45, [](const Row &r) { return QString::number(r.vehicle.Euro); }, Qt::AlignRight),
            text("Capacit (cmc)", 100, [](const Row &r) { return QString::number(r.vehicle.Capacit); }, Qt::AlignRight),
            text("Combustibil", 110, [](const Row &r) { return r.vehicle.Combus; }),
            text("Impozit", 75, [](const Row &r) { return r.Impozit.toString(2); }, Qt::AlignRight),
            text("Tonaj", 55, [](const Row &r) { return QString::number(r.vehicle.Tonaj); }, Qt::AlignRight),
            text("Marca", 100, [](const Row &r) { return r.vehicle.Marca; }),
            text("Serie caroserie", 130, [](const Row &r) { return r.vehicle.Serie; }),
            text("Serie Motor", 110, [](const Row &r) { return r.vehicle.SerieM; }),
            text("Valoare", 85, [](const Row &r) { return r.vehicle.Valoare.toString(2); }, Qt::AlignRight),
            text("Anul fabricatiei", 115, [](const Row &r) { return QString::number(r.vehicle.AnulF); }, Qt::AlignRight),
            text("Nr. inmatric.", 95, [](const Row &r) { return r.vehicle.NrInmat; }),
            text("Observatii", 160, [](const Row &r) { return r.vehicle.OBS; })};
}

} // namespace

// Each model instance builds its own column list.
VehicleListModel::VehicleListModel(QObject *parent) : GridModel(columns(), parent) {}

void setUpVehicleGrid(QTableView *grid, VehicleListModel *model)
{
    grid->setModel(model);
    // Called after setModel, so the view already has the model's columns to size.
    ui::applyColumnWidths(grid, *model);
    grid->verticalHeader()->hide();
    // Row height is the font height plus 6 pixels, so a 16-pixel font gives 22-pixel rows.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
}

} // namespace valdora::roles
