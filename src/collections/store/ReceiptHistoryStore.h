#pragma once
// The saved documents in the database: a role's documents (or those without a
// role), the archive of cancelled lines, and the writes of a cancellation, a
// correction and a deletion. Writes expect the caller's transaction.

#include "collections/domain/ChitanteLine.h"

#include <optional>
#include <vector>

namespace valdora {
class Database;
}

namespace valdora::collections {

// Every Chitante row of the role, or, for nullopt, of the documents without a role
// (IDGOS -1 or empty); ordered by IDCHIT.
std::vector<ChitanteRow> loadRoleDocuments(Database &db, std::optional<qint64> IDGOS);
// Every row of one document, IDANUL included; empty when there is none.
std::vector<ChitanteRow> loadDocument(Database &db, qint64 IDCHIT);
// Every line of the archive of cancelled documents, by date and IDCHIT.
std::vector<ChitanteRow> loadCancelledLines(Database &db);

void archiveLines(Database &db, const std::vector<ChitanteRow> &lines);
// PLATNUME "ANULAT" and every amount 0 on the document's rows; the rows changed.
int markCancelled(Database &db, qint64 IDCHIT);
// Gives back to the role's balances what the document with snapshot IDANUL did,
// then removes the snapshot. Throws Error, changing nothing it has not already
// changed in the caller's transaction, when a row the document changed is gone.
void undoDocument(Database &db, qint64 IDANUL, qint64 IDGOS);

// The ROL of another document holding this series and number, if any.
std::optional<QString> numberHolder(Database &db, const QString &SERIA, qint64 NR, qint64 exceptIDCHIT);
int renumberDocument(Database &db, qint64 IDCHIT, QDate DATAI, const QString &SERIA, qint64 NR);
int deleteDocument(Database &db, qint64 IDCHIT);

} // namespace valdora::collections
