// Tenths as printf's "%.1f" writes them (glibc rounds the exact binary value, half to
// even): written by hand for the halves, and against snprintf itself, the routine's
// peer, on many doubles of the charts' ranges, halves and their neighbours.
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

TEST(OneDecimal, AsSnprintfWritesIt) {
  std::mt19937_64 random(20261220);
  const auto same = [](double x) { ASSERT_EQ(Ours(x), Printfs(x)) << std::bit_cast<std::uint64_t>(x); };
  for (int i = 0; i < 1000000; ++i) {
    const std::uint64_t draw = random();
    const double unit = static_cast<double>(draw >> 11) * 0x1p-53;
    const double half = (static_cast<double>(draw % 200000) - 100000 + 0.5) / 10;  // a decimal half
    switch (i % 5) {
      case 0: same(1200 * unit - 100); break;
      case 1: same(std::nextafter(half, 0.0)); break;
      case 2: same(std::nextafter(half, 1e9)); break;
      case 3: same(static_cast<double>(draw % 4000) / 4 - 500); break;  // binary halves
      default: {
        const double x = std::bit_cast<double>(draw);
        if (std::isfinite(x)) same(x);
      }
    }
  }
  // Near zero, where the tenths round to 0 or 1.
  for (int i = 0; i < 200000; ++i) same((static_cast<double>(random() >> 11) * 0x1p-52 - 1) * 0.2);
  for (double x : {1e14, std::nextafter(1e14, 0.0), 0.95, 1.0, 0x1p-5, std::nextafter(0x1p-5, 0.0), 0.05,
                   std::nextafter(0.05, 0.0), -0.05, 0.15, -0.25, std::nextafter(1.0, 0.0), 1e300,
                   std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), 5e-324}) {
    same(x);
  }
}

}  // namespace
}  // namespace torva
