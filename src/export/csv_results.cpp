// The rows follow the JSON document's key order, member by member, so that both
// outputs hold the same results alike: each value is the one the document holds,
// its number text the document's, its texts as the document keeps them.
#include "export/csv_results.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <cstdint>

#include "export/json_writer.h"
#include "export/utf8_replaced.h"
#include "report/closing_notes.h"

namespace torva {
namespace {

std::string IntegerCell(std::int64_t value) { return std::to_string(value); }

// A name the program makes of a stem and numbers ("dunn 3-12", "medianPerGroup.15"),
// or a number's cell, kept on the stack; what would not fit is left out.
class Name {
 public:
  explicit Name(std::string_view stem = {}) { Add(stem); }
  Name& Add(std::string_view piece) {
    const std::size_t size = std::min(piece.size(), text_.size() - size_);
    std::copy_n(piece.begin(), size, text_.begin() + static_cast<std::ptrdiff_t>(size_));
    size_ += size;
    return *this;
  }
  Name& Add(std::int64_t n) {
    const auto [end, error] = std::to_chars(text_.data() + size_, text_.data() + text_.size(), n);
    if (error == std::errc()) size_ = static_cast<std::size_t>(end - text_.data());
    return *this;
  }
  operator std::string_view() const { return {text_.data(), size_}; }

 private:
  std::array<char, 64> text_;
  std::size_t size_ = 0;
};

std::string TextValueCell(std::string_view text) { return CsvField(TextCell(Utf8Replaced(text))); }

std::string OptionalTextCell(const std::optional<std::string_view>& text) {
  return text ? TextValueCell(*text) : std::string();
}

// The rows of one data file, each begun with the file's cell and the variable's.
class Rows {
 public:
  Rows(std::string& csv, std::string_view file) : csv_(csv), file_(TextValueCell(file)) { Prefix(); }

  // The variable (empty: the file's own rows) and test the next rows belong to.
  void Variable(std::string_view name) {
    variable_ = name.empty() ? std::string() : TextValueCell(name);
    Prefix();
  }
  // The test's name is the program's own, which needs no quotes.
  void Test(std::string_view test) {
    assert(CsvField(test) == test);
    test_ = test;
    Prefix();
  }

  // One row; value is a cell as written.
  void Row(std::string_view figure, std::string_view value, std::string_view method = {}) {
    std::copy(value.begin(), value.end(), Cells(figure, value.size(), method));
  }

  void Number(std::string_view figure, std::optional<double> x, std::string_view method = {}) {
    if (!x || !std::isfinite(*x)) {
      Cells(figure, 0, method);
      return;
    }
    std::array<char, kDoubleTextSize> text;
    Row(figure, {text.data(), DoubleText(text.data(), *x)}, method);
  }

  // A test's figure, null when the test was not done.
  void Figure(std::string_view figure, bool done, std::optional<double> x) {
    Number(figure, done ? x : std::nullopt);
  }

  // A p-value: its value with its method; an empty row when the test was not done.
  void P(std::string_view figure, bool done, const PValue& p) {
    if (!done) {
      Row(figure, "");
      return;
    }
    Number(figure, p.value, PMethodName(p.method));
  }

  // Only with permutations asked for: the value, then its interval and what repeats it.
  void MonteCarlo(const VariableRecord& r, bool done, const std::optional<MonteCarloP>& p) {
    if (!r.monteCarlo) return;
    if (!done || !p) {
      Row("pMonteCarlo", "");
      return;
    }
    constexpr std::string_view kMethod = "monte-carlo";
    Number("pMonteCarlo", p->value, kMethod);
    Number("pMonteCarlo.lower", p->lower, kMethod);
    Row("pMonteCarlo.permutations", IntegerCell(p->permutations), kMethod);
    Row("pMonteCarlo.seed", std::to_string(p->seed), kMethod);
    Number("pMonteCarlo.upper", p->upper, kMethod);
  }

  void PValues(const VariableRecord& r, bool done, const TestFigures& figures) {
    P("p", done, figures.p);
    P("pApprox", done, figures.pApprox);
    MonteCarlo(r, done, figures.pMonteCarlo);
  }

  // Values of groups 1 to k: figure.1, figure.2, ...; cell(g) gives a cell's text, a
  // count or a number.
  template <typename Cell>
  void PerGroup(std::string_view figure, int k, Cell cell) {
    for (int g = 1; g <= k; ++g) Value(Name(figure).Add(".").Add(g), cell(g));
  }

 private:
  void Value(std::string_view figure, std::string_view cell) { Row(figure, cell); }
  void Value(std::string_view figure, std::int64_t count) { Row(figure, Name().Add(count)); }
  void Value(std::string_view figure, std::optional<double> x) { Number(figure, x); }

  // The cells every row begins with until the variable or the test changes, kept whole
  // so that a row takes them by one append.
  void Prefix() {
    prefix_ = file_;
    prefix_ += ',';
    prefix_ += variable_;
    prefix_ += ',';
    prefix_ += test_;
    prefix_ += ',';
  }

  // Appends the row of figure and method with room for a value of size bytes, and
  // returns where the value goes. The figure and the method are the program's own
  // names, which need no quotes; the row is written in one piece.
  char* Cells(std::string_view figure, std::size_t size, std::string_view method) {
    assert(CsvField(figure) == figure && CsvField(method) == method);
    const std::size_t start = csv_.size();
    csv_.resize(start + prefix_.size() + figure.size() + size + method.size() + 3);
    char* out = Put(csv_.data() + start, prefix_);
    out = Put(out, figure);
    *out++ = ',';
    char* const value = out;
    out += size;
    *out++ = ',';
    out = Put(out, method);
    *out = '\n';
    return value;
  }

  static char* Put(char* out, std::string_view text) { return std::copy(text.begin(), text.end(), out); }

  std::string& csv_;
  std::string file_;
  std::string variable_;
  std::string test_;
  std::string prefix_;
};

void FileFields(Rows& rows, const DataFileRecord& file) {
  const bool accepted = file.accepted;
  const int k = file.groupCount;
  rows.Row("groupCount", accepted ? IntegerCell(k) : std::string());
  if (accepted && static_cast<int>(file.groupNames.size()) == k) {
    rows.PerGroup("groupNames", k, [&](int g) { return TextValueCell(file.groupNames[static_cast<std::size_t>(g - 1)]); });
  } else {
    rows.Row("groupNames", "");
  }
  if (accepted) {
    rows.PerGroup("groupSizes", k, [&](int g) { return std::int64_t{file.groupSizes[static_cast<std::size_t>(g)]}; });
  } else {
    rows.Row("groupSizes", "");
  }
  rows.Row("message", OptionalTextCell(FileMessage(file)));
  rows.Row("missingMode", accepted ? IntegerCell(file.missingMode) : std::string());
  rows.Number("missingThreshold", accepted ? std::optional<double>(file.missingThreshold) : std::nullopt);
  if (file.notes) {
    rows.Test("notes");
    const ReportNotes& flags = file.notes->flags;
    for (const auto& [name, flag] : NoteFlags()) rows.Row(name, flags.*flag ? "true" : "false");
    int text = 0;
    for (const NoteText& note : ClosingNoteTexts(file.notes->groupCount)) {
      if (flags.*note.flag) rows.Row("texts." + std::to_string(++text), TextValueCell(NoteParagraph(note)));
    }
    rows.Test("");
  } else {
    rows.Row("notes", "");
  }
  rows.Row("status", OptionalTextCell(file.status));
  rows.Row("title", file.title ? TextValueCell(*file.title) : std::string());
}

// A one-sided alternative, which the p-values and the interval of a two-group test
// read; a two-sided run has no such row.
void AlternativeRow(Rows& rows, const VariableRecord& r) {
  if (r.figures.alternative == Alternative::TwoSided) return;
  rows.Row("alternative", TextValueCell(AlternativeName(r.figures.alternative)));
}

void MannWhitney(Rows& rows, const VariableRecord& r) {
  const TestResult& result = r.results.mannWhitney;
  const bool done = TestDone(result);
  rows.Test("mannWhitney");
  rows.Number("U", PrintedStatistic(r, r.facts.U));
  rows.Number("Uprime", PrintedStatistic(r, r.facts.Uprime));
  rows.Figure("Z", done, MannWhitneyZ(result));
  AlternativeRow(rows, r);
  rows.Row("class", TextValueCell(ClassName(result)));
  const std::optional<std::string> direction = Direction(r);
  rows.Row("direction", direction ? TextValueCell(*direction) : std::string());
  if (done) {
    const ShiftEstimate& shift = r.figures.hodgesLehmann;
    const std::string_view method = PMethodName(shift.method);
    rows.Number("hodgesLehmann.estimate", shift.estimate, method);
    rows.Number("hodgesLehmann.lower", shift.lower, method);
    rows.Number("hodgesLehmann.upper", shift.upper, method);
  } else {
    rows.Row("hodgesLehmann", "");
  }
  rows.PValues(r, done, r.figures.mannWhitney);
  rows.Figure("rankBiserial", done, r.figures.rankBiserial);
  rows.Figure("superiority", done, r.figures.superiority);
}

void Smirnov(Rows& rows, const VariableRecord& r) {
  const TestResult& result = r.results.smirnov;
  const bool done = TestDone(result);
  rows.Test("smirnov");
  rows.Figure("D", done, r.figures.D);
  rows.Figure("Dmax", done, result.statistic);
  if (r.figures.alternative != Alternative::TwoSided) {
    rows.Figure("Dminus", done, r.figures.Dminus);
    rows.Figure("Dplus", done, r.figures.Dplus);
  }
  AlternativeRow(rows, r);
  rows.Row("class", TextValueCell(ClassName(result)));
  rows.P("p", done, r.figures.smirnov.p);
  rows.P("pApprox", done, r.figures.smirnov.pApprox);
  rows.P("pD", done, r.figures.pD);
  rows.MonteCarlo(r, done, r.figures.smirnov.pMonteCarlo);
  rows.Figure("probability", done, r.results.smirnovProbability);
}

// A test of statistics, its class and its p-values alone; of two groups with its
// alternative.
void PlainTest(Rows& rows, const VariableRecord& r, std::string_view key, const TestResult& result,
               std::initializer_list<std::pair<std::string_view, std::optional<double>>> statistics,
               const TestFigures& figures) {
  rows.Test(key);
  for (const auto& [name, value] : statistics) rows.Number(name, value);
  if (r.facts.groupCount == 2) AlternativeRow(rows, r);
  rows.Row("class", TextValueCell(ClassName(result)));
  rows.PValues(r, TestDone(result), figures);
}

// Dunn's pairs: the test names the pair, its z and p-values are normal ones.
void Dunn(Rows& rows, const VariableRecord& r) {
  for (const DunnPair& pair : r.figures.dunn) {
    rows.Test(Name("dunn ").Add(pair.i).Add("-").Add(pair.j));
    if (NamesPair(r.groupNames, pair.i, pair.j)) {
      rows.Row("names.1", TextValueCell(r.groupNames[static_cast<std::size_t>(pair.i - 1)]));
      rows.Row("names.2", TextValueCell(r.groupNames[static_cast<std::size_t>(pair.j - 1)]));
    }
    rows.Number("z", pair.z);
    rows.Number("p", pair.p, "normal");
    rows.Number("pHolm", pair.pHolm, "normal");
  }
}

void KruskalWallis(Rows& rows, const VariableRecord& r) {
  const TestResult& result = r.results.kruskalWallis;
  const bool done = TestDone(result);
  rows.Test("kruskalWallis");
  rows.Figure("H", done, result.statistic);
  rows.Row("class", TextValueCell(ClassName(result)));
  if (done) {
    Dunn(rows, r);
    rows.Test("kruskalWallis");
  } else {
    rows.Row("dunn", "");
  }
  rows.Figure("epsilonSquared", done, r.figures.epsilonSquared);
  rows.PValues(r, done, r.figures.kruskalWallis);
}

void Tests(Rows& rows, const VariableRecord& r) {
  const VariableResults& results = r.results;
  if (r.facts.groupCount == 2) {
    MannWhitney(rows, r);
    Smirnov(rows, r);
    PlainTest(rows, r, "squaredRanks", results.squaredRanks, {{"T", OwnStatistic(results.squaredRanks)}},
              r.figures.squaredRanks);
  } else {
    KruskalWallis(rows, r);
    PlainTest(rows, r, "squaredRanks", results.squaredRanks,
              {{"T2", OwnStatistic(results.squaredRanks)}, {"TSQ", PrintedStatistic(r, r.facts.TSQ)}},
              r.figures.squaredRanks);
    PlainTest(rows, r, "vanDerWaerden", results.vanDerWaerden, {{"T1", OwnStatistic(results.vanDerWaerden)}},
              r.figures.vanDerWaerden);
  }
  rows.Test("");
}

void VariableRows(Rows& rows, const VariableRecord& r) {
  const int k = r.facts.groupCount;
  rows.Variable(r.facts.name);
  rows.Row("index", IntegerCell(r.facts.index));
  rows.PerGroup("medianPerGroup", k, [&](int g) { return r.figures.medianPerGroup[static_cast<std::size_t>(g)]; });
  rows.Row("observations", IntegerCell(r.facts.observations));
  rows.Row("outcome", TextValueCell(OutcomeName(r.outcome)));
  Tests(rows, r);
  rows.Row("valid", IntegerCell(r.facts.valid));
  rows.PerGroup("validPerGroup", k, [&](int g) { return std::int64_t{r.facts.validPerGroup[static_cast<std::size_t>(g)]}; });
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view text) {
  const auto special = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
  if (std::none_of(text.begin(), text.end(), special)) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::string CsvField(std::string_view text) {
  std::string field;
  AppendCsvField(field, text);
  return field;
}

std::string TextCell(std::string_view text) {
  constexpr std::string_view kFormulaStarts = "=+-@\t\r";
  std::string cell;
  // Built by appending: g++ 12's Release build warns falsely on a literal added to a string.
  if (!text.empty() && kFormulaStarts.find(text.front()) != std::string_view::npos) cell += '\'';
  cell += text;
  return cell;
}

std::string CsvNumber(std::optional<double> x) {
  if (!x || !std::isfinite(*x)) return {};
  std::array<char, kDoubleTextSize> text{};
  return std::string(text.data(), DoubleText(text.data(), *x));
}

void AppendCsvRows(std::string& csv, const DataFileRecord& file, std::span<const VariableRecord> variables) {
  Rows rows(csv, file.file);
  FileFields(rows, file);
  for (const VariableRecord& variable : variables) VariableRows(rows, variable);
}

void WriteCsvRows(TextSink& sink, const DataFileRecord& file, std::span<const VariableRecord> variables) {
  constexpr std::size_t kPiece = 32 * 1024;
  std::string buffer;
  buffer.reserve(2 * kPiece);
  Rows rows(buffer, file.file);
  FileFields(rows, file);
  for (const VariableRecord& variable : variables) {
    VariableRows(rows, variable);
    if (buffer.size() >= kPiece) {
      sink.Write(buffer);
      buffer.clear();
    }
  }
  sink.Write(buffer);
}

}  // namespace torva
