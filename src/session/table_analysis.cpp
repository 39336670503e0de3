// Each variable gets what the analysis driver and the results collector give a
// variable of a data file: the same facts, results, outcome, figures and note flags.
#include "session/table_analysis.h"

#include <cstddef>

#include "analysis/variable_analysis.h"
#include "session/variable_notes.h"

namespace torva {
namespace {

// Checks the table's shape up front, because the later code indexes groupSizes, variableNames and
// each variable's groups by position without bounds checks.
bool Fits(const SampleTable& table) {
  const std::size_t k = table.groupNames.size();
  if (k < 2 || k > static_cast<std::size_t>(kMaxGroups) || table.groupSizes.size() != k ||
      table.values.size() != table.variableNames.size()) {
    return false;
  }
  for (const auto& variable : table.values) {
    if (variable.size() != k) return false;
    for (std::size_t g = 0; g < k; ++g) {
      // A group may hold fewer values than its size, the difference being its missing cases: with
      // a size of 10, 8 values pass and 11 fail.
      if (variable[g].size() > static_cast<std::size_t>(table.groupSizes[g])) return false;
    }
  }
  return true;
}

DataFileRecord FileOf(const SampleTable& table) {
  DataFileRecord file;
  file.file = table.file;
  file.title = table.title;
  file.accepted = true;
  file.groupCount = static_cast<int>(table.groupNames.size());
  // The record counts groups from 1 and the table from 0, so groupSizes[1] takes the table's
  // element 0.
  for (int g = 1; g <= file.groupCount; ++g) file.groupSizes[g] = table.groupSizes[static_cast<std::size_t>(g - 1)];
  file.missingMode = table.missingMode;
  file.missingThreshold = MissingThreshold(table.missingMode);
  file.groupNames = table.groupNames;
  file.status = "examined";
  return file;
}

// The figures' input of an analysed variable, as the data file's column gives it.
FigureInput InputOf(const VariableAnalysis& a, const VariableResults& results, int v,
                    const std::vector<double>& values) {
  FigureInput input;
  input.v = v;
  input.outcome = a.outcome;
  input.values = values;
  input.groupSizes = a.validCounts;
  // Ranks are handed over only as far as screening let the analysis go; otherwise these fields
  // keep their defaults.
  if (a.outcome != ScreenOutcome::Skip) {
    input.valueRanks = a.valueRanks;
    input.valueTieSum = a.valueTieSum;
  }
  if (a.outcome == ScreenOutcome::Full) {
    input.deviationRanks = a.deviationRanks;
    input.deviationTieSum = a.deviationTieSum;
    if (a.validCounts.size() > 2) input.normalScores = a.normalScores;
  }
  // The order is positional and matches the list AnalysedFigureInput builds.
  input.statistics = {results.squaredRanks, results.mannWhitney, results.smirnov, results.kruskalWallis,
                      results.vanDerWaerden};
  input.smirnovClassBounds = a.smirnovBounds;
  return input;
}

}  // namespace

bool AnalyseTable(const SampleTable& table, const FigureOptions& options, AnalysedTable& out) {
  // Returns before out is touched, so a rejected table leaves its earlier contents in place.
  if (!Fits(table)) return false;
  out.file = FileOf(table);
  out.monteCarlo = options.permutations > 0;
  out.variables.clear();
  out.variables.reserve(table.values.size());
  ReportNotes notes;
  int entries = 0;
  // Counts valid and missing cases alike, so group sizes 10 and 12 give 22 entries for each
  // variable, whatever its a.N.
  for (const int size : table.groupSizes) entries += size;
  std::vector<double> values;
  for (std::size_t i = 0; i < table.values.size(); ++i) {
    const int v = static_cast<int>(i) + 1;
    const VariableAnalysis a = AnalyseVariable(table.values[i]);
    VariableResults results;
    if (a.outcome != ScreenOutcome::Skip) {
      // Assigning through the base copies just the TestStatistics part of results.
      static_cast<TestStatistics&>(results) = a.statistics;
      // An index within the values marks a probability out of range; the default result then
      // replaces the test's own before facts and figures are built.
      if (a.probabilityOutsideAt < a.values.size()) results.vanDerWaerden = TestResult{};
    }
    RaiseVariableNotes(a, out.file.groupCount, notes);
    VariableFacts facts{v, table.variableNames[i], entries, out.file.groupCount, a.N, {},
                        results.U, results.Uprime, a.outcome == ScreenOutcome::Full ? a.deviationTieSum : 0};
    for (std::size_t g = 0; g < a.validCounts.size(); ++g) facts.validPerGroup[g + 1] = a.validCounts[g];
    values.clear();
    // Joins the groups in order, so {3, 5} and {4} become 3, 5, 4, which validCounts 2 and 1 split
    // again.
    for (const auto& group : table.values[i]) values.insert(values.end(), group.begin(), group.end());
    const VariableFigures figures = ComputeVariableFigures(InputOf(a, results, v, values), options);
    out.variables.push_back({std::move(facts), results, a.outcome, figures});
  }
  // Stored after the loop, since each variable may still raise flags in the shared notes.
  out.file.notes = NotesRecord{notes, out.file.groupCount};
  return true;
}

}  // namespace torva
