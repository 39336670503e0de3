// Tenths as printf's "%.1f" writes them (glibc rounds the exact binary value, half to
// even), in full and in the coordinates' short form: written by hand for the halves,
// and against snprintf itself, the routines' peer, on many doubles of the charts'
// ranges, of every length, halves and their neighbours.
#include "export/one_decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace torva {
namespace {

std::string Ours(double x) {
  char text[kOneDecimalTextSize];
  return std::string(text, OneDecimalText(text, x));
}

std::string Printfs(double x) {
  char text[kOneDecimalTextSize];
  std::snprintf(text, sizeof text, "%.1f", x);
  return text;
}

std::string Coordinate(double x) {
  char text[kOneDecimalTextSize];
  return std::string(text, CoordinateText(text, x));
}

// printf's text in the coordinates' short form: no ".0", no sign on a zero.
std::string ShortPrintfs(double x) {
  std::string text = Printfs(x);
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  return text == "-0" ? "0" : text;
}

TEST(OneDecimal, HalvesGoToTheEvenTenthAndOthersToTheNearest) {
  const struct {
    double x;
    const char* text;
  } kCases[] = {
      {0.25, "0.2"},     {0.75, "0.8"},   {1.25, "1.2"},   {1.75, "1.8"},    {-2.25, "-2.2"},
      {2.35, "2.4"},     {2.45, "2.5"},   {1.05, "1.1"},   {1.15, "1.1"},    {-0.04, "-0.0"},
      {-0.0, "-0.0"},    {0.0, "0.0"},    {9.96, "10.0"},  {-99.95, "-100.0"}, {123.0, "123.0"},
      {1e14, "100000000000000.0"},        {1e300 * 0, "0.0"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Ours(c.x), c.text) << c.x;
}

// The texts of printf("%.1f", x) with ".0" and the sign of a zero dropped; the exact
// binary values (Python's decimal.Decimal(x)) show which way the halves go.
TEST(OneDecimal, CoordinatesDropTheZeroTenthAndTheSignOfZero) {
  const struct {
    double x;
    const char* text;
  } kCases[] = {
      {0.25, "0.2"},                   // an exact half, to the even tenth
      {0.75, "0.8"},
      {0.35, "0.3"},                   // 0.349999999999999977...
      {0.45, "0.5"},                   // 0.450000000000000011...
      {2.5e-2, "0"},                   // 0.0250000000000000013...
      {0x1p-5, "0"},
      {5e-324, "0"},
      {0.05, "0.1"},                   // 0.0500000000000000027...
      {-0.05, "-0.1"},
      {-0.04, "0"},                    // printf: "-0.0"
      {-0.0, "0"},
      {0.0, "0"},
      {0.95, "0.9"},                   // 0.949999999999999956...
      {9.95, "9.9"},                   // 9.94999999999999929...
      {9.96, "10"},
      {999.95, "1000"},                // 999.950000000000045...
      {9999.95, "10000"},              // 9999.95000000000073...
      {99999.5, "99999.5"},
      {9999999.95, "9999999.9"},       // 9999999.94999999925...
      {12345678.9, "12345678.9"},
      {-99.95, "-100"},                // -99.9500000000000028...
      {-1234.55, "-1234.5"},           // -1234.54999999999995...
      {1260.0, "1260"},
      {99999999.95, "100000000"},      // 99999999.9500000030 rounds up to the bound
      {std::nextafter(1e8, 0.0), "100000000"},
      {1e8, "100000000"},
      {-1e8, "-100000000"},
      {100000000.25, "100000000.2"},
      {123456789.35, "123456789.3"},   // 123456789.349999994...
      {429496729.55, "429496729.6"},   // 2^32 tenths, one more than 32 bits hold
      {4294967295.95, "4294967295.9"}, // 4294967295.94999980...
      {1e13 + 0.05, "10000000000000.1"},  // 10000000000000.05078125
      {1e14, "100000000000000"},
      {1e14 + 0.05, "100000000000000"},   // 100000000000000.046875
      {-1e14 - 0.15, "-100000000000000.2"},  // -100000000000000.15625
      {1e15, "1000000000000000"},
      {INFINITY, "inf"},
      {-INFINITY, "-inf"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Coordinate(c.x), c.text) << c.x;
}

TEST(OneDecimal, AsSnprintfWritesIt) {
  std::mt19937_64 random(20261220);
  const auto same = [](double x) {
    ASSERT_EQ(Ours(x), Printfs(x)) << std::bit_cast<std::uint64_t>(x);
    ASSERT_EQ(Coordinate(x), ShortPrintfs(x)) << std::bit_cast<std::uint64_t>(x);
  };
  for (int i = 0; i < 1000000; ++i) {
    const std::uint64_t draw = random();
    const double unit = static_cast<double>(draw >> 11) * 0x1p-53;
    const double half = (static_cast<double>(draw % 200000) - 100000 + 0.5) / 10;  // a decimal half
    switch (i % 6) {
      case 0: same(1200 * unit - 100); break;
      case 1: same(std::nextafter(half, 0.0)); break;
      case 2: same(std::nextafter(half, 1e9)); break;
      case 3: same(static_cast<double>(draw % 4000) / 4 - 500); break;  // binary halves
      case 4: same(std::ldexp((draw >> 6) % 2 == 0 ? 1 + unit : -1 - unit, static_cast<int>(draw % 48) - 8)); break;  // every length
      default: {
        const double x = std::bit_cast<double>(draw);
        if (std::isfinite(x)) same(x);
      }
    }
  }
  // Near zero, where the tenths round to 0 or 1.
  for (int i = 0; i < 200000; ++i) same((static_cast<double>(random() >> 11) * 0x1p-52 - 1) * 0.2);
  for (double x : {1e14, std::nextafter(1e14, 0.0), 0.95, 1.0, 0x1p-5, std::nextafter(0x1p-5, 0.0), 0.05,
                   std::nextafter(0.05, 0.0), -0.05, 0.15, -0.25, std::nextafter(1.0, 0.0), 1e8, -1e8,
                   std::nextafter(1e8, 0.0), std::nextafter(-1e8, 0.0), 429496729.5, 4294967295.95, 1e300,
                   std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), 5e-324}) {
    same(x);
  }
}

}  // namespace
}  // namespace torva
