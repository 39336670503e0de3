// The figures of three or more groups, through the program's driver: reference values
// from R and by hand, the figures without value where a test is not done, the Monte
// Carlo p-values.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "analysed_variable.h"
#include "stats/variable_figures.h"

namespace torva {
namespace {

struct Figured {
  std::unique_ptr<Analysed> analysed;
  VariableFigures figures;
};

Figured Figures(const EntryGroups& groups, FigureOptions options = {}) {
  Figured f{Analyse(groups), {}};
  f.figures = ComputeVariableFigures(f.analysed->Variable(), options);
  return f;
}

void ExpectClose(const std::optional<double>& actual, double expected, double relative, const char* what) {
  ASSERT_TRUE(actual.has_value()) << what;
  EXPECT_NEAR(*actual, expected, relative * std::fabs(expected)) << what;
}

const EntryGroups kSeparated = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}};
const EntryGroups kUntied = {{3.1, 7.4, 1.2, 9.9, 12.5}, {4.4, 2.2, 8.1, 0.7}, {5.5, 6.6, 10.3, 11.8, 13.9, 14.2}};
const EntryGroups kFourTied = {{2.1, 3.4, 3.4, 5.0}, {4.2, 6.1, 7.7}, {1.0, 3.4, 8.8, 9.9, 5.0}, {6.1, 7.0, 2.5}};

TEST(KGroupFigures, MatchChiSquareValuesOfR) {
  struct Case {
    const char* name;
    const EntryGroups* groups;
    TestFigures VariableFigures::*test;
    double pApprox;
    double relative;  // Van der Waerden: coin's scores are qnorm, ours the AS 111 approximation
  };
  const Case cases[] = {
      // kruskal.test(list(1:5, 6:10, 11:15))$p.value
      {"separated H", &kSeparated, &VariableFigures::kruskalWallis, 0.0019304541362277093, 1e-13},
      // pvalue(coin::normal_test(y ~ g)) on the same groups
      {"separated T1", &kSeparated, &VariableFigures::vanDerWaerden, 0.0026320559093102602, 1e-6},
      // kruskal.test(d4)$p.value, d4 = list(c(3.1, 7.4, 1.2, 9.9, 12.5), c(4.4, 2.2, 8.1, 0.7),
      //   c(5.5, 6.6, 10.3, 11.8, 13.9, 14.2))
      {"untied H", &kUntied, &VariableFigures::kruskalWallis, 0.084233155313904379, 1e-13},
      // pvalue(coin::normal_test(y4 ~ g4)) on d4
      {"untied T1", &kUntied, &VariableFigures::vanDerWaerden, 0.07725339524192576, 1e-6},
      // kruskal.test(d3)$p.value, d3 = list(c(2.1, 3.4, 3.4, 5.0), c(4.2, 6.1, 7.7),
      //   c(1.0, 3.4, 8.8, 9.9, 5.0), c(6.1, 7.0, 2.5))
      {"four tied H", &kFourTied, &VariableFigures::kruskalWallis, 0.46729282539881267, 1e-13},
      // pchisq(T2, 3, lower.tail = FALSE) with r = rank(abs(x - group mean)), S = tapply(r^2, g, sum),
      //   B = N * mean(r^2)^2, T2 = (N - 1) * (sum(S^2 / n) - B) / (sum(r^4) - B) on d3
      {"four tied T2", &kFourTied, &VariableFigures::squaredRanks, 0.079269686860550886, 1e-12},
  };
  for (const Case& c : cases) {
    const Figured f = Figures(*c.groups);
    const TestFigures& test = f.figures.*c.test;
    EXPECT_EQ(test.pApprox.method, PMethod::ChiSquare) << c.name;
    ExpectClose(test.pApprox.value, c.pApprox, c.relative, c.name);
    EXPECT_FALSE(test.pMonteCarlo.has_value()) << c.name;
  }
}

TEST(KGroupFigures, GiveExactPValuesWorkedOutByHand) {
  // Complete separation is reached only by the 3! orders of the groups: of 15!/(5!)^3
  // = 756756 assignments for three groups of five, of 6!/(2!)^3 = 90 for three of two.
  const Figured five = Figures(kSeparated);
  EXPECT_EQ(five.figures.kruskalWallis.p.method, PMethod::Exact);
  ExpectClose(five.figures.kruskalWallis.p.value, 6.0 / 756756, 1e-10, "five");
  ExpectClose(five.figures.vanDerWaerden.p.value, 6.0 / 756756, 1e-10, "five T1");
  const Figured two = Figures({{1, 2}, {3, 4}, {5, 6}});
  EXPECT_NEAR(two.analysed->results.kruskalWallis.statistic, 32.0 / 7, 1e-14);
  ExpectClose(two.figures.kruskalWallis.p.value, 6.0 / 90, 1e-12, "two");
}

TEST(KGroupFigures, GiveEpsilonSquaredAndDunnsComparisons) {
  const Figured f = Figures(kFourTied);
  // kruskal.test(d3)$statistic / (length(unlist(d3)) - 1)
  ExpectClose(f.figures.epsilonSquared, 0.18175391095066176, 1e-13, "epsilon squared");
  // R on d3: r = rank(y), T = sum(table(y)^3 - table(y)), z = (mean(r[g == i]) - mean(r[g == j])) /
  //   sqrt((N * (N + 1) / 12 - T / (12 * (N - 1))) * (1 / n[i] + 1 / n[j])),
  //   p = 2 * pnorm(-abs(z)), p.adjust(p, "holm")
  struct Pair {
    int i, j;
    double z, p, pHolm;
  };
  const Pair pairs[] = {
      {1, 2, -1.48402037929445285, 0.13780351418294731, 0.82682108509768382},
      {1, 3, -1.19810235703055912, 0.23087717136981215, 1},
      {1, 4, -0.99343512994091487, 0.32049794885492328, 1},
      {2, 3, 0.45149837451549307, 0.65163039631549413, 1},
      {2, 4, 0.45890048052150034, 0.64630563369039051, 1},
      {3, 4, 0.061567960161203375, 0.950906892605829168, 1},
  };
  ASSERT_EQ(f.figures.dunn.size(), std::size(pairs));
  for (std::size_t m = 0; m < std::size(pairs); ++m) {
    const DunnPair& d = f.figures.dunn[m];
    EXPECT_EQ(d.i, pairs[m].i);
    EXPECT_EQ(d.j, pairs[m].j);
    ExpectClose(d.z, pairs[m].z, 1e-13, "z");
    ExpectClose(d.p, pairs[m].p, 1e-13, "p");
    ExpectClose(d.pHolm, pairs[m].pHolm, 1e-13, "pHolm");
  }
}

// H of three groups of 1, 2 and 1 values, each tied within itself, is N - 1 = 3, which
// its rounding puts a few units of the last place above: epsilon squared stays 1.
TEST(KGroupFigures, EpsilonSquaredIsHeldAtOne) {
  for (const EntryGroups& groups : {EntryGroups{{1}, {1, 1}, {3}}, EntryGroups{{3}, {2, 2}, {2}}}) {
    const Figured f = Figures(groups);
    EXPECT_GT(f.analysed->results.kruskalWallis.statistic, 3);
    ASSERT_TRUE(f.figures.epsilonSquared.has_value());
    EXPECT_EQ(*f.figures.epsilonSquared, 1.0);
  }
}

TEST(KGroupFigures, HaveNoValuesWhereNoTestIsDone) {
  // Every value tied (and every group mean exact): no test done.
  const Figured flat = Figures({{4, 4, 4}, {4, 4}, {4, 4, 4, 4}}, {100, 3});
  for (const TestFigures* t : {&flat.figures.squaredRanks, &flat.figures.kruskalWallis, &flat.figures.vanDerWaerden}) {
    EXPECT_FALSE(t->p.value.has_value());
    EXPECT_EQ(t->p.method, PMethod::Exact);
    EXPECT_FALSE(t->pApprox.value.has_value());
    EXPECT_EQ(t->pApprox.method, PMethod::ChiSquare);
    ASSERT_TRUE(t->pMonteCarlo.has_value());
    EXPECT_FALSE(t->pMonteCarlo->value || t->pMonteCarlo->lower || t->pMonteCarlo->upper);
    EXPECT_EQ(t->pMonteCarlo->permutations, 100);
  }
  EXPECT_FALSE(flat.figures.epsilonSquared.has_value());
  ASSERT_EQ(flat.figures.dunn.size(), 3u);
  for (const DunnPair& d : flat.figures.dunn) EXPECT_FALSE(d.z || d.p || d.pHolm);
  // One valid value in every group: the variable is skipped, and has no figures.
  const Figured single = Figures({{1}, {2}, {3}});
  EXPECT_EQ(single.analysed->outcome, ScreenOutcome::Skip);
  EXPECT_FALSE(single.figures.kruskalWallis.p.value || single.figures.kruskalWallis.pApprox.value);
  EXPECT_TRUE(single.figures.dunn.empty());
}

TEST(KGroupFigures, FallBackOnChiSquareForTheLargestDesign) {
  EntryGroups groups(kMaxGroups);
  for (int i = 0; i < kMaxEntries; ++i) groups[i % kMaxGroups].push_back((7 * i) % kMaxEntries + 1);
  const Figured f = Figures(groups);
  for (const TestFigures* t : {&f.figures.squaredRanks, &f.figures.kruskalWallis, &f.figures.vanDerWaerden}) {
    EXPECT_EQ(t->p.method, PMethod::ChiSquare);
    ASSERT_TRUE(t->p.value.has_value());
    EXPECT_EQ(t->p.value, t->pApprox.value);
  }
  EXPECT_EQ(f.figures.dunn.size(), 105u);
}

TEST(KGroupFigures, GiveReproducibleMonteCarloPValuesAroundTheExactOnes) {
  const FigureOptions options{4000, 20261220};
  const Figured first = Figures(kUntied, options);
  const Figured again = Figures(kUntied, options);
  for (TestFigures VariableFigures::*test :
       {&VariableFigures::squaredRanks, &VariableFigures::kruskalWallis, &VariableFigures::vanDerWaerden}) {
    const TestFigures& t = first.figures.*test;
    ASSERT_TRUE(t.pMonteCarlo && t.pMonteCarlo->value && t.p.value);
    EXPECT_EQ(t.p.method, PMethod::Exact);
    EXPECT_EQ(t.pMonteCarlo->value, (again.figures.*test).pMonteCarlo->value);
    EXPECT_EQ(t.pMonteCarlo->permutations, 4000);
    EXPECT_EQ(t.pMonteCarlo->seed, 20261220u);
    EXPECT_LE(*t.pMonteCarlo->lower, *t.p.value);
    EXPECT_GE(*t.pMonteCarlo->upper, *t.p.value);
  }
}

}  // namespace
}  // namespace torva
