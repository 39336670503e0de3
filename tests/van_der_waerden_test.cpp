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

// Keeps every companion record in order: a text record has no numbers.
class CapturingSink : public CompanionSink {
 public:
  struct Record {
    std::string text;
    std::vector<double> numbers;
  };
  void TextRecord(std::string_view text) override { records.push_back({std::string(text), {}}); }
  void NumberRecord(std::span<const double> numbers) override {
    records.push_back({"", {numbers.begin(), numbers.end()}});
  }
  std::vector<Record> records;
};

VanDerWaerdenResult Score(const GroupDesign& design, CompanionSink* sink) {
  return VanDerWaerdenTest(design.data, design.context, design.context.rankColumn, sink);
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
    const TestResult result = Score(*design, nullptr).t1;
    EXPECT_NEAR(result.statistic, c.T1, 5e-8) << c.name;
    EXPECT_EQ(result.label, c.label) << c.name;
  }
}

TEST(VanDerWaerdenTest, ScoresTheRanksAndTracesThemInTheCompanion) {
  auto design = MakeDesign({{1, 2, 0}, {3, 4}, {5, 6}});
  const Column ranks = design->context.rankColumn;
  CapturingSink sink;
  const VanDerWaerdenResult result = Score(*design, &sink);

  struct Line {
    double R;
    double p;
    double A;
    int entry;
  };
  const Line lines[] = {
      {1, 1.0 / 7, -1.0675705, 1}, {2, 2.0 / 7, -0.5659488, 2}, {3, 3.0 / 7, -0.1800124, 4},
      {4, 4.0 / 7, 0.1800124, 5},  {5, 5.0 / 7, 0.5659488, 6},  {6, 6.0 / 7, 1.0675705, 7},
  };
  ASSERT_EQ(sink.records.size(), 1 + std::size(lines));
  EXPECT_EQ(sink.records[0].text, "X1");
  EXPECT_TRUE(sink.records[0].numbers.empty());
  for (std::size_t n = 0; n < std::size(lines); ++n) {
    const Line& line = lines[n];
    const std::vector<double>& got = sink.records[n + 1].numbers;
    ASSERT_EQ(got.size(), 5u) << "line " << n;
    EXPECT_EQ(got[0], line.R);
    EXPECT_DOUBLE_EQ(got[1], line.p);
    EXPECT_NEAR(got[2], line.A, 5e-8);
    EXPECT_EQ(got[3], 0.0);
    EXPECT_EQ(got[4], line.entry);
    EXPECT_EQ(result.scores[line.entry], got[2]) << "score of the entry";
  }
  EXPECT_EQ(result.scores[3], 0.0) << "missing entry scores 0";
  EXPECT_EQ(design->context.rankColumn, ranks) << "the ranks stay as they were";
  EXPECT_NEAR(result.t1.statistic, 4.4699289, 5e-8);
}

TEST(VanDerWaerdenTest, MiddleRankScoresExactlyZero) {
  auto design = MakeDesign({{1, 2, 3}, {4, 5}, {6, 7}});
  EXPECT_EQ(Score(*design, nullptr).scores[4], 0.0);  // rank 4 of 7: p = 0.5
}

TEST(VanDerWaerdenTest, AllValuesEqualIsNoTest) {
  auto design = MakeDesign({{3.5, 3.5}, {3.5, 3.5}, {3.5, 3.5}});
  CapturingSink sink;
  const VanDerWaerdenResult result = Score(*design, &sink);
  EXPECT_EQ(result.t1.statistic, kNoTestValue);
  EXPECT_EQ(result.t1.label, kNoTest);
  EXPECT_FALSE(result.probabilityOutside);
  EXPECT_EQ(sink.records.size(), 7u) << "the scores are still traced";
}

// The plain computation, entry by entry with nothing shared: each valid entry's
// p = R / (N + 1) and its quantile, the sums in entry order, T1 from the group means.
struct Reference {
  std::vector<std::vector<double>> records;  // R, p, A, 0, entry
  Column scores{};
  double T1 = 0;
};

Reference ReferenceTest(const GroupDesign& design) {
  const DataSet& data = design.data;
  const VariableContext& context = design.context;
  const double N = context.N;
  Reference reference;
  double sumOfSquares = 0;
  for (int i = 1; i <= data.entryCount; ++i) {
    const double R = context.rankColumn[i];
    if (R == 0) continue;
    const double p = R / (N + 1);
    const double A = Ppnd77(p).z;
    reference.scores[i] = A;
    reference.records.push_back({R, p, A, 0, static_cast<double>(i)});
    sumOfSquares += A * A;
  }
  for (int j = 1; j <= data.groupCount; ++j) {
    double sum = 0;
    for (int i = data.groupStart[j]; i < data.groupStart[j + 1]; ++i) sum += reference.scores[i];
    const double mean = sum / context.validCount[j];
    reference.T1 += context.validCount[j] * (mean * mean);
  }
  reference.T1 = reference.T1 / (sumOfSquares / (N - 1));
  return reference;
}

// Runs the test with a capturing sink and holds scores, records and T1 to the reference,
// bit for bit.
void ExpectReference(GroupDesign& design, const char* name) {
  const Reference reference = ReferenceTest(design);
  CapturingSink sink;
  const VanDerWaerdenResult result = Score(design, &sink);
  for (int i = 1; i <= design.data.entryCount; ++i) {
    EXPECT_EQ(result.scores[i], reference.scores[i]) << name << ", entry " << i;
  }
  ASSERT_EQ(sink.records.size(), 1 + reference.records.size()) << name;
  for (std::size_t n = 0; n < reference.records.size(); ++n) {
    EXPECT_EQ(sink.records[n + 1].numbers, reference.records[n]) << name << ", record " << n + 1;
  }
  EXPECT_EQ(result.t1.statistic, reference.T1) << name;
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

TEST(VanDerWaerdenTest, RanksOffTheHalfStepsOrBeyondTheLargestDesignScoreAsTheirOwn) {
  // Made-up ranks: 2.25 and 2.75 lie between the halves next to ranks 2 and 3 and must
  // not take their scores; 0.5, 500 and 500.5 are the ends of the whole and half ranks
  // a file can hold and the first past them, 600 and 999 lie beyond. N is set to
  // 1000 so that every p lies inside (0, 1).
  auto design = MakeDesign({{2, 2.25, 0.5}, {3, 2.75, 500}, {500.5, 600, 2.25, 999, 3}});
  design->context.N = 1000;
  ExpectReference(*design, "off the half steps");
}

// The record of a trace: its rank and its entry.
std::string Traced(const CapturingSink& sink) {
  std::string trace;
  for (std::size_t n = 1; n < sink.records.size(); ++n) {
    const std::vector<double>& numbers = sink.records[n].numbers;
    trace += "R " + std::to_string(numbers[0]) + " entry " + std::to_string(numbers[4]) + "\n";
  }
  return trace;
}

TEST(VanDerWaerdenTest, AProbabilityOutsideTheOpenUnitIntervalEndsTheTraceAndGivesNoT1) {
  struct Case {
    RankGroups groups;
    const char* trace;
  };
  // Ranks never fall outside 1..N; these columns are made up to reach the guard. N = 6:
  // rank 7 gives p = 1, rank 9 p above 1, rank -1 p below 0.
  const Case cases[] = {
      {{{1, 2}, {3, 4}, {5, 7}},
       "R 1.000000 entry 1.000000\nR 2.000000 entry 2.000000\nR 3.000000 entry 3.000000\n"
       "R 4.000000 entry 4.000000\nR 5.000000 entry 5.000000\n"},
      {{{-1, 2}, {3, 4}, {5, 6}}, ""},
      // The bad rank first: nothing of the scores is traced.
      {{{9, 1}, {2, 3}, {4, 5}}, ""},
      // A bad rank shared by two entries ends at the first of them; tied good ranks
      // before it are traced one by one.
      {{{2.5, 2.5}, {7, 1}, {7, 4}}, "R 2.500000 entry 1.000000\nR 2.500000 entry 2.000000\n"},
  };
  for (const Case& c : cases) {
    auto design = MakeDesign(c.groups);
    CapturingSink sink;
    const VanDerWaerdenResult traced = Score(*design, &sink);
    EXPECT_TRUE(traced.probabilityOutside) << c.trace;
    EXPECT_EQ(traced.t1.label, kNoTest) << c.trace;
    ASSERT_FALSE(sink.records.empty());
    EXPECT_EQ(sink.records[0].text, "X1");
    EXPECT_EQ(Traced(sink), c.trace);
    const VanDerWaerdenResult untraced = Score(*design, nullptr);
    EXPECT_TRUE(untraced.probabilityOutside) << c.trace;
    EXPECT_EQ(untraced.t1.label, kNoTest) << c.trace;
  }
}

}  // namespace
}  // namespace torva
