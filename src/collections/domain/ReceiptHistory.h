#pragma once
// The documents already saved for a role (or without a role): one row per
// document for the history's upper grid, its lines for the lower one, the rule of
// the last document, and what a cancellation gives back to a balance.

#include "app/core/Currency.h"
#include "collections/domain/ChitanteLine.h"

#include <QDate>
#include <QString>
#include <vector>

namespace valdora::collections {

// "Chitanta", "Nota contabila", "Ordin de plata", "Virament", "???".
QString kindName(const QString &TIP);

struct HistoryDocument {
    qint64 IDCHIT = 0;
    qint64 IDANUL = 0;
    qint64 IDGOS = 0;
    QString SERIA;
    qint64 NR = 0;
    QString TIP;
    QDate DATAI;      // the latest of its lines
    QString PLATNUME; // "ANULAT" once cancelled
    QString INCANUME;
    QString ROL;
    Currency TOTAL;
    QString SATUL; // of its first line
    QString NUMEP;

    bool cancelled() const { return PLATNUME.trimmed() == QLatin1String("ANULAT"); }
    bool hasSnapshot() const { return IDANUL != -1; }
    // A cash receipt, or a card payment: the documents that are printed.
    bool printable() const;
};

// One per IDCHIT, ordered by date then IDCHIT.
std::vector<HistoryDocument> historyDocuments(const std::vector<ChitanteRow> &rows);
// A document's lines as the history shows them: note lines as they are, the others
// summed per group, description, code and kind.
std::vector<ChitanteRow> historyLines(const std::vector<ChitanteRow> &documentRows);

// Only the role's last document may be cancelled: refused while a document saved
// after it (a higher IDCHIT, whatever its date) is not cancelled.
bool laterDocumentStands(const std::vector<HistoryDocument> &documents, qint64 IDCHIT);

// "Document justificativ" of the cancelled documents: "Chit.", "N.C.", "O.P." or the
// kind letter, then series, " nr.", number, " / ", date.
QString justifyingDocument(const HistoryDocument &d);

// "Anulat Chitanta " series " nr." number " / " date " - " payer
QString cancellationLogText(const HistoryDocument &d);

// A balance column the cancelled document changed: what it holds now, less what the
// document did (after - before). With nothing changed since, this is `before`.
inline Currency restoredByDifference(Currency now, Currency before, Currency after) { return now + (before - after); }

} // namespace valdora::collections
