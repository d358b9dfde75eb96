#pragma once
// The documents already saved: the history of a role (or of the documents without
// a role), a correction of date, series and number, the cancellation that gives the
// balances back, the deletion of a cancelled document, and the archive of
// cancelled documents. One transaction each, the rows read again inside it.

#include "context/ServiceContext.h"
#include "collections/domain/ReceiptHistory.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace valdora::collections {

struct ReceiptHistory {
    std::vector<HistoryDocument> documents;            // upper grid
    std::map<qint64, std::vector<ChitanteRow>> lines; // by IDCHIT, as the lower grid shows them
};

// A role's documents, or those without a role (nullopt). A cashier sees his own.
Outcome<ReceiptHistory> receiptHistory(ServiceContext &ctx, std::optional<qint64> IDGOS);

// One saved document as the upper grid shows it (what a correction starts from).
Outcome<HistoryDocument> historyDocument(ServiceContext &ctx, qint64 IDCHIT);

// "Anuleaza chitanta" (after the question): the lines archived, the document marked
// "ANULAT" with its amounts 0, and the role's balances given back what it did.
Outcome<HistoryDocument> cancelDocument(ServiceContext &ctx, qint64 IDCHIT);
// "Modifica chitanta": date, series and number of every row of the document.
Outcome<HistoryDocument> modifyDocument(ServiceContext &ctx, qint64 IDCHIT, QDate DATAI, const QString &SERIA, qint64 NR);
// "Sterge chitanta": an administrator removes a cancelled document.
Outcome<HistoryDocument> deleteCancelledDocument(ServiceContext &ctx, qint64 IDCHIT);

// "Chitante anulate": the archive, one document per IDCHIT, and its lines.
Outcome<ReceiptHistory> cancelledDocuments(ServiceContext &ctx);

// Test seam: called inside a cancellation once the lines are archived; throwing there
// must leave everything as it was.
void setCancellationCheckpoint(std::function<void()> checkpoint);

// Whether the user may correct documents in this history (not a cashier; for the
// documents without a role, not in a locked year either).
bool correctionAllowed(const ServiceContext &ctx, bool withoutRole);

} // namespace valdora::collections
