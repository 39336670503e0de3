// The group medians of two-group variables and of variables of three or more groups
// against the median of each group's valid values sorted by std::sort, bit for bit; the
// figures of inputs larger than a data file holds against values worked out by hand,
// and inputs whose parts disagree.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "analysed_design.h"
#include "analysed_variable.h"

namespace torva {
namespace {

// 41 values whose middle one is a zero of the sign std::sort leaves there, which is
// not that of the middle zero in entry order.
const std::vector<double> kSignedZeros = {0, -2, -3, -4, -5, 1, 0, -0.0, -0.0, -3, 1, -0.0, -6, -0.0, 0, 1, 0, -0.0, -0.0, -0.0, 1, -1, 0, -3, -4, -5, -6, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, -3, 0, -5, 1};

// Returns the bit pattern rather than the double, because 0.0 == -0.0 holds and a plain comparison
// would let a median of the wrong zero sign pass. At least one value has to lie above the
// threshold: with none left, n / 2 - 1 would wrap round.
std::uint64_t MedianBits(std::vector<double> values, double missingThreshold) {
  // Written as a negated comparison so that a NaN is dropped too, as is a value equal to the
  // threshold.
  std::erase_if(values, [&](double v) { return !(v > missingThreshold); });
  // To std::sort zeros of both signs are equal, so which one ends up in the middle depends on the
  // order the values come in. The entries must therefore stay in their original order up to this
  // point.
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  // Each middle value is halved before adding, so two huge values cannot overflow: 4 and 1 give 2
  // + 0.5 = 2.5.
  const double median = n % 2 == 1 ? values[n / 2] : values[n / 2 - 1] / 2 + values[n / 2] / 2;
  return std::bit_cast<std::uint64_t>(median);
}

TEST(VariableFigures, GroupMediansAreThoseOfTheSortedValues) {
  std::vector<double> spread, tenths;
  // A fixed seed and unsigned arithmetic, which wraps by definition, give the same values on every
  // run.
  unsigned state = 5;
  for (int j = 0; j < 240; ++j) {
    state = state * 1103515245u + 12345u;
    // At most 24 bits remain after the shift, so dividing by 1024 is exact in a double.
    spread.push_back(static_cast<double>(state >> 8) / 1024);
    tenths.push_back(40 + static_cast<double>((state >> 16) % 201) / 10 + j % 2);
  }
  // A threshold of 0.0001 turns zeros into missing entries: 0 3 2 0 2 7 1 leaves 1 2 2 3 7, median
  // 2. With -10000000 the zeros and negative values all count as valid.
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
    // Slots are numbered by group from 1. The assertion comes first because the lines below
    // dereference both optionals.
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
    // 500 values dealt in turn over 15 groups give five groups of 34 and ten of 33, so both forms
    // of the median occur.
    tenths[static_cast<std::size_t>(j % 15)].push_back(40 + static_cast<double>((state >> 16) % 201) / 10);
    // The first 90 values over four groups give counts of 23, 23, 22 and 22.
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

// Values 1..N in groups of consecutive values: untied, so the ranks are the values.
struct Blocks {
  std::vector<double> values;
  std::vector<int> sizes;
  FigureInput Input(ScreenOutcome outcome) const {
    FigureInput in;
    in.outcome = outcome;
    in.values = values;
    in.groupSizes = sizes;
    in.valueRanks = values;
    in.deviationRanks = values;
    in.normalScores = values;
    return in;
  }
};

// Sizes 3 and 4 give the values 1 to 7, the first three in group 1.
Blocks MakeBlocks(std::vector<int> sizes) {
  Blocks b{{}, std::move(sizes)};
  for (int n : b.sizes) {
    for (int i = 0; i < n; ++i) b.values.push_back(static_cast<double>(b.values.size() + 1));
  }
  return b;
}

// The p-values below go down to about 1e-224, where any usual absolute tolerance would accept 0 as
// well. The expected value b must not be 0.
double Relative(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

TEST(VariableFigures, TwoGroupsOfMoreValuesThanADataFileHolds) {
  // 1..400 against 401..750: no overlap.
  const Blocks b = MakeBlocks({400, 350});
  FigureInput in = b.Input(ScreenOutcome::Full);
  // The statistic is rounded, z being nearer -23.65, so the p-value expected below to 1e-9 cannot
  // be had from it; it has to come from the ranks.
  in.statistics.mannWhitney = {-23.6, "<0.001"};
  in.statistics.smirnov = {1.0, "<0.001"};
  const VariableFigures f = ComputeVariableFigures(in, FigureOptions{});
  EXPECT_EQ(f.medianPerGroup[1], 200.5);
  EXPECT_EQ(f.medianPerGroup[2], 575.5);
  // No value of group 1 exceeds one of group 2, which puts both measures at their lower ends.
  EXPECT_EQ(f.superiority, 0.0);
  EXPECT_EQ(f.rankBiserial, -1.0);
  // The differences i - j - 400 are symmetric about 25 - 400.
  EXPECT_EQ(f.hodgesLehmann.estimate, -375.0);
  // Beyond the exact bound: z = (U - n1 n2 / 2 + 1/2) / sqrt(n1 n2 (N + 1) / 12), p =
  // erfc(|z| / sqrt(2)) in Python's math.
  EXPECT_EQ(f.mannWhitney.p.method, PMethod::Normal);
  ASSERT_TRUE(f.mannWhitney.p.value);
  EXPECT_LT(Relative(*f.mannWhitney.p.value, 1.2262132231914204e-123), 1e-9);
  // D = 1 is reached by the two separated arrangements of C(750, 400): 2 / math.comb(750, 400).
  EXPECT_EQ(f.D, 1.0);
  ASSERT_TRUE(f.pD.value && f.smirnov.p.value);
  EXPECT_LT(Relative(*f.pD.value, 6.132865672290092e-224), 1e-9);
  EXPECT_LT(Relative(*f.smirnov.p.value, 6.132865672290092e-224), 1e-9);
  EXPECT_FALSE(f.squaredRanks.p.value);  // its test was not done
}

TEST(VariableFigures, DunnComparisonsOfGroupsBeyondTheEntryLimit) {
  // Ranks 1..200, 201..400, 401..600: z = (mean rank difference) / sqrt(N (N + 1) / 12
  // (1 / 200 + 1 / 200)), -200 / sqrt(300.5) and twice that.
  const Blocks b = MakeBlocks({200, 200, 200});
  FigureInput in = b.Input(ScreenOutcome::Full);
  in.statistics.kruskalWallis = {479.2, "<0.001"};
  const VariableFigures f = ComputeVariableFigures(in, FigureOptions{});
  EXPECT_EQ(f.medianPerGroup[3], 500.5);
  ASSERT_EQ(f.dunn.size(), 3u);
  // In the order 1-2, 1-3, 2-3: the mean ranks are 100.5, 300.5 and 500.5, so the outer pair
  // differs by 400 and the others by 200.
  const double z[] = {-11.53739489075522, -23.07478978151044, -11.53739489075522};
  for (std::size_t m = 0; m < 3; ++m) {
    ASSERT_TRUE(f.dunn[m].z) << m;
    EXPECT_LT(Relative(*f.dunn[m].z, z[m]), 1e-13) << m;
  }
  EXPECT_EQ(f.kruskalWallis.p.method, PMethod::ChiSquare);
}

TEST(VariableFigures, SpansThatDisagreeGiveNoFigures) {
  const Blocks b = MakeBlocks({3, 4});
  const std::vector<double> shortRanks(b.values.begin(), b.values.end() - 1);
  // The sizes 8 and -1 add up to the 7 values there are, so a check of the sum alone would let
  // them through.
  const std::vector<int> one = {7}, sixteen(16, 0), tooMany = {3, 5}, negative = {8, -1};
  const struct {
    const char* what;
    ScreenOutcome outcome;
    std::span<const int> sizes;
    std::span<const double> ranks;
  } cases[] = {
      {"one group", ScreenOutcome::Full, one, b.values},
      {"sixteen groups", ScreenOutcome::Skip, sixteen, b.values},
      {"sizes above the values", ScreenOutcome::Full, tooMany, b.values},
      {"a negative size", ScreenOutcome::Full, negative, b.values},
      {"a rank short", ScreenOutcome::MannWhitneyOnly, b.sizes, shortRanks},
  };
  for (const auto& c : cases) {
    FigureInput in = b.Input(c.outcome);
    in.groupSizes = c.sizes;
    in.valueRanks = c.ranks;
    // With a Mann-Whitney result filled in, a missing p-value is due to the disagreeing spans and
    // not to a test left undone.
    in.statistics.mannWhitney = {1.0, "0.3"};
    const VariableFigures f = ComputeVariableFigures(in, FigureOptions{10, 1});
    EXPECT_FALSE(f.medianPerGroup[1] || f.superiority || f.mannWhitney.p.value || f.mannWhitney.pMonteCarlo)
        << c.what;
  }
  // A Full outcome needs deviation ranks as well, and without them even the medians are withheld.
  // The next test leaves them out under MannWhitneyOnly and still gets its medians.
  FigureInput noDeviations = b.Input(ScreenOutcome::Full);
  noDeviations.deviationRanks = {};
  EXPECT_FALSE(ComputeVariableFigures(noDeviations, FigureOptions{}).medianPerGroup[1]);
}

// Ranks of eight values lie from 1 to 8, so none of these can serve as a position. Any range check
// must come before a conversion to an integer, which C++ leaves undefined for 1e300.
TEST(VariableFigures, RanksThatCannotPlaceTheValuesLeaveThemToTheSort) {
  const std::vector<double> values = {9, 3, 7, 1, 5, 8, 2, 6};
  const std::vector<int> sizes = {5, 3};
  const std::vector<double> zeros(8, 0.0), huge(8, 1e300), negative(8, -2.0);
  for (const std::vector<double>* ranks : {&zeros, &huge, &negative}) {
    FigureInput in;
    in.outcome = ScreenOutcome::MannWhitneyOnly;
    in.values = values;
    in.groupSizes = sizes;
    in.valueRanks = *ranks;
    const VariableFigures f = ComputeVariableFigures(in, FigureOptions{});
    // Sorted, the groups are 1 3 5 7 9 and 2 6 8, with 5 and 6 in the middle whatever the ranks
    // say.
    EXPECT_EQ(f.medianPerGroup[1], 5.0);
    EXPECT_EQ(f.medianPerGroup[2], 6.0);
  }
}

}  // namespace
}  // namespace torva
