#include "export/html_report.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "html_documents.h"

namespace torva {
namespace {

// The page of the hand-made run, and the results document of the same records.
class HtmlReport : public testing::Test {
 protected:
  void SetUp() override {
    document = run.Document();
    page = run.Page();
  }
  bool Shows(const std::string& part) const { return page.find(part) != std::string::npos; }
  FullRun run;
  nlohmann::json document;
  std::string page;
};

TEST_F(HtmlReport, ShowsEveryFigureOfTheTablesAndADashWithoutValue) {
  ASSERT_EQ(document["files"].size(), 3u);
  for (const std::string& text : TableFigureTexts(document)) EXPECT_TRUE(Shows(text)) << text;
  EXPECT_TRUE(Shows("<i>Z</i> = \u2013"));  // Z undefined
  EXPECT_TRUE(Shows("<i>T</i> = \u2013"));  // a test not done
  EXPECT_TRUE(Shows("<span class=\"pv\">0.05714</span> <span class=\"method\">exact</span>"));
  EXPECT_TRUE(Shows("<span class=\"sub\">Monte Carlo <span class=\"pv\">0.0311</span></span><span class=\"sub\">"
                    "99\u00a0% CI <span class=\"pv\">0.0268</span> to <span class=\"pv\">0.0358</span></span>"
                    "<span class=\"sub\">B = <span class=\"pv\">10000</span>, seed <span class=\"pv\">20261220</span>"));
  EXPECT_TRUE(Shows("<span class=\"line\"><span class=\"stat\">Shift (VC &lt;i&gt; \u2212 O&quot;J) \u22124</span>"
                    "<span class=\"stat\">(95\u00a0% CI \u22127 to \u22121.5 <span class=\"method\">exact</span>)</span></span>"));
  EXPECT_TRUE(Shows("<span class=\"stat\"><i>A</i> = P(VC &lt;i&gt; &gt; O&quot;J) = 0</span>"));
  EXPECT_TRUE(Shows("<td>1 \u2013 3</td><td>\u22122.683</td><td>0.00729</td><td>0.02187</td>"));
  EXPECT_TRUE(Shows("<td>silt \u2013 sand</td><td>\u22121.342</td>"));  // the pair of named groups
  EXPECT_TRUE(Shows("<td>2 \u2013 3</td><td>\u22121.342</td><td>0.1797</td><td>0.3594</td>"));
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
  EXPECT_TRUE(Shows("Missing entries, not drawn: 1 (O&quot;J: 1)."));
  EXPECT_TRUE(Shows("No missing entries."));
}

TEST_F(HtmlReport, FileHeadingsNotesAndAFileNotExamined) {
  EXPECT_TRUE(Shows("TRIAL.TVS \u00b7 2 groups of 4 and 4 entries (VC &lt;i&gt; and O&quot;J) \u00b7 values of 0.0001 "
                    "and below are missing"));
  EXPECT_TRUE(Shows("SOIL.TVS \u00b7 3 groups of 3, 3, and 3 entries \u00b7 "));  // no names: none shown
  EXPECT_TRUE(Shows("7 of 8 entries valid (by group: VC &lt;i&gt; 4 and O&quot;J 3)"));
  EXPECT_TRUE(Shows("9 of 9 entries valid (by group: 3, 3, and 3)"));  // a file without names
  EXPECT_TRUE(Shows("Mann-Whitney test is undefined."));
  EXPECT_TRUE(Shows("chi-square approximations doubtful"));  // the broken word joined
  EXPECT_TRUE(Shows("<h2>GONE.TVS</h2><p class=\"meta\">GONE.TVS: not examined (not found)</p>"
                      "<pre class=\"message\">File not found, TRY AGAIN!</pre>"));
}

// What each mode treats as missing, as screening counts it: a value is data only when
// strictly above 0.0001, -0.0001 or -10000000.
TEST(HtmlReportMissingData, TheFileLineSaysWhatTheModeTreatsAsMissing) {
  const struct {
    int mode;
    const char* text;
  } cases[] = {
      {1, "values of 0.0001 and below are missing (zeros, blanks and negative values among them)</p>"},
      {7, "values of 0.0001 and below are missing (zeros, blanks and negative values among them)</p>"},
      {0, "values of \u22120.0001 and below are missing; zeros and blanks are data</p>"},
      {-1, "values of \u221210000000 and below are missing</p>"},
  };
  for (const auto& c : cases) {
    DataFileRecord file = ExaminedFile("F", 2, {3, 3});
    file.missingMode = c.mode;
    PageText out;
    WriteHtmlFile(out, file, {}, nullptr);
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

// Without the names of its groups a file shows them by number, as "Group 1" in the
// charts and "group 2" in the caption.
TEST_F(HtmlReport, AFileWithoutNamesShowsItsGroupsByNumber) {
  const FullRun unnamedRun(false);
  const std::string unnamed = unnamedRun.Page();
  for (const char* part : {"Missing entries, not drawn: 1 (group 2: 1).", "(by group: 4 and 3)", ">Group 1</text>",
                           "Shift (Group 1 \u2212 Group 2) \u22124", "<i>A</i> = P(Group 1 &gt; Group 2) = 0"}) {
    EXPECT_NE(unnamed.find(part), std::string::npos) << part;
  }
}

// A file whose examination never ended says so; the page's title names the run's only
// file's title, as the results document holds it.
TEST(HtmlReportFiles, AFileWithoutStatusAndThePagesTitle) {
  DataFileRecord file;
  file.file = "F\xe9";
  PageText out;
  WriteHtmlFile(out, file, {}, nullptr);
  EXPECT_EQ(out.str(), "<section class=\"file\"><h2>F\xef\xbf\xbd</h2><p class=\"meta\">F\xef\xbf\xbd: not examined "
                       "(no status)</p></section>");
  EXPECT_EQ(OnlyTitle(file), "");
  file.title = "Caf\xe9 <1>";
  EXPECT_EQ(OnlyTitle(file), "Caf\xef\xbf\xbd <1>");
  PageText start;
  WriteHtmlStart(start, OnlyTitle(file), "2.0");
  EXPECT_NE(start.str().find("<title>TORVA results: Caf\xef\xbf\xbd &lt;1&gt;</title>"), std::string::npos);
  EXPECT_NE(start.str().find("Rank-based tests on independent groups, torva 2.0</p>"), std::string::npos);
}

// Pieces as an output gets them.
class Pieces final : public TextSink {
 public:
  void Write(std::string_view piece) override { pieces.emplace_back(piece); }
  std::vector<std::string> pieces;
};

// A section passed on to a sink goes in pieces between its variables, which make up the
// section written whole; a small one goes in one piece at its end.
TEST(HtmlReportFiles, ASectionPassedOnInPiecesIsTheSectionWrittenWhole) {
  const FullRun run;
  std::vector<VariableRecord> many;
  for (int i = 0; i < 400; ++i) many.push_back(run.trialRecords[static_cast<std::size_t>(i) % 2]);
  for (const std::size_t count : {run.trialRecords.size(), many.size()}) {
    const std::span<const VariableRecord> variables(many.data(), count);
    PageText whole;
    WriteHtmlFile(whole, run.trial, variables, &run.samples.files[0]);
    Pieces pieces;
    PageText passed(&pieces);
    WriteHtmlFile(passed, run.trial, variables, &run.samples.files[0]);
    passed.Finish();
    std::string joined;
    for (const std::string& piece : pieces.pieces) joined += piece;
    EXPECT_EQ(joined, whole.str());
    EXPECT_EQ(pieces.pieces.size() > 1, count == many.size()) << whole.str().size();
    for (std::size_t i = 0; i + 1 < pieces.pieces.size(); ++i) EXPECT_GE(pieces.pieces[i].size(), PageText::kPiece);
  }
}

}  // namespace
}  // namespace torva
