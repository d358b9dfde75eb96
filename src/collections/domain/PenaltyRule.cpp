/*
 * Computes the late-payment penalty on an amount. The rate is summed period by period, from the
 * due date up to a calculation date that is capped at the end of the working year. It is then
 * applied once, with a single rounding to whole lei.
 */
#include "collections/domain/PenaltyRule.h"

#include <algorithm>

namespace valdora::collections {
namespace {

// Rates in 1/10000: 2 % a month, 0.1 % a day, 1 % a month.
constexpr int64_t MonthRateTo2015 = 200;
constexpr int64_t DayRateTo2010 = 10;
constexpr int64_t MonthRateFrom2015 = 100;

} // namespace

int PenaltyRule::months(QDate from, QDate to)
{
    // Counts month boundaries crossed, not whole months: the last day of one month to the first of
    // the next gives 1, while the first to the last day of the same month gives 0.
    return (to.year() * 12 + to.month()) - (from.year() * 12 + from.month());
}

QDate PenaltyRule::effectiveDate(QDate calculation) const
{
    // A calculation date in any later year stops accruing at 31 December of the working year.
    if (calculation >= QDate(workingYear_ + 1, 1, 1))
        return QDate(workingYear_, 12, 31);
    return calculation;
}

Currency PenaltyRule::rate(QDate due, QDate calculation) const
{
    const QDate c = effectiveDate(calculation);
    if (!due.isValid() || !c.isValid() || c <= due)
        return {};
    const QDate july2010(2010, 7, 1);
    const QDate end2015(2015, 12, 31);
    QDate d = due;
    int64_t raw = 0;
    // Before July 2010 the monthly and the daily rate both apply. Each period advances d to its
    // end, so no stretch is counted twice.
    if (d < july2010) {
        const QDate u = std::min(c, july2010);
        raw += MonthRateTo2015 * months(d, u) + DayRateTo2010 * d.daysTo(u);
        d = u;
    }
    if (d < end2015) {
        const QDate u = std::min(c, end2015);
        raw += MonthRateTo2015 * months(d, u);
        d = u;
    }
    raw += MonthRateFrom2015 * months(d, c);
    return Currency::fromRaw(raw);
}

Currency PenaltyRule::penalty(Currency amount, QDate due, QDate calculation, bool noPenalty) const
{
    if (noPenalty || amount <= Currency())
        return {};
    const Currency r = rate(due, calculation);
    if (r.isZero())
        return {};
    // amount x rate is exact in 1/10^8 lei; the only rounding is the final one to lei.
    return Currency::mul(amount, r, Rounding::HalfAwayFromZero, 0);
}

} // namespace valdora::collections
