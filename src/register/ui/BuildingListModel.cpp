/*
 * Builds the column list of the buildings grid and hands it to the generic GridModel. Each column
 * pairs a title and width with a lambda that turns a BuildingListRow into cell text, plus an
 * alignment. Stored fields are read from r.building, and the derived texts and the tax come from
 * the row itself. The vector's order must match BuildingColumn, because the page's band header and
 * rowOf callers address columns by those enum values.
 */
#include "register/ui/BuildingListModel.h"

#include "app/core/Dates.h"

namespace valdora::roles {
namespace {

using Row = BuildingListRow;
using Column = ui::GridColumn<Row>;

// The tax columns are empty when the building's tax cannot be computed; the tip says why.
Column tax(const char *title, int width, Column::Text text)
{
    // The cell text lambda runs only when the row has no problem; otherwise the cell stays blank
    // and the tooltip carries the problem text, which is empty for a row whose tax was computed.
    return Column(QString::fromLatin1(title), width, [text](const Row &r) { return r.problem.isEmpty() ? text(r) : QString(); },
                  Qt::AlignRight)
        .withToolTip([](const Row &r) { return r.problem; });
}

// In the order of BuildingColumn.
std::vector<Column> columns()
{
    // Helper for ordinary columns; alignment defaults to left, and numeric columns pass
    // Qt::AlignRight explicitly.
    const auto text = [](const char *title, int width, Column::Text cell, Qt::Alignment align = Qt::AlignLeft) {
        return Column(QString::fromLatin1(title), width, std::move(cell), align);
    };
    // Twenty entries, one per BuildingColumn value from IDMANUAL to IMPOZIT; area and values print
    // with two decimals, while IMPOZIT prints with none (toString(0)).
    return {text("ID", 50, [](const Row &r) { return QString::number(r.building.IDMANUAL); }, Qt::AlignRight),
            text("Adresa", 180, [](const Row &r) { return r.building.ADRESA; }),
            text("Data intrarii", 80, [](const Row &r) { return formatDate(r.building.DATAIN); }),
            text("Data iesirii", 80, [](const Row &r) { return r.DATAOUTS; }),
            text("Mixta", 45, [](const Row &r) { return r.building.MIXTA; }),
            text("Tip", 35, [](const Row &r) { return r.building.TIPC; }),
            text("Destinatie", 110, [](const Row &r) { return r.DESTINATIES; }),
            text("Suprafata desfasurata (mp)", 165, [](const Row &r) { return r.building.SUPRAFD.toString(2); }, Qt::AlignRight),
            text("Anul terminarii", 105, [](const Row &r) { return r.ANULS; }),
            text("Material", 80, [](const Row &r) { return r.CODMATS; }),
            text("Cu util.", 50, [](const Row &r) { return r.building.CUUTIL; }),
            text("La bloc", 50, [](const Row &r) { return r.building.APT8; }),
            text("Zona", 40, [](const Row &r) { return r.building.ZONA; }),
            text("Rang", 40, [](const Row &r) { return QString::number(r.building.RANG); }, Qt::AlignRight),
            text("Valoare (P.J.)", 90, [](const Row &r) { return r.building.VALOAREJR.toString(2); }, Qt::AlignRight),
            text("Data evaluarii", 85, [](const Row &r) { return r.DATAEVALS; }),
            text("Valoare", 90, [](const Row &r) { return r.building.VALOAREN.toString(2); }, Qt::AlignRight),
            text("Activ. agr.", 55, [](const Row &r) { return r.building.ACTAGR; }),
            tax("Valoare impozabila", 100, [](const Row &r) { return r.VALIMPOZ.toString(2); }),
            tax("Impozit", 70, [](const Row &r) { return r.IMPOZIT.toString(0); })};
}

} // namespace

// The column list is built anew for each model and moved into GridModel, so every instance shares
// the same layout.
BuildingListModel::BuildingListModel(QObject *parent) : GridModel(columns(), parent) {}

} // namespace valdora::roles
