// Chi-square classes: the statistic against the critical values of k - 1 degrees of
// freedom, highest level first; equality falls to the next lower level.
#include "normal/chi_square_class.h"

#include <cassert>

#include "tables/constant_list.h"

namespace torva {
namespace {

// The table holds one run of 15 values (k = 1..15) per level, in this order.
constexpr int kRunLength = 15;
constexpr ClassText kLevelClasses[] = {">99.9% ", ">99.0% ", ">95.0% ", ">90.0% ", ">80.0% "};

}  // namespace

ClassText ChiSquareClass(double statistic, int k) {
  assert(k >= 3 && k <= kMaxGroups);
  int position = kChiSquareTable + k - 1;
  for (ClassText text : kLevelClasses) {
    if (Constant(position) < statistic) return text;
    position += kRunLength;
  }
  return "<80.0% ";
}

}  // namespace torva
