#pragma once
// Payments without debt ("Incasari fara debit"), the same way for the window and
// the command line: the accounts offered, the series and number proposed for a
// kind, and "&Opereaza" — the checks, then the rows, the numbers and the log in one
// transaction under the counters' lock.

#include "context/ServiceContext.h"
#include "collections/domain/NoDebtPayment.h"
#include "collections/store/PaymentStore.h"

#include <vector>

namespace valdora::collections {

// "Contul": the groups of CODCL that are not main taxes, with their codes.
Outcome<std::vector<ClassificationCode>> noDebtAccounts(ServiceContext &ctx);

// Series and number as the window first shows them for a kind: the user's series
// and receipt counter for cash, nothing for a transfer, the office's "OP" counter
// for a payment out. Peeked: nothing is taken until the document is saved.
struct NoDebtNumbering {
    QString SERIA;
    qint64 NR = 0;
    bool numberEditable = false;
};
Outcome<NoDebtNumbering> proposedNoDebtNumbering(ServiceContext &ctx, NoDebtKind kind);

// "&Opereaza". A cash receipt takes the user's CHIT counter past every number on a
// receipt of the series, a payment out the SERVER counter "OP" past every number on
// a payment order; a transfer keeps its typed number. Any grade may take one; a
// locked year refuses. The log says "FARA" in place of a role number.
Outcome<SavedPayment> payWithoutDebt(ServiceContext &ctx, const NoDebtPayment &payment);

} // namespace valdora::collections
