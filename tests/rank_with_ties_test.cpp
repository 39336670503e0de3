#include "ranking/rank_with_ties.h"

#include <gtest/gtest.h>

#include <iostream>
#include <vector>

#include "platform/console.h"
#include "platform/fatal_stop.h"

namespace torva {
namespace {

// The ranking of one column: what went in, what came out.
struct Ranked {
  Column values{};
  Column ranks{};
  double tieSum = -1;
};

// Ranks `values` (entries 1..size) over N positions; rank entries start at `ranksBefore`.
Ranked Rank(const std::vector<double>& values, double validBound, int N,
            double ranksBefore = 0) {
  Ranked out;
  out.ranks.fill(ranksBefore);
  for (std::size_t i = 0; i < values.size(); ++i) out.values[i + 1] = values[i];
  RankWithTies(out.values, out.ranks, out.tieSum, 0, validBound, static_cast<int>(values.size()),
               N);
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

// Writes what the program shows to the standard error stream, where a death test
// can read it.
class ErrorStreamConsole : public Console {
 public:
  void Clear() override {}
  void MoveTo(int, int) override {}
  void Write(std::string_view text) override { std::cerr << text; }
  void EndLine() override { std::cerr << '\n'; }
  bool ReadLine(std::string& line) override {
    line.clear();
    return false;
  }
  void Bell() override {}
};

TEST(RankWithTiesDeathTest, ATieOf201StopsTheProgram) {
  std::vector<double> values(kMaxTieGroup + 1, 2.5);
  values.push_back(1);
  EXPECT_EXIT(
      {
        ErrorStreamConsole console;
        RegisterStopConsole(console);
        Rank(values, 0.0001, kMaxTieGroup + 2);
      },
      ::testing::ExitedWithCode(1),
      "^Number of ties > 200; the declared size of array\n"
      "Ntie%: the program must be recompiled\\.\n$");
}

}  // namespace
}  // namespace torva
