#include "export/html_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "html_documents.h"

namespace torva {
namespace {

class HtmlReport : public testing::Test {
 protected:
  void SetUp() override {
    document = nlohmann::json::parse(kFullDocument);
    std::ostringstream out;
    WriteHtmlReport(out, document, FullSamples());
    page = out.str();
  }
  bool Shows(const std::string& part) const { return page.find(part) != std::string::npos; }
  nlohmann::json document;
  std::string page;
};

TEST_F(HtmlReport, ShowsEveryFigureOfTheTablesAndADashWithoutValue) {
  for (const std::string& text : TableFigureTexts(document)) EXPECT_TRUE(Shows(text)) << text;
  EXPECT_TRUE(Shows("<i>Z</i> = \u2013"));  // Z undefined
  EXPECT_TRUE(Shows("<i>T</i> = \u2013"));  // a test not done
  EXPECT_TRUE(Shows("<span class=\"pv\">0.05714</span> <span class=\"method\">exact</span>"));
  EXPECT_TRUE(Shows("<span class=\"sub\">Monte Carlo <span class=\"pv\">0.0311</span></span><span class=\"sub\">"
                    "99\u00a0% CI <span class=\"pv\">0.0268</span> to <span class=\"pv\">0.0358</span></span>"
                    "<span class=\"sub\">B = <span class=\"pv\">10000</span>, seed <span class=\"pv\">20261220</span>"));
  EXPECT_TRUE(Shows("<span class=\"line\"><span class=\"stat\">Shift \u22124</span><span class=\"stat\">(95\u00a0% CI "
                    "\u22127 to \u22121.5 <span class=\"method\">exact</span>)</span></span>"));
  EXPECT_TRUE(Shows("<td>1 \u2013 3</td><td>\u22122.683</td><td>0.00729</td><td>0.02187</td>"));
  EXPECT_TRUE(Shows("<td data-label=\"Class\" class=\"class sig\">&gt;95.0%</td>"));
}

TEST_F(HtmlReport, TextsFromTheDataStayText) {
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_TRUE(Shows("<h2>&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;trial&quot;</h2>"));
  EXPECT_TRUE(Shows("<title>TORVA results</title>"));  // three files: no file's title
  EXPECT_TRUE(Shows("aria-label=\"Strip plot of Time &quot;ms&quot; &lt;b&gt; by group\""));
  EXPECT_EQ(page.find("<b>"), std::string::npos);
}

TEST_F(HtmlReport, LeavesNothingToFetch) {
  for (const char* outside : {"http:", "https:", "src=", "href=", "url(", "@import", "<link", "<img"}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  EXPECT_TRUE(Shows("content=\"default-src 'none'; style-src 'unsafe-inline'\""));
  EXPECT_TRUE(Shows("@media print"));
}

// A brace too many ends the style sheet's rules early and leaves the charts' texts
// unstyled: every block opened is closed, none before it opens.
TEST_F(HtmlReport, TheStyleSheetsBlocksAreBalanced) {
  const std::size_t from = page.find("<style>");
  const std::size_t to = page.find("</style>");
  ASSERT_LT(from, to);
  int depth = 0;
  for (std::size_t i = from; i < to; ++i) {
    depth += page[i] == '{' ? 1 : page[i] == '}' ? -1 : 0;
    ASSERT_GE(depth, 0) << page.substr(from, i - from);
  }
  EXPECT_EQ(depth, 0);
}

TEST_F(HtmlReport, ChartsPerAnalysedVariableAndTheScreeningMessageOfASkippedOne) {
  EXPECT_EQ(Occurrences(page, "<figure class=\"chart\">"), 2u);
  EXPECT_EQ(Occurrences(page, "<svg "), 3u);  // strip and ECDF, then strip with boxes
  EXPECT_EQ(Occurrences(page, "<g class=\"box\">"), 3u);
  EXPECT_EQ(Occurrences(page, "<g class=\"bands\">"), 1u);
  EXPECT_TRUE(Shows(">D = 1</text>"));
  EXPECT_TRUE(Shows("<pre class=\"screening\">FOR B --&gt;: NO real values in input-data matrix.</pre>"));
  EXPECT_TRUE(Shows("Missing entries, not drawn: 1 (group 2: 1)."));
  EXPECT_TRUE(Shows("No missing entries."));
}

TEST_F(HtmlReport, FileHeadingsNotesAndAFileNotExamined) {
  EXPECT_TRUE(Shows("TRIAL.TVS \u00b7 2 groups of 4 and 4 entries \u00b7 values of 0.0001 and below are missing"));
  EXPECT_TRUE(Shows("7 of 8 entries valid (by group: 4 and 3)"));
  EXPECT_TRUE(Shows("Mann-Whitney test is undefined."));
  EXPECT_TRUE(Shows("chi-square approximations doubtful"));  // the broken word joined
  EXPECT_TRUE(Shows("<h2>GONE.TVS</h2><p class=\"meta\">GONE.TVS: not examined (not found)</p>"
                      "<pre class=\"message\">File not found, TRY AGAIN!</pre>"));
}

// What each mode treats as missing, as screening counts it: a value is data only when
// strictly above 0.0001, -0.0001 or -10000000.
TEST(HtmlReportMissingData, TheFileLineSaysWhatTheModeTreatsAsMissing) {
  const struct {
    const char* mode;
    const char* text;
  } cases[] = {
      {"1", "values of 0.0001 and below are missing (zeros, blanks and negative values among them)</p>"},
      {"7.5", "values of 0.0001 and below are missing (zeros, blanks and negative values among them)</p>"},
      {"0", "values of \u22120.0001 and below are missing; zeros and blanks are data</p>"},
      {"-1", "values of \u221210000000 and below are missing</p>"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    WriteHtmlReport(out,
                    nlohmann::json::parse(std::string(R"({"files": [{"file": "F", "status": "examined",
                        "groupCount": 2, "groupSizes": [3, 3], "missingMode": )") + c.mode + "}]}"),
                    HtmlSamples{});
    EXPECT_NE(out.str().find(std::string("F \u00b7 2 groups of 3 and 3 entries \u00b7 ") + c.text),
              std::string::npos)
        << c.mode;
    EXPECT_EQ(out.str().find("every value is data"), std::string::npos) << c.mode;
  }
}

TEST_F(HtmlReport, TheCaptionPlacesTheCumulativeChartInTheWideAndTheNarrowLayout) {
  EXPECT_TRUE(Shows("The chart beside it (below it on a narrow screen) shows the cumulative distributions"));
  EXPECT_FALSE(Shows("Right:"));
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
