#include "export/svg_charts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "html_documents.h"

namespace torva {
namespace {

VariableSamples TwoGroups() {
  VariableSamples samples;
  samples.v = 1;
  samples.outcome = ScreenOutcome::Full;
  samples.values[1] = {1, 2, 2, 3};
  samples.values[2] = {2, 3, 4, 5};
  return samples;
}

TEST(EcdfChart, MarksTheLargestGapOverTheDataPoints) {
  // F1 - F2 at 1, 2, 3, 4, 5: 0.25, 0.5, 0.5, 0.25, 0; the first largest gap lies at 2,
  // drawn at 46 + 300 (2 - 1) / 4 on the axis from 1 to 5.
  std::ostringstream out;
  WriteEcdfChart(out, TwoGroups(), "x", GroupLabels({}, 2));
  const std::string chart = out.str();
  EXPECT_NE(chart.find(">D = 0.5</text>"), std::string::npos);
  EXPECT_NE(chart.find("<line class=\"gap\" x1=\"121\" y1=\"85\" x2=\"121\" y2=\"195\"/>"), std::string::npos);
  EXPECT_EQ(chart.find("class=\"bands\""), std::string::npos);  // no classes were formed
  // Group 1 steps at 1 to 0.25, at 2 (twice) to 0.75, at 3 to 1.
  EXPECT_NE(chart.find("d=\"M46 250H46V195H121V85H196V30H346\""), std::string::npos);
}

TEST(EcdfChart, ShadesEveryOtherOfTheFifteenClasses) {
  VariableSamples samples = TwoGroups();
  samples.hasClassBounds = true;
  for (int j = 0; j <= 15; ++j) samples.classBounds[j] = 1 + j * 4.0 / 15;
  std::ostringstream out;
  WriteEcdfChart(out, samples, "x", GroupLabels({}, 2));
  const std::string chart = out.str();
  const std::size_t bands = chart.find("<g class=\"bands\">");
  ASSERT_NE(bands, std::string::npos);
  EXPECT_EQ(Occurrences(chart.substr(bands, chart.find("</g>", bands) - bands), "<rect "), 8u);  // classes 1, 3, ..., 15
  EXPECT_NE(chart.find("15 classes of Dmax"), std::string::npos);
}

TEST(StripPlot, OneMarkPerValueAndBoxesWithTheirOutliers) {
  VariableSamples samples;
  samples.values[1] = {3.1, 7, 2.5, 9.8, 4.4, 6, 1.2, 30};  // 30 lies beyond the upper fence
  samples.values[2] = {5};
  samples.values[3] = {4, 6};
  std::ostringstream out;
  WriteStripPlot(out, samples, 3, "y", true, GroupLabels({}, 3));
  const std::string chart = out.str();
  EXPECT_EQ(Occurrences(chart, "<circle cx="), 8u);   // group 1's circles
  EXPECT_EQ(Occurrences(chart, "<rect x="), 1u + 3);  // group 2's square and the three boxes
  EXPECT_EQ(Occurrences(chart, "<path d="), 2u);      // group 3's triangles
  EXPECT_EQ(Occurrences(chart, "class=\"outlier\""), 1u);
  EXPECT_NE(chart.find(">n = 8</text>"), std::string::npos);
  std::ostringstream again;
  WriteStripPlot(again, samples, 3, "y", true, GroupLabels({}, 3));
  EXPECT_EQ(again.str(), chart);  // the spread across the strip is fixed
}

// The groups are labelled by their names when the file names every group, by their
// numbers otherwise; a name is text, whatever it holds.
TEST(GroupLabels, NamesWhereEveryGroupHasOne) {
  const std::vector<std::string> names = {"VC <b>", "O\"J"};
  EXPECT_EQ(GroupLabels(names, 2), names);
  EXPECT_EQ(GroupLabels(names, 3), (std::vector<std::string>{"Group 1", "Group 2", "Group 3"}));
  EXPECT_EQ(GroupLabels({}, 2), (std::vector<std::string>{"Group 1", "Group 2"}));
  std::ostringstream out;
  WriteEcdfChart(out, TwoGroups(), "x", names);
  const std::string chart = out.str();
  EXPECT_NE(chart.find(">VC &lt;b&gt;</text>"), std::string::npos) << chart;
  EXPECT_NE(chart.find(">O&quot;J</text>"), std::string::npos) << chart;
  EXPECT_NE(chart.find("Cumulative distributions of x in VC &lt;b&gt; and O&quot;J"), std::string::npos);
}

}  // namespace
}  // namespace torva
