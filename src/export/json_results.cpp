// Statistics go out at full precision (the shortest text that reads back to the same
// double), each with the value the report prints. A test not done ("No test") has its
// own statistic (the report's marker) and every figure null; U, U' and TSQ, which the
// report prints whatever the class, are null only for a skipped variable, which has no
// report. An undefined Mann-Whitney Z (10000 or more) is null beside its class text. Every
// object's keys are written in byte order, the order nlohmann's default object keeps,
// so that the text is the one the library prints for the document it reads from it.
#include "export/json_results.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "report/closing_notes.h"

namespace torva {
namespace {

// In key order.
constexpr struct {
  const char* name;
  bool ReportNotes::*flag;
} kNoteFlags[] = {
    {"noteChiSquareSmallGroups", &ReportNotes::noteChiSquareSmallGroups},
    {"noteCriticalHUnavailable", &ReportNotes::noteCriticalHUnavailable},
    {"noteMannWhitneyUndefined", &ReportNotes::noteMannWhitneyUndefined},
    {"noteSmirnovNoCritical", &ReportNotes::noteSmirnovNoCritical},
    {"noteSmirnovSigUndefined", &ReportNotes::noteSmirnovSigUndefined},
    {"noteSquaredRanksFewValues", &ReportNotes::noteSquaredRanksFewValues},
};

std::string_view OutcomeName(ScreenOutcome outcome) {
  switch (outcome) {
    case ScreenOutcome::Full: return "full";
    case ScreenOutcome::MannWhitneyOnly: return "mannWhitneyOnly";
    case ScreenOutcome::Skip: return "skipped";
  }
  return "skipped";
}

// A class text as printed, without its blanks.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string NoteParagraph(const NoteText& note) {
  std::string text;
  for (std::string_view line : note.lines) {
    if (!text.empty()) text += '\n';
    text += Trimmed(line);
  }
  return text;
}

// The members of a test below: done false (a test not done) makes every figure null.

void NumberMember(JsonWriter& w, std::string_view key, bool done, std::optional<double> x) {
  JsonKey(w, key);
  JsonNumber(w, done ? x : std::nullopt);
}

void ClassMember(JsonWriter& w, const TestResult& result) {
  JsonKey(w, "class");
  JsonString(w, Trimmed(result.label));
}

void PValueMember(JsonWriter& w, std::string_view key, bool done, const PValue& p) {
  JsonKey(w, key);
  if (!done) {
    JsonNull(w);
    return;
  }
  JsonBeginObject(w);
  JsonKey(w, "method");
  JsonString(w, PMethodName(p.method));
  JsonKey(w, "value");
  JsonNumber(w, p.value);
  JsonEndObject(w);
}

// Only with permutations asked for.
void MonteCarloMember(JsonWriter& w, const VariableRecord& r, bool done, const std::optional<MonteCarloP>& p) {
  if (!r.monteCarlo) return;
  JsonKey(w, "pMonteCarlo");
  if (!done || !p) {
    JsonNull(w);
    return;
  }
  JsonBeginObject(w);
  JsonKey(w, "lower");
  JsonNumber(w, p->lower);
  JsonKey(w, "permutations");
  JsonInteger(w, p->permutations);
  JsonKey(w, "seed");
  JsonUnsigned(w, p->seed);
  JsonKey(w, "upper");
  JsonNumber(w, p->upper);
  JsonKey(w, "value");
  JsonNumber(w, p->value);
  JsonEndObject(w);
}

// "p", "pApprox" and "pMonteCarlo", the last members of most tests.
void PValueMembers(JsonWriter& w, const VariableRecord& r, bool done, const TestFigures& figures) {
  PValueMember(w, "p", done, figures.p);
  PValueMember(w, "pApprox", done, figures.pApprox);
  MonteCarloMember(w, r, done, figures.pMonteCarlo);
}

bool Done(const TestResult& result) { return result.label != kNoTest; }

// A statistic the report prints whenever it prints the variable.
std::optional<double> Printed(const VariableRecord& r, double value) {
  return r.outcome != ScreenOutcome::Skip ? std::optional<double>(value) : std::nullopt;
}

// A test's own statistic, printed as the marker when the test was not done.
std::optional<double> OwnStatistic(const TestResult& result) {
  return Done(result) ? std::optional<double>(result.statistic) : std::nullopt;
}

// A one-sided alternative, which the p-values and the interval of a two-group test
// read; a two-sided run, the default, has no such member.
void AlternativeMember(JsonWriter& w, const VariableRecord& r) {
  if (r.figures.alternative == Alternative::TwoSided) return;
  JsonKey(w, "alternative");
  JsonString(w, AlternativeName(r.figures.alternative));
}

// A test of statistics (in key order), its class and its p-values alone; of two groups
// with its alternative.
void PlainTest(JsonWriter& w, const VariableRecord& r, std::string_view key, const TestResult& result,
               std::initializer_list<std::pair<const char*, std::optional<double>>> statistics,
               const TestFigures& figures) {
  const bool done = Done(result);
  JsonKey(w, key);
  JsonBeginObject(w);
  for (const auto& [name, value] : statistics) NumberMember(w, name, true, value);
  if (r.facts.groupCount == 2) AlternativeMember(w, r);
  ClassMember(w, result);
  PValueMembers(w, r, done, figures);
  JsonEndObject(w);
}

void HodgesLehmannMember(JsonWriter& w, bool done, const ShiftEstimate& shift) {
  JsonKey(w, "hodgesLehmann");
  if (!done) {
    JsonNull(w);
    return;
  }
  JsonBeginObject(w);
  NumberMember(w, "estimate", done, shift.estimate);
  NumberMember(w, "lower", done, shift.lower);
  JsonKey(w, "method");
  JsonString(w, PMethodName(shift.method));
  NumberMember(w, "upper", done, shift.upper);
  JsonEndObject(w);
}

// Which group the shift, A and r set against which: "VC − OJ", the first minus the
// second, or "group 1 − group 2" where the file names no groups; null for a variable
// without a report.
void Direction(JsonWriter& w, bool reported, std::span<const std::string> names) {
  JsonKey(w, "direction");
  if (!reported) {
    JsonNull(w);
    return;
  }
  if (names.size() < 2) {
    JsonString(w, "group 1 \u2212 group 2");
    return;
  }
  JsonString(w, names[0] + " \u2212 " + names[1]);
}

void MannWhitney(JsonWriter& w, const VariableRecord& r) {
  const TestResult& result = r.results.mannWhitney;
  const bool done = Done(result);
  const double Z = result.statistic;
  JsonKey(w, "mannWhitney");
  JsonBeginObject(w);
  NumberMember(w, "U", true, Printed(r, r.facts.U));
  NumberMember(w, "Uprime", true, Printed(r, r.facts.Uprime));
  NumberMember(w, "Z", done, Z >= kUndefinedZ ? std::nullopt : std::optional<double>(Z));
  AlternativeMember(w, r);
  ClassMember(w, result);
  Direction(w, r.outcome != ScreenOutcome::Skip, r.groupNames);
  HodgesLehmannMember(w, done, r.figures.hodgesLehmann);
  PValueMembers(w, r, done, r.figures.mannWhitney);
  NumberMember(w, "rankBiserial", done, r.figures.rankBiserial);
  NumberMember(w, "superiority", done, r.figures.superiority);
  JsonEndObject(w);
}

void Smirnov(JsonWriter& w, const VariableRecord& r) {
  const TestResult& result = r.results.smirnov;
  const bool done = Done(result);
  const TestFigures& figures = r.figures.smirnov;
  JsonKey(w, "smirnov");
  JsonBeginObject(w);
  NumberMember(w, "D", done, r.figures.D);
  NumberMember(w, "Dmax", done, result.statistic);
  if (r.figures.alternative != Alternative::TwoSided) {
    NumberMember(w, "Dminus", done, r.figures.Dminus);
    NumberMember(w, "Dplus", done, r.figures.Dplus);
  }
  AlternativeMember(w, r);
  ClassMember(w, result);
  PValueMember(w, "p", done, figures.p);
  PValueMember(w, "pApprox", done, figures.pApprox);
  PValueMember(w, "pD", done, r.figures.pD);
  MonteCarloMember(w, r, done, figures.pMonteCarlo);
  NumberMember(w, "probability", done, r.results.smirnovProbability);
  JsonEndObject(w);
}

void TwoGroupTests(JsonWriter& w, const VariableRecord& r) {
  JsonBeginObject(w);
  MannWhitney(w, r);
  Smirnov(w, r);
  PlainTest(w, r, "squaredRanks", r.results.squaredRanks, {{"T", OwnStatistic(r.results.squaredRanks)}},
            r.figures.squaredRanks);
  JsonEndObject(w);
}

// The names of the groups as a list, or null when the file names none.
void GroupNames(JsonWriter& w, std::span<const std::string> names, std::initializer_list<int> groups) {
  JsonKey(w, "names");
  const auto known = [&](int g) { return g >= 1 && static_cast<std::size_t>(g) <= names.size(); };
  if (names.empty() || !std::all_of(groups.begin(), groups.end(), known)) {
    JsonNull(w);
    return;
  }
  JsonBeginArray(w);
  for (int g : groups) JsonString(w, names[static_cast<std::size_t>(g - 1)]);
  JsonEndArray(w);
}

void DunnMember(JsonWriter& w, bool done, const std::vector<DunnPair>& pairs, std::span<const std::string> names) {
  JsonKey(w, "dunn");
  if (!done) {
    JsonNull(w);
    return;
  }
  JsonBeginArray(w);
  for (const DunnPair& pair : pairs) {
    JsonBeginObject(w);
    JsonKey(w, "groups");
    JsonBeginArray(w);
    JsonInteger(w, pair.i);
    JsonInteger(w, pair.j);
    JsonEndArray(w);
    GroupNames(w, names, {pair.i, pair.j});
    NumberMember(w, "p", done, pair.p);
    NumberMember(w, "pHolm", done, pair.pHolm);
    NumberMember(w, "z", done, pair.z);
    JsonEndObject(w);
  }
  JsonEndArray(w);
}

void KruskalWallis(JsonWriter& w, const VariableRecord& r) {
  const TestResult& result = r.results.kruskalWallis;
  const bool done = Done(result);
  JsonKey(w, "kruskalWallis");
  JsonBeginObject(w);
  NumberMember(w, "H", done, result.statistic);
  ClassMember(w, result);
  DunnMember(w, done, r.figures.dunn, r.groupNames);
  NumberMember(w, "epsilonSquared", done, r.figures.epsilonSquared);
  PValueMembers(w, r, done, r.figures.kruskalWallis);
  JsonEndObject(w);
}

void KGroupTests(JsonWriter& w, const VariableRecord& r) {
  const VariableResults& results = r.results;
  JsonBeginObject(w);
  KruskalWallis(w, r);
  PlainTest(w, r, "squaredRanks", results.squaredRanks,
            {{"T2", OwnStatistic(results.squaredRanks)}, {"TSQ", Printed(r, r.facts.TSQ)}},
            r.figures.squaredRanks);
  PlainTest(w, r, "vanDerWaerden", results.vanDerWaerden, {{"T1", OwnStatistic(results.vanDerWaerden)}},
            r.figures.vanDerWaerden);
  JsonEndObject(w);
}

// A header field, known once the file is accepted.
void HeaderInteger(JsonWriter& w, std::string_view key, bool accepted, int value) {
  JsonKey(w, key);
  if (accepted) {
    JsonInteger(w, value);
    return;
  }
  JsonNull(w);
}

void TextOrNull(JsonWriter& w, std::string_view key, std::optional<std::string_view> text) {
  JsonKey(w, key);
  if (text) {
    JsonString(w, *text);
    return;
  }
  JsonNull(w);
}

}  // namespace

void BeginRun(JsonWriter& writer) {
  JsonBeginObject(writer);
  JsonKey(writer, "files");
  JsonBeginArray(writer);
}

void EndRun(JsonWriter& writer, std::string_view version) {
  JsonEndArray(writer);
  JsonKey(writer, "program");
  JsonString(writer, "torva");
  JsonKey(writer, "version");
  JsonString(writer, version);
  JsonEndObject(writer);
}

void BeginDataFile(JsonWriter& w, const DataFileRecord& file) {
  const auto title = file.title ? std::optional<std::string_view>(*file.title) : std::nullopt;
  const auto message = file.status && *file.status != "examined" ? std::optional<std::string_view>(file.message)
                                                                  : std::nullopt;
  JsonBeginObject(w);
  JsonKey(w, "file");
  JsonString(w, file.file);
  HeaderInteger(w, "groupCount", file.accepted, file.groupCount);
  JsonKey(w, "groupNames");
  if (file.accepted && static_cast<int>(file.groupNames.size()) == file.groupCount) {
    JsonBeginArray(w);
    for (const std::string& name : file.groupNames) JsonString(w, name);
    JsonEndArray(w);
  } else {
    JsonNull(w);
  }
  JsonKey(w, "groupSizes");
  if (file.accepted) {
    JsonBeginArray(w);
    for (int g = 1; g <= file.groupCount; ++g) JsonInteger(w, file.groupSizes[g]);
    JsonEndArray(w);
  } else {
    JsonNull(w);
  }
  TextOrNull(w, "message", message);
  HeaderInteger(w, "missingMode", file.accepted, file.missingMode);
  JsonKey(w, "missingThreshold");
  JsonNumber(w, file.accepted ? std::optional<double>(file.missingThreshold) : std::nullopt);
  JsonKey(w, "notes");
  if (file.notes) {
    WriteNotes(w, *file.notes);
  } else {
    JsonNull(w);
  }
  TextOrNull(w, "status", file.status);
  TextOrNull(w, "title", title);
  JsonKey(w, "variables");
}

void WriteNotes(JsonWriter& w, const NotesRecord& notes) {
  JsonBeginObject(w);
  for (const auto& [name, flag] : kNoteFlags) {
    JsonKey(w, name);
    JsonBool(w, notes.flags.*flag);
  }
  JsonKey(w, "texts");
  JsonBeginArray(w);
  for (const NoteText& note : ClosingNoteTexts(notes.groupCount)) {
    if (notes.flags.*note.flag) JsonString(w, NoteParagraph(note));
  }
  JsonEndArray(w);
  JsonEndObject(w);
}

VariableFacts FactsOf(const DataSet& data, const VariableContext& context, const VariableResults& results) {
  return {context.v, data.variableNames[context.v], data.entryCount, data.groupCount, context.N,
          context.validCount, results.U, results.Uprime, context.deviationTieSum};
}

void WriteVariable(JsonWriter& w, const VariableRecord& r) {
  const int k = r.facts.groupCount;
  JsonBeginObject(w);
  JsonKey(w, "index");
  JsonInteger(w, r.facts.index);
  JsonKey(w, "medianPerGroup");
  JsonBeginArray(w);
  for (int g = 1; g <= k; ++g) JsonNumber(w, r.figures.medianPerGroup[g]);
  JsonEndArray(w);
  JsonKey(w, "name");
  JsonString(w, r.facts.name);
  JsonKey(w, "observations");
  JsonInteger(w, r.facts.observations);
  JsonKey(w, "outcome");
  JsonString(w, OutcomeName(r.outcome));
  JsonKey(w, "tests");
  if (k == 2) {
    TwoGroupTests(w, r);
  } else {
    KGroupTests(w, r);
  }
  JsonKey(w, "valid");
  JsonInteger(w, r.facts.valid);
  JsonKey(w, "validPerGroup");
  JsonBeginArray(w);
  for (int g = 1; g <= k; ++g) JsonInteger(w, r.facts.validPerGroup[g]);
  JsonEndArray(w);
  JsonEndObject(w);
}

}  // namespace torva
