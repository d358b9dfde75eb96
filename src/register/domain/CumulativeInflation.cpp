/*
 * Turns yearly inflation rates, given as four-decimal Currency percentages, into an exact
 * compounded index stored as an int64 mantissa and a decimal count. cumulativeInflation takes at
 * most the last five rates up to the fiscal year from an InflationHistory, compounds them, and
 * derives the percentage both as a rounded Currency and as full decimal text. All arithmetic runs
 * in 128-bit integers, with trailing zeros stripped after each step to keep the decimal count
 * small.
 */
#include "register/domain/CumulativeInflation.h"

#include "app/core/WideInt.h"

#include <QStringList>
#include <algorithm>
#include <limits>

namespace valdora {
namespace {

using i128 = wide::Int;
using wide::checkedMul;
using wide::divRound;
using wide::pow10;

// Most decimals an index keeps; compounded() rounds half away from zero past this.
constexpr int MaxDecimals = 18;

// Drops trailing zeros without changing the value: 1056000 at 6 decimals becomes 1056 at 3; a zero
// mantissa ends at 0 decimals.
void stripZeros(i128 &mantissa, int &decimals)
{
    while (decimals > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --decimals;
    }
}

qint64 toInt64(i128 v) { return wide::toInt64(v); }

// mantissa / 10^decimals written out in full, trailing zeros dropped.
QString decimalText(i128 mantissa, int decimals)
{
    stripZeros(mantissa, decimals);
    const bool negative = mantissa < 0;
    i128 abs = negative ? -mantissa : mantissa;
    const i128 unit = pow10(decimals);
    i128 whole = abs / unit;
    i128 frac = abs % unit;
    QString digits;
    // A do-while, so a whole part of zero still writes "0".
    do {
        digits.prepend(QChar(u'0' + int(whole % 10)));
        whole /= 10;
    } while (whole > 0);
    if (decimals > 0) {
        QString f;
        // Writes exactly `decimals` digits, so leading zeros of the fraction, as in 0.05, are
        // kept.
        for (int i = 0; i < decimals; ++i) {
            f.prepend(QChar(u'0' + int(frac % 10)));
            frac /= 10;
        }
        digits += u'.' + f;
    }
    if (negative)
        digits.prepend(u'-');
    return digits;
}

} // namespace

Currency InflationHistory::rateOf(int year, int fiscalYear) const
{
    // Rates are indexed back from the fiscal year, with Inf[0] for the fiscal year itself; a year
    // outside the window gives a default-constructed Currency.
    const int k = fiscalYear - year;
    if (k < 0 || k >= Years)
        return {};
    return Inf[static_cast<size_t>(k)];
}

InflationHistory defaultInflationHistory()
{
    InflationHistory h;
    const int tenths[InflationHistory::Years] = {56, 104, 138, 51, 26, 38, 46, 13};
    for (int k = 0; k < InflationHistory::Years; ++k)
        h.Inf[static_cast<size_t>(k)] = Currency::fromScaled(tenths[k], 1);
    return h;
}

InflationIndex InflationIndex::fromPercent(Currency percent)
{
    return compounded({percent});
}

InflationIndex InflationIndex::compounded(const QList<Currency> &rates)
{
    // (1 + raw/1e6) for a rate of raw/1e4 percent: six decimals per factor.
    i128 m = 1;
    int d = 0;
    for (Currency rate : rates) {
        // A 5.6% rate has raw 56000, which gives factor 1056000 at 6 decimals, stripped to 1056 at
        // 3, i.e. 1.056.
        m = checkedMul(m, i128(1000000) + rate.raw());
        d += 6;
        stripZeros(m, d);
    }
    if (d > MaxDecimals) {
        m = divRound(m, pow10(d - MaxDecimals), Rounding::HalfAwayFromZero);
        d = MaxDecimals;
        stripZeros(m, d);
    }
    // A large factor keeps fewer decimals rather than failing.
    while (d > 0 && (m > std::numeric_limits<qint64>::max() || m < std::numeric_limits<qint64>::min())) {
        m = divRound(m, 10, Rounding::HalfAwayFromZero);
        --d;
        stripZeros(m, d);
    }
    return InflationIndex(toInt64(m), d);
}

Currency InflationIndex::apply(std::initializer_list<Currency> amounts) const
{
    i128 m = mantissa_;
    int d = decimals_;
    for (Currency a : amounts) {
        m = checkedMul(m, a.raw());
        d += 4;
        stripZeros(m, d);
    }
    // At four decimals or fewer the mantissa is scaled up; otherwise it is rounded to four. Index
    // 1056 at 3 decimals times 100 lei (raw 1000000) is 1056000000 at 7 decimals, stripped to 1056
    // at 1 and scaled to raw 1056000, 105.6 lei.
    if (d <= 4)
        return Currency::fromRaw(toInt64(checkedMul(m, pow10(4 - d))));
    return Currency::fromRaw(toInt64(divRound(m, pow10(d - 4), Rounding::HalfAwayFromZero)));
}

Currency InflationIndex::percent() const
{
    // (m / 10^d - 1) x 100 with four decimals: (m - 10^d) x 10^6 / 10^d.
    const i128 excess = i128(mantissa_) - pow10(decimals_);
    // For 1056 at 3 decimals, the excess is 56; times 10^6 over 10^3 gives raw 56000, i.e. 5.6%.
    return Currency::fromRaw(toInt64(divRound(excess * 1000000, pow10(decimals_), Rounding::HalfAwayFromZero)));
}

QString InflationIndex::percentText() const
{
    const i128 excess = i128(mantissa_) - pow10(decimals_);
    // Same excess times 100, written in full at the index's decimals instead of rounded: 5600 at 3
    // decimals gives "5.6".
    return decimalText(excess * 100, decimals_);
}

CumulativeInflation cumulativeInflation(int sinceYear, int fiscalYear, const InflationHistory &history)
{
    CumulativeInflation c;
    // At most five rates. With fiscalYear 10 and sinceYear 2, fromYear is 5, and years 6..10 take
    // Inf[4] down to Inf[0]. If sinceYear is not before fiscalYear, no rate is taken: the index
    // stays 1 and the description stays empty.
    c.fromYear = std::max(sinceYear, fiscalYear - 5);
    for (int year = c.fromYear + 1; year <= fiscalYear; ++year)
        c.rates.append(history.rateOf(year, fiscalYear));
    c.index = InflationIndex::compounded(c.rates);
    c.percent = c.index.percent();
    c.percentText = c.index.percentText();
    if (!c.rates.isEmpty()) {
        QStringList parts;
        for (Currency r : c.rates)
            parts << plainNumber(r) + u'%';
        // Reads like "5.6% + 3.8% = 9.6128%"; the total is the compounded 1.056 x 1.038, not the
        // plain sum.
        c.description = parts.join(QStringLiteral(" + ")) + QStringLiteral(" = ") + c.percentText + u'%';
    }
    return c;
}

QString plainNumber(Currency value)
{
    // Four-decimal text with trailing zeros and a bare point chopped off, so 5.6000 prints as 5.6.
    QString s = value.toString(4);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

} // namespace valdora
