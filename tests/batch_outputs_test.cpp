// The built program's new outputs as a user meets them: the JSON, CSV and HTML files of
// a run beside its unchanged results files, results on standard output, and outputs
// that cannot be written.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "json_text.h"
#include "piped_runs.h"
#include "session_fixtures.h"

namespace torva {
namespace {

using nlohmann::json;

TEST(BatchOutputs, WritesEachOutputBesideTheUnchangedResultsFiles) {
  const fs::path folder = WithFixtures("torva-outputs", {"two_groups.TVS", "several_groups.TVS"});
  const Separated run =
      RunTorva(folder, "--json doc.json --csv doc.csv --html page.html two_groups NOPE several_groups");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "torva: NOPE.TVS: File not found\n");
  EXPECT_EQ(Contents(folder / "two_groups.TVO"), Fixture("two_groups.TVO"));
  EXPECT_EQ(Contents(folder / "two_groups.TVI"), Fixture("two_groups.TVI"));
  EXPECT_EQ(Contents(folder / "several_groups.TVO"), Fixture("several_groups.TVO"));

  const json document = json::parse(Contents(folder / "doc.json"));
  EXPECT_EQ(document["program"], "torva");
  EXPECT_EQ(document["version"], TORVA_VERSION);
  ASSERT_EQ(document["files"].size(), 3u);
  EXPECT_EQ(document["files"][0]["status"], "examined");
  EXPECT_EQ(document["files"][1]["status"], "not found");
  EXPECT_EQ(document["files"][2]["groupCount"], 3);
  // Tied: ranks 1, 2.5, 2.5 against 4, 5, 6; of the 20 splits only the observed one
  // and its mirror reach |R1 - 10.5| = 4.5.
  const json& tied = document["files"][0]["variables"][1]["tests"]["mannWhitney"]["p"];
  EXPECT_EQ(tied["value"], 0.1);
  EXPECT_EQ(tied["method"], "exact");

  const std::string csv = Contents(folder / "doc.csv");
  EXPECT_EQ(csv.rfind("file,variable,test,figure,value,method\n", 0), 0u);
  EXPECT_NE(csv.find("two_groups,Tied,mannWhitney,p,0.1,exact\n"), std::string::npos);
  const std::string page = Contents(folder / "page.html");
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("Two groups, small"), std::string::npos);
  fs::remove_all(folder);
}

// Every fixture (each outcome of a variable, examined and stopped files), a title that
// is not UTF-8, a refused and a missing file, with and without Monte Carlo p-values:
// the JSON text is the one nlohmann prints for the document it reads as (layout, key
// order), each double in the shortest text that reads back to it, and the CSV, read
// from it, holds the title as it does.
TEST(BatchOutputs, TheJsonTextIsTheOneNlohmannPrints) {
  const std::vector<std::string> fixtures = {"two_groups.TVS",   "mann_whitney_only.TVS", "several_groups.TVS",
                                             "four_groups.TVS",  "constant_two.TVS",      "constant_k.TVS",
                                             "first_skipped.TVS", "tie_stop.TVS"};
  const std::string twoGroups = Fixture("two_groups.TVS");
  std::string latin = "\"Caf\xe9 \x01\"";
  latin += twoGroups.substr(twoGroups.find('\r'));
  for (const char* permutations : {"", "--permutations 200 "}) {
    SCOPED_TRACE(permutations);
    const fs::path folder = WithFixtures("torva-json-text", fixtures);
    std::ofstream(folder / "latin.TVS", std::ios::binary) << latin;
    std::ofstream(folder / "ONE.TVS", std::ios::binary) << "T\n0\n1\n0\n1\n1\n";
    std::string arguments = std::string(permutations) + "--json doc.json --csv doc.csv";
    for (const std::string& fixture : fixtures) arguments.append(" ").append(fixture, 0, fixture.size() - 4);
    RunTorva(folder, arguments + " latin ONE NOPE");
    const std::string text = Contents(folder / "doc.json");
    const json document = json::parse(text);
    EXPECT_EQ(text, DumpWithShortestNumbers(document) + "\n");
    std::vector<std::string> statuses;
    for (const json& file : document["files"]) statuses.push_back(file["status"]);
    EXPECT_EQ(statuses, (std::vector<std::string>{"examined", "examined", "examined", "examined", "examined",
                                                  "examined", "examined", "stopped", "examined", "refused",
                                                  "not found"}));
    EXPECT_EQ(document["files"][0]["variables"][0]["tests"]["mannWhitney"].contains("pMonteCarlo"),
              *permutations != '\0');
    EXPECT_EQ(document["files"][8]["title"], "Caf\xef\xbf\xbd \x01");
    EXPECT_NE(Contents(folder / "doc.csv").find("latin,,,title,Caf\xef\xbf\xbd \x01,\n"), std::string::npos);
    fs::remove_all(folder);
  }
}

// Only one output may take standard output (each alone does: see the command line's
// process tests).
TEST(BatchOutputs, TwoOutputsOnStandardOutputAreAUsageError) {
  const fs::path folder = WithFixtures("torva-stdout", {"two_groups.TVS"});
  const Separated both = RunTorva(folder, "--json - --html - two_groups");
  EXPECT_EQ(both.status, 64);
  EXPECT_EQ(both.out, "");
  EXPECT_EQ(both.err.rfind("torva: only one of --json, --csv and --html can write to - (standard output)\n", 0),
            0u)
      << both.err;
  EXPECT_FALSE(fs::exists(folder / "two_groups.TVO"));
  fs::remove_all(folder);
}

// An output that cannot be written: its message, status 2, the results files complete.
TEST(BatchOutputs, AnOutputThatCannotBeWrittenEndsWithStatus2) {
  struct Case {
    const char* arguments;
    const char* err;
  };
  const Case cases[] = {
      {"--json /dev/full two_groups", "torva: cannot write /dev/full: No space left on device\n"},
      {"--html page two_groups", "torva: cannot write page: Is a directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const fs::path folder = WithFixtures("torva-unwritable", {"two_groups.TVS"});
    fs::create_directory(folder / "page");
    const Separated run = RunTorva(folder, c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(Contents(folder / "two_groups.TVO"), Fixture("two_groups.TVO"));
    fs::remove_all(folder);
  }
}

}  // namespace
}  // namespace torva
