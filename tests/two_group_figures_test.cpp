// The figures of two-group variables against R (stats 4.2.2 and coin) and against a
// count over every assignment of the values to the groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

#include "analysed_design.h"

namespace torva {
namespace {

VariableFigures FiguresOf(const AnalysedDesign& a, FigureOptions options = {}) {
  VariableFigures figures;
  ComputeVariableFigures(a.Variable(), options, figures);
  return figures;
}

void ExpectValue(const std::optional<double>& actual, double expected, double tolerance, const char* what) {
  ASSERT_TRUE(actual.has_value()) << what;
  EXPECT_NEAR(*actual, expected, tolerance * std::max(1.0, std::fabs(expected))) << what;
}

struct ReferenceCase {
  const char* what;
  std::vector<double> x;
  std::vector<double> y;
  double pMannWhitney;  // coin: pvalue(wilcox_test(v ~ g, distribution = "exact")); else as pNormal
  double pNormal;       // wilcox.test(x, y, exact = FALSE)$p.value
  double estimate, lower, upper;  // wilcox.test(x, y, conf.int = TRUE)$estimate, $conf.int
  double superiority;   // (sum(rank(c(x, y))[1:n1]) - n1 (n1 + 1) / 2) / (n1 n2)
  // coin: pvalue(independence_test(4 * rank(d)^2 ~ g, distribution = "exact")), d the
  // absolute deviations from the group means; else the asymptotic one, as pSquaredNormal.
  double pSquaredRanks;
  double pSquaredNormal;  // pvalue(independence_test(4 * rank(d)^2 ~ g))
  double D, pD;           // ks.test(x, y, exact = TRUE)$statistic, $p.value
  PMethod pMethod;         // of the Mann-Whitney p
  PMethod squaredMethod;   // of the squared-ranks p
  PMethod intervalMethod;
};

const ReferenceCase kReferenceCases[] = {
    // R's example of wilcox.test (Hollander and Wolfe): ties in y.
    {"9 and 9, ties", {1.83, 0.50, 1.62, 2.48, 1.68, 1.88, 1.55, 3.06, 1.30},
     {0.878, 0.647, 0.598, 2.05, 1.06, 1.29, 1.06, 3.14, 1.29}, 0.12990538872891813, 0.13291945818531886,
     0.5600561608358734, -0.36997737472725434, 1.1829707736879225, 0.71604938271604934, 0.71336898395721926,
     0.70444283385962536, 0.66666666666666663, 0.033566433566431964, PMethod::Exact, PMethod::Exact, PMethod::Normal},
    // R's second example: no ties, so the exact interval.
    {"10 and 5", {0.80, 0.83, 1.89, 1.04, 1.45, 1.38, 1.91, 1.64, 0.73, 1.46}, {1.15, 0.88, 0.90, 0.74, 1.21},
     0.2544122544122544, 0.24462360512698336, 0.30500000000000005, -0.15000000000000002, 0.7599999999999999,
     0.69999999999999996, 0.059607059607059608, 0.061374304334337326, 0.60000000000000009, 0.16583416583416366,
     PMethod::Exact, PMethod::Exact, PMethod::Exact},
    {"15 and 18, many ties", {3, 5, 5, 6, 7, 7, 7, 8, 9, 9, 10, 12, 4, 6, 7},
     {1, 2, 2, 3, 4, 4, 5, 5, 5, 6, 6, 7, 8, 9, 11, 3, 2, 4}, 0.015266391537986215, 0.017184521166323848,
     2.0000276596042452, 0.99993430779824277, 4.0000025772187273, 0.74444444444444446, 0.69960877911098462,
     0.69491824226885046, 0.39999999999999997, 0.054999391028370037, PMethod::Exact, PMethod::Exact,
     PMethod::Normal},
    {"7 and 6, interleaved", {2, 4, 6, 8, 10, 12, 14}, {1, 3, 5, 7, 9, 11}, 0.44522144522144519,
     0.4320348920050075, 2, -3, 7, 0.6428571428571429, 0.56701631701631705, 0.55272950244519259,
     0.2857142857142857, 0.87179487179487147, PMethod::Exact, PMethod::Exact, PMethod::Exact},
    // set.seed(11); round(rnorm(60, 10, 2), 3) and round(rnorm(55, 11, 3), 3): 50 and
    // more values give the normal interval; the exact squared-ranks p-value is beyond
    // the cost bound.
    {"60 and 55",
     {8.818, 10.053, 6.967, 7.275, 12.357, 8.132, 12.647, 11.25, 9.909, 7.992, 8.343, 9.303, 6.923, 9.489, 7.7,
      10.025, 9.554, 11.776, 8.816, 8.689, 8.635, 9.968, 9.115, 10.705, 10.146, 10.014, 9.625, 8.469, 9.558,
      8.033, 7.791, 8.124, 11.357, 6.845, 8.26, 10.969, 9.628, 13.091, 8.777, 9.304, 6.727, 10.041, 11.783,
      8.255, 11.78, 9.312, 5.626, 11.76, 11.448, 10.44, 11.58, 9.54, 8.363, 10.999, 10.318, 11.085, 9.687,
      10.878, 12.976, 10.12},
     {8.453, 18.019, 10.636, 5.149, 12.616, 16.081, 8.627, 7.774, 9.176, 13.263, 12.36, 10.63, 8.711, 11.685,
      14.358, 11.47, 8.934, 12.359, 7.797, 12.205, 10.806, 11.946, 9.183, 8.277, 17.785, 9.19, 7.106, 12.519,
      8.44, 6.482, 14.607, 7.916, 13.815, 9.371, 12.539, 9.942, 14.98, 7.58, 15.239, 9.193, 9.675, 11.731,
      12.79, 10.64, 4.791, 12.757, 12.468, 7.98, 14.809, 14.372, 13.527, 15.862, 12.343, 4.103, 10.763},
     0.0098911474864948647, 0.010255091420809844, -1.3298711256646154, -2.3930492469281717,
     -0.38399825105518992, 0.3609090909090909, 2.2018407450406437e-05, 2.2018407450406437e-05,
     0.36969696969696969, 0.00051026394792430541, PMethod::Exact, PMethod::Normal, PMethod::Normal},
};

TEST(TwoGroupFigures, MatchRAndCoin) {
  for (const ReferenceCase& c : kReferenceCases) {
    SCOPED_TRACE(c.what);
    const auto a = Analyse(c.x, c.y);
    const VariableFigures f = FiguresOf(*a);
    ExpectValue(f.mannWhitney.p.value, c.pMannWhitney, 1e-12, "Mann-Whitney p");
    EXPECT_EQ(f.mannWhitney.p.method, c.pMethod);
    ExpectValue(f.mannWhitney.pApprox.value, c.pNormal, 1e-12, "Mann-Whitney pApprox");
    ExpectValue(f.superiority, c.superiority, 1e-15, "superiority");
    ExpectValue(f.rankBiserial, 2 * c.superiority - 1, 1e-15, "rank-biserial");
    // R finds the ends of the normal interval with uniroot to a tolerance of 1e-4.
    const double tolerance = c.intervalMethod == PMethod::Exact ? 1e-15 : 1e-4;
    ExpectValue(f.hodgesLehmann.estimate, c.estimate, tolerance, "estimate");
    ExpectValue(f.hodgesLehmann.lower, c.lower, tolerance, "lower");
    ExpectValue(f.hodgesLehmann.upper, c.upper, tolerance, "upper");
    EXPECT_EQ(f.hodgesLehmann.method, c.intervalMethod);
    ExpectValue(f.squaredRanks.p.value, c.pSquaredRanks, 1e-12, "squared-ranks p");
    EXPECT_EQ(f.squaredRanks.p.method, c.squaredMethod);
    ExpectValue(f.squaredRanks.pApprox.value, c.pSquaredNormal, 1e-12, "squared-ranks pApprox");
    ExpectValue(f.D, c.D, 1e-15, "D");
    // R forms the exact p-value as 1 - P(D < d), good to about 1e-14.
    ExpectValue(f.pD.value, c.pD, 1e-13, "pD");
    EXPECT_EQ(f.pD.method, PMethod::Exact);
  }
}

}  // namespace
}  // namespace torva
