// Ranking by repeated minimum search: for each rank position the smallest value not
// yet ranked is taken, every entry equal to it is collected and consumed, and a tie
// group of c members starting at position k gets the mid-rank k + (c - 1) / 2 and
// adds c^3 - c to the tie sum. The sweep that collects one group also finds the
// smallest value left for the next, so a position costs entryCount comparisons; no
// sorting, no allocation.
#include "ranking/rank_with_ties.h"

#include <array>
#include <limits>

#include "platform/fatal_stop.h"

namespace torva {
namespace {

// Above every value, so that values of any size are ranked; the file checks keep
// every value finite.
constexpr double kNoneLeft = std::numeric_limits<double>::infinity();

// Smallest entry of values[1..entryCount] strictly above validBound, or kNoneLeft.
double SmallestValid(const Column& values, int entryCount, double validBound) {
  double minimum = kNoneLeft;
  for (int i = 1; i <= entryCount; ++i) {
    if (values[i] > validBound && values[i] < minimum) minimum = values[i];
  }
  return minimum;
}

void ResetRanks(Column& ranks, int entryCount) {
  for (int i = 1; i <= entryCount; ++i) ranks[i] = 0;
}

}  // namespace

void RankWithTies(Column& values, Column& ranks, double& tieSum, int resetFlag,
                  double validBound, int entryCount, int N) {
  if (resetFlag != 0) {
    ResetRanks(ranks, entryCount);
    return;
  }
  std::array<int, kMaxTieGroup + 1> Ntie{};  // entry indexes of the current tie group
  tieSum = 0;
  int c = 0;  // members of the current group, counted down over the positions it takes
  double minimum = SmallestValid(values, entryCount, validBound);
  for (int k = 1; k <= N; ++k) {
    c = c - 1;
    if (c > 0) continue;
    c = 0;
    if (minimum == kNoneLeft) continue;
    double next = kNoneLeft;
    for (int i = 1; i <= entryCount; ++i) {
      if (values[i] != minimum) {
        if (values[i] > validBound && values[i] < next) next = values[i];
        continue;
      }
      if (c == kMaxTieGroup) {
        FatalStop({"Number of ties > 200; the declared size of array",
                   "Ntie%: the program must be recompiled."},
                  kFatalCondition);
      }
      c = c + 1;
      Ntie[c] = i;
      ranks[i] = k;
      values[i] = kMissingMarker;
    }
    if (c >= 2) {
      tieSum = tieSum + (c * c * c - c);
      for (int p = 1; p <= c; ++p) ranks[Ntie[p]] = ranks[Ntie[p]] + (c - 1) * 0.5;
    }
    minimum = next;
  }
}

}  // namespace torva
