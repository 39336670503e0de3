// P(D >= d) by a walk over the lattice of paths from (0, 0) to (m, n), a step right for
// a value of group 1 and up for one of group 2 (Hodges 1957, Arkiv for Matematik 3):
// D >= d when the path reaches a point with |i n - j m| >= q, q = m n d rounded; D+ >= d
// when it reaches i n - j m >= q, D- >= d when it reaches j m - i n >= q. A path
// at (i, j) takes a value of group 1 next with chance (m - i) / (m + n - i - j); the
// chance of reaching each point of the band without having left it is carried row by
// row, and the chance of a first step out of the band is summed where it happens, as
// Schroer and Trenkler (1995, Comput. Stat. Data Anal. 20) sum the upper tail. Being a
// sum of positive terms, a small tail keeps its digits, where one less the chance of
// staying inside loses all of them below 1e-16.
#include "stats/smirnov_tail.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace torva {
namespace {

// The points of row i inside the band, |i n - j m| < q, or only its lower edge i n - j m
// < q for greater, or only its upper edge j m - i n < q for less: j from lo to hi (lo >
// hi when there are none), as the products of sizes are formed in whole numbers.
struct Band {
  long lo;
  long hi;
};

Band BandOf(long i, long m, long n, long q, Alternative alternative) {
  const long below = i * n - (q - 1);  // j m >= i n - (q - 1)
  const long lo = below <= 0 || alternative == Alternative::Less ? 0 : (below + m - 1) / m;
  const long hi = alternative == Alternative::Greater ? n : std::min(n, (i * n + (q - 1)) / m);
  return {lo, hi};
}

}  // namespace

// inside[j] holds the chance of reaching (i, j) inside the band, for the row i walked
// last; every other cell holds 0. The band's edges only move up from row to row, so a
// path leaves it either up from a row's last point or right into the points below the
// next row's first.
std::optional<double> SmirnovTailP(int m, int n, double d, Alternative alternative) {
  if (m < 1 || n < 1 || static_cast<double>(m) * n > 1e6 || !(d >= 0 && d <= 1)) return std::nullopt;
  const long q = std::lround(d * (static_cast<double>(m) * n));
  if (q <= 0) return 1.0;  // every path starts at |0 n - 0 m| = 0 >= q
  const long N = static_cast<long>(m) + n;
  // perRest[r] = 1 / r for the r = N - i - j values still to come at (i, j), formed once.
  std::vector<double> perRest(static_cast<std::size_t>(N) + 1, 0.0);
  for (long r = 1; r <= N; ++r) perRest[r] = 1 / static_cast<double>(r);
  std::vector<double> inside(static_cast<std::size_t>(n) + 1, 0.0);
  double left = 0;
  Band above{0, -1};
  for (long i = 0; i <= m; ++i) {
    const Band band = BandOf(i, m, n, q, alternative);
    // Right from row i - 1 into the points of row i below its band.
    const double fromFirst = static_cast<double>(m - i + 1);  // values of group 1 left at row i - 1
    for (long j = above.lo; j <= std::min(band.lo - 1, above.hi); ++j) {
      left += inside[j] * (fromFirst * perRest[N - i - j + 1]);
      inside[j] = 0;
    }
    if (band.lo <= band.hi) {
      long j = band.lo;
      if (i == 0) {
        inside[0] = 1;
        j = 1;
      }
      // Cell j - 1 of this row is 0 at the band's first point.
      double previous = j > 0 ? inside[j - 1] : 0;
      double toSecond = static_cast<double>(n - j + 1);  // values of group 2 left at (i, j - 1)
      for (; j <= band.hi; ++j) {
        const double rest = perRest[N - i - j + 1];
        previous = inside[j] * (fromFirst * rest) + previous * (toSecond * rest);
        inside[j] = previous;
        toSecond -= 1;
      }
      // Up from the band's last point of row i.
      if (band.hi < n) left += previous * (static_cast<double>(n - band.hi) * perRest[N - i - band.hi]);
    }
    above = band;
  }
  return left < 1 ? left : 1.0;
}

}  // namespace torva
