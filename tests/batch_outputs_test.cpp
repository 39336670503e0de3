// The built program's new outputs as a user meets them: the JSON, CSV and HTML files of
// a run beside its unchanged results files, results on standard output, and outputs
// that cannot be written.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "document_tables.h"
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

// Written file by file from the records, the CSV and the summary of a run of several
// files are the ones a walk of the whole JSON document gives, and the page's title names a file's title only when
// the run has one file: the file sections come in the run's order.
TEST(BatchOutputs, OutputsWrittenFileByFileAreTheWholeRunsOnes) {
  const fs::path folder = WithFixtures("torva-streamed", {"two_groups.TVS", "several_groups.TVS"});
  const std::string outputs = "--json doc.json --csv doc.csv --summary sum.csv --html page.html ";
  EXPECT_EQ(RunTorva(folder, outputs + "two_groups NOPE several_groups two_groups").status, 3);
  const json document = json::parse(Contents(folder / "doc.json"));
  ASSERT_EQ(document["files"].size(), 4u);
  EXPECT_EQ(Contents(folder / "doc.csv"), document_tables::CsvText(document));
  EXPECT_EQ(Contents(folder / "sum.csv"), document_tables::SummaryText(document));
  std::string page = Contents(folder / "page.html");
  EXPECT_NE(page.find("<title>TORVA results</title>"), std::string::npos);
  const std::size_t first = page.find("<h2>Two groups, small</h2>");
  const std::size_t missing = page.find("<h2>NOPE</h2>");
  const std::size_t three = page.find("<h2>Three groups");
  const std::size_t again = page.rfind("<h2>Two groups, small</h2>");
  EXPECT_TRUE(first < missing && missing < three && three < again && again != std::string::npos) << page.size();
  EXPECT_EQ(page.find("</html>\n"), page.size() - 8);

  EXPECT_EQ(RunTorva(folder, outputs + "several_groups").status, 0);
  page = Contents(folder / "page.html");
  EXPECT_NE(page.find("<title>TORVA results: Three groups"), std::string::npos);
  EXPECT_EQ(page.find("</html>\n"), page.size() - 8);
  fs::remove_all(folder);
}

// Every fixture (each outcome of a variable, examined and stopped files), a title that
// is not UTF-8, a refused and a missing file, with and without Monte Carlo p-values:
// the JSON text is the one nlohmann prints for the document it reads as (layout, key
// order), each double in the shortest text that reads back to it, and the CSV and the
// summary hold what a walk of the document gives, the title as it holds it.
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
    std::string arguments = std::string(permutations) + "--json doc.json --csv doc.csv --summary sum.csv";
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
    EXPECT_EQ(Contents(folder / "doc.csv"), document_tables::CsvText(document));
    EXPECT_EQ(Contents(folder / "sum.csv"), document_tables::SummaryText(document));
    fs::remove_all(folder);
  }
}

// The rows of a summary table by their file, variable, test and groups.
std::map<std::string, std::vector<std::string>> SummaryRows(const std::string& table) {
  std::map<std::string, std::vector<std::string>> rows;
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    if (line.ends_with(',')) cells.emplace_back();
    if (cells.size() > 3) rows[cells[0] + " " + cells[1] + " " + cells[2] + " " + cells[3]] = cells;
  }
  return rows;
}

double Number(const std::string& cell) { return std::stod(cell); }

// The summary of the built program's run: the results files unchanged, one row per
// test, the statistics and p-values checked against values worked out by hand and by
// R, and a table that Python's csv module reads as one header and rows of its width.
TEST(BatchOutputs, TheSummaryHasOneRowPerTestOfEveryVariable) {
  const fs::path folder = WithFixtures("torva-summary", {"two_groups.TVS", "several_groups.TVS"});
  const Separated run = RunTorva(folder, "--summary sum.csv two_groups NOPE several_groups");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(Contents(folder / "two_groups.TVO"), Fixture("two_groups.TVO"));
  EXPECT_EQ(Contents(folder / "two_groups.TVI"), Fixture("two_groups.TVI"));
  EXPECT_EQ(Contents(folder / "several_groups.TVO"), Fixture("several_groups.TVO"));
  const std::string table = Contents(folder / "sum.csv");
  ASSERT_EQ(table.rfind("file,variable,test,groups,names,n,statistic,value,class,p,pMethod,pHolm,effect,estimate,lower,"
                        "upper,intervalMethod\n",
                        0),
            0u);
  auto rows = SummaryRows(table);
  // two_groups: 5 variables of 3 tests; several_groups: 4 variables of 3 tests, and 3
  // Dunn pairs for each of the 3 whose Kruskal-Wallis test was done.
  EXPECT_EQ(rows.size(), 1u + 5 * 3 + 4 * 3 + 3 * 3);
  // Ordered: 1, 2, 3, 4 against 5, 6, 7, 8. U = 16 of 16; the exact p is 2 of the 70
  // splits; wilcox.test(c(1, 2, 3, 4), c(5, 6, 7, 8), conf.int = TRUE): the shift -4
  // with the interval -7 to -1 (the widest, the only one of at least 95 %).
  EXPECT_EQ(rows["two_groups Ordered mannWhitney 1-2"],
            (std::vector<std::string>{"two_groups", "Ordered", "mannWhitney", "1-2", "", "8", "U", "16.0", ">90.0%",
                                      "0.02857142857142857", "exact", "", "hodgesLehmann", "-4.0", "-7.0", "-1.0",
                                      "exact"}));
  // Tied: 2, 5, 5 against 13, 23, 24, ranks 1, 2.5, 2.5 against 4, 5, 6: 2 of the 20
  // splits are as extreme.
  EXPECT_EQ(rows["two_groups Tied mannWhitney 1-2"][9], "0.1");
  EXPECT_EQ(rows["two_groups Ordered smirnov 1-2"][6], "Dmax");
  EXPECT_EQ(rows["two_groups Ordered squaredRanks 1-2"][6], "T");
  EXPECT_EQ(rows["two_groups Gone mannWhitney 1-2"],
            (std::vector<std::string>{"two_groups", "Gone", "mannWhitney", "1-2", "", "5", "U", "", "No test", "", "", "",
                                      "hodgesLehmann", "", "", "", ""}));
  // Level: 11, 20, 20 | 30, 30, 39 | 50, 60, 70, ranks 1, 2.5, 2.5 | 4.5, 4.5, 6 |
  // 7, 8, 9: H = (12/90 (36 + 225 + 576)/3 - 30) / (1 - 12/720) = 7.2 / (59/60);
  // epsilon squared H/(N - 1); Dunn's z for groups 1 and 3: (2 - 8) / sqrt((90/12 -
  // 12/96) (1/3 + 1/3)); its two-sided normal p erfc(|z| / sqrt 2), Holm's factor 3.
  const auto& kruskal = rows["several_groups Level kruskalWallis 1-2-3"];
  ASSERT_EQ(kruskal.size(), 17u);
  EXPECT_EQ(kruskal[6], "H");
  EXPECT_NEAR(Number(kruskal[7]), 7.2 / (59.0 / 60), 1e-12);
  EXPECT_EQ(kruskal[12], "epsilonSquared");
  EXPECT_NEAR(Number(kruskal[13]), 7.2 / (59.0 / 60) / 8, 1e-12);
  const auto& dunn = rows["several_groups Level dunn 1-3"];
  ASSERT_EQ(dunn.size(), 17u);
  EXPECT_EQ(dunn[6], "z");
  const double z = -6 / std::sqrt((7.5 - 12.0 / 96) * (2.0 / 3));
  EXPECT_NEAR(Number(dunn[7]), z, 1e-12);
  EXPECT_NEAR(Number(dunn[9]), std::erfc(-z / std::sqrt(2.0)), 1e-14);
  EXPECT_EQ(dunn[10], "normal");
  EXPECT_NEAR(Number(dunn[11]), 3 * Number(dunn[9]), 1e-15);
  EXPECT_EQ(rows["several_groups Level squaredRanks 1-2-3"][6], "T2");
  EXPECT_EQ(rows["several_groups Level vanDerWaerden 1-2-3"][6], "T1");
  EXPECT_EQ(rows.count("several_groups Void dunn 1-2"), 0u);  // no Kruskal-Wallis test, no pairs

  std::string output;
  if (RunShell("command -v python3 >/dev/null 2>&1", output) == 0) {
    const std::string script =
        "import csv, sys\n"
        "rows = list(csv.reader(open(sys.argv[1], newline='')))\n"
        "assert len(rows) == 37 and len(set(map(len, rows))) == 1, rows\n"
        "table = list(csv.DictReader(open(sys.argv[1], newline='')))\n"
        "print(len(table[0]), sum(r['test'] == 'dunn' for r in table), table[2]['pMethod'], table[2]['estimate'])\n";
    std::ofstream(folder / "read.py") << script;
    output.clear();
    EXPECT_EQ(RunShell("cd '" + folder.string() + "' && python3 read.py sum.csv 2>&1", output), 0) << output;
    EXPECT_EQ(output, "17 9 exact -4.0\n");
  }
  fs::remove_all(folder);
}

// Only one output may take standard output (each alone does: see the command line's
// process tests).
TEST(BatchOutputs, TwoOutputsOnStandardOutputAreAUsageError) {
  const fs::path folder = WithFixtures("torva-stdout", {"two_groups.TVS"});
  const Separated both = RunTorva(folder, "--json - --html - two_groups");
  EXPECT_EQ(both.status, 64);
  EXPECT_EQ(both.out, "");
  EXPECT_EQ(both.err.rfind("torva: only one of --json, --csv, --html and --summary can write to - (standard output)\n",
                           0),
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
      {"--summary page two_groups", "torva: cannot write page: Is a directory\n"},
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
