// Each one-sided normal tail as erfc of its own argument, which keeps its relative
// accuracy far into the tail where one less the other side would cancel to 0.
#include "stats/alternative.h"

#include <cmath>

#include "stats/normal_p.h"

namespace torva {

std::string_view AlternativeName(Alternative alternative) {
  switch (alternative) {
    case Alternative::Less: return "less";
    case Alternative::Greater: return "greater";
    case Alternative::TwoSided: break;
  }
  return "two-sided";
}

double NormalTailP(double z, Alternative alternative) {
  switch (alternative) {
    case Alternative::Greater: return std::erfc(z / std::sqrt(2.0)) / 2;
    case Alternative::Less: return std::erfc(-z / std::sqrt(2.0)) / 2;
    case Alternative::TwoSided: break;
  }
  return TwoSidedNormalP(z);
}

}  // namespace torva
