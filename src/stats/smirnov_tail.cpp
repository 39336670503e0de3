// P(D >= d) by a walk over the lattice of paths from (0, 0) to (m, n), a step right for
// a value of group 1 and up for one of group 2 (Hodges 1957, Arkiv for Matematik 3):
// D >= d when the path reaches a point with |i n - j m| >= q, q = m n d rounded. A path
// at (i, j) takes a value of group 1 next with chance (m - i) / (m + n - i - j); the
// chance of reaching each point without having left the band is carried row by row,
// and the chance of a first step out of the band is summed where it happens, as
// Schroer and Trenkler (1995, Comput. Stat. Data Anal. 20) sum the upper tail. Being a
// sum of positive terms, a small tail keeps its digits, where one less the chance of
// staying inside loses all of them below 1e-16.
#include "stats/smirnov_tail.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace torva {

std::optional<double> SmirnovTailP(int m, int n, double d) {
  if (m < 1 || n < 1 || static_cast<double>(m) * n > 1e6 || !(d >= 0 && d <= 1)) return std::nullopt;
  const long q = std::lround(d * (static_cast<double>(m) * n));
  if (q <= 0) return 1.0;  // every path starts at |0 n - 0 m| = 0 >= q
  const long N = static_cast<long>(m) + n;
  // inside[j]: the chance of reaching (i, j) of the current row i inside the band.
  std::vector<double> inside(static_cast<std::size_t>(n) + 1, 0.0);
  double left = 0;
  for (long i = 0; i <= m; ++i) {
    for (long j = 0; j <= n; ++j) {
      double reach = i == 0 && j == 0 ? 1.0 : 0.0;
      if (i > 0) reach += inside[j] * (static_cast<double>(m - i + 1) / static_cast<double>(N - i - j + 1));
      if (j > 0) reach += inside[j - 1] * (static_cast<double>(n - j + 1) / static_cast<double>(N - i - j + 1));
      if (std::labs(i * n - j * m) >= q) {
        left += reach;
        reach = 0;
      }
      inside[j] = reach;
    }
  }
  return left < 1 ? left : 1.0;
}

}  // namespace torva
