#pragma once
// "Detalii debite" of a role, for the window and the command line.

#include "context/ServiceContext.h"
#include "collections/domain/DebtDetails.h"

#include <vector>

namespace valdora::collections {

struct DebtDetails {
    QString NUMEP; // the role's name, for the window's title
    std::vector<DebtDetailRow> rows;
};

// Any logged-in grade; refused when the role does not exist.
Outcome<DebtDetails> debtDetailsOf(ServiceContext &ctx, qint64 IDGOS);

// The window's title: the role's name followed by " - detalii debite".
QString debtDetailsTitle(const QString &NUMEP);

} // namespace valdora::collections
