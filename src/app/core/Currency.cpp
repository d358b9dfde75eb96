/*
 * Implements fixed-point money arithmetic: a Currency holds an int64 count of 1/10000 lei.
 * Products and quotients are worked out in the wider wide::Int, rounded once by divRound in the
 * caller's mode, and narrowed back through checked. ProductSum keeps exact products so that a sum
 * of products is rounded only when total is called. parse and toString convert between decimal
 * text and that raw count.
 */
#include "app/core/Currency.h"

#include "app/core/WideInt.h"

#include <limits>

namespace valdora {
namespace {

using wide::divRound;
using wide::pow10;
using i128 = wide::Int;

int64_t checked(i128 v) { return wide::toInt64(v); }

void checkDecimals(int decimals)
{
    if (decimals < 0 || decimals > 4)
        throw std::out_of_range("Currency decimals");
}

// numerator / denominator, a value in 1/10000 lei, rounded once to `decimals` decimals.
Currency rounded(i128 numerator, i128 denominator, Rounding mode, int decimals)
{
    checkDecimals(decimals);
    const i128 unit = pow10(4 - decimals);
    // Dividing by denominator*unit and multiplying back rounds in one step. With decimals 2 (unit
    // 100), numerator 12345678 and denominator 10000, the quotient is 12 and the result is raw
    // 1200, which is 0.12 lei.
    return Currency::fromRaw(checked(wide::checkedMul(divRound(numerator, wide::checkedMul(denominator, unit), mode), unit)));
}

} // namespace

Currency Currency::fromLei(int64_t lei) { return fromRaw(checked(i128(lei) * Scale)); }

Currency Currency::fromScaled(int64_t mantissa, int decimals, Rounding mode)
{
    // Negative decimals scale the mantissa up: mantissa 5 with decimals -2 is 5*10000*100 raw,
    // which is 500 lei.
    if (decimals < 0)
        return fromRaw(checked(i128(mantissa) * Scale * pow10(-decimals)));
    if (decimals <= 4)
        return fromRaw(checked(i128(mantissa) * pow10(4 - decimals)));
    // Digits past the fourth are rounded off: mantissa 123456 with decimals 6 becomes raw 1235
    // under HalfAwayFromZero.
    return fromRaw(checked(divRound(mantissa, pow10(decimals - 4), mode)));
}

std::optional<Currency> Currency::parse(QStringView text)
{
    QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (t.front() == u'-' || t.front() == u'+') {
        negative = t.front() == u'-';
        t = t.mid(1);
    }
    if (t.isEmpty())
        return std::nullopt;
    i128 mantissa = 0;
    int decimals = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    for (QChar c : t) {
        if (c == u'.') {
            if (seenPoint)
                return std::nullopt;
            seenPoint = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        seenDigit = true;
        mantissa = mantissa * 10 + (c.unicode() - u'0');
        if (seenPoint)
            ++decimals;
        // Keeps the accumulated mantissa bounded while digits are read, so a long digit run fails
        // here; the exact int64 range is checked after scaling.
        if (mantissa > i128(std::numeric_limits<int64_t>::max()) * 1000)
            return std::nullopt;
    }
    // Rejects "." and "-." but accepts "5." and ".5".
    if (!seenDigit)
        return std::nullopt;
    if (negative)
        mantissa = -mantissa;
    // A fifth decimal is rounded half away from zero: "0.00005" gives raw 1.
    i128 raw = decimals <= 4 ? mantissa * pow10(4 - decimals)
                             : divRound(mantissa, pow10(decimals - 4), Rounding::HalfAwayFromZero);
    if (raw > std::numeric_limits<int64_t>::max() || raw < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return fromRaw(static_cast<int64_t>(raw));
}

int64_t Currency::wholeLei() const
{
    // Only whole amounts pass; callers must roundTo(0) first.
    if (!isWholeLei())
        throw std::logic_error("Suma are zecimale si trebuie rotunjita inainte de memorare");
    return raw_ / Scale;
}

Currency Currency::roundTo(int decimals, Rounding mode) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    i128 unit = pow10(4 - decimals);
    return fromRaw(checked(divRound(raw_, unit, mode) * unit));
}

Currency Currency::operator-() const { return fromRaw(checked(-i128(raw_))); }
Currency Currency::operator+(Currency o) const { return fromRaw(checked(i128(raw_) + o.raw_)); }
Currency Currency::operator-(Currency o) const { return fromRaw(checked(i128(raw_) - o.raw_)); }
Currency Currency::operator*(int64_t n) const { return fromRaw(checked(i128(raw_) * n)); }

Currency Currency::mul(Currency a, Currency b, Rounding mode, int decimals)
{
    // The product of two raws is in 1/10^8 lei, so dividing by Scale brings it back to raw units.
    return rounded(i128(a.raw_) * b.raw_, Scale, mode, decimals);
}

Currency Currency::div(Currency a, Currency b, Rounding mode)
{
    if (b.raw_ == 0)
        throw std::domain_error("Impartire la zero");
    return fromRaw(checked(divRound(i128(a.raw_) * Scale, b.raw_, mode)));
}

Currency Currency::mulDiv(Currency a, Currency b, Currency divisor, Rounding mode, int decimals)
{
    if (divisor.raw_ == 0)
        throw std::domain_error("Impartire la zero");
    // (a/S)(b/S)/(d/S) = a*b/(d*S) lei, i.e. a*b/d in 1/10000 lei.
    return rounded(i128(a.raw_) * b.raw_, divisor.raw_, mode, decimals);
}

Currency Currency::percentOf(Currency a, Currency percent, Rounding mode)
{
    // Example: 1000 lei at 16 percent gives 10^7*160000/10^6 = 1600000 raw, which is 160 lei.
    return mulDiv(a, percent, fromLei(100), mode);
}

void ProductSum::add(Currency a, Currency b)
{
    sum_ = wide::checkedAdd(sum_, i128(a.raw()) * b.raw());
}

Currency ProductSum::total(Rounding mode, int decimals) const
{
    return rounded(sum_, Currency::Scale, mode, decimals);
}

QString Currency::toString(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    Currency r = roundTo(decimals, Rounding::HalfAwayFromZero);
    int64_t v = r.raw_;
    bool negative = v < 0;
    // Negating in unsigned form also works for the int64 minimum.
    uint64_t abs = negative ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    uint64_t whole = abs / Scale;
    uint64_t frac = abs % Scale;
    QString s = QString::number(whole);
    if (decimals > 0) {
        // The fraction is padded to four digits before it is cut, so raw 500 at two decimals
        // prints "0.05".
        QString f = QString::number(frac).rightJustified(4, u'0').left(decimals);
        s += u'.' + f;
    }
    // A value that rounds to zero prints without a minus sign.
    if (negative && (whole != 0 || frac != 0))
        s.prepend(u'-');
    return s;
}

QString Currency::toShortString() const
{
    QString s = toString(4);
    // Trims trailing zeros, so 12.5000 becomes "12.5" and 3.0000 becomes "3".
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

} // namespace valdora
