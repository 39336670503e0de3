// The group medians of two-group variables and of variables of three or more groups
// against the median of each group's valid values sorted by std::sort, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "analysed_design.h"
#include "analysed_variable.h"

namespace torva {
namespace {

// 41 values whose middle one is a zero of the sign std::sort leaves there, which is
// not that of the middle zero in entry order.
const std::vector<double> kSignedZeros = {0, -2, -3, -4, -5, 1, 0, -0.0, -0.0, -3, 1, -0.0, -6, -0.0, 0, 1, 0, -0.0, -0.0, -0.0, 1, -1, 0, -3, -4, -5, -6, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, -3, 0, -5, 1};

std::uint64_t MedianBits(std::vector<double> values, double missingThreshold) {
  std::erase_if(values, [&](double v) { return !(v > missingThreshold); });
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 == 1 ? values[n / 2] : values[n / 2 - 1] / 2 + values[n / 2] / 2;
  return std::bit_cast<std::uint64_t>(median);
}

TEST(VariableFigures, GroupMediansAreThoseOfTheSortedValues) {
  std::vector<double> spread, tenths;
  unsigned state = 5;
  for (int j = 0; j < 240; ++j) {
    state = state * 1103515245u + 12345u;
    spread.push_back(static_cast<double>(state >> 8) / 1024);
    tenths.push_back(40 + static_cast<double>((state >> 16) % 201) / 10 + j % 2);
  }
  const struct {
    const char* what;
    std::vector<double> x, y;
    double missingThreshold;
  } cases[] = {
      {"ties", tenths, std::vector<double>(tenths.begin(), tenths.begin() + 177), 0.0001},
      {"no ties", spread, std::vector<double>(spread.begin() + 3, spread.end()), 0.0001},
      {"missing entries", {0, 3, 2, 0, 2, 7, 1}, {5, 0, 4, 4, 0, 1}, 0.0001},
      {"negative values", {-2.5, -1, -2.5, 3, -7, 0.5}, {-1, -1, 2, -3, -0.25}, -10000000},
      {"zeros of both signs", {-0.0, 0.0, 0.0, 1, -0.0}, {0.0, -0.0, -1, 0.0}, -10000000},
      {"two values a group", {4, 1}, {2, 2}, 0.0001},
      {"zeros of both signs in a large group", kSignedZeros, {0.0, -0.0, -1, 0.0}, -10000000},
  };
  for (const auto& c : cases) {
    const auto a = Analyse(c.x, c.y, c.missingThreshold);
    const VariableFigures f = ComputeVariableFigures(a->Variable(), FigureOptions{});
    ASSERT_TRUE(f.medianPerGroup[1] && f.medianPerGroup[2]) << c.what;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*f.medianPerGroup[1]), MedianBits(c.x, c.missingThreshold)) << c.what;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*f.medianPerGroup[2]), MedianBits(c.y, c.missingThreshold)) << c.what;
  }
}

TEST(VariableFigures, MediansOfThreeOrMoreGroupsAreThoseOfTheSortedValues) {
  EntryGroups tenths(15), spread(4);
  unsigned state = 11;
  for (int j = 0; j < 500; ++j) {
    state = state * 1103515245u + 12345u;
    tenths[static_cast<std::size_t>(j % 15)].push_back(40 + static_cast<double>((state >> 16) % 201) / 10);
    if (j < 90) spread[static_cast<std::size_t>(j % 4)].push_back(static_cast<double>(state >> 8) / 1024);
  }
  const struct {
    const char* what;
    EntryGroups groups;
    double missingThreshold;
  } cases[] = {
      {"fifteen groups, ties across them", tenths, 0.0001},
      {"no ties, odd and even counts", spread, 0.0001},
      {"missing entries", {{0, 3, 2, 0, 2, 7, 1}, {5, 0, 4, 4, 0, 1}, {9, 0, 8, 2, 2, 6}}, 0.0001},
      {"negative values", {{-2.5, -1, -2.5, 3, -7, 0.5}, {-1, -1, 2, -3, -0.25}, {4, -4, 1, 1, -1}}, -10000000},
      {"zeros of both signs",
       {{-0.0, 0.0, 0.0, 1, -0.0}, {0.0, -0.0, -1, 0.0}, {2, 0.0, 3, -1, 1}, {5, 4, 6, 4, 7}},
       -10000000},
      {"zeros of both signs in a large group", {{5, 4, 6, 4, 7}, kSignedZeros, {2, 0.0, 3, -1, 1}}, -10000000},
  };
  for (const auto& c : cases) {
    const auto a = Analyse(c.groups, c.missingThreshold);
    ASSERT_EQ(a->outcome, ScreenOutcome::Full) << c.what;
    const VariableFigures f = ComputeVariableFigures(a->Variable(), FigureOptions{});
    for (std::size_t g = 0; g < c.groups.size(); ++g) {
      ASSERT_TRUE(f.medianPerGroup[g + 1]) << c.what << ", group " << g + 1;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(*f.medianPerGroup[g + 1]), MedianBits(c.groups[g], c.missingThreshold))
          << c.what << ", group " << g + 1;
    }
  }
}

}  // namespace
}  // namespace torva
