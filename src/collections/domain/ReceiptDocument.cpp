/*
 * Turns a payment allocation into the document the Operare dialog shows, and then into a save
 * plan. prepare() gives each allocated line its document name, series, number and classification
 * code, and merges lines of the same group and document unless the document is a compensation
 * note. editLine() lets the parts of a main-tax line be redistributed and recomputes that group's
 * SoldCalc balance from its before values. finalize() runs checkOperare() and builds the
 * PaymentSavePlan. When needsReceiptNumber is set, assignReceiptNumber() must run before
 * chitanteRows(), which throws otherwise.
 */
#include "collections/domain/ReceiptDocument.h"

#include "app/core/Dates.h"
#include "app/core/Text.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace valdora::collections {
namespace {

const Currency Zero;
const QString EditTitle = QStringLiteral("Detalii / Modificari");
const QString NoteSeries = QStringLiteral(" - ");

// Lookups in codes and balances match groups after trimming and ignoring case, while sorting and
// merging compare GRUPA exactly.
bool sameGroup(QStringView a, QStringView b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// Whole lei with no decimals, as shown in the refusal texts.
QString lei(Currency c) { return c.toString(0); }

// Display and merge order: group, then name, then kind letter.
bool lessByGroup(const ChitanteLine &a, const ChitanteLine &b)
{
    return std::tie(a.GRUPA, a.DENUM, a.TIP) < std::tie(b.GRUPA, b.DENUM, b.TIP);
}

// Save order puts DENUM first; prepare also uses it to pick the line its empty check looks at.
bool lessBySaveOrder(const ChitanteLine &a, const ChitanteLine &b)
{
    return std::tie(a.DENUM, a.GRUPA, a.TIP) < std::tie(b.DENUM, b.GRUPA, b.TIP);
}

// Lines with every identifying field equal become one document line; amounts play no part.
bool sameDocumentLine(const ChitanteLine &a, const ChitanteLine &b)
{
    return std::tie(a.GRUPA, a.DOCJUS, a.SERIA, a.NR, a.DENUM, a.CODCLAS, a.TIP)
           == std::tie(b.GRUPA, b.DOCJUS, b.SERIA, b.NR, b.DENUM, b.CODCLAS, b.TIP);
}

// Adds every amount column including TOTAL, so a merged line keeps TOTAL equal to its parts
// whenever both inputs did.
void addAmounts(ChitanteLine &into, const ChitanteLine &from)
{
    into.RESTANTA += from.RESTANTA;
    into.MAJOREST += from.MAJOREST;
    into.DEPOZIT += from.DEPOZIT;
    into.CURENT += from.CURENT;
    into.MAJOR += from.MAJOR;
    into.REDUCERE += from.REDUCERE;
    into.TOTAL += from.TOTAL;
}

// Online takes its series from the inputs; any entry that is not a transfer gets an empty series.
QString transferSeries(DocumentEntry entry, const PreparationInputs &inputs)
{
    switch (entry) {
    case DocumentEntry::Virament: return QStringLiteral("O.P.");
    case DocumentEntry::CardBancar: return QStringLiteral("CARD BANCA");
    case DocumentEntry::Online: return inputs.onlineSeries;
    default: return {};
    }
}

bool isTransfer(DocumentEntry e)
{
    return e == DocumentEntry::Virament || e == DocumentEntry::CardBancar || e == DocumentEntry::Online;
}

} // namespace

ReceiptDocument::Prepared ReceiptDocument::prepare(const PaymentAllocation &allocation,
                                                   const PreparationInputs &inputs)
{
    Prepared p;
    ReceiptDocument &d = p.document;
    d.allocation_ = allocation;
    d.inputs_ = inputs;

    // Works on a copy, so allocation_.lines keeps the lines as operated; partsBeyondOwed bounds
    // edits against them.
    std::vector<ChitanteLine> lines = allocation.lines;
    // A stable sort keeps the allocation's emission order among lines with equal group, name and
    // kind.
    std::stable_sort(lines.begin(), lines.end(), lessByGroup);
    for (ChitanteLine &l : lines) {
        // A payment line shows the proposed receipt number for now. finalize sets it to 0 for a
        // receipt and to the typed number for a transfer.
        if (l.TIP == u"C") {
            l.DOCJUS = QStringLiteral("CHITANTA");
            l.SERIA = inputs.userSeries;
            l.NR = inputs.proposedReceiptNumber;
        } else {
            l.DOCJUS = l.TIP == u"N" ? QStringLiteral("N.C.") : QStringLiteral("O.P.");
            l.SERIA.clear();
            l.NR = 0;
        }
        l.CODCLAS = d.codeOf(l.GRUPA, allocation.naturalPerson);
        // TOTAL is set from the parts before merging, so a merged line's TOTAL is the sum of all
        // its merged parts.
        l.TOTAL = l.partsTotal();
    }
    // A payment or an order shows one line per group and document; a note keeps every part.
    if (allocation.kind != DocumentKind::CompensationNote) {
        // A linear search keeps the first-seen order of the lines.
        std::vector<ChitanteLine> merged;
        for (const ChitanteLine &l : lines) {
            auto it = std::find_if(merged.begin(), merged.end(),
                                   [&](const ChitanteLine &m) { return sameDocumentLine(m, l); });
            if (it == merged.end())
                merged.push_back(l);
            else
                addAmounts(*it, l);
        }
        lines = std::move(merged);
    }
    d.lines_ = lines;

    const auto first = std::min_element(lines.begin(), lines.end(), lessBySaveOrder);
    // Only the line first in save order is checked: no lines at all, or a blank group on that
    // line, gives the refusal. The prepared document is still returned alongside it.
    if (first == lines.end() || first->GRUPA.trimmed().isEmpty())
        p.refusal = Refusal{QStringLiteral("Operare"),
                            QStringLiteral("Nu ati facut nici o operatiune!\rNu aveti ce opera..."), {}};
    return p;
}

QString ReceiptDocument::codeOf(const QString &grupa, bool naturalPersonCode) const
{
    // The first CODCL row of the same group wins. A group without a row gets an empty code, which
    // checkOperare refuses.
    for (const auto &c : inputs_.codes)
        if (sameGroup(c.GRUPA, grupa))
            return (naturalPersonCode ? c.CODCLF : c.CODCLJ).trimmed();
    return {};
}

std::vector<DocumentEntry> ReceiptDocument::entries() const
{
    // The first entry returned is the default selection, and the only one checkOperare refuses
    // with number 0.
    switch (allocation_.kind) {
    case DocumentKind::Payment:
        return {DocumentEntry::Chitanta, DocumentEntry::Virament, DocumentEntry::CardBancar, DocumentEntry::Online};
    case DocumentKind::CompensationNote: return {DocumentEntry::NotaContabila};
    case DocumentKind::PaymentOrder: return {DocumentEntry::OrdinDePlata};
    }
    return {};
}

QString ReceiptDocument::caption(DocumentEntry entry) const
{
    switch (entry) {
    case DocumentEntry::Chitanta: return QStringLiteral("CHITANTA");
    case DocumentEntry::Virament: return QStringLiteral("VIRAMENT");
    case DocumentEntry::CardBancar: return QStringLiteral("CARD BANCAR");
    case DocumentEntry::Online: return inputs_.onlineSeries;
    case DocumentEntry::NotaContabila: return QStringLiteral("Nota contabila");
    case DocumentEntry::OrdinDePlata: return QStringLiteral("Ordin de plata");
    }
    return {};
}

qint64 ReceiptDocument::proposedNumber(DocumentEntry entry) const
{
    return entry == DocumentEntry::Chitanta ? inputs_.proposedReceiptNumber : 0;
}

void ReceiptDocument::refillClassificationCodes(const std::vector<ClassificationCode> &codes)
{
    // Rewrites CODCLAS on the current lines, keeping any amounts already edited on them.
    inputs_.codes = codes;
    for (ChitanteLine &l : lines_)
        l.CODCLAS = codeOf(l.GRUPA, allocation_.naturalPerson);
}

std::optional<Refusal> ReceiptDocument::canEditLine(std::size_t index) const
{
    if (lines_.empty() || index >= lines_.size())
        return Refusal{EditTitle, QStringLiteral("Nu aveti ce modifica!"), {}};
    const ChitanteLine &l = lines_[index];
    // Only a main tax has the balance the edit recomputes.
    const bool hasBalance = std::any_of(allocation_.soldCalc.begin(), allocation_.soldCalc.end(),
                                        [&](const SoldCalcChange &c) { return sameGroup(c.GRUPA, l.GRUPA); });
    // Refused when groupIndex of the trimmed group is above 4, when no SoldCalc change carries the
    // group, or when the group has no natural-person code.
    if (groupIndex(l.GRUPA.trimmed()) > 4 || !hasBalance || codeOf(l.GRUPA, true).isEmpty())
        return Refusal{EditTitle,
                       QStringLiteral("De aici puteti modifica numai impozitele!\r"
                                      "Pentru alte taxe si amenzi, folositi butonul \"Modificare taxa / amenda\"\r"
                                      "sau verificati daca ati trecut conturile la impozite !"),
                       {}};
    return std::nullopt;
}

namespace {

// The parts of a group's lines summed.
ChitanteLine groupSums(const std::vector<ChitanteLine> &lines, const QString &GRUPA)
{
    // Adds the parts of every line of the group into one line, so a group can be compared as a
    // whole before and after edits.
    ChitanteLine s;
    for (const ChitanteLine &l : lines)
        if (sameGroup(l.GRUPA, GRUPA))
            addAmounts(s, l);
    return s;
}

} // namespace

// A correction moves money between the parts of a line, never past what the row
// owes: each part stays between 0 (or what the operation itself gave it, when that
// was negative) and what the row owed on the calculation date (or what the operation
// gave it, when that was more). Otherwise a payment could vanish into arrears that
// are not there.
std::optional<Refusal> ReceiptDocument::partsBeyondOwed(const SoldCalcChange &row, const std::vector<ChitanteLine> &lines,
                                                        const QString &GRUPA) const
{
    const ChitanteLine now = groupSums(lines, GRUPA);
    // now is the group as edited; operated is the group as the allocation emitted it, before any
    // merging or editing.
    const ChitanteLine operated = groupSums(allocation_.lines, GRUPA);
    struct Part {
        Currency paid, operated, owed;
        const char *text;
    };
    const Part parts[] = {
        {now.RESTANTA, operated.RESTANTA, row.before.DATOR, "Ramasita"},
        {now.MAJOREST, operated.MAJOREST, row.before.MAJOR, "Majorarile din anii trecuti"},
        {now.CURENT, operated.CURENT, row.before.REST, "Suma curenta"},
        {now.MAJOR, operated.MAJOR, row.penaltyNow, "Majorarile de acum"},
        {now.REDUCERE, operated.REDUCERE, row.discountAllowed, "Reducerea"},
    };
    for (const Part &p : parts) {
        const Currency low = std::min(Zero, p.operated);
        // Example: with DATOR 100 and the operation giving RESTANTA 30, RESTANTA may go from 0 to
        // 100. Had the operation given 120, the upper bound would be 120; had it given -20, the
        // lower bound would be -20. DEPOZIT is not bounded here; editLine refuses a negative
        // resulting DEPOZ instead.
        const Currency high = std::max(std::max(Zero, p.owed), p.operated);
        if (p.paid < low || p.paid > high)
            return Refusal{EditTitle,
                           QStringLiteral("%1 la %2 poate fi intre %3 si %4 lei; ati trecut %5!")
                               .arg(QLatin1String(p.text), GRUPA.trimmed(), lei(low), lei(high), lei(p.paid)),
                           {}};
    }
    return std::nullopt;
}

std::optional<Refusal> ReceiptDocument::editLine(std::size_t index, const LineAmounts &typed)
{
    if (auto refusal = canEditLine(index))
        return refusal;
    ChitanteLine edited = lines_[index];
    // Typed amounts are cut to whole lei, and their sum must equal the line's unchanged TOTAL, so
    // an edit only moves money between the parts of one line.
    edited.RESTANTA = typed.RESTANTA.truncLei();
    edited.MAJOREST = typed.MAJOREST.truncLei();
    edited.DEPOZIT = typed.DEPOZIT.truncLei();
    edited.CURENT = typed.CURENT.truncLei();
    edited.MAJOR = typed.MAJOR.truncLei();
    edited.REDUCERE = typed.REDUCERE.truncLei();
    const Currency sum = edited.partsTotal();
    if (sum != edited.TOTAL)
        return Refusal{EditTitle,
                       QStringLiteral("Suma totala incasata trebuie sa fie ") + lei(edited.TOTAL)
                           + QStringLiteral("!\rAcum aveti suma ") + lei(sum)
                           + QStringLiteral(". Mai studiati problema..."),
                       {}};

    // canEditLine has already found a SoldCalc change for this group, so change is not end() here.
    const auto change = std::find_if(allocation_.soldCalc.begin(), allocation_.soldCalc.end(),
                                     [&](const SoldCalcChange &c) { return sameGroup(c.GRUPA, edited.GRUPA); });

    // The group's balance again from the values before the operation and every line
    // of the group as it now stands, signs kept: a credit moved out lowers the credit.
    std::vector<ChitanteLine> lines = lines_;
    lines[index] = edited;
    // Starts from the before values rather than the current after, so repeated edits never
    // subtract the same lines twice. Example: REST 500 and DATOR 200, with group lines of CURENT
    // 300 and RESTANTA 200, give REST 200 and DATOR 0. MAJOR and REDUCERE of the lines do not
    // enter the balance.
    SoldCalcValues after = change->before;
    for (const ChitanteLine &l : lines) {
        if (!sameGroup(l.GRUPA, edited.GRUPA))
            continue;
        after.REST -= l.CURENT;
        after.DATOR -= l.RESTANTA;
        // Deposit parts add, so a negative DEPOZIT (a credit used up) lowers DEPOZ.
        after.DEPOZ += l.DEPOZIT;
        after.MAJOR -= l.MAJOREST;
    }
    if (after.DEPOZ < Zero)
        return Refusal{EditTitle,
                       QStringLiteral("Plusul de la ") + edited.GRUPA.trimmed()
                           + QStringLiteral(" nu poate deveni negativ!"),
                       {}};
    if (auto refusal = partsBeyondOwed(*change, lines, edited.GRUPA))
        return refusal;
    // The edit is committed only after both checks pass; a refusal leaves lines_ and the balance
    // untouched.
    lines_ = std::move(lines);
    change->after = after;
    return std::nullopt;
}

std::optional<Refusal> closedYearRefusal(std::optional<int> closedYear, QDate documentDate)
{
    const int year = documentDate.year();
    // The closed year and every earlier year are refused, and with no closed year set every date
    // passes. A document dated in the closed year itself is refused, while one dated in the
    // following year passes.
    if (!closedYear || *closedYear < year)
        return std::nullopt;
    return Refusal{QStringLiteral("Memorare chitanta"),
                   QStringLiteral("Anul ") + QString::number(year) + QStringLiteral(" este inchis!\rNu mai puteti lucra in el! Adios..."),
                   {}};
}

QString noReceiptSeriesText()
{
    return QStringLiteral("Nu aveti serie de chitante!\rAdministratorul o trece la utilizatorul dvs. in "
                          "\"Administrare\" > \"general\" > \"Utilizatori\".");
}

std::optional<Refusal> ReceiptDocument::checkOperare(const OperareFields &fields, const OperareContext &context) const
{
    const auto offered = entries();
    // An entry the list does not offer is a caller error, so it throws rather than returning a
    // refusal.
    if (std::find(offered.begin(), offered.end(), fields.entry) == offered.end())
        throw std::invalid_argument("The kind list does not offer this entry for the document");

    if (auto closed = closedYearRefusal(context.closedYear, fields.dinData))
        return closed;
    if (auto outside = outsideWorkingYear(fields.dinData, context.workingYear))
        return Refusal{QStringLiteral("Memorare chitanta"), *outside, QStringLiteral("DinData")};
    // A negative number is always refused. Number 0 is refused only on the first offered entry, so
    // for a payment a transfer entry may carry 0.
    if (fields.NR < 0 || (fields.NR == 0 && fields.entry == offered.front()))
        return Refusal{{}, QStringLiteral("Numar incorect!"), QStringLiteral("NumarC")};
    if (fields.entry == DocumentEntry::Chitanta && inputs_.userSeries.trimmed().isEmpty())
        return Refusal{QStringLiteral("Memorare chitanta"), noReceiptSeriesText(), {}};
    if (cleanSpaces(fields.payer).isEmpty())
        return Refusal{{}, QStringLiteral("Nu ati scris Platitorul!"), QStringLiteral("PlatitorE")};
    for (const ChitanteLine &l : lines_)
        if (l.CODCLAS.trimmed().isEmpty())
            return Refusal{QStringLiteral("Operare"),
                           QStringLiteral("Nu aveti Contul la ") + l.GRUPA.trimmed()
                               + QStringLiteral("!\rApasati pe butonul Coduri clasificare si adaugati-l!"),
                           {}};
    // The duplicate check runs only for a cash receipt, and only when the caller supplied a
    // lookup; it looks up the number as typed.
    if (fields.entry == DocumentEntry::Chitanta && context.receiptOwner) {
        if (const auto role = context.receiptOwner(inputs_.userSeries, fields.NR))
            return Refusal{QStringLiteral("Verificare de dubluri"),
                           QStringLiteral("Mai exista chitanta aceasta la  ROL ") + role->trimmed()
                               + QStringLiteral(" !\rContactati Operatorul de ROL sau Administratorul sa va "
                                                "modifice numarul chitantei!"),
                           {}};
    }
    return std::nullopt;
}

ReceiptDocument::Finalized ReceiptDocument::finalize(const OperareFields &fields, const OperareContext &context) const
{
    Finalized f;
    if (auto refusal = checkOperare(fields, context)) {
        f.refusal = refusal;
        return f;
    }
    PaymentSavePlan &plan = f.plan;
    plan.kind = allocation_.kind;
    plan.DATAI = fields.dinData;
    plan.PLATNUME = cleanSpaces(fields.payer);
    // The plan takes the balance changes as they stand after any edits made in the dialog.
    plan.soldCalc = allocation_.soldCalc;
    plan.datorii = allocation_.datorii;
    plan.debit = allocation_.debit;
    plan.lines = lines_;

    if (fields.entry == DocumentEntry::Chitanta) {
        plan.TIP = QStringLiteral("C");
        plan.needsReceiptNumber = true;
        for (ChitanteLine &l : plan.lines) {
            l.DOCJUS = QStringLiteral("CHITANTA");
            l.SERIA = inputs_.userSeries;
            l.NR = 0; // taken from the user's counter when saving
        }
    } else if (isTransfer(fields.entry)) {
        plan.TIP = QStringLiteral("V");
        for (ChitanteLine &l : plan.lines) {
            l.DOCJUS = QStringLiteral("VIRAMENT");
            l.NR = fields.NR;
            l.SERIA = transferSeries(fields.entry, inputs_);
            // Transfer lines take the letter V. The other branches keep each line's kind letter as
            // the allocation gave it.
            l.TIP = plan.TIP;
        }
    } else {
        plan.TIP = kindLetter(allocation_.kind);
        for (ChitanteLine &l : plan.lines) {
            l.SERIA = NoteSeries;
            // Lines that prepare left at 0 take the typed number; a line that already has a number
            // keeps it.
            if (l.NR == 0)
                l.NR = fields.NR;
        }
    }
    if (allocation_.noPenalty)
        for (ChitanteLine &l : plan.lines)
            l.MAJOREST = l.MAJOR = Zero;
    std::stable_sort(plan.lines.begin(), plan.lines.end(), lessBySaveOrder);

    // Never save a document whose lines do not add up to what was operated.
    Currency total;
    bool balanced = true;
    for (const ChitanteLine &l : plan.lines) {
        balanced = balanced && l.partsTotal() == l.TOTAL;
        total += l.TOTAL;
    }
    // Example: lines whose TOTALs add to 150 pass against an entered 150. A sum of 149, or any
    // line whose parts differ from its TOTAL, empties the plan and refuses.
    if (!balanced || total != allocation_.entered) {
        f.refusal = Refusal{QStringLiteral("Memorare chitanta"),
                            QStringLiteral("Suma repartizata nu este egala cu suma operata!\rNu am operat nimic."),
                            {}};
        f.plan = PaymentSavePlan{};
        return f;
    }
    // Only a cash receipt or a card transfer is printed. A card is recognised by the series of the
    // first line, which every transfer line shares.
    plan.printed = plan.TIP == u"C"
                   || (plan.TIP == u"V" && !plan.lines.empty() && plan.lines.front().SERIA == u"CARD BANCA");
    return f;
}

void PaymentSavePlan::assignReceiptNumber(qint64 NR)
{
    // Every line of the receipt takes the same number.
    if (!needsReceiptNumber)
        throw std::logic_error("Only a cash receipt takes a receipt number");
    for (ChitanteLine &l : lines)
        l.NR = NR;
    numberAssigned_ = true;
}

// Read from the first line; a plan with no lines reports 0.
qint64 PaymentSavePlan::number() const { return lines.empty() ? 0 : lines.front().NR; }

QString PaymentSavePlan::logText() const
{
    // A cash receipt spells out the document name; other kinds show only their letter.
    return QStringLiteral("Operat ") + (TIP == u"C" ? QStringLiteral("Chitanta") : TIP) + QStringLiteral(" nr.")
           + QString::number(number());
}

std::vector<ChitanteRow> PaymentSavePlan::chitanteRows(const ChitanteHeader &header) const
{
    // No receipt rows are built until assignReceiptNumber has run, so a cash receipt is never
    // written with the number 0 set by finalize.
    if (needsReceiptNumber && !numberAssigned_)
        throw std::logic_error("The receipt number is taken before the lines are written");
    std::vector<ChitanteRow> rows;
    rows.reserve(lines.size());
    // Header fields repeat on every row; the per-line fields come from the plan in save order.
    for (const ChitanteLine &l : lines) {
        ChitanteRow r;
        r.IDCHIT = header.IDCHIT;
        r.IDGOS = header.IDGOS;
        r.IDANUL = header.IDANUL;
        r.SERIA = l.SERIA;
        r.NR = l.NR;
        r.DATAI = DATAI;
        r.SATUL = header.SATUL;
        r.ROL = header.ROL;
        r.GRUPA = l.GRUPA;
        r.DENUM = l.DENUM;
        r.CODCLAS = l.CODCLAS;
        r.NUMEP = header.NUMEP;
        r.CNP = header.CNP;
        r.STRADA = header.STRADA;
        r.ADRESA = header.ADRESA;
        r.TIPF = header.TIPF;
        r.PLATNUME = PLATNUME;
        r.INCANUME = header.INCANUME;
        r.LEGITIMA = header.LEGITIMA;
        r.RESTANTA = l.RESTANTA;
        r.MAJOREST = l.MAJOREST;
        r.DEPOZIT = l.DEPOZIT;
        r.CURENT = l.CURENT;
        r.MAJOR = l.MAJOR;
        r.REDUCERE = l.REDUCERE;
        r.TOTAL = l.TOTAL;
        r.TIP = l.TIP;
        rows.push_back(r);
    }
    return rows;
}

} // namespace valdora::collections
