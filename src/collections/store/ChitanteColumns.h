#pragma once
// The column maps of the saved documents (Chitante) and of their archive once
// cancelled (ChitAnul, the same columns without IDANUL).

#include "app/db/ColumnMap.h"
#include "collections/domain/ChitanteLine.h"

namespace valdora::collections {

const ColumnMap<ChitanteRow> &chitanteColumns();
const ColumnMap<ChitanteRow> &chitAnulColumns();

} // namespace valdora::collections
