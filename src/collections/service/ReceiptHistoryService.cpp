/*
 * Reads and changes documents already saved. Reads turn rows into documents and into per-document
 * lines keyed by IDCHIT, and a cashier sees only the rows he cashed. Each change runs inside
 * ctx.change, reads the document again there through storedDocument, and checks the year lock, the
 * closed year and the document's state before writing. Each change also sets the log line, whose
 * role is the document's ROL, or "FARA" when it has no snapshot. A cancellation archives the lines
 * before marking the document, with the test hook called between the two.
 */
#include "collections/service/ReceiptHistoryService.h"

#include "collections/store/CollectionStore.h"
#include "collections/store/ReceiptHistoryStore.h"

namespace valdora::collections {
namespace {

const QString CancelTitle = QStringLiteral("Anulare Chitanta");
const QString ModifyTitle = QStringLiteral("Modificare");
const QString DeleteTitle = QStringLiteral("Stergere Chitanta anulata");


// One process-wide hook, kept in a function-local static; it stays set until replaced and is
// consulted by every cancellation.
std::function<void()> &checkpoint()
{
    static std::function<void()> c;
    return c;
}

bool isCashier(const ServiceContext &ctx) { return ctx.user.grade == Grade::Cashier; }

ReceiptHistory historyOf(const std::vector<ChitanteRow> &rows)
{
    ReceiptHistory h;
    h.documents = historyDocuments(rows);
    // The map orders the lines by IDCHIT, and each document's rows keep the order they were read
    // in.
    std::map<qint64, std::vector<ChitanteRow>> byDocument;
    for (const ChitanteRow &r : rows)
        byDocument[r.IDCHIT].push_back(r);
    for (auto &[id, docRows] : byDocument)
        h.lines[id] = historyLines(docRows);
    return h;
}

// A closed year (ANINCHIS) or a locked one takes no change of its documents.
std::optional<Refusal> yearRefusal(const ServiceContext &ctx, const QString &title, QDate documentDate)
{
    if (auto r = ctx.yearLockRefusal(title))
        return r;
    const auto closed = closedYear(ctx.settings);
    // Example: with 2022 closed, a document dated 2022 is refused and one dated 2023 passes; an
    // invalid date skips only this check.
    if (closed && documentDate.isValid() && *closed >= documentDate.year())
        return Refusal{title, QStringLiteral("Anul %1 este inchis!\rNu mai puteti lucra in el! Adios...").arg(documentDate.year()), {}};
    return std::nullopt;
}

// The document read again inside the transaction.
Outcome<HistoryDocument> storedDocument(ServiceContext &ctx, qint64 IDCHIT, const QString &title)
{
    const auto rows = loadDocument(ctx.db, IDCHIT);
    // Empty means the document was removed since it was shown; otherwise the first document built
    // from its rows is returned.
    if (rows.empty())
        return Refusal{title, QStringLiteral("\rDocumentul nu mai exista!"), {}};
    return historyDocuments(rows).front();
}

} // namespace

void setCancellationCheckpoint(std::function<void()> c) { checkpoint() = std::move(c); }

bool correctionAllowed(const ServiceContext &ctx, bool withoutRole)
{
    // A cashier never may; others are blocked only for documents without a role in a locked year.
    return !isCashier(ctx) && !(withoutRole && ctx.admin.yearLocked);
}

Outcome<ReceiptHistory> receiptHistory(ServiceContext &ctx, std::optional<qint64> IDGOS)
{
    if (auto r = ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, QStringLiteral("Istoric chitante")))
        return *r;
    // The documents without debt are not a cashier's to look through.
    if (!IDGOS && isCashier(ctx))
        return Refusal{QStringLiteral("Istoric chitante"), QStringLiteral("Nu aveti ce cauta aici!"), {}};
    try {
        // nullopt reads the documents without a role, which only non-cashiers reach.
        std::vector<ChitanteRow> rows = loadRoleDocuments(ctx.db, IDGOS);
        // Names compare trimmed, so trailing spaces in INCANUME do not hide a cashier's own
        // documents.
        if (isCashier(ctx))
            std::erase_if(rows, [&](const ChitanteRow &r) { return r.INCANUME.trimmed() != ctx.user.name.trimmed(); });
        return historyOf(rows);
    } catch (const Error &e) {
        return Refusal{QStringLiteral("Istoric chitante"), e.message(), {}};
    }
}

Outcome<HistoryDocument> historyDocument(ServiceContext &ctx, qint64 IDCHIT)
{
    const QString title = QStringLiteral("Istoric chitante");
    if (auto r = ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, title))
        return *r;
    try {
        return storedDocument(ctx, IDCHIT, title);
    } catch (const Error &e) {
        return Refusal{title, e.message(), {}};
    }
}

Outcome<HistoryDocument> cancelDocument(ServiceContext &ctx, qint64 IDCHIT)
{
    if (auto r = ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, CancelTitle))
        return *r;
    return ctx.change<HistoryDocument>(CancelTitle, [&](LogLine &log) -> Outcome<HistoryDocument> {
        const auto stored = storedDocument(ctx, IDCHIT, CancelTitle);
        if (!stored)
            return stored;
        const HistoryDocument &d = *stored;
        if (auto r = yearRefusal(ctx, CancelTitle, d.DATAI))
            return *r;
        if (d.cancelled())
            return Refusal{CancelTitle, QStringLiteral("\rDocumentul a fost deja anulat!"), {}};
        if (isCashier(ctx) && d.INCANUME.trimmed() != ctx.user.name.trimmed())
            return Refusal{CancelTitle, QStringLiteral("Nu puteti anula chitanta altuia!"), {}};
        // Only a document with a snapshot must be the latest standing one of its role, since
        // undoing it rolls the role's balances back.
        if (d.hasSnapshot() && laterDocumentStands(historyDocuments(loadRoleDocuments(ctx.db, d.IDGOS)), IDCHIT))
            return Refusal{QStringLiteral("Anulare"), QStringLiteral("Nu puteti anula decat ultima chitanta!"), {}};
        // Archived before marking, so the archive holds the amounts the mark sets to zero.
        archiveLines(ctx.db, historyLines(loadDocument(ctx.db, IDCHIT)));
        if (checkpoint())
            checkpoint()();
        markCancelled(ctx.db, IDCHIT);
        // The balances are given back only when the document has a snapshot; documents without
        // debt change no role.
        if (d.hasSnapshot())
            undoDocument(ctx.db, d.IDANUL, d.IDGOS);
        log = {d.hasSnapshot() ? d.ROL : QStringLiteral("FARA"), cancellationLogText(d)};
        return d;
    });
}

Outcome<HistoryDocument> modifyDocument(ServiceContext &ctx, qint64 IDCHIT, QDate DATAI, const QString &SERIA, qint64 NR)
{
    if (auto r = ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator}, ModifyTitle))
        return *r;
    // These checks need no database and run before the transaction opens.
    if (NR <= 0)
        return Refusal{{}, QStringLiteral("Numar incorect!"), QStringLiteral("Numarul")};
    if (!DATAI.isValid() || DATAI.year() != ctx.year)
        return Refusal{{}, QStringLiteral("Data trebuie sa fie in anul %1!").arg(ctx.year), QStringLiteral("DinData")};
    return ctx.change<HistoryDocument>(ModifyTitle, [&](LogLine &log) -> Outcome<HistoryDocument> {
        const auto stored = storedDocument(ctx, IDCHIT, ModifyTitle);
        if (!stored)
            return stored;
        HistoryDocument d = *stored;
        // Both the old and the new date are checked, so a document can be neither moved out of nor
        // into a closed year.
        if (auto r = yearRefusal(ctx, ModifyTitle, d.DATAI))
            return *r;
        if (auto r = yearRefusal(ctx, ModifyTitle, DATAI))
            return *r;
        if (d.cancelled())
            return Refusal{ModifyTitle, QStringLiteral("\rDocumentul este anulat!"), {}};
        // A cash receipt's series and number belong to one document only.
        if (d.TIP.trimmed() == QLatin1String("C"))
            if (const auto holder = numberHolder(ctx.db, SERIA, NR, IDCHIT))
                return Refusal{QStringLiteral("Verificare de dubluri"),
                               QStringLiteral("Mai exista chitanta aceasta la  ROL ") + *holder +
                                   QStringLiteral(" !\rContactati Operatorul de ROL sau Administratorul sa va modifice numarul chitantei!"),
                               {}};
        renumberDocument(ctx.db, IDCHIT, DATAI, SERIA, NR);
        // The log quotes the old series and number before the returned copy takes the new ones.
        log = {d.hasSnapshot() ? d.ROL : QStringLiteral("FARA"),
               QStringLiteral("Modificat %1 %2 nr.%3 in %4 nr.%5 / %6")
                   .arg(kindName(d.TIP), d.SERIA.trimmed())
                   .arg(d.NR)
                   .arg(SERIA.trimmed())
                   .arg(NR)
                   .arg(DATAI.toString(QStringLiteral("dd.MM.yyyy")))};
        d.DATAI = DATAI;
        d.SERIA = SERIA.trimmed();
        d.NR = NR;
        return d;
    });
}

Outcome<HistoryDocument> deleteCancelledDocument(ServiceContext &ctx, qint64 IDCHIT)
{
    // Only an administrator may delete.
    if (auto r = ctx.gradeRefusal({Grade::Admin}, DeleteTitle))
        return *r;
    return ctx.change<HistoryDocument>(DeleteTitle, [&](LogLine &log) -> Outcome<HistoryDocument> {
        const auto stored = storedDocument(ctx, IDCHIT, DeleteTitle);
        if (!stored)
            return stored;
        if (auto r = yearRefusal(ctx, DeleteTitle, stored->DATAI))
            return *r;
        if (!stored->cancelled())
            return Refusal{DeleteTitle, QStringLiteral("\rSe pot sterge numai chitantele anulate!"), {}};
        deleteDocument(ctx.db, IDCHIT);
        log = {stored->hasSnapshot() ? stored->ROL : QStringLiteral("FARA"),
               QStringLiteral("Sters %1 %2 nr.%3 anulat").arg(kindName(stored->TIP), stored->SERIA.trimmed()).arg(stored->NR)};
        return *stored;
    });
}

Outcome<ReceiptHistory> cancelledDocuments(ServiceContext &ctx)
{
    if (auto r = ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, QStringLiteral("Chitante anulate")))
        return *r;
    try {
        // The archived lines feed the same grouping as the history, one document per IDCHIT.
        return historyOf(loadCancelledLines(ctx.db));
    } catch (const Error &e) {
        return Refusal{QStringLiteral("Chitante anulate"), e.message(), {}};
    }
}

} // namespace valdora::collections
