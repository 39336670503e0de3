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

class HtmlReport : public testing::Test {
 protected:
  void SetUp() override {
    document = nlohmann::json::parse(kFullDocument);
    std::ostringstream out;
    WriteHtmlReport(out, document, FullSamples());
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
