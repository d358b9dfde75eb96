#pragma once
// 128-bit integer steps that exact money arithmetic is built from: a product of
// two 64-bit amounts always fits, so it is kept whole and rounded once, with the
// rounding named by the caller.

#include "app/core/Currency.h"

#include <cstdint>

namespace valdora::wide {

__extension__ typedef __int128 Int;

// a x b; throws CurrencyOverflow when it does not fit in 128 bits.
Int checkedMul(Int a, Int b);
// a + b; throws CurrencyOverflow when it does not fit in 128 bits.
Int checkedAdd(Int a, Int b);
// n / d with the given rounding (any signs); throws std::domain_error for d = 0.
Int divRound(Int n, Int d, Rounding mode);
// 10^n for n = 0..38.
Int pow10(int n);
// v as 64 bits; throws CurrencyOverflow when it does not fit.
int64_t toInt64(Int v);

} // namespace valdora::wide
