// A variable of a file with two or more groups, built entry by entry for the tests of
// the rank tests: from its ranks (0 marks a missing entry) or from its values.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "intake/records.h"

namespace torva {

struct GroupDesign {
  DataSet data;
  VariableContext context;
};

using RankGroups = std::initializer_list<std::initializer_list<double>>;
using EntryGroups = std::vector<std::vector<double>>;

// The entries of a followed by those of b.
inline std::vector<double> Join(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Fills groupCount, groupSizes, groupStart, entryCount and the name "X1" of variable
// 1, and validCount, N, n_min, n_max and n1n2. With `ranks` the entries go into
// rankColumn and a 0 is missing; otherwise into OX[1], missing at or below
// missingThreshold.
template <typename Groups>
std::unique_ptr<GroupDesign> BuildDesign(const Groups& groups, bool ranks, double missingThreshold) {
  auto design = std::make_unique<GroupDesign>();
  DataSet& data = design->data;
  VariableContext& context = design->context;
  data.variableCount = 1;
  data.variableNames[1] = "X1";
  context.v = 1;
  context.n_min = kMaxEntries;
  int j = 0;
  int entry = 1;
  for (const auto& entries : groups) {
    ++j;
    data.groupStart[j] = entry;
    data.groupSizes[j] = static_cast<int>(entries.size());
    for (double x : entries) {
      Column& column = ranks ? context.rankColumn : data.OX[1];
      column[entry++] = x;
      if (ranks ? x != 0 : x > missingThreshold) ++context.validCount[j];
    }
    context.N += context.validCount[j];
    context.n_min = std::min(context.n_min, context.validCount[j]);
    context.n_max = std::max(context.n_max, context.validCount[j]);
  }
  data.groupCount = j;
  data.groupStart[j + 1] = entry;
  data.entryCount = entry - 1;
  context.n1n2 = static_cast<double>(context.validCount[1]) * context.validCount[2];
  return design;
}

inline std::unique_ptr<GroupDesign> MakeDesign(RankGroups groups) {
  return BuildDesign(groups, true, 0);
}

inline std::unique_ptr<GroupDesign> MakeDesign(const EntryGroups& groups) {
  return BuildDesign(groups, true, 0);
}

inline std::unique_ptr<GroupDesign> MakeValueDesign(const EntryGroups& groups,
                                                    double missingThreshold) {
  return BuildDesign(groups, false, missingThreshold);
}

// The ranks of the valid entries (those not 0) in entry order, and the valid counts of
// the groups: what the tests take.
inline std::vector<double> ValidRanks(const GroupDesign& design) {
  std::vector<double> ranks;
  for (int j = 1; j <= design.data.entryCount; ++j) {
    if (design.context.rankColumn[j] != 0) ranks.push_back(design.context.rankColumn[j]);
  }
  return ranks;
}

inline std::span<const int> ValidCounts(const GroupDesign& design) {
  return std::span<const int>(design.context.validCount).subspan(1, static_cast<std::size_t>(design.data.groupCount));
}

}  // namespace torva
