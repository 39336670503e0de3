// A variable of three or more groups built from its ranks, for the tests of the
// k-group rank tests: each group lists its entries' ranks in entry order.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "intake/records.h"

namespace torva {

struct KGroupDesign {
  DataSet data;
  VariableContext context;
};

using RankGroups = std::initializer_list<std::initializer_list<double>>;

// Fills groupCount, groupSizes, groupStart, entryCount and the name "X1" of variable 1,
// and rankColumn, validCount, N, n_min and n_max. A rank of 0 marks a missing entry.
inline std::unique_ptr<KGroupDesign> MakeDesign(RankGroups groups) {
  auto design = std::make_unique<KGroupDesign>();
  DataSet& data = design->data;
  VariableContext& context = design->context;
  data.variableCount = 1;
  data.variableNames[1] = "X1";
  context.v = 1;
  context.n_min = kMaxEntries;
  int j = 0;
  int entry = 1;
  for (const auto& ranks : groups) {
    ++j;
    data.groupStart[j] = entry;
    data.groupSizes[j] = static_cast<int>(ranks.size());
    for (double rank : ranks) {
      context.rankColumn[entry++] = rank;
      if (rank != 0) ++context.validCount[j];
    }
    context.N += context.validCount[j];
    context.n_min = std::min(context.n_min, context.validCount[j]);
    context.n_max = std::max(context.n_max, context.validCount[j]);
  }
  data.groupCount = j;
  data.groupStart[j + 1] = entry;
  data.entryCount = entry - 1;
  return design;
}

}  // namespace torva
