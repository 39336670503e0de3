#include "k_group/van_der_waerden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "group_design.h"
#include "stats/ppnd77.h"

namespace torva {
namespace {

VanDerWaerdenResult Score(const GroupDesign& design) {
  return VanDerWaerdenTest(ValidRanks(design), ValidCounts(design));
}

TEST(VanDerWaerdenTest, ClassesT1OfWorkedDesigns) {
  struct Case {
    const char* name;
    RankGroups groups;
    double T1;
    ClassText label;
  };
  const Case cases[] = {
      {"pairs", {{1, 2}, {3, 4}, {5, 6}}, 4.4699289, ">80.0% "},
      {"fives", {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}}, 11.8799800, ">99.0% "},
      // Equal scores within every group: the groups hold all the variance, T1 = N - 1.
      {"tied pairs", {{1.5, 1.5}, {3.5, 3.5}, {5.5, 5.5}}, 5.0, ">90.0% "},
      // A missing entry adds nothing, and its group's mean is over its two valid values.
      {"pairs, one missing", {{1, 0, 2}, {3, 4}, {5, 6}}, 4.4699289, ">80.0% "},
  };
  for (const Case& c : cases) {
    auto design = MakeDesign(c.groups);
    const TestResult result = Score(*design).t1;
    EXPECT_NEAR(result.statistic, c.T1, 5e-8) << c.name;
    EXPECT_EQ(result.label, c.label) << c.name;
  }
}

TEST(VanDerWaerdenTest, ScoresEachRankByItsProbability) {
  auto design = MakeDesign({{1, 2, 0}, {3, 4}, {5, 6}});
  const VanDerWaerdenResult result = Score(*design);
  struct Line {
    double R;
    double p;
    double A;
  };
  const Line lines[] = {
      {1, 1.0 / 7, -1.0675705}, {2, 2.0 / 7, -0.5659488}, {3, 3.0 / 7, -0.1800124},
      {4, 4.0 / 7, 0.1800124},  {5, 5.0 / 7, 0.5659488},  {6, 6.0 / 7, 1.0675705},
  };
  ASSERT_EQ(result.scores.size(), std::size(lines));
  for (std::size_t n = 0; n < std::size(lines); ++n) {
    EXPECT_DOUBLE_EQ(VanDerWaerdenProbability(lines[n].R, 6), lines[n].p) << "line " << n;
    EXPECT_NEAR(result.scores[n], lines[n].A, 5e-8) << "line " << n;
  }
  EXPECT_EQ(result.firstOutside, 6u);
  EXPECT_NEAR(result.t1.statistic, 4.4699289, 5e-8);
}

TEST(VanDerWaerdenTest, MiddleRankScoresExactlyZero) {
  auto design = MakeDesign({{1, 2, 3}, {4, 5}, {6, 7}});
  EXPECT_EQ(Score(*design).scores[3], 0.0);  // rank 4 of 7: p = 0.5
}

TEST(VanDerWaerdenTest, AllValuesEqualIsNoTest) {
  auto design = MakeDesign({{3.5, 3.5}, {3.5, 3.5}, {3.5, 3.5}});
  const VanDerWaerdenResult result = Score(*design);
  EXPECT_EQ(result.t1.statistic, kNoTestValue);
  EXPECT_EQ(result.t1.label, kNoTest);
  EXPECT_EQ(result.firstOutside, 6u);
  EXPECT_EQ(result.scores, std::vector<double>(6, 0.0));
}

// Spans that do not agree in size give no test and write no score: scores too short or
// too long, counts adding up to more or fewer than the ranks, a negative count.
TEST(VanDerWaerdenTest, SpansOfDisagreeingSizesGiveNoTest) {
  const std::vector<double> ranks = {1, 2, 3, 4, 5, 6};
  const struct {
    std::vector<int> counts;
    std::size_t scores;
  } kCases[] = {{{2, 2, 2}, 5}, {{2, 2, 2}, 7}, {{2, 2, 3}, 6}, {{2, 2, 1}, 6}, {{-1, 4, 3}, 6}};
  for (const auto& c : kCases) {
    std::vector<double> scores(c.scores, -7.0);
    const VanDerWaerdenStatistic result = VanDerWaerdenTest(ranks, c.counts, scores);
    EXPECT_EQ(result.t1.label, kNoTest);
    EXPECT_EQ(scores, std::vector<double>(c.scores, -7.0));
  }
}

// The plain computation, rank by rank with nothing shared: each valid rank's
// p = R / (N + 1) and its quantile, the sums in entry order, T1 from the group means.
struct Reference {
  std::vector<double> scores;
  double T1 = 0;
};

Reference ReferenceTest(const GroupDesign& design) {
  const std::vector<double> ranks = ValidRanks(design);
  const double N = static_cast<double>(ranks.size());
  Reference reference;
  double sumOfSquares = 0;
  for (const double R : ranks) {
    const double A = Ppnd77(R / (N + 1)).z;
    reference.scores.push_back(A);
    sumOfSquares += A * A;
  }
  std::size_t at = 0;
  for (const int n : ValidCounts(design)) {
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += reference.scores[at++];
    const double mean = sum / n;
    reference.T1 += n * (mean * mean);
  }
  reference.T1 = reference.T1 / (sumOfSquares / (N - 1));
  return reference;
}

// Holds scores and T1 to the reference, bit for bit.
void ExpectReference(GroupDesign& design, const char* name) {
  const Reference reference = ReferenceTest(design);
  const VanDerWaerdenResult result = Score(design);
  EXPECT_EQ(result.scores, reference.scores) << name;
  EXPECT_EQ(result.t1.statistic, reference.T1) << name;
  // Into a buffer of a caller: every element is overwritten, whatever it held.
  const std::vector<double> ranks = ValidRanks(design);
  std::vector<double> buffer(ranks.size(), 99);
  const VanDerWaerdenStatistic statistic = VanDerWaerdenTest(ranks, ValidCounts(design), buffer);
  EXPECT_EQ(buffer, reference.scores) << name << ", into a buffer";
  EXPECT_EQ(statistic.t1.statistic, reference.T1) << name << ", into a buffer";
}

// 500 entries in 15 groups holding the mid-ranks of the given tie-group sizes (in rank
// order, summing to the valid count), dealt to the entries by j -> 7j mod 500; the
// entries in `missing` hold 0.
std::unique_ptr<GroupDesign> TiedLargestDesign(const std::vector<int>& tieSizes,
                                               const std::vector<int>& missing) {
  std::vector<double> midRanks;
  int below = 0;
  for (int t : tieSizes) {
    midRanks.insert(midRanks.end(), t, below + (t + 1) / 2.0);
    below += t;
  }
  Column column{};
  std::size_t next = 0;
  for (int j = 1; j <= kMaxEntries; ++j) {
    const int entry = (7 * j) % kMaxEntries + 1;
    if (std::find(missing.begin(), missing.end(), entry) == missing.end()) {
      column[entry] = midRanks.at(next++);
    }
  }
  EXPECT_EQ(next, midRanks.size());
  EntryGroups groups;
  int entry = 1;
  for (int g = 1; g <= kMaxGroups; ++g) {
    groups.emplace_back();
    for (int n = 0; n < (g <= 5 ? 34 : 33); ++n) groups.back().push_back(column[entry++]);
  }
  return MakeDesign(groups);
}

// Tie groups of one to four values in turn over the ranks 1 to total; `first` and
// `last` are the sizes of the groups at the two ends of the ranking.
std::vector<int> TieSizes(int total, int first, int last) {
  std::vector<int> sizes{first};
  int used = first;
  for (int n = 0; used < total - last; ++n) {
    const int t = std::min(1 + n % 4, total - last - used);
    sizes.push_back(t);
    used += t;
  }
  sizes.push_back(last);
  return sizes;
}

TEST(VanDerWaerdenTest, TiedRanksOfTheLargestDesignScoreAsEachEntryAlone) {
  struct Case {
    const char* name;
    std::vector<int> tieSizes;
    std::vector<int> missing;
  };
  const Case cases[] = {
      {"untied", std::vector<int>(kMaxEntries, 1), {}},
      // Ranks 1 and 500 alone: the first and the last slot of the table.
      {"ties inside, 1 and 500 alone", TieSizes(kMaxEntries, 1, 1), {}},
      // 1.5 and 499.5: ties at both ends, and every tie group's members share a score.
      {"ties at both ends", TieSizes(kMaxEntries, 2, 2), {}},
      {"a tie of 200 at the top", TieSizes(kMaxEntries, 3, 200), {}},
      {"three missing", TieSizes(kMaxEntries - 3, 1, 4), {1, 250, 500}},
  };
  for (const Case& c : cases) {
    auto design = TiedLargestDesign(c.tieSizes, c.missing);
    ExpectReference(*design, c.name);
  }
}

TEST(VanDerWaerdenTest, RanksOffTheHalfStepsScoreAsTheirOwn) {
  // Made-up ranks of N = 11 values: 2.25 and 2.75 lie between the halves next to ranks
  // 2 and 3 and must not take their scores; 0.25, 0.5, 11.5 and 11.75 lie at the ends,
  // inside (0, 1) all the same.
  auto design = MakeDesign({{2, 2.25, 0.5}, {3, 2.75, 11.5}, {11.75, 0.25, 2.25, 6, 3}});
  ExpectReference(*design, "off the half steps");
}

TEST(VanDerWaerdenTest, AProbabilityOutsideTheOpenUnitIntervalGivesNoT1) {
  struct Case {
    RankGroups groups;
    std::size_t firstOutside;
  };
  // Ranks never fall outside 1..N; these are made up to reach the guard. N = 6: rank 7
  // gives p = 1, rank 9 p above 1, rank -1 p below 0. A bad rank shared by two values
  // is found at the first of them.
  const Case cases[] = {
      {{{1, 2}, {3, 4}, {5, 7}}, 5},
      {{{-1, 2}, {3, 4}, {5, 6}}, 0},
      {{{9, 1}, {2, 3}, {4, 5}}, 0},
      {{{2.5, 2.5}, {7, 1}, {7, 4}}, 2},
  };
  for (const Case& c : cases) {
    auto design = MakeDesign(c.groups);
    const VanDerWaerdenResult result = Score(*design);
    EXPECT_EQ(result.firstOutside, c.firstOutside);
    EXPECT_EQ(result.t1.statistic, kNoTestValue);
    EXPECT_EQ(result.t1.label, kNoTest);
  }
}

}  // namespace
}  // namespace torva
