/*
 * Runs AnalyseTable on tables built in memory and checks what it leaves in the AnalysedTable it
 * fills. Each test shapes two or more vectors of counted values into a SampleTable, hands it over
 * with default FigureOptions, and then looks at the outcome, facts and notes, or expects false. A
 * SampleTable counts its groups from 0, while the results count theirs from 1.
 */
#include "session/table_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace torva {
namespace {

// Whole numbers going up by one, so no two values tie: Counting(301, 320) gives 301 to 620.
std::vector<double> Counting(int from, int count) {
  std::vector<double> values(static_cast<std::size_t>(count));
  std::iota(values.begin(), values.end(), static_cast<double>(from));
  return values;
}

// The sizes must be read before the return statement moves the vectors away; the declared counts
// then match the values.
SampleTable TwoGroups(std::vector<double> first, std::vector<double> second) {
  const std::vector<int> sizes{static_cast<int>(first.size()), static_cast<int>(second.size())};
  return {"t.csv", "t", {"a", "b"}, sizes, -1, {"x"}, {{std::move(first), std::move(second)}}};
}

// Groups of 300 and 320 values, all of the first below all of the second: beyond a
// data file's 500 entries, and U, U' are 0 and n1 n2 = 96000 by counting the pairs.
TEST(TableAnalysis, AnalysesATableBeyondTheEntriesOfADataFile) {
  AnalysedTable table;
  ASSERT_TRUE(AnalyseTable(TwoGroups(Counting(1, 300), Counting(301, 320)), FigureOptions{}, table));
  ASSERT_EQ(table.variables.size(), 1U);
  const CollectedVariable& v = table.variables[0];
  EXPECT_EQ(v.outcome, ScreenOutcome::Full);
  EXPECT_EQ(v.facts.valid, 620);
  EXPECT_EQ(v.facts.observations, 620);
  EXPECT_EQ(v.facts.validPerGroup[1], 300);
  EXPECT_EQ(v.facts.validPerGroup[2], 320);
  // Taking the smaller and the larger keeps the check free of which group U is counted for.
  EXPECT_EQ(std::min(v.results.U, v.results.Uprime), 0.0);
  EXPECT_EQ(std::max(v.results.U, v.results.Uprime), 96000.0);
  EXPECT_EQ(table.file.groupSizes[1], 300);
  EXPECT_EQ(table.file.groupSizes[2], 320);
  EXPECT_EQ(table.file.status, "examined");
  EXPECT_EQ(table.Records().size(), 1U);
}

// Two values against 19: the Mann-Whitney test alone, and the notes of the small case.
TEST(TableAnalysis, RaisesTheNotesOfTheSmallTwoGroupCase) {
  AnalysedTable table;
  ASSERT_TRUE(AnalyseTable(TwoGroups(Counting(1, 2), Counting(3, 19)), FigureOptions{}, table));
  EXPECT_EQ(table.variables[0].outcome, ScreenOutcome::MannWhitneyOnly);
  ASSERT_TRUE(table.file.notes.has_value());
  EXPECT_TRUE(table.file.notes->flags.noteSquaredRanksFewValues);
  EXPECT_TRUE(table.file.notes->flags.noteSmirnovNoCritical);
}

TEST(TableAnalysis, RefusesATableWhoseCountsDoNotFit) {
  SampleTable oneGroup{"t.csv", "t", {"a"}, {3}, -1, {"x"}, {{Counting(1, 3)}}};
  SampleTable moreValuesThanCases = TwoGroups(Counting(1, 3), Counting(4, 3));
  // Index 1 is the second group here: it holds 3 values but now declares 2.
  moreValuesThanCases.groupSizes[1] = 2;
  SampleTable sixteenGroups{"t.csv", "t", std::vector<std::string>(16, "g"), std::vector<int>(16, 1), -1, {"x"},
                            {std::vector<std::vector<double>>(16, {1.0})}};
  for (const SampleTable* table : {&oneGroup, &moreValuesThanCases, &sixteenGroups}) {
    AnalysedTable out;
    EXPECT_FALSE(AnalyseTable(*table, FigureOptions{}, out));
  }
}

}  // namespace
}  // namespace torva
