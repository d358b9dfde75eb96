/*
 * Turns a somation and its detail rows into the placeholder and value pairs that fill the printed
 * template. Header fields come first, then per-row slots numbered from 1, then the totals, then
 * per-category slots built by somationCategories. Slots beyond the data, up to FilledSlots, get
 * the dash text so that no placeholder is left unreplaced.
 */
#include "enforcement/domain/SomationPrint.h"

#include "app/core/Dates.h"
#include "app/core/Text.h"

#include <map>

namespace valdora::enforcement {
namespace {

const QString Empty = QStringLiteral("  -");

// Amounts print as whole numbers without separators.
QString lei(Currency c) { return QString::number(c.roundLei().raw() / Currency::Scale); }

QString account(const std::vector<collections::ClassificationCode> &codes, const QString &group, bool naturalPerson)
{
    // Unlike accountOf, matching here is case-sensitive, and a group with no code prints "-"
    // instead of empty text.
    for (const auto &c : codes)
        if (c.GRUPA.trimmed() == group.trimmed())
            return (naturalPerson ? c.CODCLF : c.CODCLJ).trimmed();
    return QStringLiteral("-");
}

} // namespace

std::vector<SomationCategory> somationCategories(const std::vector<SomDetRow> &rows)
{
    // The std::map groups rows by trimmed name and yields categories in QString order of that
    // name, whatever order the rows arrive in.
    std::map<QString, SomationCategory> byGroup;
    for (const SomDetRow &r : rows) {
        SomationCategory &c = byGroup[r.GRUPA.trimmed()];
        c.GRUPA = r.GRUPA.trimmed();
        c.RAMASITA += r.RAMASITA;
        c.CURENT += r.CURENT;
        c.ACCESORII += r.ACCESORII;
    }
    std::vector<SomationCategory> out;
    for (auto &[group, c] : byGroup)
        out.push_back(c);
    return out;
}

std::vector<std::pair<QString, QString>> somationValues(const SomationOffice &office, const SomatiiRow &s,
                                                        const std::vector<SomDetRow> &rows,
                                                        const std::vector<collections::ClassificationCode> &codes,
                                                        const QString &roleLocality, bool naturalPerson)
{
    std::vector<std::pair<QString, QString>> v{
        {QStringLiteral("[JUDET]"), office.county},
        {QStringLiteral("[COMUNA]"), office.locality},
        {QStringLiteral("[CUI]"), office.cui},
        {QStringLiteral("[PRIMAR]"), office.mayor},
        {QStringLiteral("[INTOCMIT]"), s.OPERAT.trimmed()},
        {QStringLiteral("[CONTABIL]"), office.accountant},
        {QStringLiteral("[NR]"), QString::number(s.NR)},
        {QStringLiteral("[DATA]"), formatDate(s.DINDATA)},
        {QStringLiteral("[NUMEP]"), s.NUMEP.trimmed()},
        {QStringLiteral("[CNP]"), s.CNP.trimmed()},
        {QStringLiteral("[ROL]"), s.ROL.trimmed()},
        {QStringLiteral("[ADRESA]"), streetAddress(s.STRADA.trimmed(), s.ADRESA.trimmed())},
        {QStringLiteral("[SAT]"), roleLocality.trimmed()},
    };
    auto add = [&](const QString &name, int i, const QString &value) {
        // Builds names such as [NA1] or [T12], with the slot index placed just before the closing
        // bracket.
        v.emplace_back(u'[' + name + QString::number(i) + u']', value);
    };

    // Totals add the exact amounts and round once, so [TT] can differ from the sum of the rounded
    // per-line [T] values.
    Currency R, C, A;
    int i = 1;
    for (const SomDetRow &r : rows) {
        add(QStringLiteral("NA"), i, r.GRUPA.trimmed());
        add(QStringLiteral("NAT"), i, r.DOCJUS.trimmed());
        add(QStringLiteral("D"), i, lei(r.debit()));
        add(QStringLiteral("A"), i, lei(r.ACCESORII));
        add(QStringLiteral("T"), i, lei(r.total()));
        add(QStringLiteral("Ib"), i, account(codes, r.GRUPA, naturalPerson));
        R += r.RAMASITA;
        C += r.CURENT;
        A += r.ACCESORII;
        ++i;
    }
    v.emplace_back(QStringLiteral("[TR]"), lei(R));
    v.emplace_back(QStringLiteral("[TC]"), lei(C));
    v.emplace_back(QStringLiteral("[TA]"), lei(A));
    v.emplace_back(QStringLiteral("[TD]"), lei(R + C));
    v.emplace_back(QStringLiteral("[TT]"), lei(R + C + A));
    // The amount in words is taken from the rounded total, and is empty text when amountInWords
    // gives no value.
    v.emplace_back(QStringLiteral("[TTL]"), amountInWords(lei(R + C + A)).value_or(QString()));
    // i continues after the last row, so with 3 rows, slots 4 to 300 get the dash. With 300 rows
    // or more, nothing is padded.
    for (; i <= FilledSlots; ++i)
        for (const char *name : {"NA", "NAT", "D", "A", "T", "Ib"})
            add(QLatin1String(name), i, Empty);

    // Category slots have their own numbering from 1, independent of the row slots.
    int j = 1;
    for (const SomationCategory &c : somationCategories(rows)) {
        add(QStringLiteral("NO"), j, c.GRUPA);
        add(QStringLiteral("RM"), j, lei(c.RAMASITA));
        add(QStringLiteral("DC"), j, lei(c.CURENT));
        add(QStringLiteral("AC"), j, lei(c.ACCESORII));
        add(QStringLiteral("TO"), j, lei(c.total()));
        ++j;
    }
    for (; j <= FilledSlots; ++j)
        for (const char *name : {"NO", "RM", "DC", "AC", "TO"})
            add(QLatin1String(name), j, Empty);
    return v;
}

} // namespace valdora::enforcement
