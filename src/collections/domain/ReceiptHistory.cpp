/*
 * Builds the payment-history view of saved documents from their Chitante rows. historyDocuments
 * collapses the rows into one record per IDCHIT, with TOTAL summed and the latest date, and orders
 * the records by date. historyLines merges the lines of one document that agree on the shown
 * columns, except note lines. The remaining functions decide whether a document may be cancelled
 * and build the texts written for a cancelled document.
 */
#include "collections/domain/ReceiptHistory.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace valdora::collections {

QString kindName(const QString &TIP)
{
    const QString t = TIP.trimmed();
    if (t == QLatin1String("C"))
        return QStringLiteral("Chitanta");
    if (t == QLatin1String("N"))
        return QStringLiteral("Nota contabila");
    if (t == QLatin1String("O"))
        return QStringLiteral("Ordin de plata");
    if (t == QLatin1String("V"))
        return QStringLiteral("Virament");
    return QStringLiteral("???");
}

bool HistoryDocument::printable() const
{
    const QString t = TIP.trimmed();
    return t == QLatin1String("C") || (t == QLatin1String("V") && SERIA.trimmed() == QLatin1String("CARD BANCA"));
}

std::vector<HistoryDocument> historyDocuments(const std::vector<ChitanteRow> &rows)
{
    std::map<qint64, HistoryDocument> byId;
    for (const ChitanteRow &r : rows) {
        // try_emplace adds a default record only on the first row of an IDCHIT, and fresh tells
        // whether the header columns still have to be copied.
        auto [it, fresh] = byId.try_emplace(r.IDCHIT);
        HistoryDocument &d = it->second;
        if (fresh) {
            // The header columns come from the first row met. TOTAL starts empty here so that the
            // addition below counts every row, the first one included: rows of one IDCHIT with
            // TOTAL 10 and 5 give 15.
            d = HistoryDocument{r.IDCHIT, r.IDANUL, r.IDGOS,    r.SERIA, r.NR,    r.TIP,  r.DATAI,
                                r.PLATNUME, r.INCANUME, r.ROL, {},      r.SATUL, r.NUMEP};
        } else if (r.DATAI > d.DATAI) {
            d.DATAI = r.DATAI;
        }
        d.TOTAL += r.TOTAL;
    }
    std::vector<HistoryDocument> out;
    out.reserve(byId.size());
    for (auto &[id, d] : byId)
        out.push_back(std::move(d));
    // The map already yields IDCHIT order; IDCHIT in the key also makes documents of the same date
    // come out by IDCHIT.
    std::stable_sort(out.begin(), out.end(), [](const HistoryDocument &a, const HistoryDocument &b) {
        return std::tie(a.DATAI, a.IDCHIT) < std::tie(b.DATAI, b.IDCHIT);
    });
    return out;
}

std::vector<ChitanteRow> historyLines(const std::vector<ChitanteRow> &documentRows)
{
    std::vector<ChitanteRow> out;
    for (const ChitanteRow &r : documentRows) {
        // Lines of kind "N" are never merged: each stays its own row.
        if (r.TIP.trimmed() != QLatin1String("N")) {
            auto same = std::find_if(out.begin(), out.end(), [&](const ChitanteRow &o) {
                // Fields are compared untrimmed, so values that differ only in blanks stay on
                // separate rows.
                return o.TIP == r.TIP && o.GRUPA == r.GRUPA && o.DENUM == r.DENUM && o.CODCLAS == r.CODCLAS && o.SERIA == r.SERIA &&
                       o.NR == r.NR && o.DATAI == r.DATAI && o.PLATNUME == r.PLATNUME && o.INCANUME == r.INCANUME;
            });
            if (same != out.end()) {
                // Amounts are added into the first matching row already in out, which keeps its
                // other columns and its position.
                same->RESTANTA += r.RESTANTA;
                same->MAJOREST += r.MAJOREST;
                same->DEPOZIT += r.DEPOZIT;
                same->CURENT += r.CURENT;
                same->MAJOR += r.MAJOR;
                same->REDUCERE += r.REDUCERE;
                same->TOTAL += r.TOTAL;
                continue;
            }
        }
        out.push_back(r);
    }
    return out;
}

bool laterDocumentStands(const std::vector<HistoryDocument> &documents, qint64 IDCHIT)
{
    // Only IDCHIT decides what counts as later; the dates are not looked at.
    return std::any_of(documents.begin(), documents.end(),
                       [&](const HistoryDocument &d) { return d.IDCHIT > IDCHIT && !d.cancelled(); });
}

QString justifyingDocument(const HistoryDocument &d)
{
    const QString t = d.TIP.trimmed();
    // Any other kind falls through to its trimmed letter. There is no blank between kind and
    // series, so TIP "C", SERIA "AB", NR 12 gives "Chit.AB nr.12 / dd.MM.yyyy".
    const QString kind = t == QLatin1String("C")   ? QStringLiteral("Chit.")
                         : t == QLatin1String("N") ? QStringLiteral("N.C.")
                         : t == QLatin1String("O") ? QStringLiteral("O.P.")
                                                   : t;
    return kind + d.SERIA.trimmed() + QStringLiteral(" nr.") + QString::number(d.NR) + QStringLiteral(" / ") +
           d.DATAI.toString(QStringLiteral("dd.MM.yyyy"));
}

QString cancellationLogText(const HistoryDocument &d)
{
    return QStringLiteral("Anulat Chitanta ") + d.SERIA.trimmed() + QStringLiteral(" nr.") + QString::number(d.NR) +
           QStringLiteral(" / ") + d.DATAI.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") + d.PLATNUME.trimmed();
}

} // namespace valdora::collections
