// The module _torva: the program's analysis of one variable for samples given from
// Python, one call or one column of a 2-D array at a time in worker threads, and the
// program's reading and JSON document of a data file.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "analysis/variable_analysis.h"
#include "core/records.h"
#include "export/csv_results.h"
#include "export/summary_table.h"
#include "figures/variable_figures.h"
#include "intake/data_reader.h"
#include "intake/screening.h"
#include "intake/trailing_items.h"
#include "platform/memory_files.h"
#include "platform/real_files.h"
#include "session/answering_console.h"
#include "session/batch_run.h"
#include "session/results_collector.h"
#include "session/table_analysis.h"
#include "stats/alternative.h"
#include "stats/hodges_lehmann.h"
#include "stats/k_sample_exact.h"
#include "stats/kolmogorov_limit.h"
#include "stats/shift_algorithm.h"
#include "stats/smirnov_ties.h"

namespace py = pybind11;

namespace torva {
namespace {

// ---------------------------------------------------------------------------------------
// One variable analysed as the program analyses it.

// What the program finds for one variable: its screening, its printed statistics and
// classes, and the figures of its outputs.
struct Analysed {
  // A column set aside for its NaN never reaches AnalyseInto, so these defaults are what AsArrays
  // reads for it; Skip keeps Printed from giving the zeros below as if they had been computed.
  ScreenOutcome outcome = ScreenOutcome::Skip;
  std::string reason;  // why the variable or its tests were not done
  int k = 0;
  int N = 0;
  int n1 = 0;  // the valid values of the first two groups
  int n2 = 0;
  double TSQ = 0;
  TestStatistics results;
  VariableFigures figures;
  // Set by AnalyseColumns alone. It turns each number into none or NaN, N included, and takes
  // precedence over outcome in OutcomeName.
  bool nan = false;  // a sample held NaN and the policy propagates it
};

using Groups = std::vector<std::span<const double>>;

// Why a variable is not analysed, or why only the Mann-Whitney test is.
std::string ReasonText(const VariableAnalysis& a) {
  // The skip reason goes first, so the Van der Waerden message below is reached only by a variable
  // that passed the screening. SmallTwoGroups covers two outcomes: sizes 2 and 19 leave the
  // Mann-Whitney test, sizes 2 and 18 leave nothing.
  switch (a.skipReason) {
    case SkipReason::None:
      break;
    case SkipReason::NoValues:
      return "no values";
    case SkipReason::EmptyGroup:
      return "a sample has no values";
    case SkipReason::TooFewValues:
      return "no sample has more than one value";
    case SkipReason::SmallTwoGroups:
      return a.outcome == ScreenOutcome::MannWhitneyOnly
                 ? "a sample has at most 2 values: the Mann-Whitney test alone is done"
                 : "a sample has at most 2 values and the other at most 18: no test is done";
    case SkipReason::GroupCount:
      return "2 to 15 samples are analysed";
    case SkipReason::NotFinite:
      return "a value is not finite";
  }
  // AnalyseVariable sets this index to the number of values before it starts, and only the Van der
  // Waerden step replaces it. An index below that number therefore means a probability outside the
  // range, and two groups never get this text.
  if (a.probabilityOutsideAt < a.values.size()) {
    return "a normal-score probability fell outside (0, 1): no Van der Waerden test";
  }
  return {};
}

// The tests whose figures a call asks for; the others' figures, which cost the most
// (their exact distributions), are left out unless permutations are asked for, whose
// random reassignments serve every test at once.
struct Wanted {
  bool mannWhitney = true;
  bool smirnov = true;
  bool squaredRanks = true;
  bool kruskalWallis = true;
  bool vanDerWaerden = true;
};

// An empty list asks for every test. A name that matches none of the five is ignored, so a list of
// unknown names alone asks for no test's figures. The results fill Wanted by position and must
// keep the order of its members.
Wanted WantedOf(const std::vector<std::string>& tests) {
  if (tests.empty()) return {};
  const auto has = [&](const char* name) { return std::find(tests.begin(), tests.end(), name) != tests.end(); };
  return {has("mw"), has("ks"), has("sr"), has("kw"), has("vdw")};
}

// The printed statistics as the figures are to read them: the tests not wanted as not
// done, so that their figures are not computed.
PrintedStatistics ForFigures(const TestStatistics& r, const Wanted& w, bool monteCarlo) {
  // A test left out becomes an empty TestResult only in the copy handed to the figures. The
  // caller's own results stay whole, so the statistic and class of an unwanted test are still
  // reported.
  const auto kept = [&](const TestResult& t, bool wanted) { return wanted || monteCarlo ? t : TestResult{}; };
  // The five results are matched by position, squared ranks first, which is not the order of
  // Wanted. Swapping two of them would compile and give one test the figures of another.
  return {kept(r.squaredRanks, w.squaredRanks), kept(r.mannWhitney, w.mannWhitney), kept(r.smirnov, w.smirnov),
          kept(r.kruskalWallis, w.kruskalWallis), kept(r.vanDerWaerden, w.vanDerWaerden)};
}

// The variable's analysis (AnalyseVariable) and its figures (ComputeVariableFigures),
// as the program finds them for variable `variable` of a data file.
void AnalyseInto(const Groups& groups, const FigureOptions& options, const Wanted& wanted, int variable,
                 Analysed& out) {
  // AnalyseVariable takes vectors, so the spans are copied here, one vector per group. An empty
  // sample stays as an empty vector and is counted as a group, which lets the screening name it as
  // the reason.
  std::vector<std::vector<double>> values;
  values.reserve(groups.size());
  for (const auto& g : groups) values.emplace_back(g.begin(), g.end());
  const VariableAnalysis a = AnalyseVariable(values);
  // Nothing of an earlier use of the record survives, which matters because the lines below set
  // only some of its fields.
  out = Analysed{};
  out.k = static_cast<int>(groups.size());
  out.outcome = a.outcome;
  out.reason = ReasonText(a);
  out.N = a.N;
  out.n1 = a.validCounts.empty() ? 0 : a.validCounts[0];
  out.n2 = a.validCounts.size() < 2 ? 0 : a.validCounts[1];
  out.TSQ = a.deviationTieSum;
  out.results = a.statistics;
  // The test is withdrawn before the figures are asked for, so its statistic, class and p-values
  // all read as not done. The condition is the one under which ReasonText gives its Van der
  // Waerden message.
  if (a.probabilityOutsideAt < a.values.size()) out.results.vanDerWaerden = TestResult{};
  FigureInput input;
  input.v = variable;
  input.outcome = a.outcome;
  input.values = a.values;
  input.groupSizes = a.validCounts;
  input.valueRanks = a.valueRanks;
  input.deviationRanks = a.deviationRanks;
  input.normalScores = a.normalScores;
  input.valueTieSum = a.valueTieSum;
  input.deviationTieSum = a.deviationTieSum;
  // This reads out.results, so it must follow the withdrawal of the Van der Waerden test above.
  // With permutations above 0 the choice of tests no longer removes anything.
  input.statistics = ForFigures(out.results, wanted, options.permutations > 0);
  input.smirnovClassBounds = a.smirnovBounds;
  out.figures = ComputeVariableFigures(input, options);
}

// ---------------------------------------------------------------------------------------
// The figures by name, for one result (Python numbers and texts) or for a column each
// (arrays).

using Number = std::optional<double>;
using NumberOf = Number (*)(const Analysed&);
using TextOf = std::string (*)(const Analysed&);

// The label alone tells whether a test was done; a statistic of 0 is a valid result and cannot
// serve as the mark.
bool Done(const TestResult& r) { return r.label != kNoTest; }
Number Statistic(const TestResult& r) { return Done(r) ? Number(r.statistic) : std::nullopt; }
// For U, U' and TSQ, which carry no label of their own. The outcome decides instead, so a skipped
// variable gives none rather than the default 0. U remains available when the Mann-Whitney test
// alone was done.
Number Printed(const Analysed& a, double x) { return a.outcome != ScreenOutcome::Skip ? Number(x) : std::nullopt; }
// Blanks are cut at both ends and kept inside. For two blanks, "ab" and one blank, first is 2 and
// the last letter is at 3, so 3 - 2 + 1 = 2 characters are taken. A text of blanks only must
// return early, since substr from npos would throw.
std::string Trimmed(ClassText text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}
std::string Method(const PValue& p) { return std::string(PMethodName(p.method)); }
// A value can be absent at two levels: no Monte Carlo result at all, or a result whose chosen
// field is empty. Both come out as none. The member pointer lets one function serve the value and
// both bounds.
Number MonteCarlo(const std::optional<MonteCarloP>& p, Number MonteCarloP::*field) {
  return p ? (*p).*field : std::nullopt;
}

// The limiting p-value of the Kolmogorov-Smirnov statistic the alternative asks for:
// D, D+ (greater) or D- (less).
Number LimitingP(const Analysed& a) {
  // Each branch needs its own statistic and gives none when the figures lack it, as they do when
  // the test was not wanted. The sizes n1 and n2 are those of the first two groups, so this holds
  // for two-group results only.
  switch (a.figures.alternative) {
    case Alternative::TwoSided:
      return a.figures.D ? KolmogorovLimitP(a.n1, a.n2, *a.figures.D) : Number();
    case Alternative::Greater:
      return a.figures.Dplus ? SmirnovOneSidedLimitP(a.n1, a.n2, *a.figures.Dplus) : Number();
    case Alternative::Less:
      break;
  }
  // Alternative::Less leaves the switch to arrive here, which gives the function a return on every
  // path.
  return a.figures.Dminus ? SmirnovOneSidedLimitP(a.n1, a.n2, *a.figures.Dminus) : Number();
}

// The figures of a test's p-values under a prefix: none for a test not done, whose
// methods are empty texts.
#define TORVA_P_FIELDS(prefix, test, label)                                                                   \
  {prefix ".p", [](const Analysed& a) { return Done(a.results.label) ? a.figures.test.p.value : Number(); }}, \
      {prefix ".p_approx",                                                                                    \
       [](const Analysed& a) { return Done(a.results.label) ? a.figures.test.pApprox.value : Number(); }},    \
      {prefix ".p_mc",                                                                                        \
       [](const Analysed& a) {                                                                                \
         return Done(a.results.label) ? MonteCarlo(a.figures.test.pMonteCarlo, &MonteCarloP::value) : Number(); \
       }},                                                                                                    \
      {prefix ".p_mc_lower",                                                                                  \
       [](const Analysed& a) {                                                                                \
         return Done(a.results.label) ? MonteCarlo(a.figures.test.pMonteCarlo, &MonteCarloP::lower) : Number(); \
       }},                                                                                                    \
      {prefix ".p_mc_upper", [](const Analysed& a) {                                                          \
         return Done(a.results.label) ? MonteCarlo(a.figures.test.pMonteCarlo, &MonteCarloP::upper) : Number(); \
       }}
// The prefix is joined to the key by literal concatenation, so it must be a string literal; test
// names a member of the figures and result one of the printed statistics. The class is taken
// without asking Done, so a test not done shows the text of its label. The last entry has no
// comma, which the table must supply.
#define TORVA_P_TEXTS(prefix, test, result)                                                                 \
  {prefix ".class", [](const Analysed& a) { return Trimmed(a.results.result.label); }},                     \
      {prefix ".p_method",                                                                                  \
       [](const Analysed& a) { return Done(a.results.result) ? Method(a.figures.test.p) : std::string(); }}, \
      {prefix ".p_approx_method", [](const Analysed& a) {                                                   \
         return Done(a.results.result) ? Method(a.figures.test.pApprox) : std::string();                     \
       }}

// One entry per key of the Python result. AsDict and AsArrays both walk this table, so a figure
// added here appears in both. Entries taken from a.results, such as mw.U, mw.Z and ks.Dmax, are
// present even for a test the call did not ask for; those taken from a.figures depend on the
// figures having been computed.
const std::vector<std::pair<const char*, NumberOf>> kTwoGroupNumbers = {
    {"N", [](const Analysed& a) { return Number(a.N); }},
    {"mw.U", [](const Analysed& a) { return Printed(a, a.results.U); }},
    {"mw.U_prime", [](const Analysed& a) { return Printed(a, a.results.Uprime); }},
    {"mw.Z",
     [](const Analysed& a) {
       // A Z at or above kUndefinedZ is a mark and not a statistic, so it is given as none. The
       // test still counts as done, and its U and p-values are reported beside the missing Z.
       const Number z = Statistic(a.results.mannWhitney);
       return z && *z < kUndefinedZ ? z : Number();
     }},
    TORVA_P_FIELDS("mw", mannWhitney, mannWhitney),
    {"mw.superiority", [](const Analysed& a) { return Done(a.results.mannWhitney) ? a.figures.superiority : Number(); }},
    {"mw.rank_biserial",
     [](const Analysed& a) { return Done(a.results.mannWhitney) ? a.figures.rankBiserial : Number(); }},
    {"hl.estimate",
     [](const Analysed& a) { return Done(a.results.mannWhitney) ? a.figures.hodgesLehmann.estimate : Number(); }},
    {"hl.lower", [](const Analysed& a) { return Done(a.results.mannWhitney) ? a.figures.hodgesLehmann.lower : Number(); }},
    {"hl.upper", [](const Analysed& a) { return Done(a.results.mannWhitney) ? a.figures.hodgesLehmann.upper : Number(); }},
    {"ks.D", [](const Analysed& a) { return Done(a.results.smirnov) ? a.figures.D : Number(); }},
    {"ks.Dplus", [](const Analysed& a) { return Done(a.results.smirnov) ? a.figures.Dplus : Number(); }},
    {"ks.Dminus", [](const Analysed& a) { return Done(a.results.smirnov) ? a.figures.Dminus : Number(); }},
    {"ks.Dmax", [](const Analysed& a) { return Statistic(a.results.smirnov); }},
    {"ks.probability",
     [](const Analysed& a) { return Done(a.results.smirnov) ? Number(a.results.smirnovProbability) : Number(); }},
    TORVA_P_FIELDS("ks", smirnov, smirnov),
    {"ks.pD", [](const Analysed& a) { return Done(a.results.smirnov) ? a.figures.pD.value : Number(); }},
    {"ks.pD_approx", [](const Analysed& a) { return Done(a.results.smirnov) ? LimitingP(a) : Number(); }},
    {"sr.T", [](const Analysed& a) { return Statistic(a.results.squaredRanks); }},
    TORVA_P_FIELDS("sr", squaredRanks, squaredRanks),
};
// Texts stand apart from numbers because they become lists and not double arrays, and because a
// missing text is an empty string rather than none.
const std::vector<std::pair<const char*, TextOf>> kTwoGroupTexts = {
    TORVA_P_TEXTS("mw", mannWhitney, mannWhitney),
    {"hl.method",
     [](const Analysed& a) {
       // The interval has a method but no p-value of its own, so the method is wrapped in a PValue
       // without a value to pass through the same naming function.
       return Done(a.results.mannWhitney) ? Method(PValue{{}, a.figures.hodgesLehmann.method}) : std::string();
     }},
    TORVA_P_TEXTS("ks", smirnov, smirnov),
    {"ks.pD_method", [](const Analysed& a) { return Done(a.results.smirnov) ? Method(a.figures.pD) : std::string(); }},
    TORVA_P_TEXTS("sr", squaredRanks, squaredRanks),
};
const std::vector<std::pair<const char*, NumberOf>> kKGroupNumbers = {
    {"N", [](const Analysed& a) { return Number(a.N); }},
    {"kw.H", [](const Analysed& a) { return Statistic(a.results.kruskalWallis); }},
    {"kw.epsilon_squared",
     [](const Analysed& a) { return Done(a.results.kruskalWallis) ? a.figures.epsilonSquared : Number(); }},
    TORVA_P_FIELDS("kw", kruskalWallis, kruskalWallis),
    {"sr.T2", [](const Analysed& a) { return Statistic(a.results.squaredRanks); }},
    {"sr.TSQ", [](const Analysed& a) { return Printed(a, a.TSQ); }},
    TORVA_P_FIELDS("sr", squaredRanks, squaredRanks),
    {"vdw.T1", [](const Analysed& a) { return Statistic(a.results.vanDerWaerden); }},
    TORVA_P_FIELDS("vdw", vanDerWaerden, vanDerWaerden),
};
// The keys under sr equal those of the two-group table, so a caller can read that test's class and
// methods without knowing the number of groups.
const std::vector<std::pair<const char*, TextOf>> kKGroupTexts = {
    TORVA_P_TEXTS("kw", kruskalWallis, kruskalWallis),
    TORVA_P_TEXTS("sr", squaredRanks, squaredRanks),
    TORVA_P_TEXTS("vdw", vanDerWaerden, vanDerWaerden),
};
#undef TORVA_P_FIELDS
#undef TORVA_P_TEXTS

// The NaN mark is asked first because such a column still has the default outcome and would read
// as skipped. A single call to Analyse never sets the mark: NaN in its samples is found by the
// screening and gives "skipped" with the reason that a value is not finite.
std::string OutcomeName(const Analysed& a) {
  if (a.nan) return "nan";
  switch (a.outcome) {
    case ScreenOutcome::Full: return "full";
    case ScreenOutcome::MannWhitneyOnly: return "mannWhitneyOnly";
    case ScreenOutcome::Skip: break;
  }
  return "skipped";
}

// Both branches are made py::object because the conditional needs one type. It creates Python
// objects, so the caller must hold the GIL.
py::object Optional(Number x) { return x ? py::object(py::float_(*x)) : py::object(py::none()); }

// When the Kruskal-Wallis test was not done the list is empty rather than None, so Python code can
// loop over it without a test.
py::list DunnList(const Analysed& a) {
  py::list pairs;
  if (!Done(a.results.kruskalWallis)) return pairs;
  for (const DunnPair& p : a.figures.dunn) {
    pairs.append(py::make_tuple(p.i, p.j, Optional(p.z), Optional(p.p), Optional(p.pHolm)));
  }
  return pairs;
}

// Needs the GIL, and a record whose k is set, since k picks the tables. The keys differ between
// two groups and more, and dunn exists only for more.
py::dict AsDict(const Analysed& a) {
  py::dict d;
  const bool two = a.k == 2;
  // Both tables have the same type, so the conditional yields a reference to one of them and
  // nothing is copied.
  for (const auto& [name, of] : two ? kTwoGroupNumbers : kKGroupNumbers) d[name] = Optional(a.nan ? Number() : of(a));
  for (const auto& [name, of] : two ? kTwoGroupTexts : kKGroupTexts) d[name] = of(a);
  d["outcome"] = OutcomeName(a);
  d["reason"] = a.reason;
  if (!two) d["dunn"] = DunnList(a);
  return d;
}

// The number of groups is passed in rather than read from a record because there may be no
// columns. The result then has all its keys, with empty arrays and lists.
py::dict AsArrays(const std::vector<Analysed>& all, int k) {
  py::dict d;
  const bool two = k == 2;
  const auto count = static_cast<py::ssize_t>(all.size());
  for (const auto& [name, of] : two ? kTwoGroupNumbers : kKGroupNumbers) {
    py::array_t<double> column(count);
    double* out = column.mutable_data();
    for (std::size_t i = 0; i < all.size(); ++i) {
      const Number x = all[i].nan ? Number() : of(all[i]);
      // A double array cannot hold None, so a missing figure becomes NaN. The outcome and reason
      // lists tell why it is missing.
      out[i] = x ? *x : std::nan("");
    }
    d[name] = column;
  }
  for (const auto& [name, of] : two ? kTwoGroupTexts : kKGroupTexts) {
    // A list made with a length starts with unfilled slots, so the loop has to assign every index
    // before the list is handed on. The same goes for the three lists below.
    py::list texts(count);
    for (std::size_t i = 0; i < all.size(); ++i) texts[i] = of(all[i]);
    d[name] = texts;
  }
  py::list outcomes(count);
  py::list reasons(count);
  py::list dunn(count);
  for (std::size_t i = 0; i < all.size(); ++i) {
    outcomes[i] = OutcomeName(all[i]);
    reasons[i] = all[i].reason;
    if (!two) dunn[i] = DunnList(all[i]);
  }
  d["outcome"] = outcomes;
  d["reason"] = reasons;
  if (!two) d["dunn"] = dunn;
  return d;
}

// ---------------------------------------------------------------------------------------
// The samples from Python.

using Sample = py::array_t<double, py::array::c_style | py::array::forcecast>;

// The alternative named as SciPy names it; the level of the Hodges-Lehmann interval.
FigureOptions Options(std::int64_t permutations, std::uint64_t seed, const std::string& alternative,
                      double level = kDefaultConfidenceLevel) {
  // Written as a negated range so that NaN is refused too: each comparison with NaN is false. The
  // bounds 0 and 1 themselves are refused.
  if (!(level > 0 && level < 1)) throw py::value_error("confidence_level must lie between 0 and 1");
  // The accepted names are the ones AlternativeName gives, compared exactly, so another case or a
  // shortened form ends in the error below.
  for (const Alternative a : {Alternative::TwoSided, Alternative::Less, Alternative::Greater}) {
    if (alternative == AlternativeName(a)) return {permutations, seed, a, level};
  }
  throw py::value_error("alternative must be 'two-sided', 'less' or 'greater', not '" + alternative + "'");
}

// Looks at the number of groups and the variable number, not at the sizes. An empty sample given
// to Analyse passes here and comes back as a skipped variable with its reason.
void CheckFit(const Groups& groups, int variable) {
  if (groups.size() < 2 || groups.size() > kMaxGroups) throw py::value_error("2 to 15 samples are analysed");
  if (variable < 1) throw py::value_error("variable is a number from 1");
}

py::dict Analyse(const std::vector<Sample>& samples, std::int64_t permutations, std::uint64_t seed, int variable,
                 const std::vector<std::string>& tests, const std::string& alternative, double level) {
  // The options are checked before any work, so a bad level or alternative is reported ahead of a
  // bad number of samples.
  const FigureOptions options = Options(permutations, seed, alternative, level);
  Groups groups;
  // The spans point into the arrays' own memory, which the samples argument keeps alive for the
  // whole call. An array of more dimensions is read as one flat sample in C order.
  for (const Sample& s : samples) groups.emplace_back(s.data(), static_cast<std::size_t>(s.size()));
  CheckFit(groups, variable);
  Analysed a;
  {
    // Only C++ data is touched inside this block, so other Python threads can run during the
    // analysis. The block must end before AsDict, which builds Python objects.
    py::gil_scoped_release release;
    AnalyseInto(groups, options, WantedOf(tests), variable, a);
  }
  return AsDict(a);
}

// Column i of each group (rows of a C-ordered array of columns x values), its NaN left
// out (omit) or marking the column (propagate).
bool ColumnGroups(const std::vector<Sample>& samples, std::size_t i, bool omit, std::vector<std::vector<double>>& kept,
                  Groups& groups) {
  groups.clear();
  for (std::size_t g = 0; g < samples.size(); ++g) {
    const auto n = static_cast<std::size_t>(samples[g].shape(1));
    // The groups may differ in length, so each uses its own n. With 4 values per column, column 2
    // starts at offset 8 and ends at 11. This needs the C order that the Sample type enforces.
    const double* row = samples[g].data() + i * n;
    kept[g].clear();
    for (std::size_t j = 0; j < n; ++j) {
      if (std::isnan(row[j])) {
        // Stops at the first NaN and leaves groups half filled, so the caller must not use it
        // after a false result.
        if (!omit) return false;
        continue;
      }
      kept[g].push_back(row[j]);
    }
    // The span is taken only once the vector is complete, since push_back may move its storage. It
    // holds until the next column clears the vector. A group that was all NaN gives an empty span,
    // and the screening then skips the column.
    groups.emplace_back(kept[g]);
  }
  return true;
}

// Every column analysed, in `workers` threads that take the next column in turn.
py::dict AnalyseColumns(const std::vector<Sample>& samples, bool omit, std::int64_t permutations, std::uint64_t seed,
                        int variable, int workers, const std::vector<std::string>& tests,
                        const std::string& alternative, double level) {
  // Must come before samples[0] is read, which an empty list does not have. The upper limit is
  // left to CheckFit below.
  if (samples.size() < 2) throw py::value_error("2 to 15 samples are analysed");
  const auto columns = static_cast<std::size_t>(samples[0].shape(0));
  for (const Sample& s : samples) {
    // ColumnGroups computes row addresses from the column index without a check, so a sample with
    // fewer rows would be read past its end. The number of values per column may differ between
    // samples.
    if (s.ndim() != 2 || static_cast<std::size_t>(s.shape(0)) != columns) {
      throw py::value_error("every sample has the same number of columns");
    }
    if (s.shape(1) == 0) throw py::value_error("samples must not be empty");
  }
  // The vector has its full size before the threads start and never grows, so each thread can
  // write to its own elements without a lock. Results stay in column order whichever thread
  // finishes first.
  std::vector<Analysed> all(columns);
  const FigureOptions options = Options(permutations, seed, alternative, level);
  const Wanted wanted = WantedOf(tests);
  // The increment is atomic, so no index is handed out twice. It runs past the last column as each
  // thread finds the work finished, which is why the loop tests i and not the counter.
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::atomic<bool> failed{false};
  std::string unfit;
  // Everything a thread does lies inside the try, because an exception that leaves a thread's
  // function ends the process. After a failure the other threads finish their current column and
  // take no more.
  auto work = [&] {
    try {
      // Each thread has its own buffers and reuses them from column to column. The outer vector
      // keeps its size, so the spans in groups stay attached to the right inner vectors.
      std::vector<std::vector<double>> kept(samples.size());
      Groups groups;
      for (std::size_t i = next++; i < columns && !failed; i = next++) {
        Analysed& a = all[i];
        if (!ColumnGroups(samples, i, omit, kept, groups)) {
          // AnalyseInto is not called for this column, so the number of groups has to be set here;
          // the other fields keep their defaults.
          a.k = static_cast<int>(samples.size());
          a.nan = true;
          a.reason = "a sample holds NaN";
          continue;
        }
        AnalyseInto(groups, options, wanted, variable, a);
      }
    } catch (...) {
      // exchange returns the former value, so only the first failing thread stores its exception
      // and later ones are dropped. It is read after the joins, when no thread can still be
      // writing it.
      if (!failed.exchange(true)) failure = std::current_exception();
    }
  };
  {
    // CheckFit uses only the number of spans, so the first row of each sample stands for all
    // columns. One check before the threads start covers every column, since they share the groups
    // and the variable number.
    Groups shape;
    for (const Sample& s : samples) shape.emplace_back(s.data(), static_cast<std::size_t>(s.shape(1)));
    CheckFit(shape, variable);
    py::gil_scoped_release release;
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread works too: workers = 4 starts three threads.
    // With 1 or less none is started and the calling thread does all columns.
    for (int t = 1; t < workers; ++t) threads.emplace_back(work);
    work();
    // The threads use local variables of this function by reference, so all must have ended before
    // it goes on to read the results.
    for (std::thread& t : threads) t.join();
  }
  // Rethrown only here, with the GIL taken back, so that pybind11 can turn it into a Python
  // exception. No partial results are returned.
  if (failure) std::rethrow_exception(failure);
  return AsArrays(all, static_cast<int>(samples.size()));
}

// ---------------------------------------------------------------------------------------
// Data files.

// Reads files as the program does and keeps what it would write in memory.
class ReadOnlyFiles final : public FileSystem {
 public:
  OpenStatus ReadWholeFile(const std::string& path, std::string& contents, std::string& failure) override {
    return real_.ReadWholeFile(path, contents, failure);
  }
  // What is created here lives in memory_ and goes when this object does, so a run leaves nothing
  // on disk through this interface.
  std::unique_ptr<TextOutput> CreateTextFile(const std::string& path) override {
    return memory_.CreateTextFile(path);
  }

 private:
  RealFiles real_;
  MemoryFiles memory_;
};

// A batch run over one file, quiet and without results file, as the program's JSON
// document and its --csv and --summary tables, with the run's messages and status.
struct QuietRun {
  std::string document;
  // Both tables begin with their header and later rows are appended, so a run that yields no
  // variable still gives a table with its header.
  std::string csv{kCsvHeader};
  std::string summary{SummaryHeader()};
  std::string messages;
  int status = 0;
};

// The JSON document's text, and the tables' rows of each data file from its records.
class QuietOutputs final : public TextSink, public CollectedFileSink {
 public:
  explicit QuietOutputs(QuietRun& run) : run_(run) {}
  // The text arrives in pieces and is complete only after the collector's WriteDocument has
  // returned.
  void Write(std::string_view piece) override { run_.document += piece; }
  void FileCollected(const CollectedFile& file) override {
    // Both tables take their rows from the same records, so they agree on the variables of a file
    // and on their order.
    const std::vector<VariableRecord> records = VariableRecords(file);
    AppendCsvRows(run_.csv, file.file, records);
    AppendSummaryRows(run_.summary, file.file, records);
  }

 private:
  // A reference, so the QuietRun must outlive this sink; RunQuietly declares it first for that
  // reason.
  QuietRun& run_;
};

QuietRun RunQuietly(FileSystem& files, BatchOptions options, const FigureOptions& figures) {
  // The options are a copy, so these settings override the caller's without changing them. The
  // confidence level is not among them: it reaches the collector through figures.
  options.noResults = true;
  options.quiet = true;
  options.permutations = figures.permutations;
  options.seed = figures.seed;
  options.alternative = figures.alternative;
  std::ostringstream out;
  std::ostringstream err;
  ResultsCollector collector(TORVA_VERSION, figures);
  QuietRun run;
  QuietOutputs outputs(run);
  // Connected before the batch runs, so that the sinks are in place when files are collected. The
  // same object takes both roles, text and collected files.
  collector.Stream(&outputs, &outputs);
  run.status = RunBatch(files, out, err, options, &collector);
  collector.WriteDocument(outputs);
  // Only the error stream is kept, as the messages; what the run writes to out is dropped.
  run.messages = err.str();
  return run;
}

// The --json document of a data file, with the run's messages and status.
py::tuple Examine(const std::string& path, std::int64_t permutations, std::uint64_t seed,
                  const std::string& alternative) {
  // A wrong alternative is refused before the file is opened. The level is not a parameter here,
  // so the default one applies.
  const FigureOptions figures = Options(permutations, seed, alternative);
  QuietRun run;
  {
    py::gil_scoped_release release;
    ReadOnlyFiles files;
    BatchOptions options;
    options.files = {path};
    run = RunQuietly(files, options, figures);
  }
  // A run that ends with a failing status is handed back with its messages instead of being
  // raised. The two tables filled along the way are not part of the result.
  return py::make_tuple(run.document, run.messages, run.status);
}

// The --csv and --summary tables of a table of samples of any size: per variable and
// group the valid values in case order.
py::tuple AnalyseSamples(const std::string& name, const std::string& title, const std::vector<std::string>& groups,
                         const std::vector<int>& groupSizes, const std::vector<std::string>& variables,
                         std::vector<std::vector<std::vector<double>>> values, std::int64_t permutations,
                         std::uint64_t seed, const std::string& alternative) {
  const FigureOptions figures = Options(permutations, seed, alternative);
  const SampleTable table{name, title, groups, groupSizes, -1, variables, std::move(values)};
  QuietRun run;
  // Declared outside the block so that the error can be raised after the GIL is back. When the
  // table does not fit, no records are asked for.
  bool fits = false;
  {
    py::gil_scoped_release release;
    AnalysedTable analysed;
    fits = AnalyseTable(table, figures, analysed);
    if (fits) {
      const std::vector<VariableRecord> records = analysed.Records();
      AppendCsvRows(run.csv, analysed.file, records);
      AppendSummaryRows(run.summary, analysed.file, records);
    }
  }
  if (!fits) throw py::value_error("data: 2 to 15 groups, each variable with a sample per group");
  return py::make_tuple(run.csv, run.summary);
}

// The header and the observations of a data file as read, or the program's messages.
py::dict ReadData(const std::string& path) {
  std::string bytes;
  std::string failure;
  RealFiles files;
  // The path goes through the batch run's own naming, so the file opened, and named in each error
  // below, is the one a batch run would read.
  const std::string name = BatchFileNames(path, {}).inputFileName;
  switch (files.ReadWholeFile(name, bytes, failure)) {
    case OpenStatus::NotFound:
      throw py::value_error(name + ": File not found");
    case OpenStatus::Failed:
      throw py::value_error(name + ": File cannot be read: " + failure);
    case OpenStatus::Opened:
      break;
  }
  // Held on the heap rather than the stack, and released on each of the error paths below.
  auto data = std::make_unique<DataSet>();
  AnsweringConsole console({false, false});
  // Tested before the limits, so a file that breaks off is reported as such and its incomplete
  // data is not examined further.
  if (ReadDataFile(bytes, *data) == ReadEnd::EndedEarly) {
    throw py::value_error(name + ": the observations end before the declared number of entries");
  }
  switch (CheckFileLimits(console, *data, name)) {
    case FileVerdict::Accept:
      break;
    case FileVerdict::Abandon:
      throw py::value_error(name + ": " + console.TakeText());
    case FileVerdict::TooManyEntries:
      throw py::value_error(name + ": more than 500 data entries");
  }
  py::dict d;
  d["title"] = data->title;
  py::list names;
  py::list values;
  // Variables, entries and groups are numbered from 1 in the data set, so the loops include the
  // count itself. The Python lists start at 0: variable 1 becomes names[0].
  for (int v = 1; v <= data->variableCount; ++v) {
    names.append(data->variableNames[v]);
    py::list row;
    // All entries are passed on without leaving any out, and the missing mode and threshold go
    // with them below so that the caller can tell which count as missing.
    for (int j = 1; j <= data->entryCount; ++j) row.append(data->OX[v][j]);
    values.append(row);
  }
  py::list sizes;
  for (int g = 1; g <= data->groupCount; ++g) sizes.append(data->groupSizes[g]);
  d["variables"] = names;
  d["values"] = values;
  d["group_sizes"] = sizes;
  d["missing_mode"] = data->missingMode;
  d["missing_threshold"] = MissingThreshold(data->missingMode);
  d["companion_switch"] = data->companionSwitch;
  // Read from the same bytes, starting where the declared data ended, so bytes must stay unchanged
  // until here.
  d["group_names"] = ReadTrailingItems(bytes, data->declared.end, data->groupCount).groupNames;
  return d;
}

}  // namespace
}  // namespace torva

// The name must equal the one the extension is built and imported under, or Python finds no init
// function for it.
PYBIND11_MODULE(_torva, m) {
  m.doc() = "The program's analysis of samples and data files; the package torva wraps it.";
  m.attr("version") = TORVA_VERSION;
  m.attr("shift_cost_bound") = torva::kShiftCostBound;
  m.attr("k_sample_work_bound") = torva::kMaxExactWork;
  m.attr("smirnov_lattice_cells") = torva::kSmirnovLatticeCells;
  // The defaults mean all tests, no random reassignments and a fixed seed. The same seed default
  // stands in the three definitions below that take one, and they have to be changed together.
  m.def("analyse", &torva::Analyse, py::arg("samples"), py::arg("permutations") = 0, py::arg("seed") = 20261220,
        py::arg("variable") = 1, py::arg("tests") = std::vector<std::string>(), py::arg("alternative") = "two-sided",
        py::arg("confidence_level") = torva::kDefaultConfidenceLevel);
  // omit has no default, so the caller must choose what NaN does to a column. One worker means
  // that the calling thread does everything.
  m.def("analyse_columns", &torva::AnalyseColumns, py::arg("samples"), py::arg("omit"), py::arg("permutations") = 0,
        py::arg("seed") = 20261220, py::arg("variable") = 1, py::arg("workers") = 1,
        py::arg("tests") = std::vector<std::string>(), py::arg("alternative") = "two-sided",
        py::arg("confidence_level") = torva::kDefaultConfidenceLevel);
  m.def("examine", &torva::Examine, py::arg("path"), py::arg("permutations") = 0, py::arg("seed") = 20261220,
        py::arg("alternative") = "two-sided");
  // Neither this function nor examine takes a confidence level, so their intervals use the default
  // one, unlike the two analyse functions above.
  m.def("analyse_table", &torva::AnalyseSamples, py::arg("name"), py::arg("title"), py::arg("groups"),
        py::arg("group_sizes"), py::arg("variables"), py::arg("values"), py::arg("permutations") = 0,
        py::arg("seed") = 20261220, py::arg("alternative") = "two-sided");
  m.def("read_data_file", &torva::ReadData, py::arg("path"));
}
