// The report for three or more groups: counts, then the Kruskal-Wallis, Van der
// Waerden and squared-ranks results with their class texts; the heading and the title
// only above the first variable.
#include "report/k_group_report.h"

#include <string>
#include <vector>

#include "report/format_line.h"
#include "report/number_text.h"
#include "report/report_output.h"

namespace torva {
namespace {

constexpr std::string_view kScreenHeading =
    "  TORVA RESULTS FOR 3 OR MORE INDEPENDENT GROUPS OF DATA";
constexpr std::string_view kFileHeading =
    "        TORVA RESULTS FOR 3 OR MORE INDEPENDENT GROUPS OF DATA";
constexpr int kNoteRow = 16;

std::vector<std::string> ReportLines(const DataSet& data, const VariableContext& context,
                                     const VariableResults& results,
                                     std::string_view heading) {
  const bool first = context.v == 1;
  const std::string k = NumberText(data.groupCount);
  const double h[] = {results.kruskalWallis.statistic};
  const double t1[] = {results.vanDerWaerden.statistic};
  const double squaredRanks[] = {context.deviationTieSum, results.squaredRanks.statistic};
  std::vector<std::string> lines;
  lines.reserve(14);  // every line of the first variable's report, so no line is moved
  if (first) lines.emplace_back(heading);
  lines.emplace_back();
  if (first) lines.push_back("           FILE TITLE:  " + data.title);
  lines.push_back("           VARIABLE NAME: " + data.variableNames[context.v]);
  lines.push_back("           Total Number of Observations in" + k + "Groups: " +
                  NumberText(data.entryCount));
  lines.push_back("           Number of Observations in" + k + "groups");
  lines.push_back("                     Ignoring Missing Data: " + NumberText(context.N));
  lines.emplace_back();
  lines.emplace_back("           KRUSKAL-WALLIS TEST:");
  lines.push_back(FormatLine("             H = ####.###                   %Sig_. = \\     \\", h,
                             results.kruskalWallis.label));
  lines.emplace_back("           VAN DER WAERDEN TEST:");
  lines.push_back(FormatLine("             T1 = ####.###                  %Sig_. = \\     \\", t1,
                             results.vanDerWaerden.label));
  lines.emplace_back("           SQUARED-RANKS TEST:");
  lines.push_back(FormatLine("             TSQ = ####    T2 = ####.###    %Sig_. = \\     \\",
                             squaredRanks, results.squaredRanks.label));
  return lines;
}

}  // namespace

void ReportKGroupsScreen(Console& console, const DataSet& data, const VariableContext& context,
                         const VariableResults& results, const ReportNotes& notes) {
  ShowReport(console, ReportLines(data, context, results, kScreenHeading),
             context.v == data.variableCount, ClosingNoteTexts(data.groupCount), notes, kNoteRow);
}

void ReportKGroupsFile(TextOutput& file, const DataSet& data, const VariableContext& context,
                       const VariableResults& results, const ReportNotes& notes) {
  AppendReport(file, ReportLines(data, context, results, kFileHeading),
               context.v == data.variableCount, ClosingNoteTexts(data.groupCount), notes);
}

}  // namespace torva
