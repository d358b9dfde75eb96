#pragma once
// The grid of the cash register: the lines of the day shown, with the columns
// "Nr. act.", "Explicatii", "Platit", "Incasat", "Operator".

#include "app/ui/GridModel.h"
#include "collections/domain/CashRegister.h"

namespace valdora::collections {

class CashRegisterModel : public ui::GridModel<RegCasaRow> {
public:
    enum Column { NR, DOCJUS, PLATIT, INCASAT, INCANUME, Columns };
    explicit CashRegisterModel(QObject *parent = nullptr);

    // The row of an IDRC, -1 when it is not shown.
    int rowOf(qint64 IDRC) const
    {
        return rowWhere([IDRC](const RegCasaRow &r) { return r.IDRC == IDRC; });
    }
};

} // namespace valdora::collections
