// The two-group report: counts, then the Mann-Whitney, Kolmogorov-Smirnov and
// squared-ranks results with their class texts; the heading and the title only above
// the first variable.
#include "report/two_group_report.h"

#include <string>
#include <vector>

#include "report/format_line.h"
#include "report/number_text.h"
#include "report/report_output.h"

namespace torva {
namespace {

constexpr std::string_view kScreenHeading =
    "             TORVA RESULTS FOR 2 INDEPENDENT GROUPS OF DATA";
constexpr std::string_view kFileHeading =
    "               TORVA RESULTS FOR 2 INDEPENDENT GROUPS OF DATA";
constexpr int kNoteRow = 15;

// A Z of 10000 or more stands for an undefined one.
constexpr double kUndefinedZ = 10000;

std::string ZText(double Z) { return Z < kUndefinedZ ? SignedNumberText(Z) : "Undef."; }

std::vector<std::string> ReportLines(const DataSet& data, const VariableContext& context,
                                     const VariableResults& results,
                                     std::string_view heading) {
  const bool first = context.v == 1;
  const double u[] = {context.groupWork[1], context.groupWork[2]};
  const double smirnov[] = {results.smirnov.statistic, results.smirnovProbability};
  const double t[] = {results.squaredRanks.statistic};
  std::vector<std::string> lines;
  lines.reserve(13);  // every line of the first variable's report, so no line is moved
  if (first) lines.emplace_back(heading);
  lines.emplace_back();
  if (first) lines.push_back("           FILE TITLE:  " + data.title);
  lines.push_back("           VARIABLE NAME: " + data.variableNames[context.v]);
  lines.push_back("           Total Number of Observations:" + NumberText(data.entryCount) +
                  "in groups of" + NumberText(data.groupSizes[1]) + "and" +
                  NumberText(data.groupSizes[2]));
  lines.push_back("           Number of Observations Ignoring Missing Data:" +
                  NumberText(context.N));
  lines.emplace_back();
  lines.push_back("           MANN-WHITNEY U TEST:    Z = " +
                  ZText(results.mannWhitney.statistic));
  lines.push_back(FormatLine("             U =##,###.##  U' =##,###.##      %Sig_. = \\     \\",
                             u, results.mannWhitney.label));
  lines.emplace_back("           SMIRNOV TEST:");
  lines.push_back(FormatLine("             Dmax = #.###  Prob_. = ##.###     %Sig_. = \\     \\",
                             smirnov, results.smirnov.label));
  lines.emplace_back("           SQUARED-RANKS TEST:");
  lines.push_back(FormatLine("             T or T1 = ####.###               %Sig_. = \\     \\",
                             t, results.squaredRanks.label));
  return lines;
}

}  // namespace

void ReportTwoGroupsScreen(Console& console, const DataSet& data, const VariableContext& context,
                           const VariableResults& results, const ReportNotes& notes) {
  ShowReport(console, ReportLines(data, context, results, kScreenHeading),
             context.v == data.variableCount, ClosingNoteTexts(data.groupCount), notes, kNoteRow);
}

void ReportTwoGroupsFile(TextOutput& file, const DataSet& data, const VariableContext& context,
                         const VariableResults& results, const ReportNotes& notes) {
  AppendReport(file, ReportLines(data, context, results, kFileHeading),
               context.v == data.variableCount, ClosingNoteTexts(data.groupCount), notes);
}

}  // namespace torva
