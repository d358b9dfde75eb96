/*
 * Computes the yearly tax of one PAG2 building row. The row's use (from the first letter of TIPC)
 * and the owner type pick one of four branches in computeBuildingTax. Each branch sets the
 * inflation index, then a value (evaluated, or area-based from the built-in tables), a rate and an
 * expiry. A shared tail then applies the entry-year rule and rounding. The remaining functions
 * derive captions and identifier lists for the building list.
 */
#include "register/domain/BuildingTax.h"

#include "app/core/Dates.h"
#include "ledger/domain/PersonKind.h"

#include <algorithm>

namespace valdora {
namespace {

Currency lei(int64_t n) { return Currency::fromLei(n); }
Currency hundredths(int64_t n) { return Currency::fromScaled(n, 2); }

// Trimmed and case-insensitive, so " da" is true; empty or any other text is false.
bool isDa(QStringView text) { return text.trimmed().compare(u"DA", Qt::CaseInsensitive) == 0; }

QString normalisedZone(QStringView zona)
{
    const QString z = zona.trimmed().toString().toUpper();
    // Only trimmed, upper-cased and defaulted here; a letter outside A..D passes through and is
    // refused later by zoneCoefficient.
    return z.isEmpty() ? QStringLiteral("A") : z;
}

// value x percent / 100, rounded once.
Currency ofPercent(Currency value, Currency percent)
{
    return Currency::percentOf(value, percent, Rounding::HalfAwayFromZero);
}

} // namespace

OwnerType ownerTypeFromTip(QStringView tip)
{
    return isLegalPerson(tip) ? OwnerType::Legal : OwnerType::Natural;
}

BuildingUse buildingUse(QStringView tipc)
{
    const QStringView t = tipc.trimmed();
    if (t.isEmpty())
        return BuildingUse::Residential;
    // Only the first character decides, so "Rez" is residential, and "M" or any other letter falls
    // to Other.
    const QChar c = t.front().toUpper();
    if (c == u'R')
        return BuildingUse::Residential;
    if (c == u'N')
        return BuildingUse::NonResidential;
    return BuildingUse::Other;
}

int effectiveDestination(int destinatie)
{
    // 0, 5 or -1 all become 4.
    return destinatie >= 1 && destinatie <= 3 ? destinatie : 4;
}

BuildingValueTables BuildingValueTables::builtIn()
{
    BuildingValueTables t;
    t.perSquareMetre[0][0] = {lei(2677), lei(1606)};
    t.perSquareMetre[0][1] = {lei(803), lei(535)};
    t.perSquareMetre[1][0] = {lei(535), lei(469)};
    t.perSquareMetre[1][1] = {lei(335), lei(201)};
    // Entries are in hundredths, so 260 is stored as 2.60.
    const int zoneRank[4][6] = {{260, 250, 240, 230, 110, 105},
                                {250, 240, 230, 220, 105, 100},
                                {240, 230, 220, 210, 100, 95},
                                {230, 220, 210, 200, 95, 90}};
    for (size_t z = 0; z < 4; ++z)
        for (size_t r = 0; r < 6; ++r)
            t.zoneRank[z][r] = hundredths(zoneRank[z][r]);
    return t;
}

Currency BuildingValueTables::valuePerSquareMetre(int destinatie, int codmat, bool withUtilities) const
{
    // The material is checked before it indexes the array; the destination needs no check because
    // effectiveDestination maps every value into 1..4.
    if (codmat != 0 && codmat != 1)
        throw BuildingTaxInputError("Materialul cladirii este necunoscut: " + std::to_string(codmat));
    const size_t m = static_cast<size_t>(codmat);
    const size_t u = withUtilities ? 0 : 1;
    const int d = effectiveDestination(destinatie);
    // Destinations 1 and 2 read their own row; 3 and 4 scale the "Cladire" value of the same
    // material and utilities, e.g. 1000 lei gives 750 for destination 3 and 500 for destination 4.
    if (d <= 2)
        return perSquareMetre[static_cast<size_t>(d - 1)][m][u];
    const Currency building = perSquareMetre[0][m][u];
    return ofPercent(building, lei(d == 3 ? 75 : 50));
}

Currency BuildingValueTables::zoneCoefficient(QStringView zona, int rang) const
{
    const QString z = normalisedZone(zona);
    // Only a single letter A..D passes, so "E" or "AB" throws.
    if (z.size() != 1 || z[0] < u'A' || z[0] > u'D')
        throw BuildingTaxInputError("Zona cladirii este necunoscuta: " + z.toStdString());
    if (rang < 0 || rang > 5)
        throw BuildingTaxInputError("Rangul cladirii este necunoscut: " + std::to_string(rang));
    // The letter picks the table row, e.g. 'C' - 'A' = 2.
    return zoneRank[static_cast<size_t>(z[0].unicode() - u'A')][static_cast<size_t>(rang)];
}

BuildingTaxResult computeBuildingTax(const BuildingRow &row, OwnerType owner,
                                     const BuildingTaxConstants &constants, int fiscalYear)
{
    BuildingTaxResult r;
    r.owner = owner;
    r.fiscalYear = fiscalYear;
    r.building = row;
    // Effective zone and destination are recorded for every branch, even those that never read
    // them.
    r.zone = normalisedZone(row.ZONA);
    r.destination = effectiveDestination(row.DESTINATIE);

    const QDate firstOfYear(fiscalYear, 1, 1);

    // An unreadable evaluation date is no evaluation: expired, and indexed over
    // the longest span the rule allows.
    auto checkExpiry = [&](int years) {
        r.evaluationYears = years;
        if (row.DATAEVAL.isValid()) {
            // DATAEVAL 15.03.2018 with 5 years expires on 15.03.2023; for fiscal year 2024, 1
            // January is later, so the evaluation is expired, while for 2023 it is not. With an
            // unreadable date, evaluationExpiry stays invalid.
            r.evaluationExpiry = row.DATAEVAL.addMonths(years * 12);
            r.evaluationExpired = firstOfYear > r.evaluationExpiry;
        } else {
            r.evaluationExpired = true;
        }
    };
    auto indexSinceEvaluation = [&](bool ticked) {
        if (!ticked)
            return;
        // Without a readable evaluation date, cumulative inflation runs from fiscalYear - 5.
        const int since = row.DATAEVAL.isValid() ? row.DATAEVAL.year() : fiscalYear - 5;
        const CumulativeInflation c = cumulativeInflation(since, fiscalYear, constants.inflation);
        r.inflation = c.index;
        r.inflationDescription = c.description;
    };
    auto indexByRate = [&](bool ticked) {
        // A flat RataInfE index, not cumulative; when unticked, the default index stays in place.
        if (ticked)
            r.inflation = InflationIndex::fromPercent(constants.RataInfE);
    };
    // Must run after the branch has set r.inflation, which scales both the per-m2 figure and the
    // product. It can throw for an unknown zone, rank or material.
    auto areaBasedValue = [&]() {
        r.areaBased = true;
        r.valuePerSquareMetre =
            constants.tables.valuePerSquareMetre(row.DESTINATIE, row.CODMAT, isDa(row.CUUTIL));
        r.valuePerSquareMetreIndexed = r.inflation.apply(r.valuePerSquareMetre);
        r.zoneCoefficient = constants.tables.zoneCoefficient(row.ZONA, row.RANG);
        return r.inflation.apply({r.zoneCoefficient, r.valuePerSquareMetre, row.SUPRAFD});
    };
    auto luxuryPart = [](Currency value) {
        // Only the part of the value above the threshold is taxed at LuxuryRatePercent.
        return value > LuxuryThreshold ? ofPercent(value - LuxuryThreshold, LuxuryRatePercent) : Currency();
    };

    const BuildingUse use = buildingUse(row.TIPC);
    // A row of use Other (such as "M") matches no branch, so branch stays NoRule and every value
    // and tax stays at its default.
    if (use == BuildingUse::NonResidential && owner == OwnerType::Legal) {
        r.branch = BuildingTaxBranch::NonResidentialLegal;
        indexSinceEvaluation(constants.RataInfPJ);
        r.evaluatedValue = row.VALOAREN;
        r.evaluatedValueIndexed = r.inflation.apply(row.VALOAREN);
        r.value = r.evaluatedValueIndexed;
        r.setRatePercent = r.ratePercent = constants.CotaCNPJ;
        checkExpiry(constants.EvalPJAni);
        // An expired evaluation takes precedence: ACTAGR is read only while the evaluation is
        // valid.
        if (r.evaluationExpired) {
            r.ratePercent = LegalExpiredRatePercent;
        } else if (isDa(row.ACTAGR)) {
            r.ratePercent = AgriculturalRatePercent;
            r.agriculturalRate = true;
        }
        r.surchargePercent = constants.MajHCL;
        r.rateTax = ofPercent(r.value, r.ratePercent);
        // V x rate/100 x (1 + MajHCL/100) with a single rounding.
        r.computedTax = InflationIndex::fromPercent(constants.MajHCL)
                            .apply({r.value, r.ratePercent, Currency::fromRaw(100)});
    } else if (use == BuildingUse::NonResidential) {
        r.branch = BuildingTaxBranch::NonResidentialNatural;
        indexSinceEvaluation(constants.RataInfPFN);
        r.evaluatedValue = row.VALOAREN;
        r.evaluatedValueIndexed = r.inflation.apply(row.VALOAREN);
        r.value = r.evaluatedValueIndexed;
        r.setRatePercent = r.ratePercent = constants.CotaCNPF;
        checkExpiry(NaturalEvaluationYears);
        // Both the rate and the value change here; evaluatedValue and evaluatedValueIndexed still
        // keep VALOAREN for display. The cumulative index already chosen also scales the
        // area-based value.
        if (r.evaluationExpired) {
            r.ratePercent = NaturalExpiredRatePercent;
            r.value = areaBasedValue();
        }
        r.rateTax = ofPercent(r.value, r.ratePercent);
        r.computedTax = r.rateTax;
    } else if (use == BuildingUse::Residential && owner == OwnerType::Legal) {
        r.branch = BuildingTaxBranch::ResidentialLegal;
        indexByRate(constants.RataInfPJ);
        r.setRatePercent = r.ratePercent = constants.CotaCRPJ;
        // An expired evaluation only raises the rate; the value stays VALOAREJR.
        checkExpiry(constants.EvalPJAni);
        if (r.evaluationExpired)
            r.ratePercent = LegalExpiredRatePercent;
        r.evaluatedValue = row.VALOAREJR;
        r.evaluatedValueIndexed = r.inflation.apply(row.VALOAREJR);
        r.value = r.evaluatedValueIndexed;
        r.luxuryPart = luxuryPart(r.value);
        r.rateTax = ofPercent(r.value, r.ratePercent);
        r.computedTax = r.rateTax + r.luxuryPart;
    } else if (use == BuildingUse::Residential) {
        r.branch = BuildingTaxBranch::ResidentialNatural;
        indexByRate(constants.RataInfPFR);
        // No expiry check in this branch, so evaluationYears stays 0 and evaluationExpired false.
        r.value = areaBasedValue();
        r.luxuryPart = luxuryPart(r.value);
        r.setRatePercent = r.ratePercent = constants.CotaCRPF;
        r.rateTax = ofPercent(r.value, r.ratePercent);
        r.computedTax = r.rateTax + r.luxuryPart;
    }

    r.inflationPercent = r.inflation.percent();
    r.inflationPercentText = r.inflation.percentText();
    // A row taken in during the fiscal year owes 0, while computedTax still shows what it would
    // have been.
    r.enteredThisYear = row.DATAIN.isValid() && row.DATAIN.year() == fiscalYear;
    r.tax = r.enteredThisYear ? Currency() : r.computedTax;
    r.roundedTax = r.tax.roundLei();
    // V keeps four decimals for the tax; only the stored taxable value is cut to two.
    r.taxableValue = r.value.roundTo(2, Rounding::HalfAwayFromZero);
    return r;
}

QString useCaption(QStringView tipc)
{
    switch (buildingUse(tipc)) {
    case BuildingUse::Residential:
        return QStringLiteral("Rezidentiala");
    case BuildingUse::NonResidential:
        return QStringLiteral("Nerezidentiala");
    case BuildingUse::Other:
        break;
    }
    // Other is returned only for a non-empty trimmed text, so front() always has a character here.
    return tipc.trimmed().front().toUpper() == u'M' ? QStringLiteral("Mixta") : QString();
}

QString destinationCaption(int destinatie)
{
    switch (destinatie) {
    case 1: return QStringLiteral("Cladire");
    case 2: return QStringLiteral("Cladire-Anexa");
    case 3: return QStringLiteral("Mansarda loc.");
    case 4: return QStringLiteral("Mansarda neloc.");
    default: return {};
    }
}

QString rankCaption(int rang)
{
    static const char *const names[] = {"0", "I", "II", "III", "IV", "V"};
    if (rang < 0 || rang > 5)
        return QString::number(rang);
    return QString::fromLatin1(names[rang]);
}

QString evaluationDateText(QDate dataeval, int fiscalYear)
{
    // For fiscal year 2024, a date of 31.12.2018 is shown, 30.12.2018 gives "-", and an unreadable
    // date (31.12.2017) also gives "-".
    const QDate date = dataeval.isValid() ? dataeval : QDate(fiscalYear - 7, 12, 31);
    return date < QDate(fiscalYear - 6, 12, 31) ? QStringLiteral("-") : formatDate(date);
}

QList<qint64> mixedBuildingIds(const QList<BuildingRow> &rows)
{
    QList<qint64> ids;
    for (const BuildingRow &row : rows)
        if (row.MIXTA.trimmed().compare(u"X", Qt::CaseInsensitive) == 0 && !ids.contains(row.IDMANUAL))
            ids.append(row.IDMANUAL);
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace valdora
