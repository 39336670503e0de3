// The new figures of a variable of three or more groups: its p-values, effect sizes and
// pairwise comparisons. For now none are computed; every figure stays without a value.
#include "stats/variable_figures.h"

namespace torva {

void KGroupFigures(const AnalysedVariable&, const FigureOptions&, VariableFigures&) {}

}  // namespace torva
