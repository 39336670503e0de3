// Significance classes of the two-group tests. The critical values are tried from the
// highest level down; the first one strictly below the statistic names the class, so
// a statistic equal to a critical value falls to the next lower level.
#include "stats/sig_class.h"

#include <array>
#include <cstddef>

namespace torva {
namespace {

constexpr std::array<ClassText, 9> kNineLevels = {
    ">99.9% ", ">99.5% ", ">99.0% ", ">98.0% ", ">97.5% ",
    ">95.0% ", ">90.0% ", ">80.0% ", "<80.0% "};
constexpr std::array<ClassText, 5> kFiveLevels = {
    ">99.0% ", ">95.0% ", ">90.0% ", ">80.0% ", "<80.0% "};

// levels holds one text per critical value and then the text for none of them.
template <std::size_t kLevels>
ClassText FirstLevelBelow(double s, const std::array<double, kLevels - 1>& critical,
                          const std::array<ClassText, kLevels>& levels) {
  std::size_t level = 0;
  while (level < critical.size() && !(critical[level] < s)) ++level;
  return levels[level];
}

}  // namespace

ClassText SigClass9(double s, double c1, double c2, double c3, double c4, double c5,
                    double c6, double c7, double c8) {
  return FirstLevelBelow<9>(s, {c1, c2, c3, c4, c5, c6, c7, c8}, kNineLevels);
}

ClassText SigClass5(double s, double c1, double c2, double c3, double c4) {
  return FirstLevelBelow<5>(s, {c1, c2, c3, c4}, kFiveLevels);
}

}  // namespace torva
