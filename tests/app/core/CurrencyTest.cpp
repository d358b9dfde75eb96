/*
 * Tests a money type that stores values to four decimals. The cases cover parsing and formatting,
 * rounding to whole lei, products and quotients that round once in a named mode, and overflow that
 * throws rather than wraps. They also cover ProductSum, which keeps exact products and rounds only
 * their total. Each expectation is a worked case, checked either as raw units or as the text
 * toString gives.
 */
#include "app/core/Currency.h"

#include <gtest/gtest.h>

using valdora::Currency;
using valdora::Rounding;

namespace {
// Dereferences parse's result without checking it, so it is only given literals the parse test
// accepts; a refused literal here would not be reported as a parse failure.
Currency c(const char *text) { return *Currency::parse(QString::fromLatin1(text)); }
} // namespace

TEST(Currency, ParseAndFormat)
{
    struct Case { const char *in; const char *out; };
    // "1.23456" has five decimals and becomes 1.2346, and "-1.23455" shows the half rounding away
    // from zero to -1.2346. A leading sign, a missing integer part and a missing fractional part
    // are all accepted.
    const Case cases[] = {{"0", "0.0000"}, {"12", "12.0000"}, {"-12.5", "-12.5000"}, {"0.0001", "0.0001"},
                          {"1.23456", "1.2346"}, {"-1.23455", "-1.2346"}, {"+7.", "7.0000"}, {".5", "0.5000"}};
    for (const auto &k : cases)
        EXPECT_EQ(c(k.in).toString(), QString::fromLatin1(k.out)) << k.in;
    // Refused: empty and blank text, a comma separator, two points, letters, a lone sign or point,
    // and exponent notation.
    for (const char *bad : {"", " ", "1,5", "1.2.3", "abc", "-", "1e5", "."})
        EXPECT_FALSE(Currency::parse(QString::fromLatin1(bad)).has_value()) << bad;
    // toString(n) rounds to n decimals half away from zero, so 2.5 gives 3 and -2.5 gives -3.
    EXPECT_EQ(c("2.5").toString(0), "3");
    EXPECT_EQ(c("-2.5").toString(0), "-3");
    // The value is less than half a unit, so it prints as zero with no minus sign.
    EXPECT_EQ(c("-0.00001").toString(2), "0.00");
}

TEST(Currency, RoundingToLei)
{
    struct Case { const char *x; int64_t away; int64_t trunc; };
    // roundLei rounds half away from zero and truncLei cuts toward zero. For example, -2.5 gives
    // -3 and -2, and -0.5 gives -1 and 0.
    const Case cases[] = {{"2.5", 3, 2}, {"2.4999", 2, 2}, {"-2.5", -3, -2}, {"-2.4999", -2, -2},
                          {"0.5", 1, 0}, {"-0.5", -1, 0}, {"49.5", 50, 49}, {"0", 0, 0}};
    for (const auto &k : cases) {
        EXPECT_EQ(c(k.x).roundLei().wholeLei(), k.away) << k.x;
        EXPECT_EQ(c(k.x).truncLei().wholeLei(), k.trunc) << k.x;
    }
}

TEST(Currency, WholeLeiRefusesAFraction)
{
    // wholeLei throws rather than dropping a fraction, so callers must round to lei first; a whole
    // negative amount passes unchanged.
    EXPECT_THROW(c("1.5").wholeLei(), std::logic_error);
    EXPECT_EQ(c("-7").wholeLei(), -7);
}

TEST(Currency, ProductsAndQuotientsRoundOnce)
{
    // 1.2345 ha x 40 lei = 49.38 exactly; products of two four-decimal values
    // round back to four decimals in the mode asked for.
    EXPECT_EQ((c("1.2345") * c("40")).toString(), "49.3800");
    // raw() counts ten-thousandths. 0.0001 x 0.5 is exactly half a unit, so away-from-zero gives 1
    // and to-even gives 0. 0.0003 x 0.5 is 1.5 units, which goes to the even 2. 0.0009 x 0.5 is
    // 4.5 units, which truncates to 4.
    EXPECT_EQ(Currency::mul(c("0.0001"), c("0.5"), Rounding::HalfAwayFromZero).raw(), 1);
    EXPECT_EQ(Currency::mul(c("0.0001"), c("0.5"), Rounding::HalfToEven).raw(), 0);
    EXPECT_EQ(Currency::mul(c("0.0003"), c("0.5"), Rounding::HalfToEven).raw(), 2);
    EXPECT_EQ(Currency::mul(c("-0.0001"), c("0.5"), Rounding::HalfAwayFromZero).raw(), -1);
    EXPECT_EQ(Currency::mul(c("0.0009"), c("0.5"), Rounding::Truncate).raw(), 4);
    // Division rounds half away from zero: 20/3 = 6.6666... becomes 6.6667, and the negative case
    // mirrors it.
    EXPECT_EQ((c("10") / c("3")).toString(), "3.3333");
    EXPECT_EQ((c("20") / c("3")).toString(), "6.6667");
    EXPECT_EQ((c("-20") / c("3")).toString(), "-6.6667");
    // Both cases equal a x b / 100, so the order of the arguments does not show here: 5 x 10 / 100
    // = 0.5, and 294.4 x 0.1 / 100 = 0.2944 exactly, with nothing left to round.
    EXPECT_EQ(Currency::percentOf(c("5"), c("10"), Rounding::HalfAwayFromZero).toString(), "0.5000");
    EXPECT_EQ(Currency::percentOf(c("294.4"), c("0.1"), Rounding::HalfToEven).toString(), "0.2944");
    // A zero divisor throws instead of giving a value.
    EXPECT_THROW(c("1") / c("0"), std::domain_error);
    // Multiplying by a plain integer needs no rounding: 1.1 x 3 = 3.3.
    EXPECT_EQ((c("1.1") * 3).toString(), "3.3000");
}

TEST(Currency, RoundToDecimals)
{
    // roundTo keeps four-decimal storage and zeroes the dropped digits. Half-to-even takes 1.2345
    // to 1.234 and 1.2355 to 1.236, while away-from-zero takes 1.2345 to 1.235. Likewise 1.25 goes
    // to the even 1.2 at one decimal.
    EXPECT_EQ(c("1.2345").roundTo(3, Rounding::HalfToEven).toString(), "1.2340");
    EXPECT_EQ(c("1.2355").roundTo(3, Rounding::HalfToEven).toString(), "1.2360");
    EXPECT_EQ(c("1.2345").roundTo(3, Rounding::HalfAwayFromZero).toString(), "1.2350");
    EXPECT_EQ(c("1.25").roundTo(1, Rounding::HalfToEven).toString(), "1.2000");
    // fromScaled reads its integer as having the given number of decimals. 123456 at five decimals
    // is 1.23456, which the default mode rounds to 1.2346. With half-to-even, 1.23455 goes to
    // 1.2346 and 1.23445 goes to 1.2344, each to the even last digit.
    EXPECT_EQ(Currency::fromScaled(123456, 5).toString(), "1.2346");
    EXPECT_EQ(Currency::fromScaled(123455, 5, Rounding::HalfToEven).toString(), "1.2346");
    EXPECT_EQ(Currency::fromScaled(123445, 5, Rounding::HalfToEven).toString(), "1.2344");
}

TEST(Currency, OverflowIsAnErrorNotAWrap)
{
    // fromRaw takes stored units directly, so this is the largest value the type holds and any
    // increase must throw.
    const Currency big = Currency::fromRaw(std::numeric_limits<int64_t>::max());
    EXPECT_THROW(big + Currency::fromRaw(1), valdora::CurrencyOverflow);
    EXPECT_THROW(big * 2, valdora::CurrencyOverflow);
    // Too many digits make parse return no value rather than a wrapped number.
    EXPECT_FALSE(Currency::parse(QStringLiteral("99999999999999999999999")).has_value());
}

TEST(Currency, MulDivRoundsOnceInTheNamedMode)
{
    // a x b / divisor kept exact, then one rounding to `decimals` decimals.
    struct Case { const char *a, *b, *divisor; Rounding mode; int decimals; const char *expected; };
    const Case cases[] = {
        {"105", "10", "100", Rounding::HalfAwayFromZero, 0, "11.0000"},  // 10.5 -> 11
        {"105", "10", "100", Rounding::HalfToEven, 0, "10.0000"},        // 10.5 -> 10
        {"115", "10", "100", Rounding::HalfToEven, 0, "12.0000"},        // 11.5 -> 12
        {"105", "10", "100", Rounding::Truncate, 0, "10.0000"},          // 10.5 -> 10
        {"-105", "10", "100", Rounding::HalfAwayFromZero, 0, "-11.0000"}, // -10.5 -> -11
        {"-105", "10", "100", Rounding::HalfToEven, 0, "-10.0000"},      // -10.5 -> -10
        {"-105", "10", "100", Rounding::Truncate, 0, "-10.0000"},
        {"105", "-10", "-100", Rounding::HalfAwayFromZero, 0, "11.0000"}, // two signs cancel
        {"10", "1", "3", Rounding::HalfAwayFromZero, 4, "3.3333"},
        {"20", "1", "3", Rounding::HalfAwayFromZero, 4, "6.6667"},
        {"20", "1", "3", Rounding::Truncate, 4, "6.6666"},
        {"20", "1", "-3", Rounding::HalfAwayFromZero, 2, "-6.6700"},
        // 49.9999 x 1 / 100 = 0.499999: one rounding to lei gives 0, where rounding to
        // four decimals first (0.5000) would have given 1.
        {"49.9999", "1", "100", Rounding::HalfAwayFromZero, 0, "0.0000"},
        {"0.0001", "0.0001", "0.0001", Rounding::HalfAwayFromZero, 4, "0.0001"},
        // The product overflows 64 bits, the quotient does not.
        {"900000000000000", "500000000000000", "900000000000000", Rounding::HalfAwayFromZero, 4,
         "500000000000000.0000"},
    };
    for (const auto &k : cases)
        EXPECT_EQ(Currency::mulDiv(c(k.a), c(k.b), c(k.divisor), k.mode, k.decimals).toString(),
                  QString::fromLatin1(k.expected))
            << k.a << " x " << k.b << " / " << k.divisor << " to " << k.decimals;
}

TEST(Currency, MulDivRefusesOverflowAndZero)
{
    // At four decimals, 900000000000000 is 9e18 raw units, just under the 64-bit limit. So big x
    // big cannot fit, and neither can big x 10, even when rounded to whole lei, because the result
    // is still stored in four-decimal units.
    const Currency big = c("900000000000000");
    EXPECT_THROW(Currency::mulDiv(big, big, c("1"), Rounding::HalfAwayFromZero), valdora::CurrencyOverflow);
    EXPECT_THROW(Currency::mulDiv(big, c("10"), c("1"), Rounding::Truncate, 0), valdora::CurrencyOverflow);
    // A default-constructed Currency is zero, so it counts as dividing by zero.
    EXPECT_THROW(Currency::mulDiv(c("1"), c("1"), Currency(), Rounding::HalfAwayFromZero), std::domain_error);
    // More than four decimals is outside the range mulDiv accepts.
    EXPECT_THROW(Currency::mulDiv(c("1"), c("1"), c("1"), Rounding::HalfAwayFromZero, 5), std::out_of_range);
}

TEST(Currency, ProductSumRoundsTheWholeSumOnce)
{
    // 0.3333 x 1.5 = 0.49995 three times: the exact sum 1.49985 rounds to 1 lei,
    // while rounding each product to four decimals first would give 1.5 -> 2.
    valdora::ProductSum sum;
    for (int i = 0; i < 3; ++i)
        sum.add(c("0.3333"), c("1.5"));
    // The exact sum is 1.49985. To lei it gives 1. At four decimals, away-from-zero gives 1.4999
    // and to-even gives the even 1.4998. Truncating to two decimals gives 1.49.
    EXPECT_EQ(sum.total(Rounding::HalfAwayFromZero, 0).toString(), "1.0000");
    EXPECT_EQ(sum.total(Rounding::HalfAwayFromZero).toString(), "1.4999");
    EXPECT_EQ(sum.total(Rounding::HalfToEven).toString(), "1.4998");
    EXPECT_EQ(sum.total(Rounding::Truncate, 2).toString(), "1.4900");
    // Adding -2 x 1 brings the exact sum to -0.50015, which rounds away from zero to -1 lei.
    sum.add(c("-2"), c("1"));
    EXPECT_EQ(sum.total(Rounding::HalfAwayFromZero, 0).toString(), "-1.0000"); // -0.50015
    // An empty sum totals zero.
    EXPECT_EQ(valdora::ProductSum().total(Rounding::HalfAwayFromZero, 0), Currency());

    // add accepts a product of 8.1e29 without complaint; the overflow surfaces only when total
    // must fit the result into 64 bits.
    valdora::ProductSum huge;
    huge.add(c("900000000000000"), c("900000000000000"));
    EXPECT_THROW(huge.total(Rounding::HalfAwayFromZero), valdora::CurrencyOverflow);
}
