/*
 * Turns the Chitante rows of one saved document into a printable receipt model. fromRows groups
 * the rows by every printed column, sums each group's amounts, orders the groups by that key and
 * takes the header from the first group. pages() then cuts the lines into pages of LineSlots, and
 * templateValues() maps one page, together with the header and totals, to the placeholder/value
 * pairs of the template. Calls go in that order: fromRows, then pages, then templateValues for
 * each page.
 */
#include "collections/domain/ReceiptPrint.h"

#include "app/core/Dates.h"
#include "app/core/Text.h"

#include <algorithm>

namespace valdora::collections {
namespace {

// The columns a printed line is grouped by, GRUPA first so that sorting the
// keys orders the lines by group (and the rest keeps equal groups stable).
QStringList groupingKey(const ChitanteRow &r)
{
    // Every value is compared as text, so within equal groups NR "10" sorts before "9" and dates
    // sort by their ISO text.
    return {r.GRUPA.trimmed(), r.TIP.trimmed(), r.SERIA.trimmed(), QString::number(r.NR),
            r.DATAI.toString(Qt::ISODate), r.SATUL.trimmed(), r.ROL.trimmed(), r.DENUM.trimmed(),
            r.CODCLAS.trimmed(), r.NUMEP.trimmed(), r.CNP.trimmed(), r.STRADA.trimmed(), r.ADRESA.trimmed(),
            r.TIPF.trimmed(), r.PLATNUME.trimmed(), r.INCANUME.trimmed(), r.LEGITIMA.trimmed()};
}

ReceiptAmounts amountsOf(const ChitanteRow &r)
{
    ReceiptAmounts a;
    // A deposit is printed together with the current amount.
    a.current = r.CURENT + r.DEPOZIT;
    a.arrears = r.RESTANTA;
    a.penalties = r.MAJOREST + r.MAJOR;
    a.discount = r.REDUCERE;
    // Example: current 100, arrears 40, penalties 10 and discount 4 give a total of 146.
    a.total = a.current + a.arrears + a.penalties - a.discount;
    return a;
}

ReceiptHeader headerOf(const ChitanteRow &r, const ReceiptOffice &office)
{
    const QString dash = QStringLiteral(" - ");
    // Only TIPF "J", in either case, marks a legal person; anything else, empty included, prints
    // as a natural person.
    const bool legal = r.TIPF.trimmed().compare(QLatin1String("J"), Qt::CaseInsensitive) == 0;
    ReceiptHeader h;
    h.county = QStringLiteral("Judetul ") + office.county.trimmed();
    h.townHall = office.townHall.trimmed();
    h.fiscalCode = QStringLiteral("Cod inregistrare fiscala (C.U.I.): ") + office.fiscalCode.trimmed();
    h.locality = r.SATUL.trimmed().toUpper();
    h.series = r.SERIA.trimmed();
    h.number = QString::number(r.NR);
    h.personKind = legal ? QStringLiteral("PJ") : QStringLiteral("PF");
    // The same CNP column goes to the personal-code or the company-code field, and the other field
    // gets the dash.
    h.personalCode = legal ? dash : r.CNP.trimmed();
    h.companyCode = legal ? r.CNP.trimmed() : dash;
    h.role = r.ROL.trimmed();
    h.name = r.NUMEP.trimmed();
    h.address = streetAddress(r.STRADA, r.ADRESA);
    h.payer = r.PLATNUME.trimmed();
    // An invalid date prints as an empty string.
    h.date = r.DATAI.isValid() ? formatDate(r.DATAI) : QString();
    h.legitimation = r.LEGITIMA.trimmed();
    h.cashier = r.INCANUME.trimmed();
    return h;
}

} // namespace

ReceiptAmounts &ReceiptAmounts::operator+=(const ReceiptAmounts &o)
{
    current += o.current;
    arrears += o.arrears;
    penalties += o.penalties;
    discount += o.discount;
    total += o.total;
    return *this;
}

QString receiptAmountText(Currency amount) { return amount.toShortString(); }

bool ReceiptPrintModel::isPrinted(const QString &TIP, const QString &SERIA)
{
    // The kind is upper-cased and the series compared without case, so "c" or "card banca" still
    // count.
    const QString kind = TIP.trimmed().toUpper();
    return kind == QLatin1String("C") ||
           (kind == QLatin1String("V") && SERIA.trimmed().compare(QLatin1String("CARD BANCA"), Qt::CaseInsensitive) == 0);
}

ReceiptPrintModel ReceiptPrintModel::fromRows(const std::vector<ChitanteRow> &rows, const ReceiptOffice &office)
{
    // first points into rows and is used only while fromRows runs, when rows is still alive.
    struct Group {
        QStringList key;
        const ChitanteRow *first;
        ReceiptAmounts amounts;
    };
    std::vector<Group> groups;
    for (const ChitanteRow &r : rows) {
        const QStringList key = groupingKey(r);
        // A linear search: groups stay in first-seen order until the sort below.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group &g) { return g.key == key; });
        if (it == groups.end())
            it = groups.insert(groups.end(), Group{key, &r, {}});
        it->amounts += amountsOf(r);
    }
    // GRUPA leads the key, so lines come out by group; the stable sort keeps the insertion order
    // of equal keys.
    std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) { return a.key < b.key; });

    ReceiptPrintModel m;
    if (groups.empty())
        return m;
    // The header comes from the group with the lowest key after sorting, not necessarily from the
    // first input row.
    const ChitanteRow &first = *groups.front().first;
    m.IDCHIT = first.IDCHIT;
    m.printed = isPrinted(first.TIP, first.SERIA);
    m.header = headerOf(first, office);
    for (const Group &g : groups) {
        const ChitanteRow &r = *g.first;
        m.lines.push_back({r.TIP.trimmed(), r.SERIA.trimmed(), r.GRUPA.trimmed(), r.DENUM.trimmed(), r.CODCLAS.trimmed(),
                           g.amounts});
        m.totals += g.amounts;
    }
    // Only the whole lei of the total are spelled out; when amountInWords gives no value, the
    // field is empty.
    m.amountInWords = valdora::amountInWords(QString::number(m.totals.total.wholeLei())).value_or(QString());
    return m;
}

std::vector<ReceiptPage> ReceiptPrintModel::pages() const
{
    // Ceiling division with at least one page: 0 lines give 1 page, 8 give 1, and 9 give 2.
    const int count = std::max<int>(1, int((lines.size() + LineSlots - 1) / LineSlots));
    std::vector<ReceiptPage> out;
    for (int p = 0; p < count; ++p) {
        ReceiptPage page{p + 1, count, {}};
        // Both bounds are clamped to the line count, so the single page of a model without lines
        // gets an empty range.
        const auto from = lines.begin() + std::min<std::ptrdiff_t>(std::ptrdiff_t(p) * LineSlots, std::ptrdiff_t(lines.size()));
        const auto to = lines.begin() + std::min<std::ptrdiff_t>(std::ptrdiff_t(p + 1) * LineSlots, std::ptrdiff_t(lines.size()));
        page.lines.assign(from, to);
        out.push_back(std::move(page));
    }
    return out;
}

ReceiptTemplateValues ReceiptPrintModel::templateValues(const ReceiptPage &page) const
{
    const QString blank = QStringLiteral(" ");
    // Used for the totals only; the line slots test their own slot.
    const auto amount = [&](Currency c, bool shown) { return shown ? receiptAmountText(c) : blank; };
    const ReceiptHeader &h = header;
    ReceiptTemplateValues v{
        {QStringLiteral("[JudC1]"), h.county},         {QStringLiteral("[LocC1]"), h.townHall},
        {QStringLiteral("[CUIC1]"), h.fiscalCode},     {QStringLiteral("[LocCL1]"), h.locality},
        {QStringLiteral("[SeriaC1]"), h.series},       {QStringLiteral("[NrC1]"), h.number},
        {QStringLiteral("[TipF1]"), h.personKind},     {QStringLiteral("[ROLC1]"), h.role},
        {QStringLiteral("[CNPC1]"), h.personalCode},   {QStringLiteral("[CUI1]"), h.companyCode},
        {QStringLiteral("[NumeT1]"), h.name},          {QStringLiteral("[AdresaT1]"), h.address},
        {QStringLiteral("[Platitor1]"), h.payer},
    };
    // All LineSlots slots are emitted on every page, so an unused placeholder still gets its blank
    // value.
    for (int k = 0; k < LineSlots; ++k) {
        const bool used = k < int(page.lines.size());
        const ReceiptLine *l = used ? &page.lines[size_t(k)] : nullptr;
        // Slot k uses suffix 10 + k + 1: slot 0 is "11" and slot 7 is "18".
        const QString n = QString::number(10 + k + 1); // "11" .. "18"
        v.append({QStringLiteral("[I%1]").arg(n), used ? l->description() : blank});
        v.append({QStringLiteral("[C%1]").arg(n), used ? l->CODCLAS : blank});
        v.append({QStringLiteral("[Cur%1]").arg(n), used ? receiptAmountText(l->amounts.current) : blank});
        v.append({QStringLiteral("[Res%1]").arg(n), used ? receiptAmountText(l->amounts.arrears) : blank});
        v.append({QStringLiteral("[Dob%1]").arg(n), used ? receiptAmountText(l->amounts.penalties) : blank});
        v.append({QStringLiteral("[Bon%1]").arg(n), used ? receiptAmountText(l->amounts.discount) : blank});
        v.append({QStringLiteral("[Tot%1]").arg(n), used ? receiptAmountText(l->amounts.total) : blank});
    }
    // The header repeats on each page, while totals and the amount in words appear on the last
    // page only.
    const bool withTotals = page.last();
    v.append({QStringLiteral("[TCur1]"), amount(totals.current, withTotals)});
    v.append({QStringLiteral("[TRes1]"), amount(totals.arrears, withTotals)});
    v.append({QStringLiteral("[TDob1]"), amount(totals.penalties, withTotals)});
    v.append({QStringLiteral("[TBon1]"), amount(totals.discount, withTotals)});
    v.append({QStringLiteral("[TTot1]"), amount(totals.total, withTotals)});
    v.append({QStringLiteral("[SumaLit1]"), withTotals ? amountInWords : blank});
    v.append({QStringLiteral("[DataInc1]"), h.date});
    v.append({QStringLiteral("[Leg1]"), h.legitimation});
    v.append({QStringLiteral("[IncA1]"), h.cashier});
    return v;
}

} // namespace valdora::collections
