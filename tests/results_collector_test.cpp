// The run's JSON document as a batch run builds it: the observer told of each file as
// the examination goes (FileStarted, FileRead, FileAccepted, VariableAnalysed per
// variable, FileEnded), over the session fixtures. The statistics are those of
// tests/fixtures/README.md; the new figures have no value yet. Every text is the one
// nlohmann prints for the document it reads as.
#include "session/results_collector.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "export/csv_results.h"
#include "intake/data_reader.h"
#include "intake/screening.h"
#include "json_text.h"
#include "session/analysis_driver.h"
#include "session_fixtures.h"

namespace torva {
namespace {

using nlohmann::json;

// The collector's finished document, checked to be the text nlohmann prints for it
// (doubles in their shortest texts) with a final line feed.
json Finished(ResultsCollector& collector) {
  const std::string& text = collector.FinishedDocument();
  const json document = json::parse(text);
  EXPECT_EQ(text, DumpWithShortestNumbers(document) + "\n");
  return document;
}

// Tells collector of the examination of data, read from the file base, as a batch run
// would, every question answered with "N".
void ExamineRead(ResultsCollector& collector, const std::string& base, const DataSet& data) {
  MemoryConsole console;
  MemoryFiles files;
  Platform platform{console, console, files};
  for (int i = 0; i < 20; ++i) console.Type("N");
  collector.FileRead(data);
  EXPECT_EQ(CheckFileLimits(console, data, base + ".TVS"), FileVerdict::Accept);
  const double missingThreshold = AnnounceMissingPolicy(console, data);
  collector.FileAccepted(missingThreshold);
  std::unique_ptr<TextOutput> resultsFile;
  AnalyseVariables(platform, data, missingThreshold, base, nullptr, resultsFile, &collector);
  collector.FileEnded(FileStatus::Examined, "");
}

// A fixture's examination; the title replaced when one is given.
void Examine(ResultsCollector& collector, const std::string& base, const std::string& title = "") {
  auto data = std::make_unique<DataSet>();
  collector.FileStarted(base);
  EXPECT_EQ(ReadDataFile(Fixture(base + ".TVS"), *data), ReadEnd::Complete);
  if (!title.empty()) data->title = title;
  ExamineRead(collector, base, *data);
}

// The document's object of a fixture examined alone.
json ExamineFixture(const std::string& base, const FigureOptions& options = {}, const std::string& title = "") {
  ResultsCollector collector("1.2.3", options);
  Examine(collector, base, title);
  const json document = Finished(collector);
  EXPECT_EQ(document["program"], "torva");
  EXPECT_EQ(document["version"], "1.2.3");
  EXPECT_EQ(document["files"].size(), 1u);
  return document["files"][0];
}

// Every member of a test not done is null but its class text.
// A test not done: its class, the statistics printed beside the marker, nulls.
void ExpectNotDone(const json& test, const json& printed = json::object()) {
  for (const auto& [key, value] : test.items()) {
    if (key == "class") {
      EXPECT_EQ(value, "No test");
    } else if (printed.contains(key)) {
      EXPECT_EQ(value, printed[key]) << key;
    } else {
      EXPECT_TRUE(value.is_null()) << key << ": " << value;
    }
  }
}

std::vector<std::string> Keys(const json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST(ResultsCollector, TwoGroupsFullAndSkipped) {
  const json file = ExamineFixture("two_groups");
  EXPECT_EQ(file["file"], "two_groups");
  EXPECT_EQ(file["status"], "examined");
  EXPECT_TRUE(file["message"].is_null());
  EXPECT_EQ(file["title"], "Two groups, small");
  EXPECT_EQ(file["groupCount"], 2);
  EXPECT_EQ(file["groupSizes"], json::array({5, 5}));
  EXPECT_EQ(file["missingMode"], 1);
  EXPECT_EQ(file["missingThreshold"], 0.0001);
  EXPECT_EQ(file["notes"]["noteMannWhitneyUndefined"], true);
  EXPECT_EQ(file["notes"]["noteSmirnovSigUndefined"], true);
  EXPECT_EQ(file["notes"]["noteSquaredRanksFewValues"], false);
  EXPECT_EQ(file["notes"]["texts"].size(), 2u);
  ASSERT_EQ(file["variables"].size(), 5u);

  // Ordered: U = 16, U' = 0, Z undefined; Dmax = 1 with probability 100 x 68 / 70;
  // T1 = 0 (every deviation ranked 2.5 or 6.5, s1 = s2).
  const json& ordered = file["variables"][0];
  EXPECT_EQ(ordered["index"], 1);
  EXPECT_EQ(ordered["name"], "Ordered");
  EXPECT_EQ(ordered["outcome"], "full");
  EXPECT_EQ(ordered["observations"], 10);
  EXPECT_EQ(ordered["valid"], 8);
  EXPECT_EQ(ordered["validPerGroup"], json::array({4, 4}));
  EXPECT_EQ(ordered["medianPerGroup"], json::array({2.5, 6.5}));
  const json& tests = ordered["tests"];
  EXPECT_EQ(Keys(tests), (std::vector<std::string>{"mannWhitney", "smirnov", "squaredRanks"}));
  EXPECT_EQ(tests["mannWhitney"]["U"], 16.0);
  EXPECT_EQ(tests["mannWhitney"]["Uprime"], 0.0);
  EXPECT_TRUE(tests["mannWhitney"]["Z"].is_null());
  EXPECT_EQ(tests["mannWhitney"]["class"], ">90.0%");
  EXPECT_EQ(tests["smirnov"]["Dmax"], 1.0);
  EXPECT_NEAR(tests["smirnov"]["probability"].get<double>(), 100.0 * 68 / 70, 1e-12);
  EXPECT_EQ(tests["smirnov"]["class"], ">95.0%");
  EXPECT_EQ(tests["squaredRanks"]["T"], 0.0);
  EXPECT_EQ(tests["squaredRanks"]["class"], "<80%");
  EXPECT_EQ(Keys(tests["mannWhitney"]),
            (std::vector<std::string>{"U", "Uprime", "Z", "class", "direction", "hodgesLehmann", "p", "pApprox",
                                      "rankBiserial", "superiority"}));
  EXPECT_EQ(Keys(tests["smirnov"]),
            (std::vector<std::string>{"D", "Dmax", "class", "p", "pApprox", "pD", "probability"}));

  // Tied: T1 = (13.5 - 3 x 15.0833) / sqrt(9 / 5 x (2268.125 / 6 - 15.0833^2)).
  EXPECT_NEAR(file["variables"][1]["tests"]["squaredRanks"]["T"].get<double>(), -1.92894, 1e-5);

  // Gone: group 2 without a valid value, skipped; every test not done.
  const json& gone = file["variables"][2];
  EXPECT_EQ(gone["outcome"], "skipped");
  EXPECT_EQ(gone["valid"], 5);
  EXPECT_EQ(gone["validPerGroup"], json::array({5, 0}));
  EXPECT_EQ(gone["medianPerGroup"], json::array({3.0, nullptr}));
  for (const char* test : {"mannWhitney", "smirnov", "squaredRanks"}) ExpectNotDone(gone["tests"][test]);
}

TEST(ResultsCollector, MannWhitneyOnlyAndAllFourNotes) {
  const json file = ExamineFixture("mann_whitney_only");
  // Few: 2 and 19 valid values, U = 0, U' = 38.
  const json& few = file["variables"][0];
  EXPECT_EQ(few["outcome"], "mannWhitneyOnly");
  EXPECT_EQ(few["tests"]["mannWhitney"]["U"], 0.0);
  EXPECT_EQ(few["tests"]["mannWhitney"]["Uprime"], 38.0);
  EXPECT_TRUE(few["tests"]["mannWhitney"]["Z"].is_null());
  EXPECT_EQ(few["tests"]["mannWhitney"]["class"], ">95.0%");
  ExpectNotDone(few["tests"]["smirnov"]);
  ExpectNotDone(few["tests"]["squaredRanks"]);
  // Large: 21 values in group 2, Z = 18.5 / sqrt(63 x 1149 / 552).
  const json& large = file["variables"][1]["tests"]["mannWhitney"];
  EXPECT_NEAR(large["Z"].get<double>(), 1.615514938307206, 1e-15);
  EXPECT_EQ(large["class"], ">80.0%");
  for (const char* flag : {"noteSquaredRanksFewValues", "noteSmirnovNoCritical", "noteMannWhitneyUndefined",
                           "noteSmirnovSigUndefined"}) {
    EXPECT_EQ(file["notes"][flag], true) << flag;
  }
  EXPECT_EQ(file["notes"]["texts"].back(), "Squared ranks test inapplicable with <3 values in\neither group of data.");
}

TEST(ResultsCollector, ThreeGroups) {
  const json file = ExamineFixture("several_groups");
  ASSERT_EQ(file["variables"].size(), 4u);
  // Level: H = (12 x 279 / 90 - 30) / (1 - 12 / 720), TSQ 72, T2 = 8 x 1378.125 / 5962.5.
  const json& tests = file["variables"][0]["tests"];
  EXPECT_EQ(Keys(tests), (std::vector<std::string>{"kruskalWallis", "squaredRanks", "vanDerWaerden"}));
  EXPECT_NEAR(tests["kruskalWallis"]["H"].get<double>(), 7.2 / (1 - 12.0 / 720), 1e-12);
  EXPECT_EQ(tests["kruskalWallis"]["class"], ">95%");
  // Dunn's pairs in order, each with its figures (their values are tested with the
  // comparisons themselves).
  const json& dunn = tests["kruskalWallis"]["dunn"];
  ASSERT_EQ(dunn.size(), 3u);
  for (std::size_t pair = 0; pair < 3; ++pair) {
    const json groups[] = {json::array({1, 2}), json::array({1, 3}), json::array({2, 3})};
    EXPECT_EQ(dunn[pair]["groups"], groups[pair]);
    EXPECT_EQ(Keys(dunn[pair]), (std::vector<std::string>{"groups", "names", "p", "pHolm", "z"}));
  }
  EXPECT_EQ(tests["squaredRanks"]["TSQ"], 72.0);
  EXPECT_NEAR(tests["squaredRanks"]["T2"].get<double>(), 8 * 1378.125 / 5962.5, 1e-12);
  EXPECT_EQ(tests["squaredRanks"]["class"], "<80.0%");
  EXPECT_NEAR(tests["vanDerWaerden"]["T1"].get<double>(), 7.043, 5e-4);
  EXPECT_EQ(tests["vanDerWaerden"]["class"], ">95.0%");
  EXPECT_EQ(Keys(tests["kruskalWallis"]),
            (std::vector<std::string>{"H", "class", "dunn", "epsilonSquared", "p", "pApprox"}));
  // Void: skipped. Last: no critical H for sizes 4, 1, 1.
  for (const auto& [name, test] : file["variables"][2]["tests"].items()) ExpectNotDone(test);
  EXPECT_EQ(file["variables"][3]["tests"]["kruskalWallis"]["class"], "Undef.");
  EXPECT_EQ(file["notes"]["noteCriticalHUnavailable"], true);
  EXPECT_EQ(file["notes"]["noteSmirnovSigUndefined"], true);
  EXPECT_EQ(file["notes"]["texts"][1],
            "Too few values for one or more variables to execute\nany of the tests for >2 groups.");
}

// Every value equal: no test on the deviations, and with three groups none at all; with
// two groups Z is undefined beside its class.
TEST(ResultsCollector, NoSpread) {
  const json two = ExamineFixture("constant_two")["variables"][0]["tests"];
  ExpectNotDone(two["squaredRanks"]);
  EXPECT_TRUE(two["mannWhitney"]["Z"].is_null());
  EXPECT_EQ(two["mannWhitney"]["U"], 66.0);
  EXPECT_EQ(two["mannWhitney"]["class"], "<80.0%");
  EXPECT_EQ(two["smirnov"]["Dmax"], 0.0);
  EXPECT_EQ(two["smirnov"]["class"], "Undef.");
  const json k = ExamineFixture("constant_k")["variables"][0]["tests"];
  ExpectNotDone(k["kruskalWallis"]);
  ExpectNotDone(k["vanDerWaerden"]);
  ExpectNotDone(k["squaredRanks"], {{"TSQ", 2184.0}});  // 13 equal deviations: 13^3 - 13
}

TEST(ResultsCollector, MonteCarloOnlyWhenAskedFor) {
  const json asked = ExamineFixture("two_groups", {1000, 7})["variables"][0]["tests"];
  const json notAsked = ExamineFixture("two_groups")["variables"][0]["tests"];
  for (const char* test : {"mannWhitney", "smirnov", "squaredRanks"}) {
    EXPECT_TRUE(asked[test].contains("pMonteCarlo")) << test;
    EXPECT_FALSE(notAsked[test].contains("pMonteCarlo")) << test;
  }
}

// Files that were not examined: the message joined, only what is known filled in.
TEST(ResultsCollector, RefusedAndMissingFiles) {
  // Before any file: ignored.
  ResultsCollector empty("1.0", {});
  empty.FileAccepted(0.0001);
  empty.FileEnded(FileStatus::Stopped, "");
  EXPECT_EQ(empty.FinishedDocument(), "{\n  \"files\": [],\n  \"program\": \"torva\",\n  \"version\": \"1.0\"\n}\n");

  ResultsCollector collector("1.0", {});
  collector.FileAccepted(0.0001);
  collector.FileEnded(FileStatus::Stopped, "");

  auto data = std::make_unique<DataSet>();
  collector.FileStarted("ONE");
  ASSERT_EQ(ReadDataFile("T\n0\n1\n0\n1\n1\n", *data), ReadEnd::Complete);
  collector.FileRead(*data);
  collector.FileEnded(FileStatus::Refused,
                      "Number of groups of data in file ONE.TVS less than two, CORRECT THE INPUT FILE !");
  collector.FileStarted("GONE");
  collector.FileEnded(FileStatus::NotFound, "File not found");
  EXPECT_EQ(Finished(collector), json::parse(R"({"program": "torva", "version": "1.0", "files": [
    {"file": "ONE", "title": "T", "status": "refused",
     "message": "Number of groups of data in file ONE.TVS less than two, CORRECT THE INPUT FILE !",
     "groupCount": null, "groupNames": null, "groupSizes": null, "missingMode": null, "missingThreshold": null,
     "notes": null, "variables": []},
    {"file": "GONE", "title": null, "status": "not found", "message": "File not found",
     "groupCount": null, "groupNames": null, "groupSizes": null, "missingMode": null, "missingThreshold": null,
     "notes": null, "variables": []}]})"));
}

// Every fixture the examination accepts, with and without Monte Carlo p-values, in a
// document of its own (checked by Finished) and all of them in one.
TEST(ResultsCollector, EveryFixtureAsNlohmannPrintsIt) {
  const char* kFixtures[] = {"two_groups",  "mann_whitney_only", "several_groups", "four_groups",
                             "constant_two", "constant_k",        "first_skipped"};
  for (const FigureOptions& options : {FigureOptions{}, FigureOptions{200, 5}}) {
    ResultsCollector run("1.2.3", options);
    for (const char* base : kFixtures) {
      SCOPED_TRACE(base);
      const json file = ExamineFixture(base, options);
      EXPECT_EQ(file["status"], "examined");
      EXPECT_FALSE(file["variables"].empty());
      Examine(run, base);
    }
    const json document = Finished(run);
    ASSERT_EQ(document["files"].size(), std::size(kFixtures));
    for (std::size_t i = 0; i < std::size(kFixtures); ++i) {
      EXPECT_EQ(document["files"][i], ExamineFixture(kFixtures[i], options)) << kFixtures[i];
    }
  }
}

// A file of the largest size: 10 variables of 500 entries in 15 groups, values of one
// decimal with ties.
std::unique_ptr<DataSet> LargestFile() {
  auto data = std::make_unique<DataSet>();
  data->title = "Largest";
  data->variableCount = kMaxVariables;
  data->groupCount = kMaxGroups;
  data->entryCount = kMaxEntries;
  data->missingMode = 1;
  data->declared = {kMaxVariables, kMaxGroups, kMaxEntries};
  for (int g = 1; g <= kMaxGroups; ++g) data->groupSizes[g] = kMaxEntries / kMaxGroups + (g <= 5 ? 1 : 0);
  data->groupStart[1] = 1;
  for (int g = 1; g <= kMaxGroups; ++g) data->groupStart[g + 1] = data->groupStart[g] + data->groupSizes[g];
  for (int v = 1; v <= kMaxVariables; ++v) {
    data->variableNames[v] = std::string("V").append(std::to_string(v));
    for (int j = 1; j <= kMaxEntries; ++j) data->OX[v][j] = 40 + ((37 * v + 7 * j) % 211) / 10.0;
  }
  return data;
}

// Keeps every piece a sink is given.
struct Pieces final : TextSink {
  std::vector<std::string> pieces;
  void Write(std::string_view piece) override { pieces.emplace_back(piece); }
};

// The document written piece by piece is the finished text, cut where variables end,
// each piece but the last of 64 KB or more: a run of a small file and the largest.
TEST(ResultsCollector, WrittenInPiecesAsWhole) {
  const auto largest = LargestFile();
  ResultsCollector whole("1.2.3", {});
  ResultsCollector inPieces("1.2.3", {});
  for (ResultsCollector* collector : {&whole, &inPieces}) {
    Examine(*collector, "two_groups");
    collector->FileStarted("LARGEST");
    ExamineRead(*collector, "LARGEST", *largest);
  }
  const json document = Finished(whole);
  EXPECT_EQ(document["files"][1]["variables"].size(), 10u);
  Pieces sink;
  inPieces.WriteDocument(sink);
  ASSERT_GE(sink.pieces.size(), 3u);
  std::string joined;
  for (std::size_t i = 0; i < sink.pieces.size(); ++i) {
    if (i + 1 < sink.pieces.size()) {
      EXPECT_GE(sink.pieces[i].size(), 64u * 1024) << i;
      EXPECT_EQ(sink.pieces[i].back(), '}') << i;
    }
    joined += sink.pieces[i];
  }
  EXPECT_EQ(joined, whole.FinishedDocument());
  const std::size_t count = sink.pieces.size();
  inPieces.WriteDocument(sink);  // written once only
  EXPECT_EQ(sink.pieces.size(), count);
}

// Keeps the name and the variable count of every file collected.
struct CollectedNames final : CollectedFileSink {
  std::vector<std::string> names;
  std::vector<std::size_t> variables;
  void FileCollected(const CollectedFile& file) override {
    names.push_back(file.file.file);
    variables.push_back(file.variables.size());
  }
};

std::string Joined(const Pieces& sink) {
  std::string joined;
  for (const std::string& piece : sink.pieces) joined += piece;
  return joined;
}

// Streamed, a file's text and records go out once the next file starts, so that the
// collector keeps no earlier file; the whole text is the one a collector that does
// not stream writes.
TEST(ResultsCollector, StreamedFileByFile) {
  const auto largest = LargestFile();
  auto small = std::make_unique<DataSet>();
  ASSERT_EQ(ReadDataFile(Fixture("two_groups.TVS"), *small), ReadEnd::Complete);
  ResultsCollector whole("1.2.3", {});
  ResultsCollector streamed("1.2.3", {});
  Pieces sink;
  CollectedNames collected;
  streamed.Stream(&sink, &collected);
  std::string beforeB;  // what went out when B started, and when two_groups did
  std::string beforeLast;
  for (const char* name : {"A", "B", "two_groups"}) {
    for (ResultsCollector* collector : {&whole, &streamed}) collector->FileStarted(name);
    (std::string_view(name) == "B" ? beforeB : beforeLast) = Joined(sink);
    for (ResultsCollector* collector : {&whole, &streamed}) {
      ExamineRead(*collector, name, std::string_view(name) == "two_groups" ? *small : *largest);
    }
  }
  EXPECT_EQ(collected.names, (std::vector<std::string>{"A", "B"}));
  streamed.WriteDocument(sink);
  EXPECT_EQ(collected.names, (std::vector<std::string>{"A", "B", "two_groups"}));
  EXPECT_EQ(collected.variables, (std::vector<std::size_t>{10, 10, 5}));
  Finished(whole);
  const std::string& text = whole.FinishedDocument();
  EXPECT_EQ(Joined(sink), text);
  // A's text all went out, but for less than a piece, once B started; and B's once
  // two_groups did.
  EXPECT_GE(beforeB.size() + 64 * 1024, text.find("\"file\": \"B\""));
  EXPECT_GE(beforeLast.size() + 64 * 1024, text.find("\"file\": \"two_groups\""));
  EXPECT_GT(beforeLast.size(), beforeB.size());
}

// A title in another encoding than UTF-8: its bytes that are not UTF-8 become U+FFFD,
// its control characters are escaped.
TEST(ResultsCollector, ATitleThatIsNotUtf8) {
  const json file = ExamineFixture("two_groups", {}, "Caf\xe9 \x01 \xc3");
  EXPECT_EQ(file["title"], "Caf\xef\xbf\xbd \x01 \xef\xbf\xbd");
}

// The rows each collected file's records give the CSV table name the file, the
// variable and the test, with the figures of the fixture; streamed without a JSON
// sink, the collector writes no text.
TEST(ResultsCollector, CsvRowsOfACollectedFile) {
  struct CsvOfFiles final : CollectedFileSink {
    void FileCollected(const CollectedFile& file) override {
      std::vector<VariableRecord> records;
      for (const CollectedVariable& v : file.variables) {
        records.push_back({v.facts, v.results, v.outcome, v.figures, file.monteCarlo, file.file.groupNames});
      }
      AppendCsvRows(csv, file.file, records);
    }
    std::string csv;
  } sink;
  ResultsCollector collector("1.0", {});
  collector.Stream(nullptr, &sink);
  Examine(collector, "two_groups");
  collector.FileStarted("NOPE");
  collector.FileEnded(FileStatus::NotFound, "File not found");
  EXPECT_EQ(sink.csv.find("NOPE"), std::string::npos) << "a file's rows wait for its end";
  struct : TextSink {
    void Write(std::string_view piece) override { text += piece; }
    std::string text;
  } none;
  collector.WriteDocument(none);
  EXPECT_EQ(none.text, "") << "without a JSON sink no text is written";
  for (const char* row : {"two_groups,,,title,\"Two groups, small\",\n", "two_groups,Ordered,mannWhitney,U,16.0,\n",
                          "two_groups,Ordered,smirnov,class,>95.0%,\n", "two_groups,Gone,squaredRanks,p,,\n",
                          // Tied: ranks 1, 2.5, 2.5 against 4, 5, 6; only the observed split and
                          // its mirror reach |R1 - 10.5| = 4.5 among the 20 splits.
                          "two_groups,Tied,mannWhitney,p,0.1,exact\n", "NOPE,,,message,File not found,\n",
                          "NOPE,,,groupCount,,\n"}) {
    EXPECT_NE(sink.csv.find(row), std::string::npos) << row;
  }
}

}  // namespace
}  // namespace torva
