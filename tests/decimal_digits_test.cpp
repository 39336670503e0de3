#include "text/decimal_digits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace torva {
namespace {

// The conversion by std::to_chars alone, kept as the reference: scientific form with
// 15 decimals, correctly rounded with ties to even, the digits read off its text.
DecimalDigits ReferenceDigits(double value) {
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, std::fabs(value),
                                  std::chars_format::scientific, kSignificantDigits - 1)
                        .ptr;
  DecimalDigits result;
  result.digits[0] = text[0];
  std::copy(text + 2, text + 1 + kSignificantDigits, result.digits.begin() + 1);
  std::from_chars(text + kSignificantDigits + 2 + (text[kSignificantDigits + 2] == '+'), end,
                  result.exponent);
  return result;
}

// Counts the values whose digits or exponent differ from the reference; the first few
// are reported.
int Mismatches(double value, int& reported) {
  const DecimalDigits got = RoundToSixteenDigits(value);
  const DecimalDigits expected = ReferenceDigits(value);
  if (got.Digits() == expected.Digits() && got.exponent == expected.exponent) return 0;
  if (reported++ < 5) {
    ADD_FAILURE() << std::hexfloat << value << ": " << got.Digits() << "E" << got.exponent
                  << " against " << expected.Digits() << "E" << expected.exponent;
  }
  return 1;
}

TEST(RoundToSixteenDigits, WritesTheExamples) {
  struct Case {
    double value;
    const char* digits;
    int exponent;
  };
  const Case cases[] = {
      {0.0, "0000000000000000", 0},
      {-0.0, "0000000000000000", 0},
      {1, "1000000000000000", 0},
      {-2.5, "2500000000000000", 0},
      {0.1 + 0.2, "3000000000000000", -1},
      {2.0 / 3, "6666666666666666", -1},  // 0.66666666666666662965923251249478198587894439697265625
      // Exact ties at the 17th digit go to the even 16th.
      {1234567890123456.5, "1234567890123456", 15},
      {1234567890123457.5, "1234567890123458", 15},
      // 0.99999999999999988897769753748434595763683319091796875 rounds up at the 16th digit.
      {std::nextafter(1.0, 0.0), "9999999999999999", -1},
      {9999999999999999.0, "1000000000000000", 16},  // the double 10^16
      // The double below 1e-16, 9.99999999999999950...E-017, carries into the next power.
      {0x1.cd2b297d889bcp-54, "1000000000000000", -16},
      {std::nextafter(10.0, 0.0), "9999999999999998", 0},
      {1e16, "1000000000000000", 16},
      {1e-300, "1000000000000000", -300},
      {std::numeric_limits<double>::denorm_min(), "4940656458412465", -324},
  };
  for (const Case& c : cases) {
    const DecimalDigits got = RoundToSixteenDigits(c.value);
    EXPECT_EQ(got.Digits(), c.digits) << c.value;
    EXPECT_EQ(got.exponent, c.exponent) << c.value;
  }
}

// The edges of the exact range and of every decimal exponent in it: each power of ten
// from 1e-20 to 1e18 with its neighbours 64 steps either way, the limits of the double
// format, and halves, quarters and eighths of whole numbers next to ties.
TEST(RoundToSixteenDigits, AgreesWithToCharsAtEveryEdge) {
  int reported = 0, mismatches = 0;
  for (int p = -20; p <= 18; ++p) {
    const double power = std::pow(10.0, p);
    double below = power, above = power;
    for (int step = 0; step < 64; ++step) {
      mismatches += Mismatches(below, reported) + Mismatches(above, reported);
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, 1e308);
    }
  }
  for (double value : {std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                       std::numeric_limits<double>::denorm_min(), 0x1p53, 0x1p53 - 1, 0x1p-60}) {
    mismatches += Mismatches(value, reported);
  }
  for (std::int64_t whole = 999999999999990; whole < 1000000000000010; ++whole) {
    for (double fraction : {0.0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875}) {
      mismatches += Mismatches(static_cast<double>(whole) + fraction, reported);
      mismatches += Mismatches(static_cast<double>(whole * 9) + fraction, reported);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Millions of doubles: every bit pattern equally likely (most outside the exact
// range, so the fallback is checked too), magnitudes spread evenly over 10^-20 to
// 10^18, and the kinds of numbers a companion file holds: mid-ranks, shares k / (N + 1),
// short decimals and their differences.
TEST(RoundToSixteenDigits, AgreesWithToCharsOnMillionsOfDoubles) {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> exponent(-20, 18);
  int reported = 0, mismatches = 0;
  for (int i = 0; i < 400000; ++i) {
    const double pattern = std::bit_cast<double>(random());
    if (std::isfinite(pattern)) mismatches += Mismatches(pattern, reported);
    mismatches += Mismatches(std::pow(10.0, exponent(random)), reported);
  }
  for (int N = 1; N <= 500; ++N) {
    for (int k = 1; k <= 2 * N; ++k) {
      mismatches += Mismatches(k / (N + 1.0), reported) + Mismatches(k * 0.5, reported);
    }
  }
  for (int i = 0; i < 300000; ++i) {
    const double a = static_cast<double>(random() % 1000000) / 1000;
    const double b = static_cast<double>(random() % 100000) / 100;
    mismatches += Mismatches(a, reported) + Mismatches(a - b / 7, reported);
  }
  EXPECT_EQ(mismatches, 0);
}

// The long proof, run by hand (it is disabled in the suite):
//   TORVA_PROOF_DOUBLES=1000000000 build/torva_tests
//     --gtest_also_run_disabled_tests --gtest_filter='*LongProof*'
// checks that many random bit patterns and as many magnitudes spread over 10^-20 to
// 10^18, and prints how many it checked.
TEST(RoundToSixteenDigits, DISABLED_LongProof) {
  const char* asked = std::getenv("TORVA_PROOF_DOUBLES");
  const long count = asked != nullptr ? std::atol(asked) : 100000000;
  std::mt19937_64 random(20261220);
  std::uniform_real_distribution<double> exponent(-20, 18);
  int reported = 0;
  long mismatches = 0, checked = 0;
  for (long i = 0; i < count; ++i) {
    const double pattern = std::bit_cast<double>(random());
    if (std::isfinite(pattern)) {
      mismatches += Mismatches(pattern, reported);
      ++checked;
    }
    mismatches += Mismatches(std::pow(10.0, exponent(random)), reported);
    ++checked;
  }
  std::printf("%ld doubles checked, %ld mismatches\n", checked, mismatches);
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace torva
