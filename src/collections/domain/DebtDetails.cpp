/*
 * Collects the detail lines of one role from three sources: items from Datorii, bordereaux from
 * Debit, and arrears carried into the year from SoldCalc. It then stable-sorts them by group, name
 * and date, so lines with equal keys keep the order of their source: items, then bordereaux, then
 * arrears.
 */
#include "collections/domain/DebtDetails.h"

#include <algorithm>
#include <tuple>

namespace valdora::collections {
namespace {

// Matches the two land-tax groups after trimming, ignoring case.
bool landGroup(const QString &group)
{
    const QString g = group.trimmed();
    return g.compare(QStringLiteral("Impozit pe teren extravilan"), Qt::CaseInsensitive) == 0
           || g.compare(QStringLiteral("Impozit pe teren intravilan"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString arrearsListName() { return QStringLiteral("*** Lista Ramasite"); }

// Text that does not parse gives 0 instead of a refusal.
Currency bordereauQuantity(const QString &VAL1)
{
    QString t = VAL1.trimmed();
    t.replace(u',', u'.');
    return Currency::parse(t).value_or(Currency());
}

std::vector<DebtDetailRow> debtDetails(const DebtDetailsInput &in)
{
    std::vector<DebtDetailRow> rows;
    for (const DatoriiRow &d : in.datorii) {
        // Items with neither a current nor a remaining sum are left out.
        if (d.SUMA2.isZero() && d.RESTINI.isZero())
            continue;
        // An item entered without a quantity is one of its kind.
        const Currency cant = d.CANT.isZero() ? Currency::fromLei(1) : d.CANT;
        rows.push_back({d.DINDATA, d.GRUPA.trimmed(), d.DENUM.trimmed(), d.DOCJUS.trimmed(), d.NR, d.SUMA2, d.RESTINI, cant,
                        d.UM.trimmed()});
    }
    for (const DebitRow &b : in.debit) {
        // Land groups are counted in hectares, except "Curti cu constructii"; every other
        // bordereau is counted in pieces, with its quantity taken from the first VAL.
        const bool hectares = landGroup(b.GRUPA)
                              && b.DENUM.trimmed().compare(QStringLiteral("Curti cu constructii"), Qt::CaseInsensitive) != 0;
        rows.push_back({b.DINDATA, b.GRUPA.trimmed(), b.DENUM.trimmed(), b.DOCJUS.trimmed(), b.NR, b.SUMAINI, Currency(),
                        bordereauQuantity(b.VAL[0]), hectares ? QStringLiteral("ha") : QStringLiteral("buc")});
    }
    // Carried arrears are dated on the last day of the year before the working year.
    const QDate carriedOn(in.workingYear - 1, 12, 31);
    for (const SoldCalcRow &s : in.soldCalc) {
        // Example: DATORI 500, DEPOZI 100, SCUTIRE 50 give 350. A negative result is listed as
        // well; only zero is skipped.
        const Currency carried = s.DATORI - s.DEPOZI - s.SCUTIRE;
        if (carried.isZero())
            continue;
        rows.push_back({carriedOn, s.GRUPA.trimmed(), arrearsListName(), QString(), 0, Currency(), carried, Currency(), QString()});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const DebtDetailRow &a, const DebtDetailRow &b) {
        return std::tie(a.GRUPA, a.DENUM, a.DINDATA) < std::tie(b.GRUPA, b.DENUM, b.DINDATA);
    });
    return rows;
}

} // namespace valdora::collections
