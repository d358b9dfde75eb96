#pragma once
// The grid of the vehicle page and of the vehicle details window: one row per
// vehicle of the role, stored and computed columns.

#include "app/ui/GridModel.h"
#include "register/service/VehicleList.h"

class QTableView;

namespace valdora::roles {

enum class VehicleColumn {
    NrDos, DataInS, DataOutS, Scutit, InmatricS, TipAuto, Euro, Capacit, Combus, Impozit, Tonaj, Marca, Serie,
    SerieM, Valoare, AnulF, NrInmat, Obs
};
inline constexpr int VehicleColumnCount = int(VehicleColumn::Obs) + 1;

class VehicleListModel : public ui::GridModel<VehicleListRow> {
public:
    explicit VehicleListModel(QObject *parent = nullptr);
    int rowOf(qint64 IDDETA) const // -1 when not shown
    {
        return rowWhere([IDDETA](const VehicleListRow &r) { return r.vehicle.IDDETA == IDDETA; });
    }
};

// The model, column widths and selection of both grids.
void setUpVehicleGrid(QTableView *grid, VehicleListModel *model);

} // namespace valdora::roles
