// Chi-square classes: the statistic against the critical values of k - 1 degrees of
// freedom, highest level first; equality falls to the next lower level.
#include "stats/chi_square_class.h"

#include <cassert>

#include "tables/constant_list.h"

namespace torva {
namespace {

struct LevelClass {
  Level level;
  ClassText text;
};
constexpr LevelClass kLevelClasses[] = {{Level::k999, ">99.9% "}, {Level::k99, ">99.0% "},
                                        {Level::k95, ">95.0% "},  {Level::k90, ">90.0% "},
                                        {Level::k80, ">80.0% "}};

}  // namespace

ClassText ChiSquareClass(double statistic, int k) {
  assert(k >= 3 && k <= kMaxGroups);
  for (const LevelClass& c : kLevelClasses) {
    if (ChiSquareCritical(k - 1, c.level) < statistic) return c.text;
  }
  return "<80.0% ";
}

}  // namespace torva
