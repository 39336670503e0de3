// The charts of one variable as inline SVG: the strip plot of its groups (with three
// or more groups a box plot beside each strip) and, for two groups, the two ECDFs.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/page_text.h"
#include "export/sample_recorder.h"

namespace torva {

// Every valid value a marker on its group's axis, spread across the axis by a fixed
// sequence, the group's median a line, its size under its label; withBoxes adds the
// box plot of each group (box_plot_rule) to the right of its strip.
// labels holds each group's name for the page, from group 1.
void WriteStripPlot(PageText& out, const VariableSamples& samples, int groupCount,
                    std::string_view variableName, bool withBoxes, std::span<const std::string> labels);

// The empirical distribution functions of groups 1 and 2 as step lines, the largest
// gap between them (D) marked with its value where no line runs, and the 15 classes
// of the test's Dmax as alternating light bands when the test formed them.
void WriteEcdfChart(PageText& out, const VariableSamples& samples, std::string_view variableName,
                    std::span<const std::string> labels);

// The names of groups 1 to groupCount for the page: the data file's names where it
// has one for every group, otherwise "Group 1", "Group 2", ...
std::vector<std::string> GroupLabels(std::span<const std::string> names, int groupCount);

}  // namespace torva
