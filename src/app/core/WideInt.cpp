/*
 * Builds the checked 128-bit steps. Multiplication and addition turn a builtin overflow report
 * into CurrencyOverflow, and narrowing to 64 bits raises the same error. Division rounds by
 * comparing the remainder with what the divisor lacks.
 */
#include "app/core/WideInt.h"

#include <limits>
#include <stdexcept>

namespace valdora::wide {
namespace {

[[noreturn]] void overflow() { throw CurrencyOverflow("Suma depaseste domeniul de calcul"); }

} // namespace

Int checkedMul(Int a, Int b)
{
    Int r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        overflow();
    return r;
}

Int checkedAdd(Int a, Int b)
{
    Int r = 0;
    if (__builtin_add_overflow(a, b, &r))
        overflow();
    return r;
}

Int divRound(Int n, Int d, Rounding mode)
{
    if (d == 0)
        throw std::domain_error("Impartire la zero");
    if (d < 0) {
        // The divisor is made positive so the rounding below handles one sign of d. Negating n
        // through checkedMul throws rather than wrapping at the lowest value.
        n = checkedMul(n, -1);
        d = -d;
    }
    Int q = n / d;
    const Int r = n % d; // same sign as n
    if (r == 0 || mode == Rounding::Truncate)
        return q;
    // |r| < d, so comparing |r| with d - |r| avoids doubling near the top of the range.
    const Int absR = r < 0 ? -r : r;
    const Int rest = d - absR;
    bool up = false;
    if (mode == Rounding::HalfAwayFromZero)
        up = absR >= rest;
    else
        up = absR > rest || (absR == rest && q % 2 != 0);
    if (up)
        q += n < 0 ? -1 : 1;
    return q;
}

Int pow10(int n)
{
    if (n < 0 || n > 38)
        throw std::out_of_range("pow10");
    Int p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

int64_t toInt64(Int v)
{
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        overflow();
    return static_cast<int64_t>(v);
}

} // namespace valdora::wide
