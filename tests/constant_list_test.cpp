#include "tables/constant_list.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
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

constexpr std::array<Level, 4> kTwoGroupLevels = {Level::k99, Level::k95, Level::k90, Level::k80};

// One-sided alpha per mille of the levels 99, 95, 90 and 80 %.
int AlphaPerMille(Level level) {
  switch (level) {
    case Level::k99: return 5;
    case Level::k95: return 25;
    case Level::k90: return 50;
    default: return 100;
  }
}

// The largest u with P(U <= u) <= alpha, 0 where there is none; in integers,
// count(U <= u) x 1000 <= alpha per mille x C(s + l, s).
int RuleEntry(const UDistribution& d, Level level, int s, int l) {
  std::int64_t total = 0;
  for (int u = 0; u <= s * l; ++u) total += d.Count(s, l, u);
  std::int64_t cumulative = 0;
  int entry = 0;
  for (int u = 0; u <= s * l; ++u) {
    cumulative += d.Count(s, l, u);
    if (cumulative * 1000 > AlphaPerMille(level) * total) break;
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
    {Level::k99, 5, 7, 2},    {Level::k99, 5, 8, 3},   {Level::k99, 8, 8, 8},
    {Level::k99, 13, 19, 56}, {Level::k95, 4, 20, 13}, {Level::k95, 14, 17, 67},
    {Level::k90, 2, 14, 2},   {Level::k90, 3, 9, 3},   {Level::k80, 2, 14, 4},
};

int ExpectedEntry(const UDistribution& d, Level level, int s, int l) {
  for (const Exception& e : kExceptions) {
    if (e.level == level && e.s == s && e.l == l) return e.entry;
  }
  return RuleEntry(d, level, s, l);
}

TEST(ConstantList, MannWhitneyGridsFollowTheRuleAndItsExceptions) {
  const UDistribution d;
  for (Level level : kTwoGroupLevels) {
    for (int s = 1; s <= kLargest; ++s) {
      for (int l = s; l <= kLargest; ++l) {
        EXPECT_EQ(MannWhitneyCritical(s, l, level), ExpectedEntry(d, level, s, l))
            << "level " << static_cast<int>(level) << ", s " << s << ", l " << l;
      }
    }
  }
  for (const Exception& e : kExceptions) {
    EXPECT_NE(RuleEntry(d, e.level, e.s, e.l), e.entry) << "s " << e.s << ", l " << e.l;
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
    for (std::size_t level = 0; level < kTwoGroupLevels.size(); ++level) {
      EXPECT_EQ(MannWhitneyCritical(r.s, r.l, kTwoGroupLevels[level]), r.entries[level])
          << "level " << level << ", s " << r.s << ", l " << r.l;
    }
  }
}

// ---- Squared-ranks tables --------------------------------------------------------

// Each upper table mirrors a lower one: the sum of the squares 1..N.
TEST(ConstantList, SquaredRanksTablesMirrorEachOther) {
  for (int n = 3; n <= 10; ++n) {
    for (int m = 3; m <= 10; ++m) {
      const int N = n + m;
      const double squares = N * (N + 1) * (2 * N + 1) / 6;
      EXPECT_EQ(SquaredRanksQuantile(q995, n, m) + SquaredRanksQuantile(q005, m, n), squares) << n << ", " << m;
      EXPECT_EQ(SquaredRanksQuantile(q95, n, m) + SquaredRanksQuantile(q05, m, n), squares) << n << ", " << m;
      EXPECT_EQ(SquaredRanksQuantile(q90, n, m) + SquaredRanksQuantile(q10, m, n), squares) << n << ", " << m;
    }
  }
}

TEST(ConstantList, TwoSidedDeviates) {
  struct Deviate {
    Level level;
    double z;
  };
  const Deviate deviates[] = {
      {Level::k999, 3.2905}, {Level::k99, 2.5758}, {Level::k95, 1.96}, {Level::k90, 1.6449}, {Level::k80, 1.2816}};
  for (const Deviate& d : deviates) EXPECT_EQ(TwoSidedDeviate(d.level), d.z) << d.z;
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
    for (std::size_t level = 0; level < kTwoGroupLevels.size(); ++level) {
      int expected = n;
      for (int k = n; k >= 1; --k) {
        const Count128 atLeastK = total - PathsInside(n, k);
        if (atLeastK * 100 <= static_cast<Count128>(kPercent[level]) * total) expected = k - 1;
      }
      EXPECT_EQ(SmirnovCritical(n, kTwoGroupLevels[level]), expected) << "n " << n << ", level " << level;
    }
  }
}


// ---- The whole list through its accessors ----------------------------------------

// A value read through an accessor beside the position of the list it must come from.
struct Read {
  int position;
  double value;
  std::string call;
};

std::string Args(std::initializer_list<int> args) {
  std::string text;
  for (int a : args) text += (text.empty() ? "" : ", ") + std::to_string(a);
  return "(" + text + ")";
}

int LevelIndex(Level level) { return static_cast<int>(level); }

// Every argument of every accessor, at the position where the list stores it: the
// squared-ranks tables from 0 table by table, row n by row, column m; the deviates from
// 384; the Kolmogorov-Smirnov runs of 40 sizes from 389; the Mann-Whitney grids of 20
// rows by 21 columns from 549 and 969; the Kruskal-Wallis pairs from 1389 by largest,
// middle, smallest; the chi-square runs of 15 group counts from 1451.
std::vector<Read> AllReads() {
  std::vector<Read> reads;
  const std::array<Level, 5> levels = {Level::k999, Level::k99, Level::k95, Level::k90, Level::k80};
  int position = 0;
  for (SquaredRanksTable t : {q995, q95, q90, q10, q05, q005}) {
    for (int n = 3; n <= 10; ++n) {
      for (int m = 3; m <= 10; ++m) {
        reads.push_back({position++, SquaredRanksQuantile(t, n, m), "SquaredRanksQuantile" + Args({t, n, m})});
      }
    }
  }
  for (Level level : levels) {
    reads.push_back({position++, TwoSidedDeviate(level), "TwoSidedDeviate" + Args({LevelIndex(level)})});
  }
  for (int run = 0; run < 4; ++run) {
    for (int n = 3; n <= 40; ++n) {
      reads.push_back({389 + run * 40 + n - 1, SmirnovCritical(n, kTwoGroupLevels[run]),
                       "SmirnovCritical" + Args({n, LevelIndex(kTwoGroupLevels[run])})});
    }
  }
  // Grid A: 99 % in row s, column l + 1, 95 % in row l, column s; grid B: 90 % and 80 %.
  for (int grid = 0; grid < 2; ++grid) {
    for (int row = 1; row <= 20; ++row) {
      for (int column = 1; column <= 21; ++column) {
        const bool upper = column > row;
        const int s = upper ? row : column;
        const int l = upper ? column - 1 : row;
        const Level level = kTwoGroupLevels[2 * grid + (upper ? 0 : 1)];
        reads.push_back({549 + grid * 420 + (row - 1) * 21 + column - 1, MannWhitneyCritical(s, l, level),
                         "MannWhitneyCritical" + Args({s, l, LevelIndex(level)})});
      }
    }
  }
  position = 1389;
  for (int largest = 3; largest <= 5; ++largest) {
    for (int middle = 2; middle <= largest; ++middle) {
      for (int smallest = 1; smallest <= middle; ++smallest) {
        for (Level level : {Level::k95, Level::k90}) {
          reads.push_back({position++, KruskalWallisExactCritical(largest, middle, smallest, level),
                           "KruskalWallisExactCritical" + Args({largest, middle, smallest, LevelIndex(level)})});
        }
      }
    }
  }
  for (int run = 0; run < 5; ++run) {
    for (int df = 2; df <= 14; ++df) {
      reads.push_back({1451 + run * 15 + df, ChiSquareCritical(df, levels[run]),
                       "ChiSquareCritical" + Args({df, LevelIndex(levels[run])})});
    }
  }
  return reads;
}

double TextValue(std::string_view text) {
  double value = std::nan("");
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Each accessor gives the very double the text at its position converts to, each
// position is read by one call at most, and the positions no call reads (sizes 1 and 2
// of the Kolmogorov-Smirnov table, six Kruskal-Wallis places, one and two groups of
// the chi-square table) hold 0.
TEST(ConstantList, EveryAccessorReadsTheTextAtItsPosition) {
  std::set<int> read;
  for (const Read& r : AllReads()) {
    EXPECT_TRUE(read.insert(r.position).second) << r.call << " reads position " << r.position << " again";
    EXPECT_EQ(r.value, TextValue(ConstantText(r.position))) << r.call << " at position " << r.position;
  }
  EXPECT_EQ(read.size(), 1502u);
  for (int position = 0; position < kConstantCount; ++position) {
    if (!read.contains(position)) {
      EXPECT_EQ(ConstantText(position), "0") << position;
    }
  }
  EXPECT_EQ(ConstantText(-1), "");
  EXPECT_EQ(ConstantText(kConstantCount), "");
}

TEST(ConstantList, AccessorsGiveNaNOutsideTheirRanges) {
  const double outside[] = {
      SquaredRanksQuantile(q995, 2, 5),  SquaredRanksQuantile(q005, 11, 5), SquaredRanksQuantile(q95, 5, 2),
      SquaredRanksQuantile(q10, 5, 11),  SmirnovCritical(2, Level::k99),     SmirnovCritical(41, Level::k80),
      SmirnovCritical(10, Level::k999),  MannWhitneyCritical(0, 5, Level::k99), MannWhitneyCritical(6, 5, Level::k95),
      MannWhitneyCritical(5, 21, Level::k90), MannWhitneyCritical(5, 5, Level::k999),
      KruskalWallisExactCritical(2, 2, 2, Level::k95), KruskalWallisExactCritical(6, 5, 5, Level::k95),
      KruskalWallisExactCritical(4, 5, 1, Level::k90), KruskalWallisExactCritical(4, 3, 0, Level::k90),
      KruskalWallisExactCritical(4, 3, 4, Level::k90), KruskalWallisExactCritical(4, 3, 2, Level::k99),
      ChiSquareCritical(1, Level::k95),  ChiSquareCritical(15, Level::k95),
      TwoSidedDeviate(static_cast<Level>(5)), ChiSquareCritical(5, static_cast<Level>(-1)),
  };
  for (std::size_t i = 0; i < std::size(outside); ++i) EXPECT_TRUE(std::isnan(outside[i])) << "case " << i;
}

}  // namespace
}  // namespace torva
