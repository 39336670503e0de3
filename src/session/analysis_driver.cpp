// The per-variable analysis of a data file: each variable's valid values go to
// AnalyseVariable; its figures go to the companion file, the reports and the observer,
// and a tie group or a normal-score probability the program cannot take ends the
// analysis where the ranking or the scoring met it.
#include "session/analysis_driver.h"

#include <array>
#include <vector>

#include "analysis/variable_analysis.h"
#include "intake/screening.h"
#include "k_group/van_der_waerden.h"
#include "platform/replies.h"
#include "report/k_group_report.h"
#include "report/two_group_report.h"
#include "session/variable_notes.h"
#include "two_group/smirnov.h"

namespace torva {
namespace {

// Everything one variable's analysis reads and writes.
struct Analysis {
  const DataSet& data;
  double missingThreshold;
  CompanionSink* companion;
  VariableContext& context;
  VariableResults results;
  ReportNotes& notes;
  bool observed;           // a run observer reads the columns below and the normal scores
  Column& deviationRanks;  // kept for the run observer
  Column& valueRanks;
};

// The valid values of a variable, the groups one after another in entry order, and
// the count of each group; kept from one variable to the next.
struct ValidValues {
  std::vector<double> values;
  std::vector<int> counts;
};

void GatherValid(const DataSet& data, int v, double missingThreshold, ValidValues& valid) {
  valid.values.clear();
  valid.counts.clear();
  for (int g = 1; g <= data.groupCount; ++g) {
    const std::size_t before = valid.values.size();
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
      if (data.OX[v][j] > missingThreshold) valid.values.push_back(data.OX[v][j]);
    }
    valid.counts.push_back(static_cast<int>(valid.values.size() - before));
  }
}

// Puts one figure per valid value into the entries of a column, in entry order; the
// missing entries keep what they hold.
void Scatter(const Analysis& a, const std::vector<double>& figures, Column& column) {
  const Column& x = a.data.OX[a.context.v];
  std::size_t next = 0;
  for (int j = 1; j <= a.data.entryCount; ++j) {
    if (x[j] > a.missingThreshold) column[j] = figures[next++];
  }
}

void WriteDeviationBlock(const Analysis& a, const VariableAnalysis& analysis) {
  const DataSet& data = a.data;
  const Column& x = data.OX[a.context.v];
  for (int g = 1; g <= data.groupCount; ++g) {
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
      const double deviation = x[j] > a.missingThreshold ? x[j] - analysis.groupMeans[g - 1] : kMissingMarker;
      const std::array<double, 2> record{deviation, a.context.rankColumn[j]};
      a.companion->NumberRecord(record);
    }
  }
}

void WriteValueBlock(const Analysis& a) {
  const Column& x = a.data.OX[a.context.v];
  for (int j = 1; j <= a.data.entryCount; ++j) {
    const std::array<double, 2> record{x[j], a.context.rankColumn[j]};
    a.companion->NumberRecord(record);
  }
}

void WriteClassBlock(const Analysis& a, const VariableAnalysis& analysis) {
  a.companion->TextRecord(a.data.variableNames[a.context.v]);
  for (int g = 0; g < 2; ++g) {
    for (int j = 1; j <= 15; ++j) {
      const std::array<double, 2> record{analysis.smirnovBounds[j], analysis.smirnovCumulative[g][j]};
      a.companion->NumberRecord(record);
    }
  }
}

// The Van der Waerden trace: the variable's name, then per valid entry in entry order
// R, p, A, 0 (the quantile's failure flag, never raised inside (0, 1)) and the entry,
// up to the first whose probability lies outside (0, 1).
void WriteScoreTrace(const Analysis& a, const VariableAnalysis& analysis) {
  a.companion->TextRecord(a.data.variableNames[a.context.v]);
  const Column& x = a.data.OX[a.context.v];
  std::size_t next = 0;
  for (int j = 1; j <= a.data.entryCount && next < analysis.probabilityOutsideAt; ++j) {
    if (!(x[j] > a.missingThreshold)) continue;
    const double R = analysis.valueRanks[next];
    const double A = analysis.normalScores[next];
    a.companion->NumberRecord(std::array{R, VanDerWaerdenProbability(R, analysis.N), A, 0.0, static_cast<double>(j)});
    ++next;
  }
}

void TakeTwoGroupFigures(Analysis& a, const VariableAnalysis& analysis) {
  a.context.n1n2 = static_cast<double>(analysis.validCounts[0]) * static_cast<double>(analysis.validCounts[1]);
  if (analysis.outcome == ScreenOutcome::Full && a.companion != nullptr) WriteClassBlock(a, analysis);
}

AnalysisEnd TakeKGroupFigures(Analysis& a, const VariableAnalysis& analysis) {
  if (a.companion != nullptr || analysis.probabilityOutsideAt < analysis.values.size()) {
    if (a.companion != nullptr) WriteScoreTrace(a, analysis);
    if (analysis.probabilityOutsideAt < analysis.values.size()) return AnalysisEnd::BadProbability;
  }
  if (a.observed) Scatter(a, analysis.normalScores, a.results.normalScores);
  return AnalysisEnd::Completed;
}

// The figures of an analysed variable in the order the ranking and the tests formed
// them: each ranking's tie check, then its companion block; a stop leaves what was
// written before it.
AnalysisEnd TakeFigures(Analysis& a, const VariableAnalysis& analysis) {
  VariableContext& c = a.context;
  if (analysis.outcome == ScreenOutcome::Full) {
    if (analysis.largestDeviationTie > kMaxTieGroup) return AnalysisEnd::TooManyTies;
    c.deviationTieSum = analysis.deviationTieSum;
    c.sr4 = analysis.sr4;
    if (a.observed || a.companion != nullptr) {
      Scatter(a, analysis.deviationRanks, c.rankColumn);
      if (a.observed) a.deviationRanks = c.rankColumn;
      if (a.companion != nullptr) WriteDeviationBlock(a, analysis);
    }
  }
  if (analysis.largestValueTie > kMaxTieGroup) return AnalysisEnd::TooManyTies;
  c.valueTieSum = analysis.valueTieSum;
  Scatter(a, analysis.valueRanks, c.rankColumn);
  if (a.observed) a.valueRanks = c.rankColumn;
  if (a.companion != nullptr) WriteValueBlock(a);
  static_cast<TestStatistics&>(a.results) = analysis.statistics;
  if (a.data.groupCount == 2) {
    TakeTwoGroupFigures(a, analysis);
    return AnalysisEnd::Completed;
  }
  return TakeKGroupFigures(a, analysis);
}

void Report(Platform& platform, const Analysis& a, const std::string& baseName,
            std::unique_ptr<TextOutput>& resultsFile) {
  const bool twoGroups = a.data.groupCount == 2;
  if (twoGroups) {
    ReportTwoGroupsScreen(platform.console, a.data, a.context, a.results, a.notes);
  } else {
    ReportKGroupsScreen(platform.console, a.data, a.context, a.results, a.notes);
  }
  if (a.context.v == 1) {
    if (IsYes(Ask(platform.console, kResultsPrompt))) {
      resultsFile = platform.files.CreateTextFile(baseName + ".TVO");
    }
  }
  if (resultsFile == nullptr) return;
  if (twoGroups) {
    ReportTwoGroupsFile(*resultsFile, a.data, a.context, a.results, a.notes);
  } else {
    ReportKGroupsFile(*resultsFile, a.data, a.context, a.results, a.notes);
  }
}

}  // namespace

AnalysisEnd AnalyseVariables(Platform& platform, const DataSet& data, double missingThreshold,
                             const std::string& baseName, CompanionSink* companion,
                             std::unique_ptr<TextOutput>& resultsFile, RunObserver* observer) {
  ReportNotes notes;
  VariableContext context;
  Column deviationRanks{};
  Column valueRanks{};
  ValidValues valid;
  valid.values.reserve(kMaxEntries);
  valid.counts.reserve(kMaxGroups);
  VariableAnalysis analysis;  // one record for all variables, its vectors' storage reused
  for (int v = 1; v <= data.variableCount; ++v) {
    Analysis a{data, missingThreshold, companion, context, VariableResults{}, notes, observer != nullptr,
                deviationRanks, valueRanks};
    context.deviationTieSum = 0;
    context.valueTieSum = 0;
    context.sr4 = 0;
    AnalysisOptions options;
    if (data.groupCount == 2) options.smirnovTop = SmirnovClassBounds(data.OX[v], data.entryCount, missingThreshold)[15];
    GatherValid(data, v, missingThreshold, valid);
    AnalyseVariable(valid.values, valid.counts, options, analysis);
    const ScreenOutcome outcome = ShowScreening(platform.console, data, v, missingThreshold,
                                                {analysis.outcome, analysis.skipReason}, context);
    if (outcome != ScreenOutcome::Skip) {
      const AnalysisEnd end = TakeFigures(a, analysis);
      if (end != AnalysisEnd::Completed) return end;
    }
    // A variable whose analysis stops the file raises no note: the notes end with it.
    RaiseVariableNotes(analysis, data.groupCount, notes);
    if (outcome != ScreenOutcome::Skip) Report(platform, a, baseName, resultsFile);
    if (observer != nullptr) observer->VariableAnalysed(context, deviationRanks, valueRanks, a.results, outcome, notes);
  }
  return AnalysisEnd::Completed;
}

}  // namespace torva
