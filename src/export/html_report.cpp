// The page reads the results document as it is and never trusts its shape: every
// member is looked up with a fallback, so that a figure the document lacks shows as a
// dash instead of ending the run. Every text from a data file is escaped. A Content
// Security Policy forbids the page to fetch or run anything.
#include "export/html_report.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "export/figure_text.h"
#include "export/html_escape.h"
#include "export/svg_charts.h"

namespace torva {
namespace {

using nlohmann::json;

constexpr std::string_view kStyle = R"(
:root{color-scheme:light}
body{margin:0;font:15px/1.45 system-ui,-apple-system,"Segoe UI",Roboto,"Helvetica Neue",Arial,sans-serif;color:#1d1d1f;background:#fff}
main{max-width:62rem;margin:0 auto;padding:1.5rem 1rem 3rem}
h1{font-size:1.6rem;margin:0}
h2{font-size:1.3rem;margin:2.4rem 0 .2rem;padding-top:.9rem;border-top:2px solid #1d1d1f}
h3{font-size:1.05rem;margin:2rem 0 .1rem}
h3 .index{color:#777;font-weight:normal;margin-right:.4em}
.lead,.meta,.counts{color:#555;margin:.1rem 0 .6rem}
.table-wrap{overflow-x:auto}
table{border-collapse:collapse;width:100%;font-variant-numeric:tabular-nums;font-size:.9rem;margin:.4rem 0}
th,td{text-align:left;vertical-align:top;padding:.35rem .8rem .35rem 0;border-bottom:1px solid #ddd}
th{font-weight:600;white-space:nowrap}
thead th{border-bottom:1.5px solid #888}
table.dunn{width:auto}
.dunn th,.dunn td{padding-right:2.2rem}
.dunn td{white-space:nowrap}
caption{text-align:left;font-weight:600;padding:.6rem 0 .1rem}
.stat{display:inline-block;margin-right:.9em;white-space:nowrap}
.method,.sub{color:#666;font-size:.85em}
.sub,.line,.statistics .stat{display:block}
.pv{white-space:nowrap}
td[data-label="p"]{min-width:10em}
.class{white-space:nowrap}
.sig{font-weight:700}
pre{font:inherit;white-space:pre-wrap;margin:.4rem 0}
.screening,.message{background:#f5f5f5;border-left:3px solid #999;padding:.5rem .8rem}
figure.chart{margin:.8rem 0 0}
.plots{display:flex;flex-wrap:wrap;gap:.5rem 2rem;align-items:flex-start;overflow-x:auto}
.plots svg{height:auto;min-width:0}
figcaption{color:#555;font-size:.85rem;margin-top:.3rem}
.notes p{margin:.3rem 0}
@media screen and (max-width:56rem){
.tests thead{display:none}
.tests tr{display:block;padding:.4rem 0;border-bottom:1px solid #ddd}
.tests th,.tests td{display:block;border:0;padding:.1rem 0}
.tests td[data-label]::before{content:attr(data-label) ": ";color:#666;font-size:.85em}
.statistics .stat{display:inline-block}
}
@media (max-width:40rem){
.plots svg{max-height:19rem}
.dunn th,.dunn td{padding-right:1rem}
.dunn th{white-space:normal}
}
svg text{font-family:inherit;font-size:11px;fill:#333}
svg .end{text-anchor:end}
svg .middle{text-anchor:middle}
svg .title{font-size:11.5px;fill:#111;text-anchor:middle}
svg .size{fill:#666}
.grid{stroke:#e8e8e8}
.axis{stroke:#888}
.c1{color:#0072b2}.c2{color:#e69f00}.c3{color:#009e73}.c4{color:#d55e00}.c5{color:#56b4e9}.c6{color:#cc79a7}.c7{color:#000}
.dots *{fill:currentColor;fill-opacity:.5;stroke:currentColor;stroke-width:1}
.dots.open *{fill:none;stroke-width:1.1}
.median{stroke:#1d1d1f;stroke-width:2}
.box rect{fill:#f2f2f2;stroke:#444}
.whisker{stroke:#444}
.outlier{fill:#fff;stroke:#444}
.step{fill:none;stroke:currentColor;stroke-width:2}
.dashed{stroke-dasharray:6 3}
.bands rect,.swatch{fill:#000;fill-opacity:.06}
.gap{stroke:#000;stroke-width:1.5}
svg .gaplabel{font-weight:700;fill:#000;paint-order:stroke;stroke:#fff;stroke-width:3px;stroke-linejoin:round}
@media print{
@page{size:A4;margin:14mm}
body{font-size:9.5pt}
main{max-width:none;padding:0}
.table-wrap,figure.chart{break-inside:avoid}
h2,h3,.meta,.counts{break-after:avoid}
.plots,.table-wrap{overflow:visible}
.plots svg{max-height:9cm}
}
)";

const json& Field(const json& object, const char* key) {
  static const json kAbsent;
  const auto found = object.find(key);
  return found == object.end() ? kAbsent : *found;
}

std::string Text(const json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

int Count(const json& value) { return value.is_number_integer() ? value.get<int>() : 0; }

// One of a test's printed statistics: its key in the document, its symbol on the page,
// and the unit that follows its value.
struct StatisticKey {
  const char* key = nullptr;
  const char* symbol = nullptr;
  const char* unit = "";
};

struct TestRow {
  const char* key;
  const char* name;
  std::array<StatisticKey, 3> statistics;
};

constexpr TestRow kTwoGroupTests[] = {
    {"mannWhitney", "Mann-Whitney U", {{{"U", "U"}, {"Uprime", "U\u2032"}, {"Z", "Z"}}}},
    {"smirnov", "Kolmogorov-Smirnov", {{{"Dmax", "Dmax"}, {"probability", "Prob.", "\u00a0%"}, {"D", "D"}}}},
    {"squaredRanks", "Squared ranks", {{{"T", "T"}}}},
};

constexpr TestRow kKGroupTests[] = {
    {"kruskalWallis", "Kruskal-Wallis", {{{"H", "H"}}}},
    {"vanDerWaerden", "Van der Waerden", {{{"T1", "T1"}}}},
    {"squaredRanks", "Squared ranks", {{{"TSQ", "TSQ"}, {"T2", "T2"}}}},
};

// A figure with the unit after its value; a dash alone when it has none.
std::string WithUnit(const json& figure, const char* unit) {
  return figure.is_number() ? FigureText(figure) + unit : FigureText(figure);
}

void Statistic(std::ostream& out, std::string_view symbol, const std::string& text) {
  out << "<span class=\"stat\"><i>" << symbol << "</i> = " << text << "</span>";
}

std::string Method(const json& object) {
  const std::string method = Text(Field(object, "method"));
  return method.empty() ? method : " <span class=\"method\">" + HtmlEscaped(method) + "</span>";
}

// A figure that a narrow column never breaks ("1.23 × 10⁻⁵").
std::string Whole(const json& figure) { return "<span class=\"pv\">" + FigureText(figure) + "</span>"; }

// A p-value object: its value, kept whole, then its method in small type; a dash
// alone without a value.
std::string PValueText(const json& p) {
  const json& value = Field(p, "value");
  return value.is_number() ? Whole(value) + Method(p) : FigureText(value);
}

// The Monte Carlo p-value, its interval, and what repeats it, each on a line of its own.
void MonteCarlo(std::ostream& out, const json& mc) {
  if (!mc.is_object()) return;
  out << "<span class=\"sub\">Monte Carlo " << Whole(Field(mc, "value")) << "</span><span class=\"sub\">99\u00a0% CI "
      << Whole(Field(mc, "lower")) << " to " << Whole(Field(mc, "upper")) << "</span><span class=\"sub\">B = "
      << Whole(Field(mc, "permutations")) << ", seed " << Whole(Field(mc, "seed")) << "</span>";
}

void PCell(std::ostream& out, const json& test) {
  out << "<td data-label=\"p\">" << PValueText(Field(test, "p"));
  if (Field(test, "pD").is_object()) out << "<span class=\"sub\">of D: " << PValueText(Field(test, "pD")) << "</span>";
  MonteCarlo(out, Field(test, "pMonteCarlo"));
  out << "</td>";
}

// The two-group effects are directed: the shift is group 1 minus group 2, and A the
// probability that a value of group 1 exceeds one of group 2; each says so by name.
void EffectCell(std::ostream& out, const json& test, std::span<const std::string> labels) {
  out << "<td data-label=\"Effect size\">";
  bool any = false;
  const json& shift = Field(test, "hodgesLehmann");
  const std::string first = labels.size() >= 2 ? HtmlEscaped(labels[0]) : std::string();
  const std::string second = labels.size() >= 2 ? HtmlEscaped(labels[1]) : std::string();
  if (shift.is_object()) {
    // The shift and its interval on a line of their own, broken before the interval
    // where the column is narrow.
    out << "<span class=\"line\"><span class=\"stat\">Shift (" << first << " \u2212 " << second << ") "
        << FigureText(Field(shift, "estimate")) << "</span>";
    if (Field(shift, "estimate").is_number()) {
      out << "<span class=\"stat\">(95\u00a0% CI " << FigureText(Field(shift, "lower")) << " to "
          << FigureText(Field(shift, "upper")) << Method(shift) << ")</span>";
    }
    out << "</span>";
    any = true;
  }
  if (test.contains("superiority")) {
    Statistic(out, "A", "P(" + first + " &gt; " + second + ") = " + FigureText(Field(test, "superiority")));
    any = true;
  }
  for (const auto& [key, symbol] : {std::pair{"rankBiserial", "r"}, std::pair{"epsilonSquared", "\u03b5\u00b2"}}) {
    if (!test.contains(key)) continue;
    Statistic(out, symbol, FigureText(Field(test, key)));
    any = true;
  }
  if (!any) out << kNoFigure;
  out << "</td>";
}

void TestTableRow(std::ostream& out, const TestRow& row, const json& test, std::span<const std::string> labels) {
  out << "<tr><th scope=\"row\">" << row.name << "</th><td class=\"statistics\">";
  for (const StatisticKey& statistic : row.statistics) {
    if (statistic.key != nullptr) Statistic(out, statistic.symbol, WithUnit(Field(test, statistic.key), statistic.unit));
  }
  const std::string label = Text(Field(test, "class"));
  out << "</td><td data-label=\"Class\" class=\"class" << (label.starts_with('>') ? " sig" : "") << "\">"
      << (label.empty() ? std::string(kNoFigure) : HtmlEscaped(label)) << "</td>";
  PCell(out, test);
  out << "<td data-label=\"Large-sample p\">" << PValueText(Field(test, "pApprox")) << "</td>";
  EffectCell(out, test, labels);
  out << "</tr>";
}

void TestTable(std::ostream& out, std::span<const TestRow> rows, const json& tests,
               std::span<const std::string> labels) {
  out << "<div class=\"table-wrap\"><table class=\"tests\"><thead><tr><th>Test</th><th>Statistic</th>"
         "<th>Class</th><th>p</th><th>Large-sample p</th><th>Effect size</th></tr></thead><tbody>";
  for (const TestRow& row : rows) {
    if (tests.contains(row.key)) TestTableRow(out, row, Field(tests, row.key), labels);
  }
  out << "</tbody></table></div>";
}

void DunnTable(std::ostream& out, const json& pairs) {
  if (!pairs.is_array() || pairs.empty()) return;
  out << "<div class=\"table-wrap\"><table class=\"dunn\"><caption>Pairwise comparisons (Dunn)</caption>"
         "<thead><tr><th>Groups</th><th>z</th><th>p</th><th>p, Holm-adjusted</th></tr></thead><tbody>";
  for (const json& pair : pairs) {
    // The pair by its names where the file has them, else by its numbers; z is the
    // first group's mean rank minus the second's, over its standard error.
    const json& names = Field(pair, "names");
    const json& groups = names.is_array() && names.size() == 2 ? names : Field(pair, "groups");
    const bool named = groups.is_array() && groups.size() == 2;
    const auto side = [](const json& group) { return group.is_string() ? HtmlEscaped(Text(group)) : FigureText(group); };
    out << "<tr><td>" << (named ? side(groups[0]) + " \u2013 " + side(groups[1]) : std::string(kNoFigure))
        << "</td><td>" << FigureText(Field(pair, "z")) << "</td><td>" << FigureText(Field(pair, "p"))
        << "</td><td>" << FigureText(Field(pair, "pHolm")) << "</td></tr>";
  }
  out << "</tbody></table></div>";
}

std::string GroupList(const json& counts) {
  std::string text;
  if (!counts.is_array()) return text;
  for (std::size_t g = 0; g < counts.size(); ++g) {
    if (g > 0) text += g + 1 == counts.size() ? (counts.size() == 2 ? " and " : ", and ") : ", ";
    text += FigureText(counts[g]);
  }
  return text;
}

// Each count after its group's name: "placebo 12 and drug 11".
std::string NamedCounts(const json& counts, std::span<const std::string> names) {
  std::string text;
  if (!counts.is_array() || counts.size() != names.size()) return text;
  for (std::size_t g = 0; g < counts.size(); ++g) {
    if (g > 0) text += g + 1 == counts.size() ? " and " : ", ";
    text += HtmlEscaped(names[g]) + " " + FigureText(counts[g]);
  }
  return text;
}

std::string MissingCaption(const VariableSamples& samples, int groupCount, std::span<const std::string> names) {
  if (samples.missingTotal == 0) return "No missing entries.";
  std::string text = "Missing entries, not drawn: " + std::to_string(samples.missingTotal) + " (";
  bool first = true;
  for (int g = 1; g <= groupCount; ++g) {
    if (samples.missing[g] == 0) continue;
    const std::string group = static_cast<int>(names.size()) == groupCount ? HtmlEscaped(names[static_cast<std::size_t>(g - 1)])
                                                                            : "group " + std::to_string(g);
    text += (first ? "" : ", ") + group + ": " + std::to_string(samples.missing[g]);
    first = false;
  }
  return text + ").";
}

void Charts(std::ostream& out, const VariableSamples& samples, int groupCount, const std::string& name,
            std::span<const std::string> names) {
  const std::vector<std::string> labels = GroupLabels(names, groupCount);
  const bool twoGroups = groupCount == 2;
  out << "<figure class=\"chart\"><div class=\"plots\">";
  WriteStripPlot(out, samples, groupCount, name, !twoGroups, labels);
  if (twoGroups) WriteEcdfChart(out, samples, name, labels);
  out << "</div><figcaption>In the strip plot each mark is one valid value, spread sideways only; the line "
         "across a strip is the group\u2019s median. ";
  if (twoGroups) {
    // The charts stand side by side on a wide page and one above the other on a
    // narrow one, so the caption names the second chart instead of its side.
    out << "The chart beside it (below it on a narrow screen) shows the cumulative distributions of the "
           "groups; D marks their largest gap"
        << (samples.hasClassBounds ? ", and the light bands are the 15 classes of the printed Dmax. " : ". ");
  } else {
    out << "Boxes: quartiles by R\u2019s type 7 rule, whiskers to the most extreme values within "
           "1.5 interquartile ranges of the box, open circles beyond. ";
  }
  out << MissingCaption(samples, groupCount, names) << "</figcaption></figure>";
}

// names: the file's names of its groups, none when it has none.
void Variable(std::ostream& out, const json& variable, const VariableSamples* samples, int groupCount,
              std::span<const std::string> names) {
  const std::vector<std::string> labels = GroupLabels(names, groupCount);
  const std::string name = Text(Field(variable, "name"));
  out << "<article class=\"variable\"><h3><span class=\"index\">" << FigureText(Field(variable, "index"))
      << "</span>" << HtmlEscaped(name) << "</h3><p class=\"counts\">" << FigureText(Field(variable, "valid"))
      << " of " << FigureText(Field(variable, "observations")) << " entries valid";
  const std::string perGroup = names.empty() ? GroupList(Field(variable, "validPerGroup"))
                                             : NamedCounts(Field(variable, "validPerGroup"), names);
  if (!perGroup.empty()) out << " (by group: " << perGroup << ")";
  out << "</p>";
  if (Text(Field(variable, "outcome")) == "skipped") {
    const std::string message = samples != nullptr ? samples->screeningMessage : std::string();
    out << "<pre class=\"screening\">" << HtmlEscaped(message.empty() ? "Not analysed." : message) << "</pre></article>";
    return;
  }
  const json& tests = Field(variable, "tests");
  if (groupCount == 2) {
    TestTable(out, kTwoGroupTests, tests, labels);
  } else {
    TestTable(out, kKGroupTests, tests, labels);
    DunnTable(out, Field(Field(tests, "kruskalWallis"), "dunn"));
  }
  if (samples != nullptr) Charts(out, *samples, groupCount, name, names);
  out << "</article>";
}

// A note as the results file prints it, its lines joined: a word broken at a line
// end is joined again ("approx-" + "imations").
std::string NoteText(std::string text) {
  for (std::size_t at = text.find("-\n"); at != std::string::npos; at = text.find("-\n", at)) {
    const std::size_t next = text.find_first_not_of(" \n", at + 1);
    text.erase(at, (next == std::string::npos ? text.size() : next) - at);
  }
  return HtmlEscaped(text);
}

// The note texts of a file: every string, or string of an array, among its notes.
void Notes(std::ostream& out, const json& notes) {
  std::string paragraphs;
  for (const json& member : notes) {
    if (member.is_string()) paragraphs += "<p>" + NoteText(member.get<std::string>()) + "</p>";
    if (!member.is_array()) continue;
    for (const json& text : member) {
      if (text.is_string()) paragraphs += "<p>" + NoteText(text.get<std::string>()) + "</p>";
    }
  }
  if (!paragraphs.empty()) out << "<section class=\"notes\"><h3>Notes</h3>" << paragraphs << "</section>";
}

// What the file's mode treats as missing: a value is data only when strictly above
// the mode's threshold (0.0001, -0.0001, -10000000).
std::string MissingPolicy(const json& mode) {
  if (!mode.is_number()) return {};
  const double m = mode.get<double>();
  if (m > 0) return "values of 0.0001 and below are missing (zeros, blanks and negative values among them)";
  if (m == 0) return "values of \u22120.0001 and below are missing; zeros and blanks are data";
  return "values of \u221210000000 and below are missing";
}

// The texts of a list of names; none unless every member is a text.
std::vector<std::string> Names(const json& list) {
  std::vector<std::string> names;
  if (!list.is_array()) return names;
  for (const json& name : list) {
    if (!name.is_string()) return {};
    names.push_back(name.get<std::string>());
  }
  return names;
}

// "VC, OJ and DZ".
std::string NameList(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t g = 0; g < names.size(); ++g) {
    if (g > 0) text += g + 1 == names.size() ? " and " : ", ";
    text += names[g];
  }
  return text;
}

void File(std::ostream& out, const json& file, const FileSamples* samples) {
  const std::string title = Text(Field(file, "title"));
  const std::string fileName = Text(Field(file, "file"));
  out << "<section class=\"file\"><h2>" << HtmlEscaped(title.empty() ? fileName : title) << "</h2>";
  const std::string status = Text(Field(file, "status"));
  if (status != "examined") {
    out << "<p class=\"meta\">" << HtmlEscaped(fileName) << ": not examined ("
        << HtmlEscaped(status.empty() ? "no status" : status) << ")</p>";
    const std::string message = Text(Field(file, "message"));
    if (!message.empty()) out << "<pre class=\"message\">" << HtmlEscaped(message) << "</pre>";
    out << "</section>";
    return;
  }
  const int groupCount = Count(Field(file, "groupCount"));
  std::vector<std::string> names = Names(Field(file, "groupNames"));
  if (static_cast<int>(names.size()) != groupCount) names.clear();
  out << "<p class=\"meta\">" << HtmlEscaped(fileName) << " \u00b7 " << groupCount << " groups of "
      << GroupList(Field(file, "groupSizes")) << " entries";
  if (!names.empty()) out << " (" << HtmlEscaped(NameList(names)) << ")";
  const std::string policy = MissingPolicy(Field(file, "missingMode"));
  if (!policy.empty()) out << " \u00b7 " << policy;
  out << "</p>";
  const json& variables = Field(file, "variables");
  if (variables.is_array()) {
    for (const json& variable : variables) {
      const int index = Count(Field(variable, "index"));
      Variable(out, variable, samples == nullptr ? nullptr : FindSamples(*samples, index), groupCount, names);
    }
  }
  Notes(out, Field(file, "notes"));
  out << "</section>";
}

// "TORVA results", and the title of the run's only file when there is one.
std::string PageTitle(const std::string& onlyTitle) {
  return onlyTitle.empty() ? "TORVA results" : "TORVA results: " + HtmlEscaped(onlyTitle);
}

}  // namespace

void WriteHtmlStart(std::ostream& out, const std::string& onlyTitle, const std::string& version) {
  out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">"
         "<title>" << PageTitle(onlyTitle) << "</title><style>"
      << kStyle << "</style></head><body><main><header><h1>TORVA results</h1>";
  out << "<p class=\"lead\">Rank-based tests on independent groups" << (version.empty() ? "" : ", torva ")
      << HtmlEscaped(version) << "</p></header>";
}

void WriteHtmlFile(std::ostream& out, const json& file, const FileSamples* samples) { File(out, file, samples); }

void WriteHtmlEnd(std::ostream& out) { out << "</main></body></html>\n"; }

void WriteHtmlReport(std::ostream& out, const json& document, const HtmlSamples& samples) {
  const json& files = Field(document, "files");
  const bool one = files.is_array() && files.size() == 1;
  WriteHtmlStart(out, one ? Text(Field(files[0], "title")) : std::string(), Text(Field(document, "version")));
  if (files.is_array()) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      File(out, files[i], i < samples.files.size() ? &samples.files[i] : nullptr);
    }
  }
  WriteHtmlEnd(out);
}

}  // namespace torva
