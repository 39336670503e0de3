// The order statistics of the differences of two samples against brute force: all m n
// differences formed and sorted, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "stats/sorted_differences.h"

namespace torva {
namespace {

// All x_i - y_j ascending, +0 for a zero as the selection gives it.
std::vector<double> AllDifferences(const std::vector<double>& x, const std::vector<double>& y) {
  std::vector<double> all;
  for (double a : x) {
    // Negative zero minus positive zero is negative zero; adding 0.0 makes it positive zero and
    // changes no other value.
    for (double b : y) all.push_back(a - b + 0.0);
  }
  // With one kind of zero left, equal differences have equal bits, so the order the sort leaves
  // ties in cannot affect the comparison.
  std::sort(all.begin(), all.end());
  return all;
}

// Builds a tie block: 100 values from 0 to 49 joined with 150 copies of 25, against 200 zeros, put
// at least 30000 of the 50000 differences at exactly 25.
std::vector<double> Joined(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Comparing with == would take -0 and +0 as equal; the bit patterns tell them apart.
std::uint64_t Bits(double d) { return std::bit_cast<std::uint64_t>(d); }

// Selects the ranks together and each against brute force.
void ExpectRanks(std::vector<double> x, std::vector<double> y, const std::vector<std::int64_t>& ranks,
                 const char* what) {
  // The cases list their values in any order, so the by-value copies are sorted before the
  // selection gets them.
  std::sort(x.begin(), x.end());
  std::sort(y.begin(), y.end());
  const auto mn = static_cast<std::int64_t>(x.size() * y.size());
  const std::vector<double> all = AllDifferences(x, y);
  // One call gets at most kMostDifferenceRanks ranks, so a longer list goes in batches, the last
  // one possibly shorter.
  for (std::size_t first = 0; first < ranks.size(); first += kMostDifferenceRanks) {
    std::vector<KthDifference> wanted;
    for (std::size_t r = first; r < std::min(ranks.size(), first + kMostDifferenceRanks); ++r) {
      wanted.push_back({ranks[r], 0, 0});
    }
    SelectDifferences(x, y, wanted);
    for (const KthDifference& w : wanted) {
      EXPECT_EQ(Bits(w.value), Bits(all[w.k - 1])) << what << " k = " << w.k;
      // Ranks count from 1, hence the - 1. The last rank has no successor and its next is the
      // value itself: for {3} and {5}, value and next are both -2.
      EXPECT_EQ(Bits(w.next), Bits(all[std::min(w.k + 1, mn) - 1])) << what << " next of k = " << w.k;
    }
  }
}

std::vector<std::int64_t> AllRanks(std::size_t m, std::size_t n) {
  std::vector<std::int64_t> ranks;
  for (std::int64_t k = 1; k <= static_cast<std::int64_t>(m * n); ++k) ranks.push_back(k);
  return ranks;
}

// The median, the ends of a normal-approximation interval, the first and last few and
// ranks spread over all of them.
std::vector<std::int64_t> SomeRanks(std::size_t m, std::size_t n) {
  const auto mn = static_cast<std::int64_t>(m * n);
  // The list is unsorted and repeats ranks; 1 also starts the loop below. For mn = 62500 the two
  // middle ranks are 31250 and 31251, and for odd mn they coincide.
  std::vector<std::int64_t> ranks{1, 2, mn - 1, mn, (mn + 1) / 2, mn / 2 + 1, mn / 20, mn - mn / 20};
  // The + 1 keeps the step above zero for mn below 37 and limits the loop to 37 ranks: mn = 62500
  // gives steps of 1690, from 1 to 60841.
  for (std::int64_t k = 1; k <= mn; k += mn / 37 + 1) ranks.push_back(k);
  // Small products leave the range, as mn / 20 is 0 below 20. The clamp needs mn of at least 1, so
  // neither sample may be empty.
  for (std::int64_t& k : ranks) k = std::clamp<std::int64_t>(k, 1, mn);
  return ranks;
}

// Repeatable pseudo-random values offset + scale * level, with level from 0 to levels - 1; fewer
// levels give more ties.
std::vector<double> Sequence(int count, unsigned seed, int levels, double scale, double offset) {
  std::vector<double> v;
  unsigned state = seed;
  for (int j = 0; j < count; ++j) {
    state = state * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short periods, so the upper ones are used.
    // Seed 1 gives 16838 first, which is level 3 of 5.
    v.push_back(offset + scale * static_cast<double>((state >> 16) % static_cast<unsigned>(levels)));
  }
  return v;
}

TEST(SelectDifferences, EveryRankOfSmallSamples) {
  const struct {
    const char* what;
    std::vector<double> x, y;
  } cases[] = {
      {"one each", {3}, {5}},
      {"one against many", {2.5}, Sequence(9, 1, 5, 1, 0)},
      {"many against one", Sequence(8, 2, 1000, 0.37, -3), {0.1}},
      {"no ties", Sequence(7, 3, 100000, 0.001, 0), Sequence(6, 4, 100000, 0.001, 0.5)},
      {"ties within and between", Sequence(12, 5, 4, 1, 0), Sequence(11, 6, 4, 1, 0)},
      {"all equal", {7, 7, 7, 7}, {7, 7, 7}},
      {"zeros of both signs", {-0.0, 0.0, 1, -0.0}, {0.0, -0.0, 1}},
      {"tenths", Sequence(20, 7, 30, 0.1, 40), Sequence(17, 8, 30, 0.1, 40)},
      {"far apart", {1e300, -1e300, 1, 2, 3}, {-1e300, 1e300, 0, 5}},
      {"subnormal", {5e-324, 1e-323, 0, 2e-323}, {5e-324, 0, 1.5e-323}},
      // Brackets from the least negative double to zero, where the doubles between the
      // ends are -0 and +0 alone.
      {"zeros and the least double", {0, 0, 5e-324}, {0, 0, 5e-324}},
      {"zeros and the least double twice", {0, 5e-324, 5e-324}, {0, 0, 5e-324}},
      {"zeros and the least normal", {0, 0, 2.2250738585072014e-308}, {0, 0, 2.2250738585072014e-308}},
      {"zeros and the next normal", {0, 0, 2.225073858507202e-308}, {0, 2.225073858507202e-308, 0}},
      {"negative zeros and the least double", {-0.0, -5e-324, 0}, {-5e-324, -0.0, 0, 5e-324}},
      {"powers of two", {0x1p-900, 0x1p-400, 1, 0x1p400, 0x1p900}, {0x1p-800, 0x1p-1, 0x1p100, 0x1p800}},
  };
  for (const auto& c : cases) ExpectRanks(c.x, c.y, AllRanks(c.x.size(), c.y.size()), c.what);
}

TEST(SelectDifferences, LargeSamplesWithAndWithoutTies) {
  std::vector<double> spread, spreadOther;
  for (int i = 0; i < 120; ++i) {
    // The factor stays below 8 while the power grows by 2^8, so the values rise strictly.
    spread.push_back(std::ldexp(1.0 + i % 7, i * 8 - 480));  // 2^-480 to 2^472
    // These are all negative, so every difference of the pair is positive.
    spreadOther.push_back(-std::ldexp(1.0 + i % 5, 470 - i * 8));
  }
  std::vector<double> outliers = Sequence(200, 9, 1000, 0.01, 0);
  // At this size subtracting a value near 10 changes nothing, so each outlier makes 210 equal
  // differences at one end of the order.
  outliers[17] = 1e250;
  outliers[99] = -1e250;
  const struct {
    const char* what;
    std::vector<double> x, y;
  } cases[] = {
      {"tenths as in the benchmark", Sequence(250, 2024, 201, 0.1, 40), Sequence(250, 7, 201, 0.1, 41)},
      {"continuous", Sequence(250, 11, 1 << 30, 1e-9, 0), Sequence(240, 12, 1 << 30, 1e-9, 0.3)},
      {"two values", Sequence(250, 13, 2, 1, 0), Sequence(250, 14, 2, 1, 0)},
      {"one tie block in the middle", Joined(Sequence(100, 15, 50, 1, 0), std::vector<double>(150, 25)),
       std::vector<double>(200, 0)},
      {"shifted apart", Sequence(200, 16, 400, 0.5, 0), Sequence(230, 17, 400, 0.5, 1000)},
      {"exponential spread", spread, spreadOther},
      {"outliers", outliers, Sequence(210, 18, 1000, 0.01, 3)},
      {"unequal sizes", Sequence(3, 19, 100, 1, 0), Sequence(500, 20, 1000, 0.1, 0)},
  };
  // Brute force still forms all differences, up to 62500 a case, but only selected ranks are
  // compared.
  for (const auto& c : cases) ExpectRanks(c.x, c.y, SomeRanks(c.x.size(), c.y.size()), c.what);
}

}  // namespace
}  // namespace torva
