// The figures' input made from an analysed variable's records: its valid entries in
// entry order group after group, with and without missing entries among them.
#include "stats/analysed_figures.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysed_design.h"
#include "analysed_variable.h"

namespace torva {
namespace {

// std::span has no operator==, so the figures are copied into a vector for EXPECT_EQ to compare.
std::vector<double> Of(std::span<const double> s) { return {s.begin(), s.end()}; }

TEST(AnalysedFigureInput, HoldsTheValidEntriesInEntryOrder) {
  const struct {
    const char* what;
    std::vector<double> x, y;
    std::vector<double> values, ranks;
    std::vector<int> sizes;
  } cases[] = {
      // Midranks by hand: 1 2 2 2 3 4 5 rank 1, 3, 3, 3, 5, 6, 7; without the zeros
      // 1 2 2 3 4 5 rank 1, 2.5, 2.5, 4, 5, 6.
      {"none missing", {4, 1, 3}, {2, 5, 2, 2}, {4, 1, 3, 2, 5, 2, 2}, {6, 1, 5, 3, 7, 3, 3}, {3, 4}},
      {"missing entries", {4, 0, 1, 3}, {0, 2, 5, 0, 2}, {4, 1, 3, 2, 5, 2}, {5, 1, 4, 2.5, 6, 2.5}, {3, 3}},
  };
  for (const auto& c : cases) {
    // Two vectors select the two-group Analyse, whose default threshold of 0.0001 makes the zeros
    // missing: 4 and 5 entries leave 3 and 3 values.
    const auto a = Analyse(c.x, c.y);
    const AnalysedFigureInput input(a->Variable(), FigureOptions{});
    const FigureInput& in = input.Input();
    EXPECT_EQ(Of(in.values), c.values) << c.what;
    EXPECT_EQ(std::vector<int>(in.groupSizes.begin(), in.groupSizes.end()), c.sizes) << c.what;
    EXPECT_EQ(in.outcome, a->outcome) << c.what;
    EXPECT_EQ(Of(in.valueRanks), c.ranks) << c.what;
    // Only the length is checked: one deviation rank per valid value, as both groups keep at least
    // 3.
    EXPECT_EQ(in.deviationRanks.size(), c.values.size()) << c.what;
    EXPECT_TRUE(in.normalScores.empty()) << c.what;
  }
}

TEST(AnalysedFigureInput, CarriesTheNormalScoresOfThreeGroups) {
  const auto a = Analyse(EntryGroups{{3, 1, 2}, {6, 4, 5}, {9, 8, 7}});
  // Analysed starts as Skip, so this also fails if the driver never reports the variable.
  ASSERT_EQ(a->outcome, ScreenOutcome::Full);
  const AnalysedFigureInput input(a->Variable(), FigureOptions{});
  const FigureInput& in = input.Input();
  // The values are 1 to 9 without ties, so each rank equals its value.
  EXPECT_EQ(Of(in.valueRanks), (std::vector<double>{3, 1, 2, 6, 4, 5, 9, 8, 7}));
  ASSERT_EQ(in.normalScores.size(), 9u);
  // The results column counts entries from 1 and the input from 0; with no entry missing, entry j
  // is at j - 1.
  for (int j = 1; j <= 9; ++j) EXPECT_EQ(in.normalScores[static_cast<std::size_t>(j - 1)], a->results.normalScores[j]);
}

}  // namespace
}  // namespace torva
