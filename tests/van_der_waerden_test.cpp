#include "normal/van_der_waerden.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "group_design.h"
#include "platform/fatal_stop.h"
#include "platform/memory_console.h"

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
    TestResult result;
    VanDerWaerdenTest(design->data, design->context, nullptr, result);
    EXPECT_NEAR(result.statistic, c.T1, 5e-8) << c.name;
    EXPECT_EQ(result.label, c.label) << c.name;
  }
}

TEST(VanDerWaerdenTest, ReplacesRanksByScoresAndTracesThemInTheCompanion) {
  auto design = MakeDesign({{1, 2, 0}, {3, 4}, {5, 6}});
  CapturingSink sink;
  TestResult result;
  VanDerWaerdenTest(design->data, design->context, &sink, result);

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
    EXPECT_EQ(design->context.rankColumn[line.entry], got[2]) << "score stored in place";
  }
  EXPECT_EQ(design->context.rankColumn[3], 0.0) << "missing entry keeps 0";
  EXPECT_NEAR(result.statistic, 4.4699289, 5e-8);
}

TEST(VanDerWaerdenTest, MiddleRankScoresExactlyZero) {
  auto design = MakeDesign({{1, 2, 3}, {4, 5}, {6, 7}});
  TestResult result;
  VanDerWaerdenTest(design->data, design->context, nullptr, result);
  EXPECT_EQ(design->context.rankColumn[4], 0.0);  // rank 4 of 7: p = 0.5
}

TEST(VanDerWaerdenTest, AllValuesEqualIsNoTest) {
  auto design = MakeDesign({{3.5, 3.5}, {3.5, 3.5}, {3.5, 3.5}});
  CapturingSink sink;
  TestResult result{1.0, ">99.9% "};
  VanDerWaerdenTest(design->data, design->context, &sink, result);
  EXPECT_EQ(result.statistic, kNoTestValue);
  EXPECT_EQ(result.label, kNoTest);
  EXPECT_EQ(sink.records.size(), 7u) << "the scores are still traced";
}

// Echoes everything to stderr as well, where the death test can see it.
class EchoingConsole : public MemoryConsole {
 public:
  using MemoryConsole::MemoryConsole;
  void Write(std::string_view text) override {
    std::cerr << text;
    MemoryConsole::Write(text);
  }
  void EndLine() override {
    std::cerr << '\n';
    MemoryConsole::EndLine();
  }
};

TEST(VanDerWaerdenTestDeathTest, ProbabilityOutsideTheOpenUnitIntervalStopsTheProgram) {
  // Ranks never fall outside 1..N; these columns are made up to reach the guard.
  const RankGroups columns[] = {
      {{1, 2}, {3, 4}, {5, 7}},   // rank N + 1: p = 1
      {{1, 2}, {3, 4}, {5, 9}},   // p above 1
      {{-1, 2}, {3, 4}, {5, 6}},  // p below 0
  };
  for (RankGroups groups : columns) {
    auto design = MakeDesign(groups);
    EXPECT_EXIT(
        {
          EchoingConsole console{"x"};
          RegisterStopConsole(console);
          TestResult result;
          VanDerWaerdenTest(design->data, design->context, nullptr, result);
        },
        ::testing::ExitedWithCode(1),
        "^CALCULATIONS ABORTED--Probability < 0 or > 1 encountered\n"
        "  in Van der Waerden test\n"
        "\n"
        "Press <ENTER> to continue\\? x\n$");
  }
}

}  // namespace
}  // namespace torva
