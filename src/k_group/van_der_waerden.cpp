// The Van der Waerden test: each value rank R becomes the normal score A = z(R/(N+1)),
// and T1 = sum of n_j * mean_j^2 over the groups, divided by the variance S^2 of the
// scores, is referred to chi-square with k - 1 degrees of freedom.
#include "k_group/van_der_waerden.h"

#include <array>
#include <cstdint>
#include <span>

#include "stats/chi_square_class.h"
#include "stats/k_group_statistics.h"
#include "stats/ppnd77.h"

namespace torva {
namespace {

// Slots of the score table: twice the rank for the whole and half ranks up to
// kMaxEntries, one slot shared by the members of a tie group; after them a slot of its
// own for each entry whose rank is of any other value. A missing entry's rank 0 has
// slot 0: listed from the start, it is never scored, and its score is 0.
constexpr int kRankSlots = 2 * kMaxEntries + 1;
constexpr int kSlots = kRankSlots + kMaxEntries + 1;

// One column's distinct ranks, each with its normal score found once, and the slot of
// every entry. The members of a tie group share a rank and so one division, one
// check and one quantile.
struct ScoreTable {
  std::array<double, kSlots> score;
  std::array<bool, kSlots> listed = {true};
  std::array<std::int16_t, kMaxEntries + 1> slotOf;
  std::array<std::int16_t, kMaxEntries> firstEntry;  // the first entry of each distinct rank
  int distinct = 0;
  bool allInside = true;  // every probability lies inside (0, 1)
};

int SlotOf(double R, int entry) {
  const double twice = 2 * R;
  if (twice >= 0 && twice < kRankSlots) {  // false for a rank that is not a number
    const int slot = static_cast<int>(twice);
    if (slot == twice) return slot;
  }
  return kRankSlots + entry;
}

// Gives every entry its slot and lists the first entry of each distinct rank, without
// a branch on whether the rank is new.
void ListRanks(const DataSet& data, const Column& ranks, ScoreTable& table) {
  // A count of its own: the table's bool stores could reach one kept in the table, and
  // it would go through memory at every entry.
  int distinct = 0;
  table.score[0] = 0;
  for (int i = 1; i <= data.entryCount; ++i) {
    const int slot = SlotOf(ranks[i], i);
    table.slotOf[i] = static_cast<std::int16_t>(slot);
    table.firstEntry[distinct] = static_cast<std::int16_t>(i);
    distinct += table.listed[slot] ? 0 : 1;
    table.listed[slot] = true;
  }
  table.distinct = distinct;
}

double Probability(double R, double N) { return R / (N + 1); }

bool Inside(double p) { return p > 0 && p < 1; }

// The quantile of p = R / (N + 1) for each distinct rank; a p outside (0, 1) gets none,
// as the scoring stops at its first entry.
void ScoreDistinctRanks(const Column& ranks, int N, ScoreTable& table) {
  bool allInside = true;
  for (int n = 0; n < table.distinct; ++n) {
    const int i = table.firstEntry[n];
    const double p = Probability(ranks[i], N);
    const bool inside = Inside(p);
    table.score[table.slotOf[i]] = inside ? Ppnd77(p).z : 0;
    allInside = allInside && inside;
  }
  table.allInside = allInside;
}

// Goes through the entries in order, writing each one's trace record when asked, up to
// the first whose probability lies outside (0, 1); returns whether all lie inside.
bool TraceScores(const DataSet& data, const Column& ranks, int N, const ScoreTable& table,
                 CompanionSink* companion) {
  for (int i = 1; i <= data.entryCount; ++i) {
    const double R = ranks[i];
    if (R == 0) continue;
    const double p = Probability(R, N);
    if (!Inside(p)) return false;
    // The fourth item is the quantile's failure flag, never raised for p inside (0, 1).
    if (companion != nullptr) {
      const double A = table.score[table.slotOf[i]];
      companion->NumberRecord(std::array{R, p, A, 0.0, static_cast<double>(i)});
    }
  }
  return true;
}

struct ScoreSums {
  double squares = 0;
  GroupValues group{};
};

// Gives every entry its normal score and adds up the squared scores and each group's
// scores, all in entry order. A missing entry gets the score 0 of slot 0: it
// stays 0, and adding 0 leaves each sum as it was, as both start at +0 and no score
// is -0, so that neither sum is ever -0.
ScoreSums ScoreEntries(const DataSet& data, const ScoreTable& table, Column& scores) {
  ScoreSums sums;
  for (int j = 1; j <= data.groupCount; ++j) {
    double sum = 0;
    for (int i = data.groupStart[j]; i < data.groupStart[j + 1]; ++i) {
      const double A = table.score[table.slotOf[i]];
      scores[i] = A;
      sums.squares += A * A;
      sum += A;
    }
    sums.group[j] = sum;
  }
  return sums;
}

}  // namespace

VanDerWaerdenResult VanDerWaerdenTest(const DataSet& data, const VariableContext& context,
                                      const Column& valueRanks, CompanionSink* companion) {
  VanDerWaerdenResult result;
  if (companion != nullptr) companion->TextRecord(data.variableNames[context.v]);
  ScoreTable table;
  ListRanks(data, valueRanks, table);
  ScoreDistinctRanks(valueRanks, context.N, table);
  if (companion != nullptr || !table.allInside) {
    if (!TraceScores(data, valueRanks, context.N, table, companion)) {
      result.probabilityOutside = true;
      return result;
    }
  }
  const ScoreSums sums = ScoreEntries(data, table, result.scores);
  // All values equal: every score is 0 and the scores have no variance to refer to.
  if (sums.squares == 0) return result;
  const double S2 = sums.squares / (context.N - 1);
  const int k = data.groupCount;
  const double T1 = VanDerWaerdenT1(std::span<const double>(sums.group).subspan(1, k),
                                    std::span<const int>(context.validCount).subspan(1, k), S2);
  result.t1 = TestResult{T1, ChiSquareClass(T1, k)};
  return result;
}

}  // namespace torva
