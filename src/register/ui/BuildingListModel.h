#pragma once
// The grid of the buildings page: one row per building of the role, the
// stored columns and the computed ones.

#include "app/ui/GridModel.h"
#include "register/service/BuildingList.h"

namespace valdora::roles {

enum class BuildingColumn {
    IDMANUAL, ADRESA, DATAIN, DATAOUTS, MIXTA, TIPC, DESTINATIES, SUPRAFD, ANULS, CODMATS, CUUTIL, APT8, ZONA, RANG,
    VALOAREJR, DATAEVALS, VALOAREN, ACTAGR, VALIMPOZ, IMPOZIT
};
inline constexpr int BuildingColumnCount = int(BuildingColumn::IMPOZIT) + 1;

class BuildingListModel : public ui::GridModel<BuildingListRow> {
public:
    explicit BuildingListModel(QObject *parent = nullptr);
    int rowOf(qint64 IDCLAD) const // -1 when not shown
    {
        return rowWhere([IDCLAD](const BuildingListRow &r) { return r.building.IDCLAD == IDCLAD; });
    }
};

} // namespace valdora::roles
