// Box plots by R's default quantile rule (type 7, Hyndman and Fan 1996, definition 7),
// so that the page's quartiles equal those of quantile(x) in R and of numpy's default;
// the whiskers follow Tukey's 1.5 IQR fences, drawn to the last value inside them.
#include "export/box_plot_rule.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace torva {

double Quantile7(std::span<const double> sorted, double p) {
  const double h = static_cast<double>(sorted.size() - 1) * p;
  const double below = std::floor(h);
  const auto i = static_cast<std::size_t>(below);
  if (i + 1 >= sorted.size()) return sorted[sorted.size() - 1];
  return sorted[i] + (h - below) * (sorted[i + 1] - sorted[i]);
}

BoxSummary BoxPlotSummary(std::span<const double> values) {
  std::vector<double> sorted(values.begin(), values.end());
  std::sort(sorted.begin(), sorted.end());
  BoxSummary box;
  box.lowerQuartile = Quantile7(sorted, 0.25);
  box.median = Quantile7(sorted, 0.5);
  box.upperQuartile = Quantile7(sorted, 0.75);
  const double reach = 1.5 * (box.upperQuartile - box.lowerQuartile);
  const double lowFence = box.lowerQuartile - reach;
  const double highFence = box.upperQuartile + reach;
  box.lowerWhisker = box.lowerQuartile;
  box.upperWhisker = box.upperQuartile;
  for (const double x : sorted) {
    if (x < lowFence || x > highFence) {
      box.outliers.push_back(x);
    } else {
      box.lowerWhisker = std::min(box.lowerWhisker, x);
      box.upperWhisker = std::max(box.upperWhisker, x);
    }
  }
  return box;
}

}  // namespace torva
