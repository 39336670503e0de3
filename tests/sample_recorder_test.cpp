/*
 * Drives a SampleRecorder through the calls a session makes for one file: started, read, accepted
 * with a threshold, then one call per analysed variable. The recorded samples are then looked up
 * by file index, counted from 0, and variable number, counted from 1. A second file is started but
 * never read, to show that it takes up an index and yet holds no variables.
 */
#include "export/sample_recorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace torva {
namespace {

// Two groups of four entries; under mode 1 the 0 of group 2 is missing.
std::unique_ptr<DataSet> TwoGroupData() {
  auto data = std::make_unique<DataSet>();
  data->variableCount = 2;
  data->groupCount = 2;
  data->groupSizes = {0, 4, 4};
  // Entries are numbered from 1, and the last start is one past the final entry. Group 2 thus runs
  // from 5 to 9 - 1 = 8.
  data->groupStart = {0, 1, 5, 9};
  data->entryCount = 8;
  data->missingMode = 1;
  const double values[] = {4, 2, 3, 1, 5, 6, 0, 8};
  for (int j = 1; j <= 8; ++j) data->OX[1][j] = values[j - 1];
  return data;
}

TEST(SampleRecorder, KeepsValidValuesInEntryOrderMissingCountsAndClassBounds) {
  const auto data = TwoGroupData();
  SampleRecorder recorder;
  recorder.FileStarted();
  recorder.FileRead(*data);
  recorder.FileAccepted(0.0001);
  VariableContext context;
  context.v = 1;
  recorder.VariableAnalysed(context, ScreenOutcome::Full);
  context.v = 2;
  context.screeningMessage = "FOR B -->: NO real values in input-data matrix.";
  recorder.VariableAnalysed(context, ScreenOutcome::Skip);

  const VariableSamples* first = FindSamples(recorder.Samples(), 0, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->values[1], (std::vector<double>{4, 2, 3, 1}));
  EXPECT_EQ(first->values[2], (std::vector<double>{5, 6, 8}));
  EXPECT_EQ(first->missing[2], 1);
  EXPECT_EQ(first->missingTotal, 1);
  ASSERT_TRUE(first->hasClassBounds);
  // Classes from the smallest valid entry 1 to the largest entry 8, of width 7 / 15.
  EXPECT_EQ(first->classBounds[0], 1);
  EXPECT_DOUBLE_EQ(first->classBounds[1], 1 + 7.0 / 15);
  EXPECT_EQ(first->classBounds[15], 8);

  const VariableSamples* second = FindSamples(recorder.Samples(), 0, 2);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->hasClassBounds);
  EXPECT_EQ(second->screeningMessage, "FOR B -->: NO real values in input-data matrix.");
  EXPECT_EQ(second->missingTotal, 8);  // variable 2 holds zeros only

  recorder.FileStarted();  // a file not found: no data, nothing recorded for it
  recorder.VariableAnalysed(context, ScreenOutcome::Skip);
  EXPECT_EQ(recorder.Samples().files.size(), 2u);
  EXPECT_TRUE(recorder.Samples().files[1].variables.empty());
  EXPECT_EQ(FindSamples(recorder.Samples(), 1, 1), nullptr);
  // Both lookups give null, index 1 for a file without variables and index 5 for one beyond the
  // list.
  EXPECT_EQ(FindSamples(recorder.Samples(), 5, 1), nullptr);
}

}  // namespace
}  // namespace torva
