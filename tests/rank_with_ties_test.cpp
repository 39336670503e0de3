#include "stats/rank_with_ties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace torva {
namespace {

struct RankCase {
  const char* what;
  std::vector<double> values;
  std::vector<double> ranks;
  double tieSum;
  int largestTie;
};

// Worked by hand: a group of t values from position k has the mid-rank k + (t - 1) / 2.
const RankCase kRankCases[] = {
    {"no values", {}, {}, 0, 0},
    {"one value", {7}, {1}, 0, 1},
    {"distinct values", {3, 1, 2}, {3, 1, 2}, 0, 1},
    {"a tie of three", {5, 5, 5, 1}, {3, 3, 3, 1}, 24, 3},
    {"two ties of two", {2, 2, 7, 7}, {1.5, 1.5, 3.5, 3.5}, 12, 2},
    {"negative values", {-3, 0, 4}, {1, 2, 3}, 0, 1},
    {"zero deviations ranked first", {1, 0, 1, 0}, {3.5, 1.5, 3.5, 1.5}, 12, 2},
    {"-0.0 ties with 0.0", {0.0, -0.0, 2}, {1.5, 1.5, 3}, 6, 2},
    {"large magnitudes", {150000, 2, 99999, 1e12}, {3, 1, 2, 4}, 0, 1},
    {"ties among many", {4, 1, 4, 2, 4, 1, 9}, {5, 1.5, 5, 3, 5, 1.5, 7}, 30, 3},
    {"infinite values tie above the numbers",
     {std::numeric_limits<double>::infinity(), 2, std::numeric_limits<double>::infinity()}, {2.5, 1, 2.5}, 6, 2},
};

TEST(RankWithTies, GivesMidRanksTheTieSumAndTheLargestTie) {
  for (const RankCase& c : kRankCases) {
    const TieRanking r = RankWithTies(c.values);
    EXPECT_EQ(r.ranks, c.ranks) << c.what;
    EXPECT_EQ(r.tieSum, c.tieSum) << c.what;
    EXPECT_EQ(r.largestTie, c.largestTie) << c.what;
    // Into a buffer of a caller: every element is overwritten, whatever it held.
    std::vector<double> buffer(c.values.size(), -1);
    const TieCounts counts = RankWithTies(c.values, buffer);
    EXPECT_EQ(buffer, c.ranks) << c.what << ", into a buffer";
    EXPECT_EQ(counts.tieSum, c.tieSum) << c.what << ", into a buffer";
    EXPECT_EQ(counts.largestTie, c.largestTie) << c.what << ", into a buffer";
  }
}

// 200 equal values: the mid-rank of positions 1 to 200, and 200^3 - 200.
// Ranks into a buffer of another size than the values: nothing is written, and the
// counts are those of no values.
TEST(RankWithTies, ABufferOfAnotherSizeIsLeftAsItWas) {
  const std::vector<double> values = {3, 1, 2};
  for (const std::size_t size : {std::size_t{2}, std::size_t{4}}) {
    std::vector<double> ranks(size, -7.0);
    const TieCounts counts = RankWithTies(values, ranks);
    EXPECT_EQ(ranks, std::vector<double>(size, -7.0));
    EXPECT_EQ(counts.tieSum, 0);
    EXPECT_EQ(counts.largestTie, 0);
  }
}

TEST(RankWithTies, RanksATieOf200) {
  const TieRanking r = RankWithTies(std::vector<double>(200, 2.5));
  EXPECT_EQ(r.tieSum, 7999800);
  EXPECT_EQ(r.largestTie, 200);
  EXPECT_EQ(r.ranks.front(), 100.5);
  EXPECT_EQ(r.ranks.back(), 100.5);
}

// Ties of any size are ranked whole: 250 equal values share the mid-rank 125.5 and
// add 250^3 - 250 = 15624750.
TEST(RankWithTies, RanksTiesBeyondTwoHundred) {
  std::vector<double> values(250, 2.5);
  values.insert(values.begin() + 100, {1, 7});
  const TieRanking r = RankWithTies(values);
  EXPECT_EQ(r.tieSum, 15624750);
  EXPECT_EQ(r.largestTie, 250);
  EXPECT_EQ(r.ranks[0], 126.5);
  EXPECT_EQ(r.ranks[100], 1);
  EXPECT_EQ(r.ranks[101], 252);
  EXPECT_EQ(r.ranks[251], 126.5);
}

// A NaN is never compared with a number: it ranks above all of them.
TEST(RankWithTies, RanksANaNAboveEveryNumber) {
  const TieRanking r = RankWithTies(std::vector<double>{3, std::nan(""), 1, 2});
  EXPECT_EQ(r.ranks, (std::vector<double>{3, 4, 1, 2}));
}

// The rank of x by its definition: the values below it, plus the mean of the positions
// taken by the values equal to it; the tie sum and largest tie by counting.
void ExpectDefinition(const std::vector<double>& values, const std::string& what) {
  const TieRanking r = RankWithTies(values);
  ASSERT_EQ(r.ranks.size(), values.size()) << what;
  double tieSum = 0;
  int largest = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    double below = 0, equal = 0, equalBefore = 0;
    for (std::size_t j = 0; j < values.size(); ++j) {
      below += values[j] < values[i];
      equal += values[j] == values[i];
      equalBefore += j < i && values[j] == values[i];
    }
    ASSERT_EQ(r.ranks[i], below + (equal + 1) / 2) << what << ", value " << i;
    if (equalBefore == 0) tieSum += equal * equal * equal - equal;
    largest = std::max(largest, static_cast<int>(equal));
  }
  EXPECT_EQ(r.tieSum, tieSum) << what;
  EXPECT_EQ(r.largestTie, largest) << what;
}

// Lists where a bucketed sort could part from the definition: equal values far apart,
// -0.0 beside 0.0, huge magnitudes, subnormals, one value crowding the rest into one
// bucket, more values than a data file holds.
TEST(RankWithTies, AgreesWithTheDefinitionOnAdversarialLists) {
  const double huge = 1e300;
  const double largest = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  std::vector<double> alternating, zeros, outlier, long600;
  for (int i = 0; i < 500; ++i) alternating.push_back(i % 2 ? 1.5 : -1.5);
  for (int i = 0; i < 300; ++i) zeros.push_back(i % 3 == 0 ? -0.0 : i % 3 == 1 ? 0.0 : 1);
  for (int i = 0; i < 300; ++i) outlier.push_back(300 - i % 150);
  outlier.push_back(1e9);
  for (int i = 0; i < 600; ++i) long600.push_back((i * 37) % 211 * 0.5);
  const struct {
    const char* what;
    std::vector<double> values;
  } lists[] = {
      {"all equal", std::vector<double>(300, 4)},
      {"all distinct falling", {9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"alternating ties", alternating},
      {"-0.0 beside 0.0", zeros},
      {"huge magnitudes", {huge, -huge, 1e-300, -1e-300, huge, 0, 99999, 1e299, -9999999}},
      {"one value crowding out the rest", outlier},
      {"a range as wide as the largest double", {largest, -9999999, 0, largest, 1, largest / 3, -largest}},
      {"subnormal values beside -0.0 and 0.0", {tiny, -0.0, 3 * tiny, 0.0, tiny, 2 * tiny, -tiny}},
      {"600 values with ties", long600},
  };
  for (const auto& list : lists) ExpectDefinition(list.values, list.what);
}

// The lengths around 512, the number of buckets the sort distributes the values over.
TEST(RankWithTies, AgreesWithTheDefinitionAroundTheNumberOfBuckets) {
  for (int size = 508; size <= 514; ++size) {
    std::vector<double> values;
    for (int i = 0; i < size; ++i) values.push_back((i * 53) % 127 * 0.5);
    ExpectDefinition(values, "length " + std::to_string(size));
  }
}

// Random lists of every length up to twice a data file's entries, from heavy ties to none.
TEST(RankWithTies, AgreesWithTheDefinitionOnRandomLists) {
  std::mt19937_64 random(20261220);
  for (int trial = 0; trial < 300; ++trial) {
    const int size = std::uniform_int_distribution<int>(1, 1000)(random);
    const int distinct = std::uniform_int_distribution<int>(1, 3 * size)(random);
    std::vector<double> values(size);
    for (double& x : values) {
      const int draw = std::uniform_int_distribution<int>(-distinct / 4, distinct)(random);
      x = draw == 0 && trial % 2 ? -0.0 : draw * 0.25;
    }
    ExpectDefinition(values, "trial " + std::to_string(trial));
  }
}

}  // namespace
}  // namespace torva
