// Statistics go out at full precision (nlohmann writes the shortest text that reads
// back to the same double). A test not done ("No test") has every statistic and figure
// null; an undefined Mann-Whitney Z (10000 or more) is null beside its class text.
#include "export/json_results.h"

#include <cmath>

#include "export/output_text.h"
#include "report/closing_notes.h"

namespace torva {

using nlohmann::json;

namespace {

// A Z of 10000 or more stands for an undefined one.
constexpr double kUndefinedZ = 10000;

constexpr struct {
  const char* name;
  bool ReportNotes::*flag;
} kNoteFlags[] = {
    {"noteSquaredRanksFewValues", &ReportNotes::noteSquaredRanksFewValues},
    {"noteSmirnovNoCritical", &ReportNotes::noteSmirnovNoCritical},
    {"noteChiSquareSmallGroups", &ReportNotes::noteChiSquareSmallGroups},
    {"noteMannWhitneyUndefined", &ReportNotes::noteMannWhitneyUndefined},
    {"noteCriticalHUnavailable", &ReportNotes::noteCriticalHUnavailable},
    {"noteSmirnovSigUndefined", &ReportNotes::noteSmirnovSigUndefined},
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
std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string NoteParagraph(const NoteText& note) {
  std::string text;
  for (std::string_view line : note.lines) {
    if (!text.empty()) text += '\n';
    text += Trimmed(line);
  }
  return text;
}

json PValueJson(const PValue& p) {
  json object;
  object["value"] = Number(p.value);
  object["method"] = PMethodName(p.method);
  return object;
}

json MonteCarloJson(const std::optional<MonteCarloP>& p) {
  if (!p) return nullptr;
  json object;
  object["value"] = Number(p->value);
  object["lower"] = Number(p->lower);
  object["upper"] = Number(p->upper);
  object["permutations"] = p->permutations;
  object["seed"] = p->seed;
  return object;
}

// A test's statistics under their printed names, its class text and p-values.
json TestJson(const VariableRecord& r, const TestResult& result,
              std::initializer_list<std::pair<const char*, double>> statistics, const TestFigures& figures) {
  json test;
  for (const auto& [name, value] : statistics) test[name] = Number(value);
  test["class"] = Trimmed(result.label);
  test["p"] = PValueJson(figures.p);
  test["pApprox"] = PValueJson(figures.pApprox);
  if (r.monteCarlo) test["pMonteCarlo"] = MonteCarloJson(figures.pMonteCarlo);
  return test;
}

// A test not done keeps its class text alone: every statistic and figure is null.
json Finished(json test, const TestResult& result) {
  if (result.label != kNoTest) return test;
  for (auto& [key, value] : test.items()) {
    if (key != "class") value = nullptr;
  }
  return test;
}

json TwoGroupTests(const VariableRecord& r) {
  const VariableResults& results = r.results;
  const VariableFigures& f = r.figures;
  const double Z = results.mannWhitney.statistic;
  json mannWhitney = TestJson(r, results.mannWhitney,
                              {{"U", r.context.groupWork[1]}, {"Uprime", r.context.groupWork[2]}, {"Z", Z}},
                              f.mannWhitney);
  if (Z >= kUndefinedZ) mannWhitney["Z"] = nullptr;
  json& hodgesLehmann = mannWhitney["hodgesLehmann"];
  hodgesLehmann["estimate"] = Number(f.hodgesLehmann.estimate);
  hodgesLehmann["lower"] = Number(f.hodgesLehmann.lower);
  hodgesLehmann["upper"] = Number(f.hodgesLehmann.upper);
  hodgesLehmann["method"] = PMethodName(f.hodgesLehmann.method);
  mannWhitney["superiority"] = Number(f.superiority);
  mannWhitney["rankBiserial"] = Number(f.rankBiserial);
  json smirnov = TestJson(r, results.smirnov,
                          {{"Dmax", results.smirnov.statistic}, {"probability", results.smirnovProbability}},
                          f.smirnov);
  smirnov["D"] = Number(f.D);
  smirnov["pD"] = PValueJson(f.pD);
  json tests;
  tests["mannWhitney"] = Finished(std::move(mannWhitney), results.mannWhitney);
  tests["smirnov"] = Finished(std::move(smirnov), results.smirnov);
  tests["squaredRanks"] = Finished(
      TestJson(r, results.squaredRanks, {{"T", results.squaredRanks.statistic}}, f.squaredRanks),
      results.squaredRanks);
  return tests;
}

json DunnJson(const std::vector<DunnPair>& pairs) {
  json::array_t list;
  list.reserve(pairs.size());
  for (const DunnPair& pair : pairs) {
    json& item = list.emplace_back();
    item["groups"] = json::array_t{pair.i, pair.j};
    item["z"] = Number(pair.z);
    item["p"] = Number(pair.p);
    item["pHolm"] = Number(pair.pHolm);
  }
  return list;
}

json KGroupTests(const VariableRecord& r) {
  const VariableResults& results = r.results;
  const VariableFigures& f = r.figures;
  json squaredRanks = TestJson(r, results.squaredRanks,
                               {{"TSQ", r.context.deviationTieSum}, {"T2", results.squaredRanks.statistic}},
                               f.squaredRanks);
  json kruskalWallis = TestJson(r, results.kruskalWallis, {{"H", results.kruskalWallis.statistic}},
                                f.kruskalWallis);
  kruskalWallis["epsilonSquared"] = Number(f.epsilonSquared);
  kruskalWallis["dunn"] = DunnJson(f.dunn);
  json vanDerWaerden = TestJson(r, results.vanDerWaerden, {{"T1", results.vanDerWaerden.statistic}},
                                f.vanDerWaerden);
  json tests;
  tests["squaredRanks"] = Finished(std::move(squaredRanks), results.squaredRanks);
  tests["kruskalWallis"] = Finished(std::move(kruskalWallis), results.kruskalWallis);
  tests["vanDerWaerden"] = Finished(std::move(vanDerWaerden), results.vanDerWaerden);
  return tests;
}

}  // namespace

json Number(std::optional<double> x) {
  if (!x || !std::isfinite(*x)) return nullptr;
  return *x;
}

json RunJson(std::string_view version) {
  return {{"program", "torva"}, {"version", version}, {"files", json::array()}};
}

json DataFileJson(std::string_view fileName) {
  json file;
  file["file"] = fileName;
  for (const char* field : {"title", "status", "message", "groupCount", "groupSizes", "missingMode",
                            "missingThreshold", "notes"}) {
    file[field] = nullptr;
  }
  file["variables"] = json::array();
  return file;
}

void SetFileTitle(json& file, const DataSet& data) { file["title"] = data.title; }

void SetFileHeader(json& file, const DataSet& data, double missingThreshold) {
  json sizes = json::array();
  for (int g = 1; g <= data.groupCount; ++g) sizes.push_back(data.groupSizes[g]);
  file["groupCount"] = data.groupCount;
  file["groupSizes"] = std::move(sizes);
  file["missingMode"] = data.missingMode;
  file["missingThreshold"] = Number(missingThreshold);
  file["notes"] = NotesJson(ReportNotes{}, data.groupCount);
}

void SetFileEnd(json& file, std::string_view status, std::string_view message) {
  file["status"] = status;
  file["message"] = status == "examined" ? json(nullptr) : json(message);
}

json NotesJson(const ReportNotes& notes, int groupCount) {
  json object;
  for (const auto& [name, flag] : kNoteFlags) object[name] = notes.*flag;
  json texts = json::array();
  for (const NoteText& note : ClosingNoteTexts(groupCount)) {
    if (notes.*note.flag) texts.push_back(NoteParagraph(note));
  }
  object["texts"] = std::move(texts);
  return object;
}

json VariableJson(const VariableRecord& r) {
  const int k = r.data.groupCount;
  json::array_t valid;
  json::array_t medians;
  valid.reserve(k);
  medians.reserve(k);
  for (int g = 1; g <= k; ++g) {
    valid.emplace_back(r.context.validCount[g]);
    medians.push_back(Number(r.figures.medianPerGroup[g]));
  }
  // Fields set one by one: an object built from a list of pairs allocates each pair.
  json variable;
  variable["index"] = r.context.v;
  variable["name"] = r.data.variableNames[r.context.v];
  variable["outcome"] = OutcomeName(r.outcome);
  variable["observations"] = r.data.entryCount;
  variable["valid"] = r.context.N;
  variable["validPerGroup"] = std::move(valid);
  variable["medianPerGroup"] = std::move(medians);
  variable["tests"] = k == 2 ? TwoGroupTests(r) : KGroupTests(r);
  return variable;
}

std::string JsonText(const json& document) {
  return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool WriteJson(const json& document, const std::string& path, std::string& failure) {
  return WriteOutputText(JsonText(document), path, failure);
}

}  // namespace torva
