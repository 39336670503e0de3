#include "export/html_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "html_documents.h"

namespace torva {
namespace {

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A run of three files in the results layout, written out by hand: two groups with
// every figure (a null Z, a test not done, Monte Carlo p-values) and a skipped
// variable; three groups with Dunn pairs and notes; a file not found.
const char* const kDocument = R"({
 "program": "torva", "version": "1.0.0", "files": [
  {"file": "TRIAL.TVS", "title": "<script>alert(1)</script> & \"trial\"", "status": "examined",
   "message": "", "groupCount": 2, "groupSizes": [4, 4], "missingMode": 1, "missingThreshold": 0.0001,
   "notes": {"noteMannWhitneyUndefined": true, "noteSmirnovSigUndefined": false,
             "texts": ["     Wherever numbers of values in both groups <21, Z in\n       Mann-Whitney test is undefined."]},
   "variables": [
    {"index": 1, "name": "Time \"ms\" <b>", "outcome": "full", "observations": 8, "valid": 7,
     "validPerGroup": [4, 3], "medianPerGroup": [2.5, 6],
     "tests": {
      "mannWhitney": {"U": 0, "Uprime": 12, "Z": null, "class": "Undef.",
                      "p": {"value": 0.05714285714285714, "method": "exact"},
                      "pApprox": {"value": 0.06675, "method": "normal"},
                      "hodgesLehmann": {"estimate": -4, "lower": -7, "upper": -1.5, "method": "exact"},
                      "superiority": 0, "rankBiserial": -1},
      "smirnov": {"Dmax": 1, "probability": 97.14285714285714, "class": ">95.0%",
                  "p": {"value": 0.02857142857142857, "method": "lattice"},
                  "pApprox": {"value": 0.0455, "method": "limiting"},
                  "D": 1, "pD": {"value": 0.0286, "method": "exact"}},
      "squaredRanks": {"T": null, "class": "No test", "p": {"value": null, "method": "exact"},
                       "pApprox": {"value": null, "method": "normal"},
                       "pMonteCarlo": {"value": 0.0311, "lower": 0.0268, "upper": 0.0358,
                                       "permutations": 10000, "seed": 20261220}}}},
    {"index": 2, "name": "B", "outcome": "skipped", "observations": 8, "valid": 0,
     "validPerGroup": [0, 0], "medianPerGroup": [null, null]}]},
  {"file": "SOIL.TVS", "title": "Soil", "status": "examined", "groupCount": 3,
   "groupSizes": [3, 3, 3], "missingMode": 0, "missingThreshold": -0.0001,
   "notes": {"noteChiSquareSmallGroups": true,
             "texts": ["     Where one or more group values <5, chi-square approx-\n       imations doubtful and significance levels uncertain."]},
   "variables": [
    {"index": 1, "name": "Nitrate", "outcome": "full", "observations": 9, "valid": 9,
     "validPerGroup": [3, 3, 3], "medianPerGroup": [12.1, 16.4, 20.3],
     "tests": {
      "kruskalWallis": {"H": 7.2, "class": ">95.0%", "p": {"value": 0.0036, "method": "exact"},
                        "pApprox": {"value": 0.02732372244729256, "method": "chi-square"},
                        "epsilonSquared": 0.9,
                        "dunn": [{"groups": [1, 2], "z": -1.3416, "p": 0.1797, "pHolm": 0.1797},
                                 {"groups": [1, 3], "z": -2.6833, "p": 0.00729, "pHolm": 0.02187},
                                 {"groups": [2, 3], "z": -1.3416, "p": 0.1797, "pHolm": 0.3594}]},
      "vanDerWaerden": {"T1": 6.41, "class": ">95.0%", "p": {"value": 0.0036, "method": "exact"},
                        "pApprox": {"value": 0.0405, "method": "chi-square"}},
      "squaredRanks": {"TSQ": 0, "T2": 0.6, "class": "<80.0%", "p": {"value": 0.7857, "method": "exact"},
                       "pApprox": {"value": 0.7408, "method": "chi-square"}}}}]},
  {"file": "GONE.TVS", "status": "not found", "message": "File not found, TRY AGAIN!"}]})";

HtmlSamples Samples() {
  HtmlSamples samples;
  samples.files.resize(3);
  VariableSamples trial;
  trial.v = 1;
  trial.outcome = ScreenOutcome::Full;
  trial.values[1] = {4, 2, 3, 1};
  trial.values[2] = {5, 6, 8};
  trial.missing[2] = 1;
  trial.missingTotal = 1;
  trial.hasClassBounds = true;
  for (int j = 0; j <= 15; ++j) trial.classBounds[j] = 1 + j * 7.0 / 15;
  VariableSamples skipped;
  skipped.v = 2;
  skipped.screeningMessage = "FOR B -->: NO real values in input-data matrix.";
  samples.files[0].variables = {trial, skipped};
  VariableSamples soil;
  soil.v = 1;
  soil.outcome = ScreenOutcome::Full;
  soil.values[1] = {12.1, 14.3, 11.8};
  soil.values[2] = {16.4, 17.9, 15.8};
  soil.values[3] = {22.8, 20.3, 19.7};
  samples.files[1].variables = {soil};
  return samples;
}

class HtmlReport : public testing::Test {
 protected:
  void SetUp() override {
    document = nlohmann::json::parse(kDocument);
    std::ostringstream out;
    WriteHtmlReport(out, document, Samples());
    page = out.str();
  }
  nlohmann::json document;
  std::string page;
};

TEST_F(HtmlReport, ShowsEveryFigureOfTheTablesAndADashWithoutValue) {
  for (const std::string& text : TableFigureTexts(document)) EXPECT_NE(page.find(text), std::string::npos) << text;
  EXPECT_NE(page.find("<i>Z</i> = \u2013"), std::string::npos);             // Z undefined
  EXPECT_NE(page.find("<i>T</i> = \u2013"), std::string::npos);             // a test not done
  EXPECT_NE(page.find("0.05714 <span class=\"method\">exact</span>"), std::string::npos);
  EXPECT_NE(page.find("Monte Carlo 0.0311 (99\u00a0% CI 0.0268 to 0.0358; B = 10000, seed 20261220)"),
            std::string::npos);
  EXPECT_NE(page.find("<td>1 \u2013 3</td><td>\u22122.683</td><td>0.00729</td><td>0.02187</td>"), std::string::npos);
  EXPECT_NE(page.find("<td data-label=\"Class\" class=\"class sig\">&gt;95.0%</td>"), std::string::npos);
}

TEST_F(HtmlReport, TextsFromTheDataStayText) {
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_NE(page.find("<h2>&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;trial&quot;</h2>"), std::string::npos);
  EXPECT_NE(page.find("aria-label=\"Strip plot of Time &quot;ms&quot; &lt;b&gt; by group\""), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
}

TEST_F(HtmlReport, LeavesNothingToFetch) {
  for (const char* outside : {"http:", "https:", "src=", "href=", "url(", "@import", "<link", "<img"}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  EXPECT_NE(page.find("content=\"default-src 'none'; style-src 'unsafe-inline'\""), std::string::npos);
  EXPECT_NE(page.find("@media print"), std::string::npos);
}

TEST_F(HtmlReport, ChartsPerAnalysedVariableAndTheScreeningMessageOfASkippedOne) {
  EXPECT_EQ(Occurrences(page, "<figure class=\"chart\">"), 2u);
  EXPECT_EQ(Occurrences(page, "<svg "), 3u);  // strip and ECDF, then strip with boxes
  EXPECT_EQ(Occurrences(page, "<g class=\"box\">"), 3u);
  EXPECT_EQ(Occurrences(page, "<g class=\"bands\">"), 1u);
  EXPECT_NE(page.find(">D = 1</text>"), std::string::npos);
  EXPECT_NE(page.find("<pre class=\"screening\">FOR B --&gt;: NO real values in input-data matrix.</pre>"),
            std::string::npos);
  EXPECT_NE(page.find("Missing entries, not drawn: 1 (group 2: 1)."), std::string::npos);
  EXPECT_NE(page.find("No missing entries."), std::string::npos);
}

TEST_F(HtmlReport, FileHeadingsNotesAndAFileNotExamined) {
  EXPECT_NE(page.find("TRIAL.TVS \u00b7 2 groups of 4 and 4 entries \u00b7 zeros, blanks and negative values are missing"),
            std::string::npos);
  EXPECT_NE(page.find("7 of 8 entries valid (by group: 4 and 3)"), std::string::npos);
  EXPECT_NE(page.find("Mann-Whitney test is undefined."), std::string::npos);
  EXPECT_NE(page.find("chi-square approximations doubtful"), std::string::npos);  // the broken word joined
  EXPECT_NE(page.find("<h2>GONE.TVS</h2><p class=\"meta\">GONE.TVS: not examined (not found)</p>"
                      "<pre class=\"message\">File not found, TRY AGAIN!</pre>"),
            std::string::npos);
}

TEST(HtmlReportShape, ADocumentOfAnotherShapeGivesAPageWithoutFigures) {
  for (const char* text : {"null", "[1, 2]", R"({"files": 3})", R"({"files": [{"status": "examined",
       "groupCount": "two", "variables": [{"index": "x", "tests": [1]}, 7]}]})"}) {
    std::ostringstream out;
    WriteHtmlReport(out, nlohmann::json::parse(text), HtmlSamples{});
    EXPECT_NE(out.str().find("</html>"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace torva
