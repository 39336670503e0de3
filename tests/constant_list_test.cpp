#include "tables/constant_list.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace torva {
namespace {

// ---- Mann-Whitney grids ----------------------------------------------------------

constexpr int kLargest = 20;  // group sizes 1 <= s <= l <= 20
constexpr int kMaxU = kLargest * kLargest;

// count[s][l][u]: arrangements of s and l values whose U equals u; the largest of the
// s values either lies above all l others (adding l) or one of the l is the largest.
class UDistribution {
 public:
  UDistribution() : count_((kLargest + 1) * (kLargest + 1) * (kMaxU + 1), 0) {
    for (int s = 0; s <= kLargest; ++s) {
      for (int l = 0; l <= kLargest; ++l) {
        if (s == 0 || l == 0) {
          At(s, l, 0) = 1;
          continue;
        }
        for (int u = 0; u <= s * l; ++u) {
          At(s, l, u) = (u >= l ? At(s - 1, l, u - l) : 0) + At(s, l - 1, u);
        }
      }
    }
  }
  std::int64_t Count(int s, int l, int u) const { return count_[Index(s, l, u)]; }

 private:
  static std::size_t Index(int s, int l, int u) {
    return (static_cast<std::size_t>(s) * (kLargest + 1) + l) * (kMaxU + 1) + u;
  }
  std::int64_t& At(int s, int l, int u) { return count_[Index(s, l, u)]; }
  std::vector<std::int64_t> count_;
};

enum Level { k99, k95, k90, k80 };
constexpr std::array<int, 4> kAlphaPerMille = {5, 25, 50, 100};  // one-sided

// The largest u with P(U <= u) <= alpha, 0 where there is none; in integers,
// count(U <= u) x 1000 <= alpha per mille x C(s + l, s).
int RuleEntry(const UDistribution& d, Level level, int s, int l) {
  std::int64_t total = 0;
  for (int u = 0; u <= s * l; ++u) total += d.Count(s, l, u);
  std::int64_t cumulative = 0;
  int entry = 0;
  for (int u = 0; u <= s * l; ++u) {
    cumulative += d.Count(s, l, u);
    if (cumulative * 1000 > kAlphaPerMille[level] * total) break;
    entry = u;
  }
  return entry;
}

struct Exception {
  Level level;
  int s;
  int l;
  int entry;
};

constexpr Exception kExceptions[] = {
    {k99, 5, 7, 2},   {k99, 5, 8, 3},   {k99, 8, 8, 8},  {k99, 13, 19, 56}, {k95, 4, 20, 13},
    {k95, 14, 17, 67}, {k90, 2, 14, 2}, {k90, 3, 9, 3},  {k80, 2, 14, 4},
};

int ExpectedEntry(const UDistribution& d, Level level, int s, int l) {
  for (const Exception& e : kExceptions) {
    if (e.level == level && e.s == s && e.l == l) return e.entry;
  }
  return RuleEntry(d, level, s, l);
}

// Grid A holds 99 % in row s, column l + 1 and 95 % in row l, column s; grid B
// holds 90 % and 80 % the same way.
int StoredEntry(Level level, int s, int l) {
  const int grid = level == k99 || level == k95 ? kMannWhitneyGridA : kMannWhitneyGridB;
  const bool upper = level == k99 || level == k90;
  const int row = upper ? s : l;
  const int column = upper ? l + 1 : s;
  return static_cast<int>(Constant(grid + (row - 1) * 21 + (column - 1)));
}

TEST(ConstantList, MannWhitneyGridsFollowTheRuleAndItsExceptions) {
  const UDistribution d;
  for (Level level : {k99, k95, k90, k80}) {
    for (int s = 1; s <= kLargest; ++s) {
      for (int l = s; l <= kLargest; ++l) {
        EXPECT_EQ(StoredEntry(level, s, l), ExpectedEntry(d, level, s, l))
            << "level " << level << ", s " << s << ", l " << l;
      }
    }
  }
  for (const Exception& e : kExceptions) {
    EXPECT_NE(RuleEntry(d, e.level, e.s, e.l), e.entry) << "s " << e.s << ", l " << e.l;
  }
}

TEST(ConstantList, MannWhitneyGridCellsEachHoldOneEntry) {
  const UDistribution d;
  for (int grid : {kMannWhitneyGridA, kMannWhitneyGridB}) {
    const Level upper = grid == kMannWhitneyGridA ? k99 : k90;
    const Level lower = grid == kMannWhitneyGridA ? k95 : k80;
    for (int row = 1; row <= 20; ++row) {
      for (int column = 1; column <= 21; ++column) {
        const int expected = column > row ? ExpectedEntry(d, upper, row, column - 1)
                                          : ExpectedEntry(d, lower, column, row);
        EXPECT_EQ(Constant(grid + (row - 1) * 21 + (column - 1)), expected)
            << "grid at " << grid << ", row " << row << ", column " << column;
      }
    }
  }
}

TEST(ConstantList, MannWhitneyCheckRows) {
  struct CheckRow {
    int s;
    int l;
    std::array<int, 4> entries;  // 99, 95, 90, 80 %
  };
  const CheckRow rows[] = {
      {1, 20, {0, 0, 0, 1}},       {2, 20, {0, 2, 4, 7}},        {3, 3, {0, 0, 0, 1}},
      {4, 4, {0, 0, 1, 3}},        {5, 5, {0, 2, 4, 5}},         {5, 10, {4, 8, 11, 13}},
      {5, 20, {13, 20, 25, 30}},   {8, 8, {8, 13, 15, 19}},      {10, 10, {16, 23, 27, 32}},
      {15, 15, {51, 64, 72, 80}},  {20, 20, {105, 127, 138, 151}},
  };
  for (const CheckRow& r : rows) {
    for (Level level : {k99, k95, k90, k80}) {
      EXPECT_EQ(StoredEntry(level, r.s, r.l), r.entries[level])
          << "level " << level << ", s " << r.s << ", l " << r.l;
    }
  }
}

// ---- Squared-ranks tables --------------------------------------------------------

enum QuantileTable { q995, q95, q90, q10, q05, q005 };

double Quantile(QuantileTable table, int n, int m) {
  return Constant(kSquaredRanksTables + table * 64 + (n - 3) * 8 + (m - 3));
}

// Each upper table mirrors a lower one: the sum of the squares 1..N.
TEST(ConstantList, SquaredRanksTablesMirrorEachOther) {
  for (int n = 3; n <= 10; ++n) {
    for (int m = 3; m <= 10; ++m) {
      const int N = n + m;
      const double squares = N * (N + 1) * (2 * N + 1) / 6;
      EXPECT_EQ(Quantile(q995, n, m) + Quantile(q005, m, n), squares) << n << ", " << m;
      EXPECT_EQ(Quantile(q95, n, m) + Quantile(q05, m, n), squares) << n << ", " << m;
      EXPECT_EQ(Quantile(q90, n, m) + Quantile(q10, m, n), squares) << n << ", " << m;
    }
  }
}

TEST(ConstantList, TwoSidedDeviates) {
  const double deviates[] = {3.2905, 2.5758, 1.96, 1.6449, 1.2816};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Constant(kTwoSidedDeviates + i), deviates[i]);
}

// ---- Kolmogorov-Smirnov table ----------------------------------------------------

__extension__ using Count128 = unsigned __int128;  // C(80, 40) exceeds 64 bits

// Paths from (0, 0) to (n, n) that keep |i - j| < k.
Count128 PathsInside(int n, int k) {
  std::array<std::array<Count128, 41>, 41> paths{};
  for (int i = 0; i <= n; ++i) {
    for (int j = 0; j <= n; ++j) {
      if (std::abs(i - j) >= k) continue;
      if (i == 0 && j == 0) {
        paths[0][0] = 1;
        continue;
      }
      paths[i][j] = (i > 0 ? paths[i - 1][j] : 0) + (j > 0 ? paths[i][j - 1] : 0);
    }
  }
  return paths[n][n];
}

// For equal sizes n, the entry of a level is one less than the smallest n Dmax whose
// two-sided null probability is at most the level's 1, 5, 10 or 20 %; where no value
// reaches the level the entry is n, which no n Dmax exceeds.
TEST(ConstantList, SmirnovTableFollowsTheExactDistribution) {
  constexpr std::array<int, 4> kPercent = {1, 5, 10, 20};
  for (int n = 3; n <= 40; ++n) {
    const Count128 total = PathsInside(n, n + 1);
    for (int level = 0; level < 4; ++level) {
      int expected = n;
      for (int k = n; k >= 1; --k) {
        const Count128 atLeastK = total - PathsInside(n, k);
        if (atLeastK * 100 <= static_cast<Count128>(kPercent[level]) * total) expected = k - 1;
      }
      EXPECT_EQ(Constant(kSmirnovTable + level * 40 + n - 1), expected)
          << "n " << n << ", level " << level;
    }
  }
}

}  // namespace
}  // namespace torva
