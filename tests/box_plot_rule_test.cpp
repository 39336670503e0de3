#include "export/box_plot_rule.h"

#include <gtest/gtest.h>

#include <vector>

namespace torva {
namespace {

struct BoxCase {
  std::vector<double> values;
  double q1, median, q3, lowerWhisker, upperWhisker;
  std::vector<double> outliers;
};

// Quartiles: quantile(x, type = 7) in R. Whiskers: with q <- quantile(x, c(.25, .75)),
// i <- IQR(x): range(x[x >= q[1] - 1.5 * i & x <= q[2] + 1.5 * i]). (R's boxplot.stats
// takes Tukey's hinges instead of these quartiles.)
const BoxCase kBoxCases[] = {
    // x <- c(3.1, 7, 2.5, 9.8, 4.4, 6, 1.2, 30): 2.95 5.2 7.7, whiskers 1.2 9.8
    {{3.1, 7, 2.5, 9.8, 4.4, 6, 1.2, 30}, 2.95, 5.2, 7.7, 1.2, 9.8, {30}},
    // x <- c(1, 2, 3, 4, 100, -50): 1.25 2.5 3.75, whiskers 1 4
    {{1, 2, 3, 4, 100, -50}, 1.25, 2.5, 3.75, 1, 4, {-50, 100}},
    // x <- c(10, 20): 12.5 15 17.5, whiskers 10 20
    {{10, 20}, 12.5, 15, 17.5, 10, 20, {}},
    // x <- 5: every quantile 5
    {{5}, 5, 5, 5, 5, 5, {}},
    // x <- rep(96.4, 3): no spread, no outliers
    {{96.4, 96.4, 96.4}, 96.4, 96.4, 96.4, 96.4, 96.4, {}},
};

TEST(BoxPlotSummary, QuartilesOfRType7AndWhiskersWithinOneAndAHalfIqr) {
  for (const BoxCase& c : kBoxCases) {
    SCOPED_TRACE(testing::Message() << c.values.size() << " values from " << c.values.front());
    const BoxSummary box = BoxPlotSummary(c.values);
    EXPECT_DOUBLE_EQ(box.lowerQuartile, c.q1);
    EXPECT_DOUBLE_EQ(box.median, c.median);
    EXPECT_DOUBLE_EQ(box.upperQuartile, c.q3);
    EXPECT_DOUBLE_EQ(box.lowerWhisker, c.lowerWhisker);
    EXPECT_DOUBLE_EQ(box.upperWhisker, c.upperWhisker);
    EXPECT_EQ(box.outliers, c.outliers);
  }
}

TEST(Quantile7, InterpolatesBetweenOrderStatistics) {
  const std::vector<double> sorted{1, 2, 3, 4, 10};
  // quantile(c(1, 2, 3, 4, 10), c(0, .1, .9, 1), type = 7): 1.0 1.4 7.6 10.0
  EXPECT_DOUBLE_EQ(Quantile7(sorted, 0), 1);
  EXPECT_DOUBLE_EQ(Quantile7(sorted, 0.1), 1.4);
  EXPECT_DOUBLE_EQ(Quantile7(sorted, 0.9), 7.6);
  EXPECT_DOUBLE_EQ(Quantile7(sorted, 1), 10);
}

}  // namespace
}  // namespace torva
