/*
 * Takes a payment on a role from its situation to the saved document. loadCollectionView
 * calculates the situation, typeAmount puts typed amounts on its rows, preparePayment runs the
 * allocation and builds the receipt document with its kind list, proposedFields fills the dialog,
 * and savePayment finalizes the document and hands the plan to PaymentStore. pay chains these in
 * that order for one request, applying line splits after preparation and before the fields are
 * proposed. The grade and year-lock checks are repeated at preparation and at save.
 */
#include "collections/service/PaymentService.h"

#include "app/core/Dates.h"
#include "collections/domain/PaymentOperation.h"
#include "ledger/domain/PersonKind.h"

#include <algorithm>

namespace valdora::collections {
namespace {

const QString Title = QStringLiteral("Incasari");
const QString EditTitle = QStringLiteral("Detalii / Modificari");

// The grade is checked before the year lock, so a user of the wrong grade sees the grade refusal
// even in a locked year.
std::optional<Refusal> payingRefusal(const ServiceContext &ctx)
{
    if (auto r = ctx.gradeRefusal({Grade::Admin, Grade::RoleOperator, Grade::Cashier}, Title))
        return r;
    return ctx.yearLockRefusal(Title);
}

// The line of one group, its parts as the split names them, through the dialog's own correction.
std::optional<Refusal> applySplit(ReceiptDocument &doc, const LineSplit &split)
{
    // Groups match trimmed and case-insensitively; no match and a second match give the same
    // refusal, because a split must name exactly one line.
    const Refusal noLine{EditTitle, QStringLiteral("Documentul nu are o singura linie la %1.").arg(split.GRUPA), {}};
    std::optional<std::size_t> index;
    for (std::size_t i = 0; i < doc.lines().size(); ++i)
        if (doc.lines()[i].GRUPA.trimmed().compare(split.GRUPA.trimmed(), Qt::CaseInsensitive) == 0) {
            if (index)
                return noLine;
            index = i;
        }
    if (!index)
        return noLine;
    const ChitanteLine &l = doc.lines()[*index];
    // Starts from the line's current amounts, so the parts not named keep their operated values.
    LineAmounts a{l.RESTANTA, l.MAJOREST, l.DEPOZIT, l.CURENT, l.MAJOR, l.REDUCERE};
    const std::pair<const char *, Currency *> named[] = {{"RESTANTA", &a.RESTANTA}, {"MAJOREST", &a.MAJOREST},
                                                         {"DEPOZIT", &a.DEPOZIT},   {"CURENT", &a.CURENT},
                                                         {"MAJOR", &a.MAJOR},       {"REDUCERE", &a.REDUCERE}};
    // Parts are applied to the local copy only, so an unknown part name refuses before the
    // document is touched.
    for (const auto &[part, value] : split.parts) {
        const auto it = std::find_if(std::begin(named), std::end(named),
                                     [&](const auto &n) { return part.compare(QLatin1String(n.first), Qt::CaseInsensitive) == 0; });
        if (it == std::end(named))
            return Refusal{EditTitle, QStringLiteral("Linia nu are partea \"%1\".").arg(part), {}};
        *it->second = value;
    }
    // The document's own correction decides whether the new amounts are accepted.
    return doc.editLine(*index, a);
}

} // namespace

// The role and its rows are read for the date, the settings come from the administration data for
// the working year, and the policy chooses how the situation is calculated.
Outcome<CollectionView> loadCollectionView(ServiceContext &ctx, qint64 IDGOS, QDate date, const SituationPolicy &policy)
{
    try {
        const auto read = loadRoleSituation(ctx.db, IDGOS, date, ctx.year);
        if (!read)
            return Refusal{Title, QStringLiteral("Rolul cu IDGOS %1 nu exista.").arg(IDGOS), {}};
        const CollectionSettings settings = collectionSettings(ctx.admin, ctx.year);
        return CollectionView{read->first, RoleSituation::calculate(read->second, settings, policy), settings};
    } catch (const Error &e) {
        return Refusal{Title, e.message(), {}};
    }
}

std::optional<Refusal> typeAmount(CollectionView &view, Grid grid, qint64 rowId, Currency typed, bool replaceByTotal)
{
    auto &s = view.situation;
    // amountAfterEdit may return the row's total in place of the typed amount; the window accepts
    // that, while a caller with replaceByTotal false gets a refusal and nothing changes.
    const auto replaced = [&](Currency &ACHITAT, Currency DEPLATA, const QString &GRUPA) -> std::optional<Refusal> {
        const Currency after = amountAfterEdit(typed, DEPLATA);
        if (after != typed && !replaceByTotal)
            return Refusal{Title,
                           QStringLiteral("Suma %1 la %2 este sub \"Total de plata\" (%3), cu care fereastra ar inlocui-o. "
                                          "Nu am operat nimic.")
                               .arg(typed.toString(0), GRUPA.trimmed(), DEPLATA.toString(0)),
                           {}};
        ACHITAT = after;
        return std::nullopt;
    };
    // Each grid finds its row by its own id: IDRES for Ti, IDDAT for Tt, IDDEB for Td.
    switch (grid) {
    case Grid::Ti:
        for (auto &r : s.Ti)
            if (r.IDRES == rowId)
                return replaced(r.ACHITAT, r.DEPLATA, r.GRUPA);
        break;
    case Grid::Tt:
        for (auto &r : s.Tt)
            if (r.IDDAT == rowId) {
                // On an other-tax row the typed amount is stored exactly as typed once
                // returnsOwnCredit accepts it; no replacement by total applies here.
                if (!returnsOwnCredit(r, typed))
                    return Refusal{Title,
                                   QStringLiteral("Nu puteti scoate din plus mai mult decat are rolul la %1!").arg(r.GRUPA.trimmed()),
                                   {}};
                r.ACHITAT = typed;
                return std::nullopt;
            }
        break;
    case Grid::Td:
        for (auto &r : s.Td)
            if (r.IDDEB == rowId)
                return replaced(r.ACHITAT, r.DEPLATA, r.GRUPA);
        break;
    }
    // Indexed by the enum's value, so this list must stay in the order Ti, Tt, Td.
    static const char *const names[] = {"Ti", "Tt", "Td"};
    return Refusal{{}, QStringLiteral("Randul \"%1:%2\" nu este in situatia rolului.").arg(QLatin1String(names[int(grid)])).arg(rowId), {}};
}

Outcome<PreparedPayment> preparePayment(ServiceContext &ctx, const CollectionView &view)
{
    if (auto r = payingRefusal(ctx))
        return *r;
    // The allocation runs on the view as it is; its refusal is passed through unchanged.
    const OperationResult op = PaymentOperation::operate(view.situation, view.settings);
    if (!op.ok())
        return *op.refusal;
    PreparationInputs prep;
    try {
        // The series and receipt number are only read here for the document to propose; nothing is
        // reserved.
        prep.userSeries = ctx.settings.read(ctx.user.name, QStringLiteral("SERIA")).trimmed();
        prep.proposedReceiptNumber = ctx.settings.peekNumber(ctx.user.name, QStringLiteral("CHIT"));
        prep.codes = loadClassificationCodes(ctx.db);
    } catch (const Error &e) {
        return Refusal{Title, e.message(), {}};
    }
    auto prepared = ReceiptDocument::prepare(op.allocation, prep);
    if (!prepared.ok())
        return *prepared.refusal;
    PreparedPayment out{std::move(prepared.document), {}};
    // The kind list is read from the document after it is moved into the result.
    out.entries = out.document.entries();
    return out;
}

OperareFields proposedFields(const CollectionView &view, const ReceiptDocument &document, DocumentEntry entry)
{
    OperareFields f;
    f.entry = entry;
    // The proposed number depends on the entry, so it is recomputed whenever another kind is
    // chosen.
    f.NR = document.proposedNumber(entry);
    f.dinData = view.situation.calculationDate;
    f.payer = view.role.NUMEP;
    return f;
}

Outcome<SavedPayment> savePayment(ServiceContext &ctx, const CollectionView &view, const ReceiptDocument &document,
                                  const OperareFields &fields, std::function<void(const char *)> checkpoint)
{
    if (auto r = payingRefusal(ctx))
        return *r;
    try {
        OperareContext context;
        context.workingYear = ctx.year;
        context.closedYear = closedYear(ctx.settings);
        Database &db = ctx.db;
        // A cash receipt's number is assigned when it is saved; the one proposed may be taken meanwhile without harm.
        if (fields.entry != DocumentEntry::Chitanta)
            context.receiptOwner = [&db](const QString &s, qint64 n) { return receiptOwner(db, s, n); };
        const auto finalized = document.finalize(fields, context);
        if (!finalized.ok())
            return *finalized.refusal;
        const RoleHeader &role = view.role;
        PaymentSaveInputs in;
        in.header = ChitanteHeader{0, 0, role.IDGOS, role.SATUL, role.ROL, role.NUMEP, role.CNP, role.STRADA, role.ADRESA,
                                   personLetter(role.TIP), ctx.user.name,
                                   ctx.user.identityCard};
        in.userSection = ctx.user.name;
        in.now = ctx.clock.now();
        in.checkpoint = std::move(checkpoint);
        // requireOpenYear, called by the store, can throw YearLockedError, which the first catch
        // turns into its own refusal.
        in.writeLockHeld = [&ctx] { ctx.requireOpenYear(Title); };
        // The store holds the counters' lock across its transaction and writes the log inside it.
        return PaymentStore::save(db, ctx.settings, ctx.log, finalized.plan, in);
    } catch (const YearLockedError &e) {
        return e.refusal();
    } catch (const Error &e) {
        return Refusal{QStringLiteral("Operare"), e.message(), {}};
    }
}

Outcome<SavedPayment> pay(ServiceContext &ctx, const PaymentRequest &request)
{
    if (auto r = payingRefusal(ctx))
        return *r;
    // Uses the collection window's calculation policy.
    auto view = loadCollectionView(ctx, request.IDGOS, request.date);
    if (!view)
        return view.refusal();
    if (auto outside = outsideWorkingYear(request.date, ctx.year))
        return Refusal{Title, *outside, {}};
    // replaceByTotal is false here: an amount the window would silently replace is refused on the
    // command line.
    for (const auto &a : request.amounts)
        if (auto r = typeAmount(*view, a.grid, a.rowId, a.amount, false))
            return *r;
    auto prepared = preparePayment(ctx, *view);
    if (!prepared)
        return prepared.refusal();
    ReceiptDocument &doc = prepared->document;
    for (const LineSplit &split : request.splits)
        if (auto r = applySplit(doc, split))
            return *r;
    // Without a requested entry, the first kind on the list is used, as the dialog preselects it.
    DocumentEntry entry = prepared->entries.front();
    if (request.entry) {
        // A requested kind must be one the allocation offers, or the payment is refused.
        if (std::find(prepared->entries.begin(), prepared->entries.end(), *request.entry) == prepared->entries.end())
            return Refusal{QStringLiteral("Operare"), QStringLiteral("Felul documentului nu se potriveste cu sumele."), {}};
        entry = *request.entry;
    }
    OperareFields fields = proposedFields(*view, doc, entry);
    // Each given field overrides the proposed one; fields not given keep the dialog's defaults.
    if (request.number)
        fields.NR = *request.number;
    if (request.documentDate)
        fields.dinData = *request.documentDate;
    if (request.payer)
        fields.payer = *request.payer;
    return savePayment(ctx, *view, doc, fields);
}

Outcome<std::vector<ClassificationCode>> classificationCodes(ServiceContext &ctx)
{
    try {
        return loadClassificationCodes(ctx.db);
    } catch (const Error &e) {
        return Refusal{QStringLiteral("Coduri clasificare"), e.message(), {}};
    }
}

std::optional<DocumentEntry> documentEntryNamed(const QString &name)
{
    // Example: " card bancar " becomes "CARD BANCAR" and maps to CardBancar; any other text gives
    // nullopt.
    const QString k = name.trimmed().toUpper();
    if (k == QLatin1String("CHITANTA"))
        return DocumentEntry::Chitanta;
    if (k == QLatin1String("VIRAMENT"))
        return DocumentEntry::Virament;
    if (k == QLatin1String("CARD BANCAR"))
        return DocumentEntry::CardBancar;
    if (k == QLatin1String("ONLINE"))
        return DocumentEntry::Online;
    return std::nullopt;
}

} // namespace valdora::collections
