// The JSON document's parts: the layout of a test's figures from hand-made figures, a
// test not done, the notes, and a run's text, each as nlohmann prints it; and the
// built program's JSON against every statistic its results files print.
#include "export/json_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "json_text.h"
#include "piped_runs.h"

namespace torva {
namespace {

using nlohmann::json;

// The text as written and the document it reads as: the text is the one nlohmann
// prints for that document (layout, key order), each double in its shortest text.
json Parsed(JsonWriter& writer) {
  JsonFlush(writer);
  const json document = json::parse(writer.text);
  EXPECT_EQ(writer.text, DumpWithShortestNumbers(document));
  return document;
}

// One variable of a two-group or k-group file with every test done.
struct Fixture {
  std::unique_ptr<DataSet> data = std::make_unique<DataSet>();
  VariableContext context;
  VariableResults results;
  VariableFigures figures;
  std::vector<std::string> groupNames;  // none: the file names no groups

  explicit Fixture(int k) {
    data->title = "T";
    data->variableCount = 1;
    data->variableNames[1] = "Weight";
    data->groupCount = k;
    data->entryCount = 3 * k;
    context.v = 1;
    context.N = 3 * k;
    for (int g = 1; g <= k; ++g) context.validCount[g] = 3;
    results.squaredRanks = {2.5, ">95%  "};
    results.mannWhitney = {1.5, ">80.0% "};
    results.smirnov = {0.5, "<80.0% "};
    results.smirnovProbability = 70.0;
    results.kruskalWallis = {7.5, ">95.0% "};
    results.vanDerWaerden = {6.25, ">95.0% "};
    results.U = 2;
    results.Uprime = 7;
    context.deviationTieSum = 6;
  }

  json Variable(bool monteCarlo = false, ScreenOutcome outcome = ScreenOutcome::Full) const {
    JsonWriter writer;
    WriteVariable(writer, {FactsOf(*data, context, results), results, outcome, figures, monteCarlo, groupNames});
    return Parsed(writer);
  }
};

TEST(JsonResults, TwoGroupFiguresUnderTheirKeys) {
  Fixture f(2);
  f.figures.medianPerGroup[1] = 4.5;
  f.figures.mannWhitney = {{0.1, PMethod::Exact}, {0.0765, PMethod::Normal},
                           MonteCarloP{0.098, 0.09, 0.106, 10000, 42}};
  f.figures.hodgesLehmann = {-3, -7.5, 1, PMethod::Normal};
  f.figures.superiority = 0.25;
  f.figures.rankBiserial = -0.5;
  f.figures.smirnov = {{0.3, PMethod::Lattice}, {std::nan(""), PMethod::Limiting}, std::nullopt};
  f.figures.D = 2.0 / 3;
  f.figures.pD = {0.4, PMethod::Exact};
  f.figures.squaredRanks = {{std::nullopt, PMethod::Exact}, {0.05, PMethod::Normal}, std::nullopt};
  const json variable = f.Variable(true);
  EXPECT_EQ(variable, json::parse(R"({
    "index": 1, "name": "Weight", "outcome": "full", "observations": 6, "valid": 6,
    "validPerGroup": [3, 3], "medianPerGroup": [4.5, null],
    "tests": {
      "mannWhitney": {"U": 2.0, "Uprime": 7.0, "Z": 1.5, "class": ">80.0%", "direction": "group 1 \u2212 group 2",
        "p": {"value": 0.1, "method": "exact"}, "pApprox": {"value": 0.0765, "method": "normal"},
        "pMonteCarlo": {"value": 0.098, "lower": 0.09, "upper": 0.106, "permutations": 10000, "seed": 42},
        "hodgesLehmann": {"estimate": -3.0, "lower": -7.5, "upper": 1.0, "method": "normal"},
        "superiority": 0.25, "rankBiserial": -0.5},
      "smirnov": {"Dmax": 0.5, "probability": 70.0, "class": "<80.0%",
        "p": {"value": 0.3, "method": "lattice"}, "pApprox": {"value": null, "method": "limiting"},
        "pMonteCarlo": null, "D": 0.6666666666666666, "pD": {"value": 0.4, "method": "exact"}},
      "squaredRanks": {"T": 2.5, "class": ">95%",
        "p": {"value": null, "method": "exact"}, "pApprox": {"value": 0.05, "method": "normal"},
        "pMonteCarlo": null}
    }})"));
}

TEST(JsonResults, KGroupFiguresWithDunnPairs) {
  Fixture f(3);
  f.figures.kruskalWallis = {{0.0123, PMethod::Exact}, {0.0235, PMethod::ChiSquare}, std::nullopt};
  f.figures.epsilonSquared = 0.9375;
  f.figures.dunn = {{1, 2, -1.2, 0.23, 0.46}, {1, 3, -2.7, 0.007, 0.021}, {2, 3, -1.5, std::nullopt, 0.4}};
  f.figures.vanDerWaerden.pApprox = {0.044, PMethod::ChiSquare};
  f.figures.squaredRanks.p = {0.0312, PMethod::MonteCarlo};
  f.groupNames = {"VC", "O\"J, \u00e9", "C"};
  const json tests = f.Variable()["tests"];
  EXPECT_EQ(tests, json::parse(R"({
    "squaredRanks": {"TSQ": 6.0, "T2": 2.5, "class": ">95%",
      "p": {"value": 0.0312, "method": "monte-carlo"}, "pApprox": {"value": null, "method": "exact"}},
    "kruskalWallis": {"H": 7.5, "class": ">95.0%",
      "p": {"value": 0.0123, "method": "exact"}, "pApprox": {"value": 0.0235, "method": "chi-square"},
      "epsilonSquared": 0.9375,
      "dunn": [{"groups": [1, 2], "names": ["VC", "O\"J, \u00e9"], "z": -1.2, "p": 0.23, "pHolm": 0.46},
               {"groups": [1, 3], "names": ["VC", "C"], "z": -2.7, "p": 0.007, "pHolm": 0.021},
               {"groups": [2, 3], "names": ["O\"J, \u00e9", "C"], "z": -1.5, "p": null, "pHolm": 0.4}]},
    "vanDerWaerden": {"T1": 6.25, "class": ">95.0%",
      "p": {"value": null, "method": "exact"}, "pApprox": {"value": 0.044, "method": "chi-square"}}
  })"));
}

// A test not done keeps its class text and the statistics the report prints beside its
// marker (U, U', TSQ), whatever figures there are; an undefined Z is null beside its
// printed class.
TEST(JsonResults, ATestNotDoneHasNullStatisticAndFigures) {
  Fixture two(2);
  two.results.smirnov = TestResult{};
  two.results.smirnovProbability = kNoTestValue;
  two.results.mannWhitney = {10000, ">95.0% "};
  two.figures.smirnov.p = {0.5, PMethod::Lattice};
  two.figures.D = 0.5;
  two.figures.pD = {0.5, PMethod::Exact};
  const json tests = two.Variable(true)["tests"];
  EXPECT_EQ(tests["smirnov"], json::parse(R"({"Dmax": null, "probability": null, "class": "No test",
    "p": null, "pApprox": null, "pMonteCarlo": null, "D": null, "pD": null})"));
  EXPECT_TRUE(tests["mannWhitney"]["Z"].is_null());
  EXPECT_EQ(tests["mannWhitney"]["class"], ">95.0%");
  EXPECT_EQ(tests["mannWhitney"]["U"], 2.0);

  Fixture k(3);
  k.results.kruskalWallis = TestResult{};
  k.results.squaredRanks = TestResult{};
  k.figures.dunn = {{1, 2, 1.0, 0.3, 0.9}};
  const json kTests = k.Variable()["tests"];
  EXPECT_EQ(kTests["kruskalWallis"], json::parse(R"({"H": null, "class": "No test", "p": null,
    "pApprox": null, "epsilonSquared": null, "dunn": null})"));
  EXPECT_EQ(kTests["squaredRanks"], json::parse(R"({"TSQ": 6.0, "T2": null, "class": "No test",
    "p": null, "pApprox": null})"));

  Fixture equal(2);
  equal.results.mannWhitney = {10000, kNoTest};
  equal.figures.superiority = 0.5;
  equal.figures.hodgesLehmann = {0, 0, 0, PMethod::Exact};
  EXPECT_EQ(equal.Variable()["tests"]["mannWhitney"], json::parse(R"({"U": 2.0, "Uprime": 7.0, "Z": null,
    "class": "No test", "direction": "group 1 \u2212 group 2", "hodgesLehmann": null, "p": null, "pApprox": null, "rankBiserial": null,
    "superiority": null})"));
}

// A skipped variable has no report: U, U' and TSQ are null with the rest.
TEST(JsonResults, ASkippedVariableHasNoStatistics) {
  Fixture two(2);
  two.results = VariableResults{};
  const json mannWhitney = two.Variable(false, ScreenOutcome::Skip)["tests"]["mannWhitney"];
  EXPECT_TRUE(mannWhitney["U"].is_null());
  EXPECT_TRUE(mannWhitney["Uprime"].is_null());
  Fixture k(3);
  k.results = VariableResults{};
  EXPECT_TRUE(k.Variable(false, ScreenOutcome::Skip)["tests"]["squaredRanks"]["TSQ"].is_null());
}

json Notes(const ReportNotes& flags, int groupCount) {
  JsonWriter writer;
  WriteNotes(writer, {flags, groupCount});
  return Parsed(writer);
}

TEST(JsonResults, NotesByFlagNameWithTheTextsOfTheRaisedOnes) {
  ReportNotes notes;
  notes.noteSmirnovSigUndefined = true;
  notes.noteCriticalHUnavailable = true;
  EXPECT_EQ(Notes(notes, 3), json::parse(R"({
    "noteSquaredRanksFewValues": false, "noteSmirnovNoCritical": false,
    "noteChiSquareSmallGroups": false, "noteMannWhitneyUndefined": false,
    "noteCriticalHUnavailable": true, "noteSmirnovSigUndefined": true,
    "texts": ["Critical H value not available at >80% level for\nvariables with <6 total values; refer to Dellik\n(1956, Table O).",
              "Too few values for one or more variables to execute\nany of the tests for >2 groups."]})"));
  // The same flag speaks of the Kolmogorov-Smirnov test in a file of two groups.
  EXPECT_EQ(Notes(notes, 2)["texts"],
            json::array({"In Kolmogorov-Smirnov test, %sig. undefined unless n1>79\n"
                         "and n2>99 or n1=n2; approximations then unavailable."}));
}

TEST(JsonResults, ARunWithoutFiles) {
  JsonWriter writer;
  BeginRun(writer);
  EndRun(writer, "0.9");
  JsonFlush(writer);
  EXPECT_EQ(writer.text, "{\n  \"files\": [],\n  \"program\": \"torva\",\n  \"version\": \"0.9\"\n}");
}

// A file's fields as far as they are known, null for the rest; its message only when
// it was not examined.
TEST(JsonResults, DataFileFields) {
  DataFileRecord file;
  file.file = "A";
  file.title = "Trial";
  file.accepted = true;
  file.groupCount = 3;
  file.groupSizes = {0, 4, 5, 6};
  file.missingMode = 1;
  file.missingThreshold = 0.0001;
  file.notes = NotesRecord{ReportNotes{}, 3};
  file.groupNames = {"VC", "O\"J, \u00e9", "C"};
  file.status = "examined";
  file.message = "not shown";
  DataFileRecord refused;
  refused.file = "B";
  refused.status = "refused";
  refused.message = "too few groups";
  JsonWriter writer;
  BeginRun(writer);
  for (const DataFileRecord* record : {&file, &refused}) {
    BeginDataFile(writer, *record);
    JsonBeginArray(writer);
    JsonEndArray(writer);
    JsonEndObject(writer);
  }
  EndRun(writer, "1.0");
  EXPECT_EQ(Parsed(writer)["files"], json::parse(R"([
    {"file": "A", "title": "Trial", "status": "examined", "message": null, "groupCount": 3,
     "groupNames": ["VC", "O\"J, \u00e9", "C"], "groupSizes": [4, 5, 6], "missingMode": 1, "missingThreshold": 0.0001,
     "notes": {"noteChiSquareSmallGroups": false, "noteCriticalHUnavailable": false,
       "noteMannWhitneyUndefined": false, "noteSmirnovNoCritical": false,
       "noteSmirnovSigUndefined": false, "noteSquaredRanksFewValues": false, "texts": []},
     "variables": []},
    {"file": "B", "title": null, "status": "refused", "message": "too few groups", "groupCount": null,
     "groupNames": null, "groupSizes": null, "missingMode": null, "missingThreshold": null, "notes": null, "variables": []}])"));
}

// The JSON key of a statistic the report prints, by its label.
std::string StatisticKey(const std::string& label) {
  if (label == "U'") return "Uprime";
  if (label == "Prob.") return "probability";
  if (label == "T or T1") return "T";
  return label;
}

// The test of a report's section heading; empty for another line.
std::string TestOfHeading(const std::string& line) {
  const std::pair<const char*, const char*> headings[] = {
      {"MANN-WHITNEY U TEST:", "mannWhitney"}, {"SMIRNOV TEST:", "smirnov"},
      {"SQUARED-RANKS TEST:", "squaredRanks"}, {"KRUSKAL-WALLIS TEST:", "kruskalWallis"},
      {"VAN DER WAERDEN TEST:", "vanDerWaerden"}};
  for (const auto& [heading, test] : headings) {
    if (line.find(heading) != std::string::npos) return test;
  }
  return "";
}

// value as the report prints a number like printed: "%10000000" (a test not done) and
// "Undef." stand for null; a number with decimals has that many ("16.00", "0.667"),
// thousands set apart; Z has up to 16 significant digits, no 0 before the point.
std::string AsPrinted(const json& value, const std::string& printed) {
  if (value.is_null()) return printed == "%10000000" || printed == "Undef." ? printed : "null";
  if (!value.is_number()) return value.dump();
  std::string plain = printed;
  plain.erase(std::remove(plain.begin(), plain.end(), ','), plain.end());
  const std::size_t point = plain.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(plain.size() - point - 1);
  char text[64];
  if (decimals >= 6) {
    std::snprintf(text, sizeof text, "%.16g", value.get<double>());
  } else {
    std::snprintf(text, sizeof text, "%.*f", decimals, value.get<double>());
  }
  std::string shown = text;
  if (decimals >= 6 && shown.rfind("0.", 0) == 0) shown.erase(0, 1);
  if (decimals >= 6 && shown.rfind("-0.", 0) == 0) shown.erase(1, 1);
  return shown == plain ? printed : shown;
}

// Every statistic, class text and count of valid values the results file prints for
// the variables of a fixture, against the JSON of the same run: the JSON value shown as
// the report shows it must be the printed text, a null must be the marker or "Undef.".
void ExpectPrintedStatisticsInJson(const std::string& fixture, const json& file) {
  const std::regex statistic(R"((T or T1|U'|U|Dmax|Prob\.|TSQ|T2|T1|H|Z) = +(%?[-0-9.,E+]+|Undef\.))");
  const std::string report = Contents(fs::path(TORVA_SOURCE_DIR) / "tests" / "fixtures" / (fixture + ".TVO"));
  const json* variable = nullptr;
  std::string test;
  int printedVariables = 0;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    SCOPED_TRACE(fixture + ": " + line);
    const std::size_t name = line.find("VARIABLE NAME: ");
    if (name != std::string::npos) {
      variable = nullptr;
      for (const json& v : file["variables"]) {
        if (v["name"] == line.substr(name + 15)) variable = &v;
      }
      ASSERT_NE(variable, nullptr);
      EXPECT_NE((*variable)["outcome"], "skipped");
      ++printedVariables;
      continue;
    }
    if (variable == nullptr) continue;
    if (!TestOfHeading(line).empty()) test = TestOfHeading(line);
    const std::size_t valid = line.find("Ignoring Missing Data: ");
    if (valid != std::string::npos) {
      EXPECT_EQ((*variable)["valid"], std::atoi(line.c_str() + valid + 23));
    }
    for (std::sregex_iterator m(line.begin(), line.end(), statistic), end; m != end; ++m) {
      const json& value = (*variable)["tests"][test][StatisticKey((*m)[1])];
      EXPECT_EQ(AsPrinted(value, (*m)[2]), (*m)[2]) << test << " " << (*m)[1] << ": " << value;
    }
    const std::size_t sig = line.find("%Sig. = ");
    if (sig != std::string::npos) {
      std::string printedClass = line.substr(sig + 8, 7);
      printedClass.erase(printedClass.find_last_not_of(' ') + 1);
      EXPECT_EQ((*variable)["tests"][test]["class"], printedClass) << test;
    }
  }
  int reported = 0;
  for (const json& v : file["variables"]) reported += v["outcome"] != "skipped";
  EXPECT_EQ(printedVariables, reported) << fixture << ": every variable with a report";
}

TEST(JsonResultsProcess, EveryStatisticTheResultsFilesPrint) {
  const char* const fixtures[] = {"two_groups", "mann_whitney_only", "constant_two", "constant_k",
                                  "several_groups", "four_groups", "tie_stop"};
  for (const char* fixture : fixtures) {
    const std::string data = std::string(fixture) + ".TVS";
    const fs::path folder = WithFixtures("torva-json-printed", {data});
    const Separated run = RunTorva(folder, std::string("-q --json o.json ") + fixture);
    EXPECT_EQ(run.status, std::string(fixture) == "tie_stop" ? 1 : 0) << run.err;
    const json document = json::parse(Contents(folder / "o.json"));
    ASSERT_EQ(document["files"].size(), 1u);
    ExpectPrintedStatisticsInJson(fixture, document["files"][0]);
    fs::remove_all(folder);
  }
}

// All values equal: U and U' (n1 n2 / 2 each) and TSQ (N^3 - N for one tie of all N
// deviations) are printed beside "No test" and carried by the JSON, for groups of any
// size; their p-values and effect sizes stay null.
TEST(JsonResultsProcess, AllEqualValuesKeepTheirPrintedStatistics) {
  const struct {
    const char* groups;  // group count and sizes
    int entries;
    const char* test;
    const char* key;
    double value;
  } cases[] = {
      {"2\r\n21,3", 24, "mannWhitney", "U", 31.5},  // 21 x 3 / 2
      {"2\r\n21,3", 24, "mannWhitney", "Uprime", 31.5},
      {"2\r\n25,30", 55, "mannWhitney", "U", 375.0},  // 25 x 30 / 2
      {"2\r\n4,6", 10, "mannWhitney", "U", 12.0},     // a class from the table
      {"3\r\n3,3,3", 9, "squaredRanks", "TSQ", 720.0},  // 9^3 - 9
      {"15\r\n2,2,2,2,2,2,2,2,2,2,2,2,2,2,2", 30, "squaredRanks", "TSQ", 26970.0},  // 30^3 - 30
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.test) + "." + c.key + " of " + std::to_string(c.entries) + " values");
    std::string file = std::string("\"Equal\",1\r\n\"V\"\r\n") + c.groups + "\r\n1,0\r\n";
    for (int i = 0; i < c.entries; ++i) file += "5\r\n";
    const fs::path folder = FreshFolder("torva-json-equal", {{"E.TVS", file}});
    const Separated run = RunTorva(folder, "-q --json o.json E");
    EXPECT_EQ(run.status, 0) << run.err;
    const json test = json::parse(Contents(folder / "o.json"))["files"][0]["variables"][0]["tests"][c.test];
    EXPECT_EQ(test[c.key], c.value);
    if (test["class"] == "No test") {
      for (const char* figure : {"p", "pApprox", "superiority", "rankBiserial", "hodgesLehmann", "T2"}) {
        EXPECT_TRUE(!test.contains(figure) || test[figure].is_null()) << figure;
      }
    }
    fs::remove_all(folder);
  }
}

}  // namespace
}  // namespace torva
