// The figures of two-group variables against R (stats 4.2.2 and coin) and against a
// count over every assignment of the values to the groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "analysed_design.h"
#include "stats/kolmogorov_limit.h"
#include "stats/permutation_stream.h"
#include "stats/smirnov_ties.h"
#include "stats/two_group_monte_carlo.h"

namespace torva {
namespace {

VariableFigures FiguresOf(const AnalysedDesign& a, FigureOptions options = {}) {
  return ComputeVariableFigures(a.Variable(), options);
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

// The printed Dmax: the tail of the lattice walk, and the limiting tail.
TEST(TwoGroupFigures, PrintedDmaxHasTheLatticeAndTheLimitingPValues) {
  const VariableFigures f = FiguresOf(*Analyse({1, 2, 3, 4}, {5, 6, 7, 8}));
  // Dmax = 1 with the probability 100 x 68 / 70.
  ExpectValue(f.smirnov.p.value, 2.0 / 70, 1e-14, "p");
  EXPECT_EQ(f.smirnov.p.method, PMethod::Lattice);
  // 1 - .Call(stats:::C_pKS2, p = sqrt(4 * 4 / 8) * 1, tol = 1e-16)
  ExpectValue(f.smirnov.pApprox.value, 0.036631052707119305, 1e-13, "pApprox");
  EXPECT_EQ(f.smirnov.pApprox.method, PMethod::Limiting);
}

// A = U / (n1 n2) and r = 2 A - 1 are formed of whole and half numbers, exact in
// doubles, so that at full separation, in either direction and with ties, they are
// exactly at the ends of their ranges.
TEST(TwoGroupFigures, EffectSizesReachTheEndsOfTheirRangesExactly) {
  struct Case {
    std::vector<double> x;
    std::vector<double> y;
    double A;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, {5, 6, 7, 8}, 0},
      {{5, 6, 7, 8}, {1, 2, 3, 4}, 1},
      {{1, 1, 1, 2, 2}, {3, 3, 4, 4, 4, 4, 9}, 0},
      {{7, 7, 7, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, {1, 1, 2, 2, 2}, 1},
  };
  for (const Case& c : cases) {
    const VariableFigures f = FiguresOf(*Analyse(c.x, c.y));
    ASSERT_TRUE(f.superiority && f.rankBiserial);
    EXPECT_EQ(*f.superiority, c.A);
    EXPECT_EQ(*f.rankBiserial, 2 * c.A - 1);
  }
}

// 40 values against 40 in separate classes: Dmax = 1, reached by the two paths along
// the edges of the C(80, 40) = 107507208733336176461620, a p far below what one less
// the printed probability can hold.
TEST(TwoGroupFigures, PrintedDmaxKeepsTheDigitsOfASmallPValue) {
  std::vector<double> x;
  std::vector<double> y;
  for (int i = 1; i <= 40; ++i) {
    x.push_back(1 + 0.01 * i);
    y.push_back(100 + i);
  }
  const std::unique_ptr<AnalysedDesign> a = Analyse(x, y);
  ASSERT_EQ(a->results.smirnov.statistic, 1);
  const double expected = 2 / 107507208733336176461620.0;
  const VariableFigures f = FiguresOf(*a);
  ASSERT_TRUE(f.smirnov.p.value.has_value());
  EXPECT_NEAR(*f.smirnov.p.value, expected, 1e-13 * expected);
}

// The same design with missing entries among the values gives the same figures.
TEST(TwoGroupFigures, LeaveMissingEntriesOut) {
  const auto full = Analyse({2, 4, 6, 8, 10, 12, 14}, {1, 3, 5, 7, 9, 11});
  const auto gaps = Analyse({0, 2, 4, 6, -3, 8, 10, 12, 14}, {1, 3, 0, 5, 7, 9, 11, 0});
  const VariableFigures a = FiguresOf(*full);
  const VariableFigures b = FiguresOf(*gaps);
  EXPECT_EQ(a.mannWhitney.p.value, b.mannWhitney.p.value);
  EXPECT_EQ(a.squaredRanks.p.value, b.squaredRanks.p.value);
  EXPECT_EQ(a.pD.value, b.pD.value);
  EXPECT_EQ(a.hodgesLehmann.lower, b.hodgesLehmann.lower);
  EXPECT_EQ(a.smirnov.p.value, b.smirnov.p.value);
}

// Every assignment of the valid values to groups of the observed sizes, with the
// scores as the design has them: P(|S - E S| >= |s - E S|) of the rank sum and of the
// squared deviation ranks, and P(D >= d) of the ordinary Kolmogorov-Smirnov D.
struct BruteForce {
  double pRanks = 0;
  double pSquares = 0;
  double D = 0;
  double pD = 0;
};

double OrdinaryD(const std::vector<double>& values, const std::vector<bool>& inFirst, double n1, double n2) {
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  double i = 0, j = 0, D = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    (inFirst[order[k]] ? i : j) += 1;
    if (k + 1 == order.size() || values[order[k]] != values[order[k + 1]]) D = std::max(D, std::fabs(i / n1 - j / n2));
  }
  return D;
}

// The valid values in entry order with their value ranks, squared deviation ranks and
// group (true: group 1).
struct ValidScores {
  std::vector<double> values, ranks, squares;
  std::vector<bool> observed;
  int N = 0;
  double n1 = 0;
};

ValidScores ValidScoresOf(const AnalysedDesign& a) {
  const DataSet& data = a.design->data;
  ValidScores v;
  for (int j = 1; j <= data.entryCount; ++j) {
    if (!(data.OX[1][j] > a.missingThreshold)) continue;
    v.values.push_back(data.OX[1][j]);
    v.ranks.push_back(a.design->context.rankColumn[j]);
    v.squares.push_back(a.deviationRanks[j] * a.deviationRanks[j]);
    v.observed.push_back(j < data.groupStart[2]);
  }
  v.N = static_cast<int>(v.values.size());
  v.n1 = static_cast<double>(std::count(v.observed.begin(), v.observed.end(), true));
  return v;
}

// Every choice of n1 of the N values for group 1.
std::vector<std::vector<bool>> Assignments(int N, int n1) {
  std::vector<std::vector<bool>> all;
  for (unsigned mask = 0; mask < (1u << N); ++mask) {
    if (std::popcount(mask) != n1) continue;
    std::vector<bool>& in = all.emplace_back(N);
    for (int k = 0; k < N; ++k) in[k] = (mask >> k & 1u) != 0;
  }
  return all;
}

double SumOver(const std::vector<double>& scores, const std::vector<bool>& in) {
  double s = 0;
  for (std::size_t k = 0; k < scores.size(); ++k) s += in[k] ? scores[k] : 0;
  return s;
}

BruteForce Enumerate(const AnalysedDesign& a) {
  const ValidScores v = ValidScoresOf(a);
  const auto& [values, ranks, squares, observed, N, n1] = v;
  const auto sum = SumOver;
  const double meanRanks = n1 * std::accumulate(ranks.begin(), ranks.end(), 0.0) / N;
  const double meanSquares = n1 * std::accumulate(squares.begin(), squares.end(), 0.0) / N;
  BruteForce b;
  b.D = OrdinaryD(values, observed, n1, N - n1);
  const double sRanks = std::fabs(sum(ranks, observed) - meanRanks);
  const double sSquares = std::fabs(sum(squares, observed) - meanSquares);
  const std::vector<std::vector<bool>> assignments = Assignments(N, static_cast<int>(n1));
  const auto arrangements = static_cast<double>(assignments.size());
  for (const std::vector<bool>& in : assignments) {
    b.pRanks += std::fabs(sum(ranks, in) - meanRanks) >= sRanks * (1 - 1e-7);
    b.pSquares += std::fabs(sum(squares, in) - meanSquares) >= sSquares * (1 - 1e-7);
    b.pD += OrdinaryD(values, in, n1, N - n1) >= b.D * (1 - 1e-7);
  }
  b.pRanks /= arrangements;
  b.pSquares /= arrangements;
  b.pD /= arrangements;
  return b;
}

// Designs small enough to count every assignment.
const struct {
  const char* what;
  std::vector<double> x, y;
} kCountedDesigns[] = {
    {"7 and 7, no ties", {1.5, 3.2, 4.4, 7.1, 9.0, 2.2, 6.6}, {2.9, 5.5, 8.8, 10.1, 0.7, 3.3, 4.1}},
    // Means 3 and 5: deviations 2, 1, 1, 0, 2, 2, 0 and 3, 2, 2, 1, 1, 4, 3.
    {"7 and 7, ties in values and deviations", {1, 2, 2, 3, 5, 5, 3}, {2, 3, 3, 4, 6, 9, 8}},
    {"4 and 9, ties", {4, 4, 4, 7}, {1, 4, 5, 5, 6, 9, 9, 2, 3}},
    {"3 and 3, shifted", {1, 2, 3}, {4, 5, 6}},
    {"6 and 5, group 1 wider", {1, 9, 2, 8, 5, 5}, {4, 5, 6, 5, 4.5}},
    {"2 and 12, Mann-Whitney only", {3.5, 8}, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 3.5}},
};

TEST(TwoGroupFigures, ExactPValuesCountEveryAssignment) {
  for (const auto& d : kCountedDesigns) {
    SCOPED_TRACE(d.what);
    const auto a = Analyse(d.x, d.y);
    const VariableFigures f = FiguresOf(*a);
    const BruteForce b = Enumerate(*a);
    ExpectValue(f.mannWhitney.p.value, b.pRanks, 1e-13, "Mann-Whitney p");
    EXPECT_EQ(f.mannWhitney.p.method, PMethod::Exact);
    if (a->outcome != ScreenOutcome::Full) {
      EXPECT_FALSE(f.squaredRanks.p.value);
      EXPECT_FALSE(f.pD.value);
      continue;
    }
    ExpectValue(f.squaredRanks.p.value, b.pSquares, 1e-13, "squared-ranks p");
    EXPECT_EQ(f.squaredRanks.p.method, PMethod::Exact);
    ExpectValue(f.D, b.D, 1e-15, "D");
    ExpectValue(f.pD.value, b.pD, 1e-13, "pD");
  }
}

// One side of every assignment: P(S >= s) (greater) or P(S <= s) (less) of the rank
// sum and of the squared deviation ranks, and P(D' >= d) of D+ = max (F1 - F2) or D- =
// max (F2 - F1) over the data points.
struct OneSidedBruteForce {
  double pRanks = 0;
  double pSquares = 0;
  double Dplus = 0;
  double Dminus = 0;
  double pD = 0;
};

std::array<double, 2> SignedD(const std::vector<double>& values, const std::vector<bool>& inFirst, double n1,
                              double n2) {
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  double i = 0, j = 0;
  std::array<double, 2> D{0, 0};
  for (std::size_t k = 0; k < order.size(); ++k) {
    (inFirst[order[k]] ? i : j) += 1;
    if (k + 1 < order.size() && values[order[k]] == values[order[k + 1]]) continue;
    D[0] = std::max(D[0], i / n1 - j / n2);
    D[1] = std::max(D[1], j / n2 - i / n1);
  }
  return D;
}

OneSidedBruteForce EnumerateOneSided(const AnalysedDesign& a, Alternative alternative) {
  const ValidScores v = ValidScoresOf(a);
  const auto& [values, ranks, squares, observed, N, n1] = v;
  const auto sum = SumOver;
  const double sign = alternative == Alternative::Greater ? 1 : -1;
  const std::size_t side = alternative == Alternative::Greater ? 0 : 1;
  const std::array<double, 2> D = SignedD(values, observed, n1, N - n1);
  OneSidedBruteForce b;
  b.Dplus = D[0];
  b.Dminus = D[1];
  const double sRanks = sign * sum(ranks, observed);
  const double sSquares = sign * sum(squares, observed);
  const std::vector<std::vector<bool>> assignments = Assignments(N, static_cast<int>(n1));
  const auto arrangements = static_cast<double>(assignments.size());
  for (const std::vector<bool>& in : assignments) {
    b.pRanks += sign * sum(ranks, in) >= sRanks - 1e-9;
    b.pSquares += sign * sum(squares, in) >= sSquares - 1e-9;
    b.pD += SignedD(values, in, n1, N - n1)[side] >= D[side] - 1e-9;
  }
  b.pRanks /= arrangements;
  b.pSquares /= arrangements;
  b.pD /= arrangements;
  return b;
}

TEST(TwoGroupFigures, OneSidedExactPValuesCountEveryAssignment) {
  for (const auto& d : kCountedDesigns) {
    for (Alternative alternative : {Alternative::Greater, Alternative::Less}) {
      SCOPED_TRACE(std::string(d.what) + ", " + std::string(AlternativeName(alternative)));
      const auto a = Analyse(d.x, d.y);
      const VariableFigures f = FiguresOf(*a, {0, 0, alternative});
      const OneSidedBruteForce b = EnumerateOneSided(*a, alternative);
      EXPECT_EQ(f.alternative, alternative);
      ExpectValue(f.mannWhitney.p.value, b.pRanks, 1e-13, "Mann-Whitney p");
      EXPECT_EQ(f.mannWhitney.p.method, PMethod::Exact);
      // Only one end of the interval, on the side of the alternative.
      EXPECT_EQ(f.hodgesLehmann.lower.has_value(), alternative == Alternative::Greater);
      EXPECT_EQ(f.hodgesLehmann.upper.has_value(), alternative == Alternative::Less);
      if (a->outcome != ScreenOutcome::Full) continue;
      ExpectValue(f.squaredRanks.p.value, b.pSquares, 1e-13, "squared-ranks p");
      ExpectValue(f.Dplus, b.Dplus, 1e-15, "D+");
      ExpectValue(f.Dminus, b.Dminus, 1e-15, "D-");
      ExpectValue(f.D, std::max(b.Dplus, b.Dminus), 1e-15, "D");
      ExpectValue(f.pD.value, b.pD, 1e-13, "pD");
    }
  }
}

// Group 1 wholly below group 2: the printed Dmax = 1 is D+ on its classes, so that
// "greater" has the lattice tail of the one path along the edge, 1 / C(6, 3) = 1/20
// (ks.test(c(1, 2, 3), c(4, 5, 6), alternative = "greater", exact = TRUE)), and Smirnov's
// limit exp(-2 (9 / 6) 1^2); "less" sees no distance, p = 1. The normal Mann-Whitney
// p-value: W = 0, sigma = sqrt(9 / 12 * 7) = 2.2913, z = (0 - 4.5 + 0.5) / sigma
// (less), pnorm(-1.74574312188794) = 0.040428...; greater: z = (0 - 4.5 - 0.5) /
// sigma, pnorm(z, lower.tail = FALSE) = 0.985...
TEST(TwoGroupFigures, OneSidedTailsOfSeparatedGroups) {
  const auto a = Analyse({1, 2, 3}, {4, 5, 6});
  const VariableFigures greater = FiguresOf(*a, {0, 0, Alternative::Greater});
  const VariableFigures less = FiguresOf(*a, {0, 0, Alternative::Less});
  ExpectValue(greater.smirnov.p.value, 1.0 / 20, 1e-15, "lattice, greater");
  EXPECT_EQ(greater.smirnov.p.method, PMethod::Lattice);
  ExpectValue(greater.smirnov.pApprox.value, std::exp(-3.0), 1e-15, "limiting, greater");
  EXPECT_EQ(less.smirnov.p.value, 1.0);
  EXPECT_EQ(less.smirnov.pApprox.value, 1.0);
  const double sigma = std::sqrt(9.0 / 12 * 7);
  ExpectValue(less.mannWhitney.pApprox.value, std::erfc(4 / sigma / std::sqrt(2.0)) / 2, 1e-15, "normal, less");
  ExpectValue(greater.mannWhitney.pApprox.value, std::erfc(-5 / sigma / std::sqrt(2.0)) / 2, 1e-15,
              "normal, greater");
  ExpectValue(less.mannWhitney.p.value, 1.0 / 20, 1e-15, "exact, less");
  EXPECT_EQ(greater.mannWhitney.p.value, 1.0);
}

// Every figure has a value that is finite, or none.
void ExpectNoNaN(const VariableFigures& f) {
  auto finite = [](const std::optional<double>& v) { return !v || std::isfinite(*v); };
  for (const TestFigures* t : {&f.mannWhitney, &f.squaredRanks, &f.smirnov}) {
    EXPECT_TRUE(finite(t->p.value) && finite(t->pApprox.value));
  }
  EXPECT_TRUE(finite(f.D) && finite(f.pD.value) && finite(f.superiority) && finite(f.rankBiserial));
  EXPECT_TRUE(finite(f.hodgesLehmann.estimate) && finite(f.hodgesLehmann.lower) && finite(f.hodgesLehmann.upper));
}

TEST(TwoGroupFigures, WithoutSpreadTheTestsHaveNoPValues) {
  for (const auto& a : {Analyse({5, 5, 5}, {5, 5, 5, 5}), Analyse(std::vector<double>(21, 7), {7, 7, 7})}) {
    const VariableFigures f = FiguresOf(*a);
    ExpectNoNaN(f);
    for (const TestFigures* t : {&f.mannWhitney, &f.squaredRanks, &f.smirnov}) {
      EXPECT_FALSE(t->p.value);
      EXPECT_FALSE(t->pApprox.value);
    }
    EXPECT_FALSE(f.pD.value);
    EXPECT_FALSE(f.hodgesLehmann.lower);
    EXPECT_FALSE(f.hodgesLehmann.upper);
  }
}

TEST(TwoGroupFigures, MannWhitneyOnlyKeepsItsFigures) {
  // One value against 20: R's exact interval reaches only 1 - 2 / 21 and warns
  // "Requested conf.level not achievable" (wilcox.test(5, 1:20 + 0.5, conf.int = TRUE)
  // gives -15.5 and 3.5 at 0.9047619): no 95 % interval.
  std::vector<double> others;
  for (int i = 1; i <= 20; ++i) others.push_back(i + 0.5);
  const auto a = Analyse({5}, others);
  ASSERT_EQ(a->outcome, ScreenOutcome::MannWhitneyOnly);
  const VariableFigures f = FiguresOf(*a, {1000, 3});
  ExpectNoNaN(f);
  // Rank 5 of 21: P(|R1 - 11| >= 6) = 10 / 21.
  ExpectValue(f.mannWhitney.p.value, 10.0 / 21, 1e-15, "p");
  ExpectValue(f.superiority, 4.0 / 20, 1e-15, "superiority");
  // The differences 3.5, 2.5, ..., -15.5: the mean of -6.5 and -5.5.
  ExpectValue(f.hodgesLehmann.estimate, -6, 1e-15, "estimate");
  EXPECT_FALSE(f.hodgesLehmann.lower);
  EXPECT_TRUE(f.mannWhitney.pMonteCarlo && f.mannWhitney.pMonteCarlo->value);
  for (const TestFigures* t : {&f.squaredRanks, &f.smirnov}) {
    EXPECT_FALSE(t->p.value || t->pApprox.value);
    ASSERT_TRUE(t->pMonteCarlo);
    EXPECT_FALSE(t->pMonteCarlo->value || t->pMonteCarlo->lower || t->pMonteCarlo->upper);
    EXPECT_EQ(t->pMonteCarlo->permutations, 1000);
  }
  EXPECT_FALSE(f.D || f.pD.value);
}

TEST(TwoGroupFigures, SkippedVariableHasNone) {
  auto a = Analyse({1, 2, 3}, {4, 5, 6});
  a->outcome = ScreenOutcome::Skip;
  const VariableFigures f = FiguresOf(*a, {100, 1});
  EXPECT_FALSE(f.mannWhitney.p.value || f.superiority || f.hodgesLehmann.estimate || f.D);
  EXPECT_FALSE(f.mannWhitney.pMonteCarlo);
}

// Two groups of 250 with ties: beyond the cost bound the normal approximations serve,
// while the lattice walk for D still affords m n = 62500.
TEST(TwoGroupFigures, LargestGroupsFallBackToTheNormalApproximation) {
  std::vector<double> x, y;
  for (int i = 0; i < 250; ++i) {
    x.push_back(1 + i % 97);
    y.push_back(3 + (i * 7) % 101);
  }
  const VariableFigures f = FiguresOf(*Analyse(x, y));
  EXPECT_EQ(f.mannWhitney.p.method, PMethod::Normal);
  EXPECT_EQ(f.mannWhitney.p.value, f.mannWhitney.pApprox.value);
  EXPECT_EQ(f.squaredRanks.p.method, PMethod::Normal);
  EXPECT_EQ(f.squaredRanks.p.value, f.squaredRanks.pApprox.value);
  EXPECT_EQ(f.pD.method, PMethod::Exact);
  EXPECT_EQ(f.hodgesLehmann.method, PMethod::Normal);
  ExpectNoNaN(f);
}

TEST(SmirnovTies, GivesWayToTheLimitingDistributionAboveAMillionCells) {
  // x <- (1:1001) / 1001; y <- (1:1000) / 1000 + 0.03; ks.test(x, y, exact = FALSE)
  // gives D; its p-value at the series' full precision is
  // 1 - .Call(stats:::C_pKS2, p = sqrt(1001 * 1000 / 2001) * D, tol = 1e-16).
  std::vector<double> x, y;
  for (int i = 1; i <= 1001; ++i) x.push_back(i / 1001.0);
  for (int i = 1; i <= 1000; ++i) y.push_back(i / 1000.0 + 0.03);
  const SmirnovD d = SmirnovTies(x, y);
  ExpectValue(d.D, 0.030969030969030968, 1e-15, "D");
  ExpectValue(d.p.value, 0.72341450534860596, 1e-13, "p");
  EXPECT_EQ(d.p.method, PMethod::Limiting);
}

TEST(KolmogorovUpperTail, MatchesR) {
  const struct {
    // R: 1 - .Call(stats:::C_pKS2, p = x, tol = 1e-16); ks.test's own tol = 1e-6 drops
    // the second term of the series below 1, 3e-6 at x = 0.9.
    double x, p;
  } cases[] = {{0.3, 0.99999069419866549}, {0.5, 0.96394524366487511}, {0.9, 0.39273070794065423},
               {1, 0.2699996716773545},    {1.5, 0.0222179626165252},  {2.5, 7.4533063441073466e-06}};
  for (const auto& c : cases) ExpectValue(KolmogorovUpperTail(c.x), c.p, 1e-13, "tail");
  EXPECT_EQ(KolmogorovUpperTail(0), 1.0);
  EXPECT_FALSE(KolmogorovUpperTail(-1));
}

TEST(TwoGroupMonteCarlo, AgreesWithTheExactPValuesAndRepeatsForASeed) {
  const auto a = Analyse({1.83, 0.50, 1.62, 2.48, 1.68, 1.88, 1.55, 3.06, 1.30},
                         {0.878, 0.647, 0.598, 2.05, 1.06, 1.29, 1.06, 3.14, 1.29});
  const VariableFigures f = FiguresOf(*a, {20000, 99});
  for (const TestFigures* t : {&f.mannWhitney, &f.squaredRanks}) {
    ASSERT_TRUE(t->pMonteCarlo && t->pMonteCarlo->value);
    EXPECT_LE(*t->pMonteCarlo->lower, *t->p.value);
    EXPECT_GE(*t->pMonteCarlo->upper, *t->p.value);
    EXPECT_EQ(t->pMonteCarlo->permutations, 20000);
    EXPECT_EQ(t->pMonteCarlo->seed, 99u);
  }
  // The printed Dmax over 15 classes is read from the same reassignments.
  ASSERT_TRUE(f.smirnov.pMonteCarlo);
  const VariableFigures again = FiguresOf(*a, {20000, 99});
  EXPECT_EQ(again.smirnov.pMonteCarlo->value, f.smirnov.pMonteCarlo->value);
  EXPECT_EQ(again.mannWhitney.pMonteCarlo->value, f.mannWhitney.pMonteCarlo->value);
  EXPECT_NE(VariableStreamSeed(99, 1), VariableStreamSeed(99, 2));
}

// One-sided, the reassignments count the same side as the exact p-values.
TEST(TwoGroupMonteCarlo, OneSidedAgreesWithTheExactPValues) {
  const auto a = Analyse({1.83, 0.50, 1.62, 2.48, 1.68, 1.88, 1.55, 3.06, 1.30},
                         {0.878, 0.647, 0.598, 2.05, 1.06, 1.29, 1.06, 3.14, 1.29});
  for (Alternative alternative : {Alternative::Greater, Alternative::Less}) {
    const VariableFigures f = FiguresOf(*a, {20000, 99, alternative});
    for (const TestFigures* t : {&f.mannWhitney, &f.squaredRanks}) {
      ASSERT_TRUE(t->pMonteCarlo && t->pMonteCarlo->value && t->p.value) << AlternativeName(alternative);
      EXPECT_LE(*t->pMonteCarlo->lower, *t->p.value) << AlternativeName(alternative);
      EXPECT_GE(*t->pMonteCarlo->upper, *t->p.value) << AlternativeName(alternative);
    }
  }
}

}  // namespace
}  // namespace torva
