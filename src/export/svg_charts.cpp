// Charts drawn in a fixed coordinate system (the viewBox) that the page scales to its
// width. Groups differ by colour (Okabe-Ito, of differing lightness), by marker shape
// and, for the step lines, by dash pattern, so that they stay apart for colour-blind
// readers and in grey print. The styles live in the page's sheet.
#include "export/svg_charts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "export/box_plot_rule.h"
#include "export/figure_text.h"
#include "export/html_escape.h"
#include "export/one_decimal.h"
#include "export/svg_axis.h"

namespace torva {
namespace {

constexpr int kColours = 7;  // the sheet's classes c1..c7
constexpr int kShapes = 8;   // circle, square and the six of kPathShapes
constexpr double kMarker = 3.4;
constexpr double kGolden = 0.6180339887498949;

// A point of a chart in drawing units.
struct Point {
  double x;
  double y;
};

// A coordinate's text, kept where it is written.
struct Coordinate {
  char text[kOneDecimalTextSize];
  std::size_t size;
  operator std::string_view() const { return {text, size}; }
};

Coordinate At(double x) {
  Coordinate c;
  c.size = static_cast<std::size_t>(CoordinateText(c.text, x) - c.text);
  return c;
}

// Pieces of text written one after another at a place with room for them all.
class Pieces {
 public:
  explicit Pieces(char* at) : at_(at) {}

  template <std::size_t N>
  Pieces& operator<<(const char (&piece)[N]) {
    std::memcpy(at_, piece, N - 1);
    at_ += N - 1;
    return *this;
  }
  Pieces& operator<<(char c) {
    *at_++ = c;
    return *this;
  }
  // A coordinate, as At writes it.
  Pieces& operator<<(double x) {
    at_ = CoordinateText(at_, x);
    return *this;
  }
  char* End() const { return at_; }

 private:
  char* at_;
};

// The many small pieces of a chart's markers, gathered in a buffer of their own and
// appended to the page in large ones, with one check of the room for each marker;
// Flush appends what is left (not the destructor, as appending may fail for memory).
class Gathered {
 public:
  static constexpr std::size_t kSize = 8192;

  explicit Gathered(PageText& out) : out_(out) {}
  Gathered(const Gathered&) = delete;
  Gathered& operator=(const Gathered&) = delete;

  // Where up to size characters go (what is gathered goes to the page first where they
  // would not fit), to be kept by Took with the end of what was written.
  char* Room(std::size_t size) {
    if (static_cast<std::size_t>(buffer_.end() - end_) < size) Flush();
    return end_;
  }
  void Took(char* end) { end_ = end; }
  void Flush() {
    out_ << std::string_view(buffer_.data(), end_);
    end_ = buffer_.data();
  }

 private:
  PageText& out_;
  std::array<char, kSize> buffer_;
  char* end_ = buffer_.data();
};

std::string ColourClass(int g) {
  std::string name = "c";
  name += std::to_string((g - 1) % kColours + 1);
  return name;
}

// The most corners a marker has (the plus and the cross).
constexpr std::size_t kMostCorners = 12;

// A marker's corners around its centre, in drawing units: the outline in units of the
// marker's size times that size.
struct Outline {
  std::size_t count = 0;
  std::array<Point, kMostCorners> corners{};
  constexpr std::span<const Point> Corners() const { return {corners.data(), count}; }
};

constexpr Outline Scaled(std::initializer_list<Point> unit) {
  Outline outline;
  for (const Point& p : unit) outline.corners[outline.count++] = {kMarker * p.x, kMarker * p.y};
  return outline;
}

// A plus sign, or turned by 45 degrees a cross.
constexpr Outline Plus(bool turned) {
  constexpr double arm = 1.2;
  constexpr double half = 0.45;
  constexpr double rootHalf = 0x1.6a09e667f3bcdp-1;  // the square root of 0.5, rounded
  constexpr std::array<Point, 12> upright{{{-half, -arm}, {half, -arm}, {half, -half}, {arm, -half},
                                           {arm, half}, {half, half}, {half, arm}, {-half, arm},
                                           {-half, half}, {-arm, half}, {-arm, -half}, {-half, -half}}};
  Outline outline;
  for (const Point& p : upright) {
    const Point corner = turned ? Point{(p.x - p.y) * rootHalf, (p.x + p.y) * rootHalf} : p;
    outline.corners[outline.count++] = {kMarker * corner.x, kMarker * corner.y};
  }
  return outline;
}

// The shapes from 2 on, drawn as paths: triangle, diamond, downward triangle, plus,
// cross, star. The star's ten corners, a point upwards, lie at radius 1.3 and 0.55 by
// turns, the i-th at the angle i·π/5: radius·sin and −radius·cos of it, as the double
// functions round them.
constexpr std::array<Outline, kShapes - 2> kPathShapes{
    Scaled({{0, -1.15}, {1, 0.7}, {-1, 0.7}}),
    Scaled({{0, -1.2}, {1, 0}, {0, 1.2}, {-1, 0}}),
    Scaled({{0, 1.15}, {1, -0.7}, {-1, -0.7}}),
    Plus(false),
    Plus(true),
    Scaled({{0x0p+0, -0x1.4cccccccccccdp+0},
            {0x1.4b0a684e77d01p-2, -0x1.c7a36c4c0c053p-2},
            {0x1.3c82f8c86040cp+0, -0x1.9b5d0948b15b5p-2},
            {0x1.0bd148a98c85ap-1, 0x1.5c13a564e4d7p-3},
            {0x1.873ad85cbc249p-1, 0x1.0d3da8b892bd3p+0},
            {0x1.369f6d1c9986fp-54, 0x1.199999999999ap-1},
            {-0x1.873ad85cbc246p-1, 0x1.0d3da8b892bd4p+0},
            {-0x1.0bd148a98c859p-1, 0x1.5c13a564e4d74p-3},
            {-0x1.3c82f8c86040dp+0, -0x1.9b5d0948b15bp-2},
            {-0x1.4b0a684e77d04p-2, -0x1.c7a36c4c0c052p-2}}),
};

// Group g's marker: the first kShapes groups take the shapes in turn, filled; the
// groups after them take the shapes but the circle (a box plot's outlier is an open
// circle) open, two places further on, so that all 15 groups differ in shape or fill
// and two groups of one colour (g and g + 7) never share a shape.
void Marker(Gathered& gathered, int g, double x, double y) {
  // The longest marker is a path of the most corners: its texts and a letter, a blank
  // and two coordinates a corner.
  constexpr std::size_t kRoom = 16 + kMostCorners * (2 + 2 * kOneDecimalTextSize);
  static_assert(kRoom <= Gathered::kSize);
  Pieces out(gathered.Room(kRoom));
  const double r = kMarker;
  const int shape = g <= kShapes ? g - 1 : (g - kColours) % (kShapes - 1) + 1;
  if (shape == 0) {
    out << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"" << r << "\"/>";
  } else if (shape == 1) {
    out << "<rect x=\"" << x - r * 0.9 << "\" y=\"" << y - r * 0.9 << "\" width=\"" << r * 1.8
        << "\" height=\"" << r * 1.8 << "\"/>";
  } else {
    char step = 'M';
    out << "<path d=\"";
    for (const Point& corner : kPathShapes[static_cast<std::size_t>(shape - 2)].Corners()) {
      out << step << x + corner.x << ' ' << y + corner.y;
      step = 'L';
    }
    out << "Z\"/>";
  }
  gathered.Took(out.End());
}

// Written whole in a buffer of its own, and appended to the page at once.
template <std::size_t N>
void Line(PageText& out, const char (&cls)[N], double x1, double y1, double x2, double y2) {
  std::array<char, 48 + N + 4 * kOneDecimalTextSize> text;
  Pieces line(text.data());
  line << "<line class=\"" << cls << "\" x1=\"" << x1 << "\" y1=\"" << y1 << "\" x2=\"" << x2 << "\" y2=\"" << y2
       << "\"/>";
  out << std::string_view(text.data(), line.End());
}

void Text(PageText& out, const char* cls, double x, double y, std::string_view text) {
  out << "<text class=\"" << cls << "\" x=\"" << At(x) << "\" y=\"" << At(y) << "\">"
      << HtmlEscaped(text) << "</text>";
}

// The chart grows to one and a half times its drawing units; a wide one (many groups)
// keeps most of its size on a narrow screen, where its frame scrolls instead. Charts
// side by side grow in proportion to their drawing units, so that their texts come
// out the same size.
void OpenSvg(PageText& out, double width, double height, std::string_view label) {
  out << "<svg viewBox=\"0 0 " << At(width) << ' ' << At(height) << "\" style=\"flex:" << At(width) << " 1 "
      << At(width) << "px;max-width:" << At(width * 1.5) << "px"
      << (width > 420 ? ";min-width:" + std::string(At(width * 0.6)) + "px" : "") << "\" role=\"img\" aria-label=\""
      << HtmlEscaped(label) << "\"><title>" << HtmlEscaped(label) << "</title>";
}

// The plot area of a chart in drawing units.
struct Frame {
  double left;
  double top;
  double width;
  double height;
  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
};

// Room on the left for the longest tick text of a value axis and the axis title.
double LeftMargin(const AxisTicks& ticks) {
  std::size_t longest = 0;
  for (int i = 0; i < TickCount(ticks); ++i) longest = std::max(longest, TickText(TickValue(ticks, i), ticks.step).size());
  return std::max(46.0, 32 + 6.5 * static_cast<double>(longest));
}

// Grid lines and tick texts of a value axis running up the left side.
void VerticalAxis(PageText& out, const Frame& frame, const AxisTicks& ticks, const LinearScale& scale,
                  std::string_view title) {
  for (int i = 0; i < TickCount(ticks); ++i) {
    const double value = TickValue(ticks, i);
    const double y = ScalePoint(scale, value);
    Line(out, "grid", frame.left, y, frame.Right(), y);
    Text(out, "tick end", frame.left - 6, y + 3.5, TickText(value, ticks.step));
  }
  Line(out, "axis", frame.left, frame.top, frame.left, frame.Bottom());
  out << "<text class=\"title\" transform=\"translate(13 " << At(frame.top + frame.height / 2)
      << ") rotate(-90)\">" << HtmlEscaped(title) << "</text>";
}

// Grid lines and tick texts of a value axis along the bottom.
void HorizontalAxis(PageText& out, const Frame& frame, const AxisTicks& ticks, const LinearScale& scale,
                    std::string_view title) {
  for (int i = 0; i < TickCount(ticks); ++i) {
    const double value = TickValue(ticks, i);
    const double x = ScalePoint(scale, value);
    Line(out, "grid", x, frame.top, x, frame.Bottom());
    Text(out, "tick middle", x, frame.Bottom() + 15, TickText(value, ticks.step));
  }
  Line(out, "axis", frame.left, frame.Bottom(), frame.Right(), frame.Bottom());
  Text(out, "title middle", frame.left + frame.width / 2, frame.Bottom() + 33, title);
}

// Group g's label, or "Group g" where the labels do not reach it.
std::string LabelOf(std::span<const std::string> labels, int g) {
  const auto at = static_cast<std::size_t>(g - 1);
  return at < labels.size() ? labels[at] : "Group " + std::to_string(g);
}

// The smallest and largest valid value over the groups (at least one value).
void ValueRange(const VariableSamples& samples, int groupCount, double& lo, double& hi) {
  lo = INFINITY;
  hi = -INFINITY;
  for (int g = 1; g <= groupCount; ++g) {
    for (const double x : samples.values[g]) {
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
  }
}


void BoxPlot(PageText& out, std::span<const double> values, double centre, const LinearScale& y) {
  const BoxSummary box = BoxPlotSummary(values);
  const double half = 9;
  const double top = ScalePoint(y, box.upperQuartile);
  const double bottom = ScalePoint(y, box.lowerQuartile);
  out << "<g class=\"box\">";
  Line(out, "whisker", centre, ScalePoint(y, box.upperWhisker), centre, top);
  Line(out, "whisker", centre, bottom, centre, ScalePoint(y, box.lowerWhisker));
  for (const double end : {box.upperWhisker, box.lowerWhisker}) {
    Line(out, "whisker", centre - half / 2, ScalePoint(y, end), centre + half / 2, ScalePoint(y, end));
  }
  out << "<rect x=\"" << At(centre - half) << "\" y=\"" << At(top) << "\" width=\"" << At(2 * half)
      << "\" height=\"" << At(bottom - top) << "\"/>";
  Line(out, "median", centre - half, ScalePoint(y, box.median), centre + half, ScalePoint(y, box.median));
  for (const double x : box.outliers) {
    out << "<circle class=\"outlier\" cx=\"" << At(centre) << "\" cy=\"" << At(ScalePoint(y, x))
        << "\" r=\"2.8\"/>";
  }
  out << "</g>";
}

// One group's markers, spread across the strip by the fractional parts of i times the
// golden ratio: a fixed, evenly filling sequence, so the page is the same every run.
void Strip(PageText& out, int g, std::span<const double> values, double centre, double width,
           const LinearScale& y) {
  out << "<g class=\"dots " << ColourClass(g) << (g > kShapes ? " open" : "") << "\">";
  Gathered markers(out);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double turns = static_cast<double>(i) * kGolden;
    // The fractional part, exact: the whole part of a double below 2^52 is one.
    const double spread = turns - static_cast<double>(static_cast<std::uint64_t>(turns)) - 0.5;
    Marker(markers, g, centre + spread * width, ScalePoint(y, values[i]));
  }
  markers.Flush();
  out << "</g>";
  std::vector<double> sorted(values.begin(), values.end());
  std::sort(sorted.begin(), sorted.end());
  const double median = ScalePoint(y, Quantile7(sorted, 0.5));
  Line(out, "median", centre - width / 2 - 5, median, centre + width / 2 + 5, median);
}

// The corners of a group's ECDF, from its values sorted ascending, as a step line
// across the frame: from the bottom left, alternately across to a value and up to
// its share, and at last across to the right edge.
std::vector<Point> StepCorners(const std::vector<double>& sorted, const Frame& frame, const LinearScale& x,
                               const LinearScale& y) {
  const double n = static_cast<double>(sorted.size());
  std::vector<Point> corners{{frame.left, frame.Bottom()}};
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (i + 1 < sorted.size() && sorted[i + 1] == sorted[i]) continue;
    const double across = ScalePoint(x, sorted[i]);
    corners.push_back({across, corners.back().y});
    corners.push_back({across, ScalePoint(y, static_cast<double>(i + 1) / n)});
  }
  corners.push_back({frame.Right(), corners.back().y});
  return corners;
}

void StepLine(PageText& out, int g, const std::vector<Point>& corners) {
  out << "<path class=\"step " << ColourClass(g) << (g == 2 ? " dashed" : "") << "\" d=\"M"
      << At(corners.front().x) << ' ' << At(corners.front().y);
  for (std::size_t i = 1; i < corners.size(); ++i) {
    if (i % 2 == 1) {
      out << 'H' << At(corners[i].x);
    } else {
      out << 'V' << At(corners[i].y);
    }
  }
  out << "\"/>";
}

// The share of count values in a group.
double Share(std::size_t count, const std::vector<double>& group) {
  return static_cast<double>(count) / static_cast<double>(group.size());
}

// The share of sorted values <= t.
double Ecdf(const std::vector<double>& sorted, double t) {
  const auto upTo = std::upper_bound(sorted.begin(), sorted.end(), t) - sorted.begin();
  return Share(static_cast<std::size_t>(upTo), sorted);
}

// The first pooled value where the two ECDFs lie farthest apart.
double LargestGapAt(const std::vector<double>& a, const std::vector<double>& b) {
  double at = a.front();
  double widest = -1;
  std::vector<double> pooled(a);
  pooled.insert(pooled.end(), b.begin(), b.end());
  std::sort(pooled.begin(), pooled.end());
  // The shares of each group up to t, counted along the pooled values in order.
  std::size_t inA = 0;
  std::size_t inB = 0;
  for (const double t : pooled) {
    while (inA < a.size() && a[inA] <= t) ++inA;
    while (inB < b.size() && b[inB] <= t) ++inB;
    const double gap = std::fabs(Share(inA, a) - Share(inB, b));
    if (gap > widest) {
      widest = gap;
      at = t;
    }
  }
  return at;
}

void ClassBands(PageText& out, const VariableSamples& samples, const Frame& frame, const LinearScale& x) {
  out << "<g class=\"bands\">";
  for (int j = 1; j <= 15; j += 2) {
    const double from = ScalePoint(x, samples.classBounds[j - 1]);
    const double to = ScalePoint(x, samples.classBounds[j]);
    if (to <= from) continue;
    out << "<rect x=\"" << At(from) << "\" y=\"" << At(frame.top) << "\" width=\"" << At(to - from)
        << "\" height=\"" << At(frame.height) << "\"/>";
  }
  out << "</g>";
}

// The room a text of the gap label takes, in drawing units: a generous width per
// character of the bold 11-unit font, the baseline 11 units below the top of the
// digits, and the white halo around the letters.
constexpr double kLabelCharWidth = 7.7;
constexpr double kLabelAscent = 11;
constexpr double kLabelDescent = 3;
constexpr double kLabelHalo = 2;

struct Box {
  double left;
  double top;
  double right;
  double bottom;
};

// The lines of a chart, each as the box it covers: the axis-parallel line between two
// points, drawn 2 units wide, with a little room around it.
using Lines = std::vector<Box>;

void AddLine(Lines& lines, const Point& a, const Point& b) {
  constexpr double half = 1.5;
  lines.push_back({std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half,
                   std::max(a.y, b.y) + half});
}

void AddPolyline(Lines& lines, const std::vector<Point>& corners) {
  for (std::size_t i = 1; i < corners.size(); ++i) AddLine(lines, corners[i - 1], corners[i]);
}

// The places of a label on a grid of 4 units inside the frame, columns by their left
// and right ends and rows by their tops and bottoms, each ascending.
struct PlaceGrid {
  std::vector<double> lefts, rights, tops, bottoms, baselines;
};

PlaceGrid PlacesOf(const Frame& frame, double width) {
  PlaceGrid grid;
  for (double left = frame.left + 3; left + width <= frame.Right() - 3; left += 4) {
    grid.lefts.push_back(left);
    grid.rights.push_back(left + width);
  }
  for (double baseline = frame.top + 3 + kLabelAscent; baseline + kLabelDescent <= frame.Bottom() - 3;
       baseline += 4) {
    grid.baselines.push_back(baseline);
    grid.tops.push_back(baseline - kLabelAscent);
    grid.bottoms.push_back(baseline + kLabelDescent);
  }
  return grid;
}

// The first of the ends of a grid's columns or rows, 4 units apart, that reached holds
// for (it holds from one end on), looked for from where v lies on the grid.
template <typename Reached>
std::size_t FirstReached(const std::vector<double>& ends, double v, Reached reached) {
  const std::size_t n = ends.size();
  if (n == 0) return 0;
  const double step = (v - ends.front()) / 4;
  std::size_t at = !(step > 0) ? 0 : step >= static_cast<double>(n) ? n : static_cast<std::size_t>(step);
  while (at > 0 && reached(ends[at - 1])) --at;
  while (at < n && !reached(ends[at])) ++at;
  return at;
}

// The number of lines through each place, column by column: a line runs through the
// places of the columns it reaches into (right end past the column's left, left end
// before its right) and the rows it reaches into, a rectangle of the grid, so each line
// adds one to a rectangle of differences that sums up to the counts. A line with a
// coordinate that is not a number runs through no place.
std::vector<std::size_t> Crossings(const Lines& lines, const PlaceGrid& grid) {
  const std::size_t columns = grid.lefts.size();
  const std::size_t rows = grid.tops.size();
  std::vector<std::ptrdiff_t> difference((columns + 1) * (rows + 1), 0);
  for (const Box& line : lines) {
    if (std::isnan(line.left) || std::isnan(line.right) || std::isnan(line.top) || std::isnan(line.bottom)) continue;
    const std::size_t c0 = FirstReached(grid.rights, line.left, [&](double right) { return line.left < right; });
    const std::size_t c1 = FirstReached(grid.lefts, line.right, [&](double left) { return !(line.right > left); });
    const std::size_t r0 = FirstReached(grid.bottoms, line.top, [&](double bottom) { return line.top < bottom; });
    const std::size_t r1 = FirstReached(grid.tops, line.bottom, [&](double top) { return !(line.bottom > top); });
    if (c0 >= c1 || r0 >= r1) continue;
    difference[c0 * (rows + 1) + r0] += 1;
    difference[c0 * (rows + 1) + r1] -= 1;
    difference[c1 * (rows + 1) + r0] -= 1;
    difference[c1 * (rows + 1) + r1] += 1;
  }
  std::vector<std::size_t> counts(columns * rows);
  std::vector<std::ptrdiff_t> column(rows + 1, 0);
  for (std::size_t c = 0; c < columns; ++c) {
    std::ptrdiff_t running = 0;
    for (std::size_t r = 0; r < rows; ++r) {
      column[r] += difference[c * (rows + 1) + r];
      running += column[r];
      counts[c * rows + r] = static_cast<std::size_t>(running);
    }
  }
  return counts;
}

// How far box lies from the point p (0 when it holds p).
double DistanceTo(const Box& box, const Point& p) {
  const double dx = std::max({box.left - p.x, 0.0, p.x - box.right});
  const double dy = std::max({box.top - p.y, 0.0, p.y - box.bottom});
  return std::sqrt(dx * dx + dy * dy);
}

// Where a label of the given width goes inside the frame: of the places on a grid of
// 4 units, the one that the fewest lines run through and, among those, the nearest
// to the point it labels, the first such place by columns from the left and rows from
// the top. Returns the left end of its baseline.
Point LabelPlace(const Lines& lines, const Frame& frame, double width, const Point& labelled) {
  const PlaceGrid grid = PlacesOf(frame, width);
  const std::vector<std::size_t> crossings = Crossings(lines, grid);
  Point best{frame.left, frame.Bottom()};
  std::size_t fewest = lines.size() + 1;
  double nearest = INFINITY;
  for (std::size_t c = 0; c < grid.lefts.size(); ++c) {
    for (std::size_t r = 0; r < grid.tops.size(); ++r) {
      const std::size_t count = crossings[c * grid.tops.size() + r];
      if (count > fewest) continue;
      const double distance = DistanceTo({grid.lefts[c], grid.tops[r], grid.rights[c], grid.bottoms[r]}, labelled);
      if (count < fewest || distance < nearest) {
        fewest = count;
        nearest = distance;
        best = {grid.lefts[c] + kLabelHalo, grid.baselines[r]};
      }
    }
  }
  return best;
}

// The bar of the largest gap with its end ticks, and its value as a label placed where
// neither step line nor the bar runs, as near the bar's middle as the lines allow.
void GapMark(PageText& out, const std::vector<double>& a, const std::vector<double>& b,
             const std::array<std::vector<Point>, 2>& steps, const Frame& frame, const LinearScale& x,
             const LinearScale& y) {
  const double t = LargestGapAt(a, b);
  const double fa = Ecdf(a, t);
  const double fb = Ecdf(b, t);
  const double at = ScalePoint(x, t);
  Lines lines;
  for (const std::vector<Point>& corners : steps) AddPolyline(lines, corners);
  AddLine(lines, {at, ScalePoint(y, fa)}, {at, ScalePoint(y, fb)});
  Line(out, "gap", at, ScalePoint(y, fa), at, ScalePoint(y, fb));
  for (const double f : {fa, fb}) {
    Line(out, "gap", at - 3, ScalePoint(y, f), at + 3, ScalePoint(y, f));
    AddLine(lines, {at - 3, ScalePoint(y, f)}, {at + 3, ScalePoint(y, f)});
  }
  const std::string label = "D = " + NumberText4(std::fabs(fa - fb));
  const double width = kLabelCharWidth * static_cast<double>(label.size()) + 2 * kLabelHalo;
  const Point place = LabelPlace(lines, frame, width, {at, ScalePoint(y, (fa + fb) / 2)});
  Text(out, "gaplabel", place.x, place.y, label);
}

void EcdfLegend(PageText& out, const VariableSamples& samples, const Frame& frame,
                std::span<const std::string> labels) {
  double x = frame.left;
  for (int g = 1; g <= 2; ++g) {
    out << "<path class=\"step " << ColourClass(g) << (g == 2 ? " dashed" : "") << "\" d=\"M" << At(x)
        << ' ' << At(frame.top - 14) << "h22\"/>";
    Text(out, "legend", x + 27, frame.top - 10, LabelOf(labels, g));
    x += 88;
  }
  if (!samples.hasClassBounds) return;
  out << "<rect class=\"swatch\" x=\"" << At(x) << "\" y=\"" << At(frame.top - 19) << "\" width=\"12\" height=\"10\"/>";
  Text(out, "legend", x + 17, frame.top - 10, "15 classes of Dmax");
}

}  // namespace

std::vector<std::string> GroupLabels(std::span<const std::string> names, int groupCount) {
  std::vector<std::string> labels;
  const bool named = static_cast<int>(names.size()) == groupCount;
  for (int g = 1; g <= groupCount; ++g) {
    labels.push_back(LabelOf(named ? names : std::span<const std::string>(), g));
  }
  return labels;
}

void WriteStripPlot(PageText& out, const VariableSamples& samples, int groupCount,
                    std::string_view variableName, bool withBoxes, std::span<const std::string> labels) {
  const double slot = withBoxes ? 84 : 100;
  double lo = 0;
  double hi = 0;
  ValueRange(samples, groupCount, lo, hi);
  const AxisTicks ticks = RoundTicks(lo, hi, 7);
  const Frame frame{LeftMargin(ticks), 12, slot * groupCount, 220};
  const double width = frame.Right() + 10;
  const double height = frame.Bottom() + 40;
  const LinearScale y = TickScale(ticks, frame.Bottom(), frame.top);
  OpenSvg(out, width, height, std::string(withBoxes ? "Strip and box plots of " : "Strip plot of ") +
                                  std::string(variableName) + " by group");
  VerticalAxis(out, frame, ticks, y, variableName);
  for (int g = 1; g <= groupCount; ++g) {
    const double start = frame.left + (g - 1) * slot;
    const double centre = start + (withBoxes ? 27 : slot / 2);
    if (!samples.values[g].empty()) {
      Strip(out, g, samples.values[g], centre, withBoxes ? 28 : 48, y);
      if (withBoxes) BoxPlot(out, samples.values[g], start + 60, y);
    }
    Text(out, "group middle", start + slot / 2, frame.Bottom() + 16, LabelOf(labels, g));
    Text(out, "size middle", start + slot / 2, frame.Bottom() + 30,
         "n = " + std::to_string(samples.values[g].size()));
  }
  out << "</svg>";
}

void WriteEcdfChart(PageText& out, const VariableSamples& samples, std::string_view variableName,
                    std::span<const std::string> labels) {
  std::vector<double> a(samples.values[1]);
  std::vector<double> b(samples.values[2]);
  if (a.empty() || b.empty()) return;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  double lo = std::min(a.front(), b.front());
  double hi = std::max(a.back(), b.back());
  if (samples.hasClassBounds) {
    lo = std::min(lo, samples.classBounds[0]);
    hi = std::max(hi, samples.classBounds[15]);
  }
  const AxisTicks xTicks = RoundTicks(lo, hi, 7);
  const AxisTicks yTicks = RoundTicks(0, 1, 6);
  const Frame frame{46, 30, 300, 220};
  const LinearScale x = TickScale(xTicks, frame.left, frame.Right());
  const LinearScale y = TickScale(yTicks, frame.Bottom(), frame.top);
  OpenSvg(out, frame.Right() + 14, frame.Bottom() + 42,
          "Cumulative distributions of " + std::string(variableName) + " in " + LabelOf(labels, 1) + " and " + LabelOf(labels, 2));
  if (samples.hasClassBounds) ClassBands(out, samples, frame, x);
  VerticalAxis(out, frame, yTicks, y, "Cumulative share");
  HorizontalAxis(out, frame, xTicks, x, variableName);
  const std::array<std::vector<Point>, 2> steps{StepCorners(a, frame, x, y), StepCorners(b, frame, x, y)};
  StepLine(out, 1, steps[0]);
  StepLine(out, 2, steps[1]);
  GapMark(out, a, b, steps, frame, x, y);
  EcdfLegend(out, samples, frame, labels);
  out << "</svg>";
}

}  // namespace torva
