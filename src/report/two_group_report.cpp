// The two-group report: counts, then the Mann-Whitney, Kolmogorov-Smirnov and
// squared-ranks results with their class texts; the heading and the title only above
// the first variable.
#include "report/two_group_report.h"

#include <string>
#include <string_view>

#include "report/format_line.h"
#include "report/report_output.h"
#include "text/number_text.h"

namespace torva {
namespace {

// Differs from kFileHeading only in its indent, 13 blanks against 15; BuildLines takes the heading
// as a parameter, so all other lines are the same on screen and in the file.
constexpr std::string_view kScreenHeading =
    "             TORVA RESULTS FOR 2 INDEPENDENT GROUPS OF DATA";
constexpr std::string_view kFileHeading =
    "               TORVA RESULTS FOR 2 INDEPENDENT GROUPS OF DATA";
// Must stay below the longest report. Variable 1 takes 13 lines, four from BeginReportLines and
// nine from BuildLines, and ShowReport adds an empty one, 14 in all.
constexpr int kNoteRow = 15;

// Being constexpr, the pattern is read at compile time. Its number fields are filled in array
// order, so u must hold U before U'; the label goes into the last field.
constexpr LineFormat kULine =
    ReadLineFormat("             U =##,###.##  U' =##,###.##      %Sig_. = \\     \\");
constexpr LineFormat kSmirnovLine =
    ReadLineFormat("             Dmax = #.###  Prob_. = ##.###     %Sig_. = \\     \\");
constexpr LineFormat kSquaredRanksLine =
    ReadLineFormat("             T or T1 = ####.###               %Sig_. = \\     \\");

// Each EndReportLine closes what was appended to text since the previous one. A line added here
// counts towards ReportLines::kMaxLines and pushes the report towards kNoteRow.
void BuildLines(const DataSet& data, const VariableContext& context,
                const VariableResults& results, std::string_view heading, ReportLines& lines) {
  BeginReportLines(lines, heading, context.v == 1, data.title, data.variableNames[context.v]);
  std::string& text = lines.text;
  text += "           Total Number of Observations:";
  // The literals around the counts hold no blanks at their joins, so any gap comes from
  // AppendNumberText.
  AppendNumberText(text, data.entryCount);
  text += "in groups of";
  AppendNumberText(text, data.groupSizes[1]);
  text += "and";
  AppendNumberText(text, data.groupSizes[2]);
  EndReportLine(lines);
  text += "           Number of Observations Ignoring Missing Data:";
  AppendNumberText(text, context.N);
  EndReportLine(lines);
  // Nothing was appended since the last end, so this makes an empty line before the tests.
  EndReportLine(lines);
  text += "           MANN-WHITNEY U TEST:    Z = ";
  // A statistic equal to kUndefinedZ or above it, or a NaN, fails this comparison and prints as
  // "Undef."
  if (results.mannWhitney.statistic < kUndefinedZ) {
    AppendSignedNumberText(text, results.mannWhitney.statistic);
  } else {
    text += "Undef.";
  }
  EndReportLine(lines);
  const double u[] = {results.U, results.Uprime};
  FormatLine(text, kULine, u, results.mannWhitney.label);
  EndReportLine(lines);
  AddReportLine(lines, "           SMIRNOV TEST:");
  const double smirnov[] = {results.smirnov.statistic, results.smirnovProbability};
  FormatLine(text, kSmirnovLine, smirnov, results.smirnov.label);
  EndReportLine(lines);
  AddReportLine(lines, "           SQUARED-RANKS TEST:");
  const double t[] = {results.squaredRanks.statistic};
  FormatLine(text, kSquaredRanksLine, t, results.squaredRanks.label);
  EndReportLine(lines);
}

}  // namespace

void ReportTwoGroupsScreen(Console& console, const DataSet& data, const VariableContext& context,
                           const VariableResults& results, const ReportNotes& notes) {
  ReportLines lines;
  BuildLines(data, context, results, kScreenHeading, lines);
  ShowReport(console, lines, context.v == data.variableCount, ClosingNoteTexts(data.groupCount),
             notes, kNoteRow);
}

// Needs an open file: the driver calls it after the screen report, and only when a results file
// exists. By the last variable, notes holds the flags raised for earlier variables too.
void ReportTwoGroupsFile(TextOutput& file, const DataSet& data, const VariableContext& context,
                         const VariableResults& results, const ReportNotes& notes) {
  ReportLines lines;
  BuildLines(data, context, results, kFileHeading, lines);
  AppendReport(file, lines, context.v == data.variableCount, ClosingNoteTexts(data.groupCount),
               notes);
}

}  // namespace torva
