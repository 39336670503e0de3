// The page shows what the results document holds, from the same records: a figure the
// document holds as null shows as a dash, and every text from a data file is shown as
// the document keeps it, escaped. A Content Security Policy forbids the page to fetch
// or run anything.
#include "export/html_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "export/figure_text.h"
#include "export/html_escape.h"
#include "export/svg_charts.h"
#include "export/utf8_replaced.h"

namespace torva {
namespace {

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

// A figure as the document holds it: none for NaN or infinity, which it writes as null.
std::optional<double> Known(std::optional<double> x) {
  return x && std::isfinite(*x) ? x : std::nullopt;
}

std::string Figure(std::optional<double> x) { return FigureText(Known(x)); }

// A figure of a test, none when the test was not done.
std::optional<double> IfDone(bool done, std::optional<double> x) { return done ? x : std::nullopt; }

// One of a test's printed statistics: its symbol on the page, its value and the unit
// that follows it.
struct Statistic {
  const char* symbol = nullptr;
  std::optional<double> value;
  const char* unit = "";
};

// A figure with the unit after its value; a dash alone when it has none.
std::string WithUnit(std::optional<double> figure, const char* unit) {
  return Known(figure) ? Figure(figure) + unit : Figure(figure);
}

void WriteStatistic(PageText& out, std::string_view symbol, const std::string& text) {
  out << "<span class=\"stat\"><i>" << symbol << "</i> = " << text << "</span>";
}

std::string Method(PMethod method) {
  const std::string_view name = PMethodName(method);
  return name.empty() ? std::string() : " <span class=\"method\">" + HtmlEscaped(name) + "</span>";
}

// A figure that a narrow column never breaks ("1.23 × 10⁻⁵").
std::string Whole(const std::string& figure) { return "<span class=\"pv\">" + figure + "</span>"; }

// A p-value: its value, kept whole, then its method in small type; a dash alone
// without a value or for a test not done.
std::string PValueText(bool done, const PValue& p) {
  return done && Known(p.value) ? Whole(Figure(p.value)) + Method(p.method) : std::string(kNoFigure);
}

// The Monte Carlo p-value, its interval, and what repeats it, each on a line of its own.
void MonteCarlo(PageText& out, const MonteCarloP& mc) {
  out << "<span class=\"sub\">Monte Carlo " << Whole(Figure(mc.value)) << "</span><span class=\"sub\">99\u00a0% CI "
      << Whole(Figure(mc.lower)) << " to " << Whole(Figure(mc.upper)) << "</span><span class=\"sub\">B = "
      << Whole(CountText(mc.permutations)) << ", seed " << Whole(SeedText(mc.seed)) << "</span>";
}

// The effect sizes a test's row shows.
enum class Effects { None, MannWhitney, KruskalWallis };

// One row of the tests' table, as a test's records give it.
struct TestRow {
  const char* name;
  std::array<Statistic, 3> statistics;
  const TestResult& result;
  const TestFigures& figures;
  Effects effects = Effects::None;
  const PValue* pD = nullptr;  // the Kolmogorov-Smirnov test's p-value of D
};

void PCell(PageText& out, const VariableRecord& r, const TestRow& row, bool done) {
  out << "<td data-label=\"p\">" << PValueText(done, row.figures.p);
  if (row.pD != nullptr && done) out << "<span class=\"sub\">of D: " << PValueText(done, *row.pD) << "</span>";
  if (r.monteCarlo && done && row.figures.pMonteCarlo) MonteCarlo(out, *row.figures.pMonteCarlo);
  out << "</td>";
}

// The two-group effects are directed: the shift is group 1 minus group 2, and A the
// probability that a value of group 1 exceeds one of group 2; each says so by name.
void MannWhitneyEffects(PageText& out, const VariableRecord& r, bool done, std::span<const std::string> labels) {
  const std::string first = labels.size() >= 2 ? HtmlEscaped(labels[0]) : std::string();
  const std::string second = labels.size() >= 2 ? HtmlEscaped(labels[1]) : std::string();
  if (done) {
    // The shift and its interval on a line of their own, broken before the interval
    // where the column is narrow.
    const ShiftEstimate& shift = r.figures.hodgesLehmann;
    out << "<span class=\"line\"><span class=\"stat\">Shift (" << first << " \u2212 " << second << ") "
        << Figure(shift.estimate) << "</span>";
    if (Known(shift.estimate)) {
      out << "<span class=\"stat\">(95\u00a0% CI " << Figure(shift.lower) << " to " << Figure(shift.upper)
          << Method(shift.method) << ")</span>";
    }
    out << "</span>";
  }
  WriteStatistic(out, "A", "P(" + first + " &gt; " + second + ") = " + Figure(IfDone(done, r.figures.superiority)));
  WriteStatistic(out, "r", Figure(IfDone(done, r.figures.rankBiserial)));
}

void TestTableRow(PageText& out, const VariableRecord& r, const TestRow& row, std::span<const std::string> labels) {
  const bool done = TestDone(row.result);
  out << "<tr><th scope=\"row\">" << row.name << "</th><td class=\"statistics\">";
  for (const Statistic& statistic : row.statistics) {
    if (statistic.symbol != nullptr) WriteStatistic(out, statistic.symbol, WithUnit(statistic.value, statistic.unit));
  }
  const std::string label = Utf8Replaced(ClassName(row.result));
  out << "</td><td data-label=\"Class\" class=\"class" << (label.starts_with('>') ? " sig" : "") << "\">"
      << (label.empty() ? std::string(kNoFigure) : HtmlEscaped(label)) << "</td>";
  PCell(out, r, row, done);
  out << "<td data-label=\"Large-sample p\">" << PValueText(done, row.figures.pApprox) << "</td>";
  out << "<td data-label=\"Effect size\">";
  if (row.effects == Effects::MannWhitney) {
    MannWhitneyEffects(out, r, done, labels);
  } else if (row.effects == Effects::KruskalWallis) {
    WriteStatistic(out, "\u03b5\u00b2", Figure(IfDone(done, r.figures.epsilonSquared)));
  } else {
    out << kNoFigure;
  }
  out << "</td></tr>";
}

void TestTable(PageText& out, const VariableRecord& r, std::initializer_list<TestRow> rows,
               std::span<const std::string> labels) {
  out << "<div class=\"table-wrap\"><table class=\"tests\"><thead><tr><th>Test</th><th>Statistic</th>"
         "<th>Class</th><th>p</th><th>Large-sample p</th><th>Effect size</th></tr></thead><tbody>";
  for (const TestRow& row : rows) TestTableRow(out, r, row, labels);
  out << "</tbody></table></div>";
}

void TwoGroupTable(PageText& out, const VariableRecord& r, std::span<const std::string> labels) {
  const VariableResults& results = r.results;
  const bool smirnovDone = TestDone(results.smirnov);
  TestTable(out, r,
            {{"Mann-Whitney U",
              {{{"U", PrintedStatistic(r, r.facts.U)},
                {"U\u2032", PrintedStatistic(r, r.facts.Uprime)},
                {"Z", MannWhitneyZ(results.mannWhitney)}}},
              results.mannWhitney,
              r.figures.mannWhitney,
              Effects::MannWhitney},
             {"Kolmogorov-Smirnov",
              {{{"Dmax", IfDone(smirnovDone, results.smirnov.statistic)},
                {"Prob.", IfDone(smirnovDone, results.smirnovProbability), "\u00a0%"},
                {"D", IfDone(smirnovDone, r.figures.D)}}},
              results.smirnov,
              r.figures.smirnov,
              Effects::None,
              &r.figures.pD},
             {"Squared ranks", {{{"T", OwnStatistic(results.squaredRanks)}}}, results.squaredRanks,
              r.figures.squaredRanks}},
            labels);
}

void KGroupTable(PageText& out, const VariableRecord& r, std::span<const std::string> labels) {
  const VariableResults& results = r.results;
  TestTable(out, r,
            {{"Kruskal-Wallis", {{{"H", IfDone(TestDone(results.kruskalWallis), results.kruskalWallis.statistic)}}},
              results.kruskalWallis, r.figures.kruskalWallis, Effects::KruskalWallis},
             {"Van der Waerden", {{{"T1", OwnStatistic(results.vanDerWaerden)}}}, results.vanDerWaerden,
              r.figures.vanDerWaerden},
             {"Squared ranks",
              {{{"TSQ", PrintedStatistic(r, r.facts.TSQ)}, {"T2", OwnStatistic(results.squaredRanks)}}},
              results.squaredRanks,
              r.figures.squaredRanks}},
            labels);
}

// names: the file's names of its groups as the document keeps them.
void DunnTable(PageText& out, const VariableRecord& r, std::span<const std::string> names) {
  if (!TestDone(r.results.kruskalWallis) || r.figures.dunn.empty()) return;
  out << "<div class=\"table-wrap\"><table class=\"dunn\"><caption>Pairwise comparisons (Dunn)</caption>"
         "<thead><tr><th>Groups</th><th>z</th><th>p</th><th>p, Holm-adjusted</th></tr></thead><tbody>";
  for (const DunnPair& pair : r.figures.dunn) {
    // The pair by its names where the file has them, else by its numbers; z is the
    // first group's mean rank minus the second's, over its standard error.
    const bool named = NamesPair(names, pair.i, pair.j);
    const auto side = [&](int g) {
      return named ? HtmlEscaped(names[static_cast<std::size_t>(g - 1)]) : CountText(g);
    };
    out << "<tr><td>" << side(pair.i) << " \u2013 " << side(pair.j) << "</td><td>" << Figure(pair.z) << "</td><td>"
        << Figure(pair.p) << "</td><td>" << Figure(pair.pHolm) << "</td></tr>";
  }
  out << "</tbody></table></div>";
}

// "4, 3, and 2": the counts of groups 1 to k.
std::string GroupList(const GroupCounts& counts, int k) {
  std::string text;
  for (int g = 1; g <= k; ++g) {
    if (g > 1) text += g == k ? (k == 2 ? " and " : ", and ") : ", ";
    text += CountText(counts[static_cast<std::size_t>(g)]);
  }
  return text;
}

// Each count after its group's name: "placebo 12 and drug 11".
std::string NamedCounts(const GroupCounts& counts, std::span<const std::string> names) {
  std::string text;
  for (std::size_t g = 0; g < names.size(); ++g) {
    if (g > 0) text += g + 1 == names.size() ? " and " : ", ";
    text += HtmlEscaped(names[g]) + " " + CountText(counts[g + 1]);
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

void Charts(PageText& out, const VariableSamples& samples, int groupCount, const std::string& name,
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

// names: the file's names of its groups, as the document keeps them, none when it has
// none; pairNames: the names its pairs are shown by.
void Variable(PageText& out, const VariableRecord& r, const VariableSamples* samples, int groupCount,
              std::span<const std::string> names, std::span<const std::string> pairNames) {
  const std::vector<std::string> labels = GroupLabels(names, groupCount);
  const std::string name = Utf8Replaced(r.facts.name);
  out << "<article class=\"variable\"><h3><span class=\"index\">" << CountText(r.facts.index) << "</span>"
      << HtmlEscaped(name) << "</h3><p class=\"counts\">" << CountText(r.facts.valid) << " of "
      << CountText(r.facts.observations) << " entries valid";
  const std::string perGroup = names.empty() ? GroupList(r.facts.validPerGroup, r.facts.groupCount)
                                             : NamedCounts(r.facts.validPerGroup, names);
  if (!perGroup.empty()) out << " (by group: " << perGroup << ")";
  out << "</p>";
  if (r.outcome == ScreenOutcome::Skip) {
    const std::string message = samples != nullptr ? samples->screeningMessage : std::string();
    out << "<pre class=\"screening\">" << HtmlEscaped(message.empty() ? "Not analysed." : message) << "</pre></article>";
    return;
  }
  if (groupCount == 2) {
    TwoGroupTable(out, r, labels);
  } else {
    KGroupTable(out, r, labels);
    DunnTable(out, r, pairNames);
  }
  if (samples != nullptr) Charts(out, *samples, groupCount, name, names);
  out << "</article>";
}

// A note as the results file prints it, its lines joined: a word broken at a line
// end is joined again ("approx-" + "imations").
std::string JoinedNote(std::string text) {
  for (std::size_t at = text.find("-\n"); at != std::string::npos; at = text.find("-\n", at)) {
    const std::size_t next = text.find_first_not_of(" \n", at + 1);
    text.erase(at, (next == std::string::npos ? text.size() : next) - at);
  }
  return HtmlEscaped(text);
}

// The texts of the file's raised notes.
void Notes(PageText& out, const std::optional<NotesRecord>& notes) {
  if (!notes) return;
  std::string paragraphs;
  for (const NoteText& note : ClosingNoteTexts(notes->groupCount)) {
    if (notes->flags.*note.flag) paragraphs += "<p>" + JoinedNote(Utf8Replaced(NoteParagraph(note))) + "</p>";
  }
  if (!paragraphs.empty()) out << "<section class=\"notes\"><h3>Notes</h3>" << paragraphs << "</section>";
}

// What the file's mode treats as missing: a value is data only when strictly above
// the mode's threshold (0.0001, -0.0001, -10000000).
std::string_view MissingPolicy(int mode) {
  if (mode > 0) return "values of 0.0001 and below are missing (zeros, blanks and negative values among them)";
  if (mode == 0) return "values of \u22120.0001 and below are missing; zeros and blanks are data";
  return "values of \u221210000000 and below are missing";
}

// "VC, OJ and DZ".
std::string NameList(std::span<const std::string> names) {
  std::string text;
  for (std::size_t g = 0; g < names.size(); ++g) {
    if (g > 0) text += g + 1 == names.size() ? " and " : ", ";
    text += names[g];
  }
  return text;
}

std::vector<std::string> Replaced(std::span<const std::string> texts) {
  std::vector<std::string> replaced;
  replaced.reserve(texts.size());
  for (const std::string& text : texts) replaced.push_back(Utf8Replaced(text));
  return replaced;
}

void File(PageText& out, const DataFileRecord& file, std::span<const VariableRecord> variables,
          const FileSamples* samples) {
  const std::string title = file.title ? Utf8Replaced(*file.title) : std::string();
  const std::string fileName = Utf8Replaced(file.file);
  out << "<section class=\"file\"><h2>" << HtmlEscaped(title.empty() ? fileName : title) << "</h2>";
  const std::string_view status = file.status.value_or("");
  if (status != "examined") {
    out << "<p class=\"meta\">" << HtmlEscaped(fileName) << ": not examined ("
        << HtmlEscaped(status.empty() ? "no status" : status) << ")</p>";
    const std::string message = Utf8Replaced(FileMessage(file).value_or(""));
    if (!message.empty()) out << "<pre class=\"message\">" << HtmlEscaped(message) << "</pre>";
    out << "</section>";
    return;
  }
  const int groupCount = file.accepted ? file.groupCount : 0;
  const bool named = file.accepted && static_cast<int>(file.groupNames.size()) == groupCount;
  const std::vector<std::string> names = named ? Replaced(file.groupNames) : std::vector<std::string>();
  out << "<p class=\"meta\">" << HtmlEscaped(fileName) << " \u00b7 " << groupCount << " groups of "
      << (file.accepted ? GroupList(file.groupSizes, groupCount) : std::string()) << " entries";
  if (!names.empty()) out << " (" << HtmlEscaped(NameList(names)) << ")";
  if (file.accepted) out << " \u00b7 " << MissingPolicy(file.missingMode);
  out << "</p>";
  for (const VariableRecord& variable : variables) {
    const VariableSamples* drawn = samples == nullptr ? nullptr : FindSamples(*samples, variable.facts.index);
    const std::vector<std::string> pairNames = Replaced(variable.groupNames);
    Variable(out, variable, drawn, groupCount, names, pairNames);
    out.Pass();
  }
  Notes(out, file.notes);
  out << "</section>";
}

// "TORVA results", and the title of the run's only file when there is one.
std::string PageTitle(const std::string& onlyTitle) {
  return onlyTitle.empty() ? "TORVA results" : "TORVA results: " + HtmlEscaped(onlyTitle);
}

// About what a file's section takes, somewhat more rather than less: its tables, and
// a marker or a step of a chart for each value drawn; at most 64 MB, past which the
// text grows as it comes. Text that grows is copied at each step, onto memory that the
// copy touches for the first time.
std::size_t SectionRoom(std::size_t variableCount, const FileSamples* samples) {
  constexpr std::size_t kPerVariable = 16384;
  constexpr std::size_t kPerValue = 144;
  constexpr std::size_t kMost = std::size_t{64} << 20;
  std::size_t values = 0;
  if (samples) {
    for (const VariableSamples& v : samples->variables) {
      for (const std::vector<double>& group : v.values) values += group.size();
    }
  }
  return std::min(kMost, kPerVariable * variableCount + kPerValue * values);
}

}  // namespace

void WriteHtmlStart(PageText& out, const std::string& onlyTitle, const std::string& version) {
  out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">"
         "<title>" << PageTitle(onlyTitle) << "</title><style>"
      << kStyle << "</style></head><body><main><header><h1>TORVA results</h1>";
  out << "<p class=\"lead\">Rank-based tests on independent groups" << (version.empty() ? "" : ", torva ")
      << HtmlEscaped(version) << "</p></header>";
}

void WriteHtmlFile(PageText& out, const DataFileRecord& file, std::span<const VariableRecord> variables,
                   const FileSamples* samples) {
  // Passed on piece by piece, the text needs room for a piece and a variable's share.
  const std::size_t room = SectionRoom(variables.size(), samples);
  out.Reserve(out.Passes() ? PageText::kPiece + room / std::max<std::size_t>(variables.size(), 1)
                           : out.str().size() + room);
  File(out, file, variables, samples);
}

void WriteHtmlEnd(PageText& out) { out << "</main></body></html>\n"; }

std::string OnlyTitle(const DataFileRecord& file) { return file.title ? Utf8Replaced(*file.title) : std::string(); }

}  // namespace torva
