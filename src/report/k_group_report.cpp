// The report for three or more groups: counts, then the Kruskal-Wallis, Van der
// Waerden and squared-ranks results with their class texts; the heading and the title
// only above the first variable.
#include "report/k_group_report.h"

#include <string>
#include <string_view>

#include "report/format_line.h"
#include "report/report_output.h"
#include "text/number_text.h"

namespace torva {
namespace {

// Builds one variable's results as lines in a ReportLines buffer, then hands the buffer to the
// output functions for the screen or the results file. Both entry points share BuildLines, so a
// change to the wording reaches both places. Variables count from 1: number 1 brings the heading
// and title, number variableCount the closing notes. Calls must therefore run in variable order,
// with the note flags complete by the last one.
constexpr std::string_view kScreenHeading =
    "  TORVA RESULTS FOR 3 OR MORE INDEPENDENT GROUPS OF DATA";
constexpr std::string_view kFileHeading =
    "        TORVA RESULTS FOR 3 OR MORE INDEPENDENT GROUPS OF DATA";
// ShowNotes blanks the start of this row, moves to row 15, and the first raised note's line end
// brings it back to 16.
constexpr int kNoteRow = 16;

// Four places before the point and three after: 12.3456 prints as "  12.346", while 12345.6 is too
// wide and prints as "%12345.6 ". The "_" makes the point after Sig a literal.
constexpr LineFormat kHLine =
    ReadLineFormat("             H = ####.###                   %Sig_. = \\     \\");
constexpr LineFormat kT1Line =
    ReadLineFormat("             T1 = ####.###                  %Sig_. = \\     \\");
constexpr LineFormat kSquaredRanksLine =
    ReadLineFormat("             TSQ = ####    T2 = ####.###    %Sig_. = \\     \\");

// Appends without clearing, so lines must arrive empty. Text added through the alias belongs to
// the line that the next EndReportLine closes.
void BuildLines(const DataSet& data, const VariableContext& context,
                const VariableResults& results, std::string_view heading, ReportLines& lines) {
  BeginReportLines(lines, heading, context.v == 1, data.title, data.variableNames[context.v]);
  std::string& text = lines.text;
  text += "           Total Number of Observations in";
  AppendNumberText(text, data.groupCount);
  text += "Groups: ";
  AppendNumberText(text, data.entryCount);
  EndReportLine(lines);
  text += "           Number of Observations in";
  AppendNumberText(text, data.groupCount);
  AddReportLine(lines, "groups");
  text += "                     Ignoring Missing Data: ";
  AppendNumberText(text, context.N);
  EndReportLine(lines);
  EndReportLine(lines);
  AddReportLine(lines, "           KRUSKAL-WALLIS TEST:");
  const double h[] = {results.kruskalWallis.statistic};
  FormatLine(text, kHLine, h, results.kruskalWallis.label);
  EndReportLine(lines);
  AddReportLine(lines, "           VAN DER WAERDEN TEST:");
  const double t1[] = {results.vanDerWaerden.statistic};
  FormatLine(text, kT1Line, t1, results.vanDerWaerden.label);
  EndReportLine(lines);
  AddReportLine(lines, "           SQUARED-RANKS TEST:");
  // The order matters: the first value fills "####", the second "####.###". With only one value
  // the line would stop before T2's number and lose the class text.
  const double squaredRanks[] = {context.deviationTieSum, results.squaredRanks.statistic};
  FormatLine(text, kSquaredRanksLine, squaredRanks, results.squaredRanks.label);
  EndReportLine(lines);
}

}  // namespace

void ReportKGroupsScreen(Console& console, const DataSet& data, const VariableContext& context,
                         const VariableResults& results, const ReportNotes& notes) {
  ReportLines lines;
  BuildLines(data, context, results, kScreenHeading, lines);
  ShowReport(console, lines, context.v == data.variableCount, ClosingNoteTexts(data.groupCount),
             notes, kNoteRow);
}

void ReportKGroupsFile(TextOutput& file, const DataSet& data, const VariableContext& context,
                       const VariableResults& results, const ReportNotes& notes) {
  ReportLines lines;
  BuildLines(data, context, results, kFileHeading, lines);
  AppendReport(file, lines, context.v == data.variableCount, ClosingNoteTexts(data.groupCount),
               notes);
}

}  // namespace torva
