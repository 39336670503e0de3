#include "export/svg_charts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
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
  PageText out;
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
  PageText out;
  WriteEcdfChart(out, samples, "x", GroupLabels({}, 2));
  const std::string chart = out.str();
  const std::size_t bands = chart.find("<g class=\"bands\">");
  ASSERT_NE(bands, std::string::npos);
  EXPECT_EQ(Occurrences(chart.substr(bands, chart.find("</g>", bands) - bands), "<rect "), 8u);  // classes 1, 3, ..., 15
  EXPECT_NE(chart.find("15 classes of Dmax"), std::string::npos);
}

struct Corner {
  double x;
  double y;
};

// The corners of every step line of a chart, from their "M x yHxVy...H x" paths.
std::vector<std::vector<Corner>> StepLines(const std::string& chart) {
  std::vector<std::vector<Corner>> lines;
  const std::string start = "<path class=\"step ";
  for (std::size_t at = chart.find(start); at != std::string::npos; at = chart.find(start, at + 1)) {
    const std::size_t d = chart.find(" d=\"M", at) + 5;
    const std::string path = chart.substr(d, chart.find('"', d) - d);
    if (path.find('h') != std::string::npos) continue;  // the legend's short line
    Corner corner{};
    std::vector<Corner> corners;
    const char* text = path.c_str();
    int used = 0;
    std::sscanf(text, "%lf %lf%n", &corner.x, &corner.y, &used);
    corners.push_back(corner);
    for (text += used; *text == 'H' || *text == 'V'; text += used) {
      double value = 0;
      const char step = *text;
      std::sscanf(text + 1, "%lf%n", &value, &used);
      ++used;
      (step == 'H' ? corner.x : corner.y) = value;
      corners.push_back(corner);
    }
    lines.push_back(corners);
  }
  return lines;
}

// The gap label's text and the left end of its baseline.
std::pair<std::string, Corner> GapLabel(const std::string& chart) {
  const std::size_t at = chart.find("<text class=\"gaplabel\"");
  Corner place{};
  std::sscanf(chart.c_str() + at, "<text class=\"gaplabel\" x=\"%lf\" y=\"%lf\"", &place.x, &place.y);
  const std::size_t text = chart.find('>', at) + 1;
  return {chart.substr(text, chart.find('<', text) - text), place};
}

TEST(EcdfChart, TheGapLabelStandsWhereNoStepLineRuns) {
  // Interleaved groups, whose steps run along the diagonal; two equal groups, whose
  // lines lie on each other; groups apart, the example of the guide's page; many
  // close values of two overlapping groups.
  VariableSamples interleaved;
  VariableSamples equal;
  VariableSamples apart;
  VariableSamples close;
  for (int i = 0; i < 60; ++i) {
    interleaved.values[1].push_back(2 * i + 1);
    interleaved.values[2].push_back(2 * i + 2);
    equal.values[1].push_back(i % 17);
    equal.values[2].push_back(i % 17);
  }
  apart.values[1] = {412, 467, 455, 436, 420, 409, 401, 398, 388, 445, 430};
  apart.values[2] = {495, 512, 472, 481, 451, 499, 468, 489, 477, 503, 460};
  for (int i = 0; i < 200; ++i) {
    close.values[1].push_back((i * 37) % 101);
    close.values[2].push_back((i * 53) % 97 + 3);
  }
  int index = 0;
  for (VariableSamples* samples : {&interleaved, &equal, &apart, &close}) {
    SCOPED_TRACE(++index);
    PageText out;
    WriteEcdfChart(out, *samples, "x", GroupLabels({}, 2));
    const std::string chart = out.str();
    const auto [label, place] = GapLabel(chart);
    ASSERT_TRUE(label.starts_with("D = ")) << label;
    // The label's ink: 7 units a character of the bold 11-unit font, digits 8 units
    // high; a step line is 2 units wide.
    const double left = place.x - 1;
    const double right = place.x + 7 * static_cast<double>(label.size()) + 1;
    const double top = place.y - 8 - 1;
    const double bottom = place.y + 1;
    EXPECT_GE(left, 46);  // inside the frame from (46, 30) to (346, 250)
    EXPECT_LE(right, 346);
    EXPECT_GE(top, 30);
    EXPECT_LE(bottom, 250);
    const auto lines = StepLines(chart);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& corners : lines) {
      for (std::size_t i = 1; i < corners.size(); ++i) {
        const Corner& a = corners[i - 1];
        const Corner& b = corners[i];
        const bool crosses = std::max(a.x, b.x) > left && std::min(a.x, b.x) < right &&
                             std::max(a.y, b.y) > top && std::min(a.y, b.y) < bottom;
        EXPECT_FALSE(crosses) << label << " at " << place.x << ' ' << place.y << ", line from " << a.x << ' '
                              << a.y << " to " << b.x << ' ' << b.y;
      }
    }
  }
}

TEST(StripPlot, EveryGroupOfFifteenHasAMarkerOfItsOwn) {
  VariableSamples samples;
  for (int g = 1; g <= 15; ++g) samples.values[g] = {1, static_cast<double>(g)};
  PageText out;
  WriteStripPlot(out, samples, 15, "y", true, GroupLabels({}, 15));
  const std::string chart = out.str();
  // A group's marker: its element and the shape of its path, and whether it is open.
  std::set<std::string> markers;
  const std::string start = "<g class=\"dots ";
  for (std::size_t at = chart.find(start); at != std::string::npos; at = chart.find(start, at + 1)) {
    const std::size_t mark = chart.find('<', at + 1);
    const std::string element = chart.substr(mark, chart.find('"', mark) - mark);
    const bool open = chart.substr(at, mark - at).find(" open") != std::string::npos;
    std::string shape = element;
    if (element == "<path d=") {
      const std::size_t d = mark + element.size() + 1;
      const std::string path = chart.substr(d, chart.find('"', d) - d);
      // Corners relative to the first; each group's first mark stands at the same
      // height and a whole number of units across, so one shape gives one text.
      double x0 = 0;
      double y0 = 0;
      std::sscanf(path.c_str(), "M%lf %lf", &x0, &y0);
      for (std::size_t l = path.find('L'); l != std::string::npos; l = path.find('L', l + 1)) {
        double x = 0;
        double y = 0;
        std::sscanf(path.c_str() + l, "L%lf %lf", &x, &y);
        char corner[48];
        std::snprintf(corner, sizeof corner, " %.1f,%.1f", x - x0, y - y0);
        shape += corner;
      }
    }
    markers.insert(shape + (open ? " open" : " filled"));
  }
  EXPECT_EQ(markers.size(), 15u);
}

TEST(StripPlot, OneMarkPerValueAndBoxesWithTheirOutliers) {
  VariableSamples samples;
  samples.values[1] = {3.1, 7, 2.5, 9.8, 4.4, 6, 1.2, 30};  // 30 lies beyond the upper fence
  samples.values[2] = {5};
  samples.values[3] = {4, 6};
  PageText out;
  WriteStripPlot(out, samples, 3, "y", true, GroupLabels({}, 3));
  const std::string chart = out.str();
  EXPECT_EQ(Occurrences(chart, "<circle cx="), 8u);   // group 1's circles
  EXPECT_EQ(Occurrences(chart, "<rect x="), 1u + 3);  // group 2's square and the three boxes
  EXPECT_EQ(Occurrences(chart, "<path d="), 2u);      // group 3's triangles
  EXPECT_EQ(Occurrences(chart, "class=\"outlier\""), 1u);
  EXPECT_NE(chart.find(">n = 8</text>"), std::string::npos);
  PageText again;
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
  PageText out;
  WriteEcdfChart(out, TwoGroups(), "x", names);
  const std::string chart = out.str();
  EXPECT_NE(chart.find(">VC &lt;b&gt;</text>"), std::string::npos) << chart;
  EXPECT_NE(chart.find(">O&quot;J</text>"), std::string::npos) << chart;
  EXPECT_NE(chart.find("Cumulative distributions of x in VC &lt;b&gt; and O&quot;J"), std::string::npos);
}

}  // namespace
}  // namespace torva
