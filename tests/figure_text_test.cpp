#include "export/figure_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace torva {
namespace {

TEST(NumberText4, FourSignificantDigitsWholeDigitsKept) {
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {0, "0"},
      {32.5, "32.5"},
      {2600, "2600"},
      {12345.678, "12346"},
      {98.76543, "98.77"},
      {0.03125, "0.03125"},
      {0.001, "0.001"},
      {-1.23456, "\u22121.235"},
      {0.99996, "1"},
      {0.00012345, "1.23 \u00d7 10\u207b\u2074"},
      {-1e-7, "\u22121 \u00d7 10\u207b\u2077"},
      {2.5e15, "2.5 \u00d7 10\u00b9\u2075"},
      {NAN, "\u2013"},
      {INFINITY, "\u2013"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText4(c.x), c.text) << c.x;
}

// Exact binary halves at the last decimal kept go to the even digit, as printf rounds
// them; their neighbours go to the nearest.
TEST(NumberText4, HalvesGoToTheEvenDigit) {
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {1.0625, "1.062"},       {1.1875, "1.188"},   {12.125, "12.12"},  {12.375, "12.38"},
      {100.25, "100.2"},       {100.75, "100.8"},   {2600.5, "2600"},   {2601.5, "2602"},
      {0.0078125, "0.007812"}, {-0.5, "\u22120.5"}, {0.001, "0.001"},   {999999999999999.5, "1000000000000000"},
      {std::nextafter(2600.5, 3000.0), "2601"},    {std::nextafter(1.0625, 0.0), "1.062"},
      {std::nextafter(1.0625, 2.0), "1.063"},      {9999.5, "10000"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText4(c.x), c.text) << c.x;
}

// The text as std::to_chars with a precision writes the digits (the same rounding as
// printf's), trailing zeros of the fraction dropped.
std::string ByToChars(double magnitude) {
  const int decimals = std::clamp(3 - static_cast<int>(std::floor(std::log10(magnitude))), 0, 6);
  char digits[64];
  std::string text(digits, std::to_chars(digits, digits + sizeof digits, magnitude, std::chars_format::fixed, decimals).ptr);
  if (text.find('.') == std::string::npos) return text;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

TEST(NumberText4, AsToCharsWithAPrecisionWritesIt) {
  std::mt19937_64 random(20261220);
  const auto same = [](double x) { ASSERT_EQ(NumberText4(x), ByToChars(x)) << std::bit_cast<std::uint64_t>(x); };
  const auto inRange = [](double x) { return x >= 0.001 && x < 1e15; };
  for (int i = 0; i < 1000000; ++i) {
    const std::uint64_t draw = random();
    const double unit = static_cast<double>(draw >> 11) * 0x1p-53;
    // A power of ten from 0.001 to 10^14, and a digit string at a half of its last place.
    const double scale = std::pow(10.0, static_cast<double>(draw % 18) - 3);
    const double half = (static_cast<double>(draw % 100000) + 0.5) * scale / 10000;
    double x = 0;
    switch (i % 4) {
      case 0: x = unit * scale * 10; break;
      case 1: x = std::nextafter(half, 0.0); break;
      case 2: x = std::nextafter(half, 1e300); break;
      default: x = half; break;
    }
    if (inRange(x)) same(x);
  }
  // Doubles with few bits below the point: exact halves at every place.
  for (int shift = 0; shift <= 24; ++shift) {
    for (std::uint64_t m = 1; m < 4096; m += 7) {
      const double x = std::ldexp(static_cast<double>(m), -shift) + std::ldexp(1.0, 12 - shift);
      if (inRange(x)) same(x);
    }
  }
  // Next to the powers of ten, where the count of decimals changes.
  for (int power = -3; power <= 15; ++power) {
    double below = std::pow(10.0, power);
    double above = below;
    for (int step = 0; step < 50; ++step) {
      if (inRange(below)) same(below);
      if (inRange(above)) same(above);
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, 1e300);
    }
  }
  for (double x : {999.95, 9.9995, 0.0099995, 99.995, 0.099995, 0.99995}) same(x);
}

TEST(FigureText, DashForAFigureWithoutValue) {
  EXPECT_EQ(FigureText(std::nullopt), "\u2013");
  EXPECT_EQ(FigureText(0.0123456), "0.01235");
  EXPECT_EQ(FigureText(NAN), "\u2013");
}

// Below 10^15 a count shows as NumberText4 shows it as a double.
TEST(FigureText, CountsAsNumberText4ShowsThem) {
  std::mt19937_64 random(1220);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t draw = random();
    const auto count = static_cast<std::int64_t>(draw % (std::uint64_t{1} << (draw % 50 + 1)));
    for (const std::int64_t c : {count, -count}) {
      if (c < 1000000000000000 && c > -1000000000000000) {
        ASSERT_EQ(CountText(c), NumberText4(static_cast<double>(c))) << c;
      }
    }
    if (count < 1000000000000000) {
      ASSERT_EQ(SeedText(static_cast<std::uint64_t>(count)), NumberText4(static_cast<double>(count)));
    }
  }
  EXPECT_EQ(CountText(-7), "\u22127");
  EXPECT_EQ(CountText(-999999999999999), "\u2212999999999999999");
  EXPECT_EQ(CountText(-1000000000000000), "-1000000000000000");
}

// Counts and seeds as four digits would show them, every digit kept from 10^15 on.
TEST(FigureText, CountsAndSeedsKeepTheirDigits) {
  EXPECT_EQ(CountText(20261220), "20261220");
  EXPECT_EQ(CountText(0), "0");
  EXPECT_EQ(CountText(1234567890123456789), "1234567890123456789");
  EXPECT_EQ(SeedText(18446744073709551615u), "18446744073709551615");
  EXPECT_EQ(SeedText(999999999999999u), "999999999999999");
  EXPECT_EQ(SeedText(42), "42");
}

}  // namespace
}  // namespace torva
