// The JSON writer: numbers at full precision and never NaN or infinity, the layout of
// a test's figures from hand-made figures, a test not done, and the document's text.
#include "export/json_results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

#include <unistd.h>

namespace torva {
namespace {

using nlohmann::json;

TEST(JsonResults, NumbersReadBackToTheSameDouble) {
  // The shortest text that reads back to the same double.
  const struct {
    double x;
    const char* text;
  } kCases[] = {
      {0.1, "0.1"},
      {438.93999999999994, "438.93999999999994"},  // eleven times 438.94 over 11
      {1.0 / 3, "0.3333333333333333"},
      {-1.9289420855583086, "-1.9289420855583086"},
      {97.14285714285712, "97.14285714285712"},
      {16, "16.0"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {2.2250738585072014e-308, "2.2250738585072014e-308"},
  };
  for (const auto& c : kCases) {
    const std::string text = Number(c.x).dump();
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(json::parse(text).get<double>(), c.x) << text;
  }
  for (double x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity()}) {
    EXPECT_TRUE(Number(x).is_null()) << x;
  }
  EXPECT_TRUE(Number(std::nullopt).is_null());
}

// One variable of a two-group or k-group file with every test done.
struct Fixture {
  std::unique_ptr<DataSet> data = std::make_unique<DataSet>();
  VariableContext context;
  VariableResults results;
  VariableFigures figures;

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
    context.groupWork[1] = 2;
    context.groupWork[2] = 7;
    context.deviationTieSum = 6;
  }

  json Variable(bool monteCarlo = false) const {
    return VariableJson({*data, context, results, ScreenOutcome::Full, figures, monteCarlo});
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
      "mannWhitney": {"U": 2.0, "Uprime": 7.0, "Z": 1.5, "class": ">80.0%",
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
  const json tests = f.Variable()["tests"];
  EXPECT_EQ(tests, json::parse(R"({
    "squaredRanks": {"TSQ": 6.0, "T2": 2.5, "class": ">95%",
      "p": {"value": 0.0312, "method": "monte-carlo"}, "pApprox": {"value": null, "method": "exact"}},
    "kruskalWallis": {"H": 7.5, "class": ">95.0%",
      "p": {"value": 0.0123, "method": "exact"}, "pApprox": {"value": 0.0235, "method": "chi-square"},
      "epsilonSquared": 0.9375,
      "dunn": [{"groups": [1, 2], "z": -1.2, "p": 0.23, "pHolm": 0.46},
               {"groups": [1, 3], "z": -2.7, "p": 0.007, "pHolm": 0.021},
               {"groups": [2, 3], "z": -1.5, "p": null, "pHolm": 0.4}]},
    "vanDerWaerden": {"T1": 6.25, "class": ">95.0%",
      "p": {"value": null, "method": "exact"}, "pApprox": {"value": 0.044, "method": "chi-square"}}
  })"));
}

// A test not done keeps its class text and nothing else, whatever figures there are;
// an undefined Z is null beside its printed class.
TEST(JsonResults, ATestNotDoneHasNullStatisticsAndFigures) {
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
  EXPECT_EQ(kTests["squaredRanks"], json::parse(R"({"TSQ": null, "T2": null, "class": "No test",
    "p": null, "pApprox": null})"));
}

TEST(JsonResults, NotesByFlagNameWithTheTextsOfTheRaisedOnes) {
  ReportNotes notes;
  notes.noteSmirnovSigUndefined = true;
  notes.noteCriticalHUnavailable = true;
  EXPECT_EQ(NotesJson(notes, 3), json::parse(R"({
    "noteSquaredRanksFewValues": false, "noteSmirnovNoCritical": false,
    "noteChiSquareSmallGroups": false, "noteMannWhitneyUndefined": false,
    "noteCriticalHUnavailable": true, "noteSmirnovSigUndefined": true,
    "texts": ["Critical H value not available at >80% level for\nvariables with <6 total values; refer to Dellik\n(1956, Table O).",
              "Too few values for one or more variables to execute\nany of the tests for >2 groups."]})"));
  // The same flag speaks of the Kolmogorov-Smirnov test in a file of two groups.
  EXPECT_EQ(NotesJson(notes, 2)["texts"],
            json::array({"In Kolmogorov-Smirnov test, %sig. undefined unless n1>79\n"
                         "and n2>99 or n1=n2; approximations then unavailable."}));
}

TEST(JsonResults, TextIsIndentedByTwoWithLineFeeds) {
  const json document = {{"a", {1, nullptr}}, {"t", "caf\xe9"}};
  EXPECT_EQ(JsonText(document), "{\n  \"a\": [\n    1,\n    null\n  ],\n  \"t\": \"caf\xef\xbf\xbd\"\n}\n");
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(JsonResults, WritesAFileOrNamesTheFailure) {
  const json document = RunJson("0.9");
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("torva-json-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "run.json").string();
  std::string failure;
  ASSERT_TRUE(WriteJson(document, path, failure)) << failure;
  EXPECT_EQ(FileBytes(path), "{\n  \"files\": [],\n  \"program\": \"torva\",\n  \"version\": \"0.9\"\n}\n");
  const std::string missing = (folder / "no such folder" / "run.json").string();
  EXPECT_FALSE(WriteJson(document, missing, failure));
  EXPECT_EQ(failure, "cannot write " + missing + ": No such file or directory");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace torva
