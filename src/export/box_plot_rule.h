// The box plot of a group: quartiles by R's type 7 rule, whiskers to the most extreme
// values within 1.5 interquartile ranges of the box, the values beyond as points.
#pragma once

#include <span>
#include <vector>

namespace torva {

// The p-quantile (0 <= p <= 1) of values sorted ascending (at least one) by R's
// quantile(x, type = 7): h = (n - 1) p, then x[floor h] + (h - floor h) (x[floor h + 1] - x[floor h])
// counting from 0.
double Quantile7(std::span<const double> sorted, double p);

struct BoxSummary {
  double lowerQuartile = 0;
  double median = 0;
  double upperQuartile = 0;
  double lowerWhisker = 0;  // the smallest value >= lowerQuartile - 1.5 IQR
  double upperWhisker = 0;  // the largest value <= upperQuartile + 1.5 IQR
  std::vector<double> outliers;  // the values beyond the whiskers, ascending
};

// The box plot of values (at least one, any order).
BoxSummary BoxPlotSummary(std::span<const double> values);

}  // namespace torva
