// The per-variable analysis in its fixed order. Two groups: squared ranks, then
// Kolmogorov-Smirnov, then Mann-Whitney.
// Three or more: squared ranks, Kruskal-Wallis, then Van der Waerden.
#include "session/analysis_driver.h"

#include <array>
#include <cmath>
#include <span>

#include "intake/screening.h"
#include "k_group/kruskal_wallis.h"
#include "k_group/squared_ranks_k_groups.h"
#include "k_group/van_der_waerden.h"
#include "platform/fatal_stop.h"
#include "platform/replies.h"
#include "report/k_group_report.h"
#include "report/two_group_report.h"
#include "stats/rank_with_ties.h"
#include "two_group/mann_whitney.h"
#include "two_group/smirnov.h"
#include "two_group/squared_ranks_two_groups.h"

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
  Column& deviationRanks;  // kept for the run observer
  Column& valueRanks;      // kept for it too: the Van der Waerden test replaces them
  bool keepRanks;          // there is an observer to hand them to
};

// The mean of the valid values of entries first..last-1. When they are all equal it is
// their value exactly: sum / count can miss it by a unit in the last place (eleven
// times 438.94 gives 438.93999999999994), and deviations of 1E-14 would then part a
// group without spread from the others in the deviation ranking.
double GroupMean(const Column& x, int first, int last, double missingThreshold, int validCount) {
  double sum = 0;
  double firstValue = 0;
  bool allEqual = true;
  bool seen = false;
  for (int j = first; j < last; ++j) {
    if (!(x[j] > missingThreshold)) continue;
    if (!seen) firstValue = x[j];
    allEqual = allEqual && x[j] == firstValue;
    seen = true;
    sum += x[j];
  }
  return seen && allEqual ? firstValue : sum / validCount;
}

// Group means of the valid values, then each valid value's absolute deviation from
// its group mean in workColumn, kMissingMarker for a missing one; returns the range of
// the deviations for their ranking.
RankRange AbsoluteDeviations(Analysis& a) {
  const DataSet& data = a.data;
  VariableContext& c = a.context;
  const Column& x = data.OX[c.v];
  RankRange range;
  for (int g = 1; g <= data.groupCount; ++g) {
    c.groupWork[g] = GroupMean(x, data.groupStart[g], data.groupStart[g + 1], a.missingThreshold,
                               c.validCount[g]);
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
      c.workColumn[j] = x[j] > a.missingThreshold ? std::fabs(x[j] - c.groupWork[g]) : kMissingMarker;
      Widen(range, c.workColumn[j], kMissingMarker);
    }
  }
  return range;
}

void WriteDeviationBlock(Analysis& a) {
  const DataSet& data = a.data;
  const VariableContext& c = a.context;
  const Column& x = data.OX[c.v];
  for (int g = 1; g <= data.groupCount; ++g) {
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
      const double deviation = x[j] > a.missingThreshold ? x[j] - c.groupWork[g] : kMissingMarker;
      const std::array<double, 2> record{deviation, c.rankColumn[j]};
      a.companion->NumberRecord(record);
    }
  }
}

void WriteValueBlock(Analysis& a) {
  const Column& x = a.data.OX[a.context.v];
  for (int j = 1; j <= a.data.entryCount; ++j) {
    const std::array<double, 2> record{x[j], a.context.rankColumn[j]};
    a.companion->NumberRecord(record);
  }
}

// Sums of squared deviation ranks per group, the sum of fourth powers when there are
// ties, and the values put back into the work column for the value ranking; returns
// their range for it. The groups follow each other over the entries, so one pass gives
// every sum in entry order.
RankRange SquaredRankSums(Analysis& a) {
  const DataSet& data = a.data;
  VariableContext& c = a.context;
  RankRange range;
  double sr4 = 0;
  for (int g = 1; g <= data.groupCount; ++g) {
    double sum = 0;
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
      const double r = c.rankColumn[j];
      sum += r * r;
      sr4 += r * r * r * r;
      c.workColumn[j] = data.OX[c.v][j];
      Widen(range, c.workColumn[j], a.missingThreshold);
    }
    c.groupWork[g] = sum;
  }
  if (c.deviationTieSum > 0) c.sr4 = sr4;
  return range;
}

void TwoGroupTests(Analysis& a, ScreenOutcome outcome) {
  VariableContext& c = a.context;
  c.n1n2 = static_cast<double>(c.validCount[1]) * static_cast<double>(c.validCount[2]);
  if (outcome == ScreenOutcome::Full) {
    a.results.squaredRanks =
        SquaredRanksTwoGroups(c.validCount[1], c.validCount[2], c.N, c.n_max, c.n1n2,
                              c.groupWork[1], c.groupWork[2], c.sr4, c.deviationTieSum);
    const SmirnovResult smirnov = SmirnovTest(a.data, c, a.missingThreshold, a.companion);
    a.results.smirnov = smirnov.dmax;
    a.results.smirnovProbability = smirnov.probability;
    if (smirnov.classUndefined) a.notes.noteSmirnovSigUndefined = true;
  }
  const int split = a.data.groupStart[2];
  const std::span<const double> ranks(c.rankColumn);
  const MannWhitneyResult mannWhitney =
      MannWhitneyTest(ranks.subspan(1, split - 1), ranks.subspan(split, a.data.entryCount + 1 - split),
                      c.validCount[1], c.validCount[2], c.valueTieSum);
  a.results.mannWhitney = mannWhitney.z;
  a.results.U = mannWhitney.U;
  a.results.Uprime = mannWhitney.Uprime;
  if (mannWhitney.tablesUsed) a.notes.noteMannWhitneyUndefined = true;
}

// No normal score can be formed: the analysis cannot go on.
[[noreturn]] void StopOnBadProbability() {
  FatalStop({"CALCULATIONS ABORTED--Probability < 0 or > 1 encountered", "  in Van der Waerden test", ""},
            kFatalCondition, "Press <ENTER> to continue? ");
}

void KGroupTests(Analysis& a) {
  const int k = a.data.groupCount;
  VariableContext& c = a.context;
  a.results.squaredRanks = SquaredRanksKGroups(std::span<const double>(c.groupWork).subspan(1, k),
                                               std::span<const int>(c.validCount).subspan(1, k), c.N, c.sr4,
                                               c.deviationTieSum);
  if ((k > 3 && c.n_min < 5) || (k == 3 && c.n_min < 5 && c.n_max > 5)) {
    a.notes.noteChiSquareSmallGroups = true;
  }
  const KruskalWallisResult kruskalWallis = KruskalWallisTest(a.data, c, c.rankColumn);
  a.results.kruskalWallis = kruskalWallis.h;
  if (kruskalWallis.exactUnavailable) a.notes.noteCriticalHUnavailable = true;
  const VanDerWaerdenResult vanDerWaerden = VanDerWaerdenTest(a.data, c, c.rankColumn, a.companion);
  if (vanDerWaerden.probabilityOutside) StopOnBadProbability();
  a.results.vanDerWaerden = vanDerWaerden.t1;
  a.results.normalScores = vanDerWaerden.scores;
}

// A tie group too large for the ranking: the analysis cannot go on.
void StopOnTooManyTies(RankOutcome outcome) {
  if (outcome == RankOutcome::Ranked) return;
  FatalStop({"Number of ties > 200; the declared size of array", "Ntie%: the program must be recompiled."},
            kFatalCondition);
}

void RankAndTest(Analysis& a, ScreenOutcome outcome) {
  VariableContext& c = a.context;
  const int entryCount = a.data.entryCount;
  if (outcome == ScreenOutcome::Full) {
    const RankRange deviations = AbsoluteDeviations(a);
    StopOnTooManyTies(RankWithTiesInRange(c.workColumn, c.rankColumn, c.deviationTieSum, kMissingMarker,
                                          entryCount, c.N, deviations));
    if (a.keepRanks) a.deviationRanks = c.rankColumn;
    if (a.companion != nullptr) WriteDeviationBlock(a);
  }
  const RankRange values = SquaredRankSums(a);
  StopOnTooManyTies(RankWithTiesInRange(c.workColumn, c.rankColumn, c.valueTieSum, a.missingThreshold,
                                        entryCount, c.N, values));
  if (a.keepRanks) a.valueRanks = c.rankColumn;
  if (a.companion != nullptr) WriteValueBlock(a);
  if (a.data.groupCount == 2) {
    TwoGroupTests(a, outcome);
  } else {
    KGroupTests(a);
  }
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

void AnalyseVariables(Platform& platform, const DataSet& data, double missingThreshold,
                      const std::string& baseName, CompanionSink* companion,
                      std::unique_ptr<TextOutput>& resultsFile, RunObserver* observer) {
  ReportNotes notes;
  VariableContext context;
  Column deviationRanks{};
  Column valueRanks{};
  for (int v = 1; v <= data.variableCount; ++v) {
    Analysis a{data, missingThreshold, companion, context, VariableResults{},
               notes, deviationRanks, valueRanks, observer != nullptr};
    context.deviationTieSum = 0;
    context.valueTieSum = 0;
    context.sr4 = 0;
    const ScreenOutcome outcome = ScreenVariable(platform.console, data, v, missingThreshold, context);
    if (context.smallTwoGroupCase) {
      notes.noteSquaredRanksFewValues = true;
      notes.noteSmirnovNoCritical = true;
    }
    if (outcome == ScreenOutcome::Skip) {
      // In a file of three or more groups this note speaks of skipped variables.
      if (data.groupCount > 2) notes.noteSmirnovSigUndefined = true;
    } else {
      RankAndTest(a, outcome);
      Report(platform, a, baseName, resultsFile);
    }
    if (observer != nullptr) observer->VariableAnalysed(context, deviationRanks, valueRanks, a.results, outcome, notes);
  }
}

}  // namespace torva
