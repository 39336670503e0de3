#include "stats/rank_with_ties.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>


namespace torva {
namespace {

// The ranking of one column: what went in, what came out.
struct Ranked {
  Column values{};
  Column ranks{};
  double tieSum = -1;
  RankOutcome outcome = RankOutcome::Ranked;
};

// Ranks `values` (entries 1..size) over N positions; rank entries start at `ranksBefore`.
Ranked Rank(const std::vector<double>& values, double validBound, int N,
            double ranksBefore = 0) {
  Ranked out;
  out.ranks.fill(ranksBefore);
  for (std::size_t i = 0; i < values.size(); ++i) out.values[i + 1] = values[i];
  out.outcome = RankWithTies(out.values, out.ranks, out.tieSum, 0, validBound, static_cast<int>(values.size()), N);
  return out;
}

struct RankCase {
  const char* what;
  std::vector<double> values;
  double validBound;
  int N;
  std::vector<double> ranks;  // expected ranks of entries 1..size
  double tieSum;
};

const RankCase kRankCases[] = {
    {"distinct values", {3, 1, 2}, 0.0001, 3, {3, 1, 2}, 0},
    {"a tie of three", {5, 5, 5, 1}, 0.0001, 4, {3, 3, 3, 1}, 24},
    {"two ties of two", {2, 2, 7, 7}, 0.0001, 4, {1.5, 1.5, 3.5, 3.5}, 12},
    {"negative values as real data", {-3, 0, 4}, -10000000, 3, {1, 2, 3}, 0},
    {"zero deviations ranked first", {1, 0, 1, 0}, -10000000, 4, {3.5, 1.5, 3.5, 1.5}, 12},
    {"missing entries keep their rank", {4, -2, 0.0001, 1}, 0.0001, 2, {2, 0, 0, 1}, 0},
    {"99999 and above are ranked", {150000, 2, 99999, 1e12}, 0.0001, 4, {3, 1, 2, 4}, 0},
    {"more positions than valid values", {8, 0, 6}, 0.0001, 3, {2, 0, 1}, 0},
    {"ties among many", {4, 1, 4, 2, 4, 1, 9}, 0.0001, 7, {5, 1.5, 5, 3, 5, 1.5, 7}, 30},
};

TEST(RankWithTies, GivesMidRanksAndTheTieSum) {
  for (const RankCase& c : kRankCases) {
    const Ranked r = Rank(c.values, c.validBound, c.N);
    for (std::size_t i = 0; i < c.ranks.size(); ++i) {
      EXPECT_EQ(r.ranks[i + 1], c.ranks[i]) << c.what << ", entry " << i + 1;
    }
    EXPECT_EQ(r.tieSum, c.tieSum) << c.what;
  }
}

TEST(RankWithTies, ConsumesRankedEntriesAndLeavesMissingOnes) {
  const std::vector<double> values = {4, -2, 0.0001, 1, 4};
  const Ranked r = Rank(values, 0.0001, 3, 7);
  const double expectedValues[] = {kMissingMarker, -2, 0.0001, kMissingMarker, kMissingMarker};
  const double expectedRanks[] = {2.5, 7, 7, 1, 2.5};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(r.values[i], expectedValues[i - 1]) << "entry " << i;
    EXPECT_EQ(r.ranks[i], expectedRanks[i - 1]) << "entry " << i;
  }
  EXPECT_EQ(r.ranks[6], 7) << "beyond entryCount";
}

// Rank of x by its definition: the values below it, plus the mean of the positions
// taken by the values equal to it.
TEST(RankWithTies, AgreesWithTheDefinitionOnAFullColumn) {
  std::vector<double> values(kMaxEntries);
  unsigned state = 12345;
  for (double& x : values) {
    state = state * 1103515245u + 12345u;
    x = static_cast<double>((state >> 16) % 120) / 4;  // many ties, zeros missing
  }
  int N = 0;
  for (double x : values) N += x > 0.0001;
  const Ranked r = Rank(values, 0.0001, N);
  double tieSum = 0;
  for (int value = 1; value < 120; ++value) {
    double t = 0;
    for (double x : values) t += x == value / 4.0;
    tieSum += t * t * t - t;
  }
  double rankSum = 0;
  for (int i = 1; i <= kMaxEntries; ++i) {
    const double x = values[i - 1];
    double below = 0, equal = 0;
    for (double y : values) {
      below += y > 0.0001 && y < x;
      equal += y == x;
    }
    const double expected = x > 0.0001 ? below + (equal + 1) / 2 : 0;
    EXPECT_EQ(r.ranks[i], expected) << "entry " << i;
    rankSum += r.ranks[i];
  }
  EXPECT_EQ(r.tieSum, tieSum);
  EXPECT_EQ(rankSum, N * (N + 1) / 2.0);
}

TEST(RankWithTies, ResetModeClearsOnlyTheRanks) {
  Column values{};
  Column ranks{};
  values.fill(3);
  ranks.fill(9);
  double tieSum = 42;
  RankWithTies(values, ranks, tieSum, 1, 0.0001, 4, 4);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(ranks[i], 0) << "entry " << i;
  EXPECT_EQ(ranks[5], 9);
  EXPECT_EQ(values[1], 3);
  EXPECT_EQ(tieSum, 42);
}

TEST(RankWithTies, RanksATieOf200) {
  const Ranked r = Rank(std::vector<double>(kMaxTieGroup, 2.5), 0.0001, kMaxTieGroup);
  EXPECT_EQ(r.tieSum, 7999800);
  EXPECT_EQ(r.ranks[1], 100.5);
  EXPECT_EQ(r.ranks[kMaxTieGroup], 100.5);
}

// The ranking by repeated minimum search, kept as the reference: for each rank
// position the smallest valid value not yet ranked is taken and every entry equal to
// it is collected in entry order, ranked and consumed; the sweep that collects one
// group also finds the smallest value left for the next. The 201st member of a group
// ends the ranking before anything is stored for it.
RankOutcome ReferenceRankWithTies(Column& values, Column& ranks, double& tieSum, double validBound,
                                  int entryCount, int N) {
  constexpr double kNoneLeft = std::numeric_limits<double>::infinity();
  std::array<int, kMaxTieGroup + 1> Ntie{};
  tieSum = 0;
  int c = 0;
  double minimum = kNoneLeft;
  for (int i = 1; i <= entryCount; ++i) {
    if (values[i] > validBound && values[i] < minimum) minimum = values[i];
  }
  for (int k = 1; k <= N; ++k) {
    c = c - 1;
    if (c > 0) continue;
    c = 0;
    if (minimum == kNoneLeft) continue;
    double next = kNoneLeft;
    for (int i = 1; i <= entryCount; ++i) {
      if (values[i] != minimum) {
        if (values[i] > validBound && values[i] < next) next = values[i];
        continue;
      }
      if (c == kMaxTieGroup) return RankOutcome::TooManyTies;
      c = c + 1;
      Ntie[c] = i;
      ranks[i] = k;
      values[i] = kMissingMarker;
    }
    if (c >= 2) {
      tieSum = tieSum + (c * c * c - c);
      for (int p = 1; p <= c; ++p) ranks[Ntie[p]] = ranks[Ntie[p]] + (c - 1) * 0.5;
    }
    minimum = next;
  }
  return RankOutcome::Ranked;
}

struct Outcome {
  Ranked ranked;
  bool stopped = false;
};

template <typename Ranking>
Outcome RankBy(Ranking rank, const std::vector<double>& values, double validBound, int N) {
  Outcome out;
  out.ranked.ranks.fill(-3);  // what the caller left there shows through where nothing is ranked
  for (std::size_t i = 0; i < values.size(); ++i) out.ranked.values[i + 1] = values[i];
  out.stopped = rank(out.ranked, validBound, static_cast<int>(values.size()), N) == RankOutcome::TooManyTies;
  return out;
}

// The ranges a caller could give RankWithTiesInRange: the entries' own, and wrong ones,
// which may cost time but must change no result.
std::vector<RankRange> RangesFor(const std::vector<double>& values, double validBound) {
  RankRange own;
  for (double x : values) Widen(own, x, validBound);
  const double middle = own.lowest / 2 + own.highest / 2;
  const double inf = std::numeric_limits<double>::infinity();
  return {own,      RankRange{},  {middle, middle},       {-inf, inf},
          {own.highest, own.lowest}, {std::nan(""), 1}, {own.lowest + 1, own.highest - 1}};
}

// Two rankings of one column: the same stop, and bit for bit the same ranks, tie sum
// and consumed column (-0.0 kept apart from 0.0, NaN compared by its bits).
void ExpectSame(const Outcome& ranking, const Outcome& reference, const std::string& what) {
  ASSERT_EQ(ranking.stopped, reference.stopped) << what;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(ranking.ranked.tieSum),
            std::bit_cast<std::uint64_t>(reference.ranked.tieSum)) << what;
  for (int i = 1; i <= kMaxEntries; ++i) {
    ASSERT_EQ(std::bit_cast<std::uint64_t>(ranking.ranked.values[i]),
              std::bit_cast<std::uint64_t>(reference.ranked.values[i]))
        << what << ", value " << i;
    ASSERT_EQ(ranking.ranked.ranks[i], reference.ranked.ranks[i]) << what << ", rank " << i;
  }
}

// RankWithTies, and RankWithTiesInRange given each range of RangesFor, against the
// minimum search.
void ExpectSameAsReference(const std::vector<double>& values, double validBound, int N,
                           const std::string& what) {
  const Outcome reference = RankBy(
      [](Ranked& r, double bound, int entryCount, int positions) {
        return ReferenceRankWithTies(r.values, r.ranks, r.tieSum, bound, entryCount, positions);
      },
      values, validBound, N);
  ExpectSame(RankBy(
                 [](Ranked& r, double bound, int entryCount, int positions) {
                   return RankWithTies(r.values, r.ranks, r.tieSum, 0, bound, entryCount, positions);
                 },
                 values, validBound, N),
             reference, what);
  int k = 0;
  for (const RankRange& range : RangesFor(values, validBound)) {
    ExpectSame(RankBy(
                   [&range](Ranked& r, double bound, int entryCount, int positions) {
                     return RankWithTiesInRange(r.values, r.ranks, r.tieSum, bound, entryCount, positions,
                                                range);
                   },
                   values, validBound, N),
               reference, what + ", range " + std::to_string(k++));
  }
}

// Columns where a sort could part from the minimum search: equal values far apart,
// -0.0 beside 0.0, values at the bound, missing markers, huge magnitudes, the largest
// tie group allowed and one more, and N not matching the valid count.
TEST(RankWithTies, AgreesWithTheMinimumSearchOnAdversarialColumns) {
  const double huge = 1e300;
  struct Column_ {
    const char* what;
    std::vector<double> values;
    double validBound;
    int N;  // -1: the number of valid entries
  };
  std::vector<double> alternating, zeros, twoHundred(kMaxTieGroup, 7), twoHundredOne(kMaxTieGroup + 1, 7);
  for (int i = 0; i < kMaxEntries; ++i) alternating.push_back(i % 2 ? 1.5 : -1.5);
  for (int i = 0; i < 300; ++i) zeros.push_back(i % 3 == 0 ? -0.0 : i % 3 == 1 ? 0.0 : 1);
  twoHundred.insert(twoHundred.begin() + 50, {1, 9, 3});
  twoHundredOne.insert(twoHundredOne.begin() + 50, {1, 9, 3});
  std::vector<double> lateStop = twoHundredOne;
  lateStop.push_back(2);
  // Most values crowded into one part of the range by an outlier, in falling order.
  std::vector<double> outlier;
  for (int i = 0; i < 300; ++i) outlier.push_back(300 - i % 150);
  outlier.push_back(1e9);
  const double largest = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const std::vector<Column_> columns = {
      {"all equal", std::vector<double>(kMaxTieGroup, 4), 0.0001, -1},
      {"all distinct", {9, 8, 7, 6, 5, 4, 3, 2, 1}, 0.0001, -1},
      {"alternating ties", alternating, -10000000, -1},
      {"-0.0 beside 0.0", zeros, -0.0001, -1},
      {"-0.0 and 0.0 at the bound", {0.0, -0.0, 1, 0.0, 2}, 0.0, -1},
      {"values at the bound", {0.0001, 5, 0.0001, 3, 0.0001}, 0.0001, -1},
      {"missing markers", {kMissingMarker, 2, kMissingMarker, 2, -20000000}, -10000000, -1},
      {"huge magnitudes", {huge, -huge, 1e-300, -1e-300, huge, 0, 99999, 1e299, -9999999}, -10000000, -1},
      {"200 equal", twoHundred, 0.0001, -1},
      {"201 equal", twoHundredOne, 0.0001, -1},
      {"201 equal after other groups", lateStop, 0.0001, -1},
      {"201 equal beyond the N positions", twoHundredOne, 0.0001, 2},
      {"fewer positions than values", {5, 1, 1, 3, 4}, 0.0001, 2},
      {"more positions than values", {5, 1, 1, 3, 4}, 0.0001, 9},
      {"no positions", {5, 1}, 0.0001, 0},
      {"infinite and NaN entries", {std::numeric_limits<double>::infinity(), 2,
                                    std::numeric_limits<double>::quiet_NaN(), 1}, 0.0001, 4},
      {"empty column", {}, 0.0001, 0},
      {"one value crowding out the rest", outlier, 0.0001, -1},
      {"a range as wide as the largest double", {largest, -9999999, 0, largest, 1, largest / 3,
       -largest}, -10000000, -1},
      {"subnormal values beside -0.0 and 0.0", {tiny, -0.0, 3 * tiny, 0.0, tiny, 2 * tiny, -tiny},
       -1, -1},
  };
  for (const Column_& c : columns) {
    int N = c.N;
    if (N < 0) {
      N = 0;
      for (double x : c.values) N += x > c.validBound;
    }
    ExpectSameAsReference(c.values, c.validBound, N, c.what);
  }
}

// Random columns of every length, from heavy ties to none, with missing entries.
TEST(RankWithTies, AgreesWithTheMinimumSearchOnRandomColumns) {
  std::mt19937_64 random(20261220);
  for (int trial = 0; trial < 400; ++trial) {
    const int size = std::uniform_int_distribution<int>(1, kMaxEntries)(random);
    const int distinct = std::uniform_int_distribution<int>(1, 3 * size)(random);
    const double validBound = trial % 3 == 0 ? 0.0001 : trial % 3 == 1 ? -0.0001 : -10000000;
    std::vector<double> values(size);
    for (double& x : values) {
      const int draw = std::uniform_int_distribution<int>(-distinct / 4, distinct)(random);
      x = draw == 0 && trial % 2 ? -0.0 : draw * 0.25;
    }
    int N = 0;
    for (double x : values) N += x > validBound;
    ExpectSameAsReference(values, validBound, N, "trial " + std::to_string(trial));
  }
}

TEST(RankWithTies, ATieOf201EndsTheRankingWithItsFirst200RankedAtItsPosition) {
  std::vector<double> values(kMaxTieGroup + 1, 2.5);
  values.push_back(1);
  values.push_back(7);
  const Ranked r = Rank(values, 0.0001, kMaxTieGroup + 3);
  EXPECT_EQ(r.outcome, RankOutcome::TooManyTies);
  EXPECT_EQ(r.ranks[kMaxTieGroup + 2], 1);
  EXPECT_EQ(r.ranks[1], 2);
  EXPECT_EQ(r.ranks[kMaxTieGroup], 2);
  EXPECT_EQ(r.ranks[kMaxTieGroup + 1], 0) << "the 201st is not ranked";
  EXPECT_EQ(r.ranks[kMaxTieGroup + 3], 0) << "nor the group after it";
  EXPECT_EQ(r.tieSum, 0);
}

}  // namespace
}  // namespace torva
