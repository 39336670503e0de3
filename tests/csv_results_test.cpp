// The CSV writer: RFC 4180 quoting, formula-like texts, number texts, and the rows of
// hand-made records in full, in the key order of the JSON document.
#include "export/csv_results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "result_records.h"

namespace torva {
namespace {

// A comma, a quote, a CR or an LF makes a field quoted; blanks at either end do not. Quotes inside
// are doubled, so a lone quote becomes four: two for itself and two around it.
TEST(CsvResults, QuotesOnlyWhatNeedsIt) {
  const struct {
    const char* text;
    const char* field;
  } kCases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {">95.0%", ">95.0%"},
      {"Two groups, small", "\"Two groups, small\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {" blanks kept ", " blanks kept "},
  };
  for (const auto& c : kCases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

// A text that a spreadsheet would run as a formula gets a leading quote; a number,
// negative ones included, never does.
TEST(CsvResults, ATextThatLooksLikeAFormulaIsMarkedAsText) {
  const struct {
    const char* text;
    const char* cell;
  } kCases[] = {
      {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"}, {"+1", "'+1"},   {"-5 kg", "'-5 kg"},
      {"@SUM(A1)", "'@SUM(A1)"},                    {"\tx", "'\tx"}, {"\rx", "'\rx"},
      {"a=b", "a=b"},                               {"", ""},        {"'quoted", "'quoted"},
  };
  // TextCell only puts the mark in front. Doubling and enclosing quotes are left to CsvField,
  // which is why the HYPERLINK case keeps its inner quotes single.
  for (const auto& c : kCases) EXPECT_EQ(TextCell(c.text), c.cell) << c.text;
  DataFileRecord file;
  file.file = "-f";
  file.title = "=1+2";
  file.status = "refused";
  file.message = "@gone, \"now\"";
  std::string csv;
  AppendCsvRows(csv, file, {});
  // Marking comes before quoting: @gone, "now" first gets its leading mark, and then the comma and
  // the quotes have the whole cell enclosed, mark included. Fields the record leaves unset still
  // get a row, with an empty value, so a refused file has the same top-level keys as an examined
  // one.
  EXPECT_EQ(csv,
            "'-f,,,groupCount,,\n"
            "'-f,,,groupNames,,\n"
            "'-f,,,groupSizes,,\n"
            "'-f,,,message,\"'@gone, \"\"now\"\"\",\n"
            "'-f,,,missingMode,,\n"
            "'-f,,,missingThreshold,,\n"
            "'-f,,,notes,,\n"
            "'-f,,,status,refused,\n"
            "'-f,,,title,'=1+2,\n");
}

// A text that is not UTF-8 is the one the JSON document holds: its bad bytes U+FFFD.
TEST(CsvResults, TextsAreTheDocumentsOnes) {
  DataFileRecord file;
  file.file = "caf\xe9";
  // The title ends in the first two bytes of a three-byte sequence. The cut sequence as a whole
  // becomes one U+FFFD, not one for each byte, while the valid accented letters before it stay.
  file.title = "\xc3\xa9t\xc3\xa9 \xe2\x82";
  std::string csv;
  AppendCsvRows(csv, file, {});
  // The file name stands in the first column of every row, so the first row is enough to show its
  // replacement.
  EXPECT_EQ(csv.substr(0, csv.find('\n') + 1), "caf\xef\xbf\xbd,,,groupCount,,\n");
  EXPECT_NE(csv.find("caf\xef\xbf\xbd,,,title,\xc3\xa9t\xc3\xa9 \xef\xbf\xbd,\n"), std::string::npos) << csv;
}

// One file of two groups with every figure and Monte Carlo p-values, one of three
// named groups with a Dunn pair and no notes, a file not found: every row.
TEST(CsvResults, RowsOfSmallRecords) {
  DataFileRecord a = ExaminedFile("a", 2, {3, 4});
  a.title = "Trial, \"blind\"";
  // The one flag set here is what brings the single texts.1 row; the other flags still get their
  // rows, as false.
  a.notes->flags.noteMannWhitneyUndefined = true;
  const OwnedVariable weight = TwoGroupVariable();
  // With true, each two-group test has a pMonteCarlo key, left empty where the record holds no
  // estimate, as for smirnov. With false, as for b below, the key is missing altogether.
  const VariableRecord aRecords[] = {RecordOf(weight, true)};
  DataFileRecord b = ExaminedFile("b", 3, {1, 1, 1});
  b.title.emplace("K");
  b.groupNames = {"lo", "mid", "hi, \"x\""};
  b.missingMode = 0;
  // A negative number starts with a minus sign like a formula but is written without the mark,
  // because it is not a text.
  b.missingThreshold = -0.0001;
  // Without notes, a single empty notes row takes the place of the rows for the flags.
  b.notes.reset();
  const OwnedVariable x = ThreeGroupVariable();
  // The group names go into the variable's record as well as the file's, since the Dunn rows name
  // the two groups they compare.
  const VariableRecord bRecords[] = {RecordOf(x, false, b.groupNames)};
  DataFileRecord c;
  c.file = "c";
  c.status = "not found";
  c.message = "File not found";
  std::string csv;
  AppendCsvRows(csv, a, aRecords);
  AppendCsvRows(csv, b, bRecords);
  AppendCsvRows(csv, c, {});
  // The columns are file, variable, test, key, value and method. Keys sort by byte, so capitals
  // come first: U, Uprime and Z stand before class. Nested values are flattened with dots, as in
  // hodgesLehmann.lower, and list elements are numbered from 1. The tests stand between outcome
  // and valid, and the Dunn pair between class and epsilonSquared, with dunn 1-3 in the test
  // column. Counts are written whole, as in 10000, while doubles keep a fraction, as in 2.0. A
  // p-value that is null can still show its method, as pApprox of mannWhitney does.
  EXPECT_EQ(csv,
            "a,,,groupCount,2,\n"
            "a,,,groupNames,,\n"
            "a,,,groupSizes.1,3,\n"
            "a,,,groupSizes.2,4,\n"
            "a,,,message,,\n"
            "a,,,missingMode,1,\n"
            "a,,,missingThreshold,0.0001,\n"
            "a,,notes,noteChiSquareSmallGroups,false,\n"
            "a,,notes,noteCriticalHUnavailable,false,\n"
            "a,,notes,noteMannWhitneyUndefined,true,\n"
            "a,,notes,noteSmirnovNoCritical,false,\n"
            "a,,notes,noteSmirnovSigUndefined,false,\n"
            "a,,notes,noteSquaredRanksFewValues,false,\n"
            "a,,notes,texts.1,\"Wherever numbers of values in both groups <21, Z in\nMann-Whitney test is undefined.\",\n"
            "a,,,status,examined,\n"
            "a,,,title,\"Trial, \"\"blind\"\"\",\n"
            "a,\"Wt, kg\",,index,1,\n"
            "a,\"Wt, kg\",,medianPerGroup.1,2.5,\n"
            "a,\"Wt, kg\",,medianPerGroup.2,,\n"
            "a,\"Wt, kg\",,observations,7,\n"
            "a,\"Wt, kg\",,outcome,full,\n"
            "a,\"Wt, kg\",mannWhitney,U,2.0,\n"
            "a,\"Wt, kg\",mannWhitney,Uprime,10.0,\n"
            "a,\"Wt, kg\",mannWhitney,Z,,\n"
            "a,\"Wt, kg\",mannWhitney,class,>80.0%,\n"
            "a,\"Wt, kg\",mannWhitney,direction,group 1 \u2212 group 2,\n"
            "a,\"Wt, kg\",mannWhitney,hodgesLehmann.estimate,-3.0,exact\n"
            "a,\"Wt, kg\",mannWhitney,hodgesLehmann.lower,-7.5,exact\n"
            "a,\"Wt, kg\",mannWhitney,hodgesLehmann.upper,1.0,exact\n"
            "a,\"Wt, kg\",mannWhitney,p,0.1,exact\n"
            "a,\"Wt, kg\",mannWhitney,pApprox,,normal\n"
            "a,\"Wt, kg\",mannWhitney,pMonteCarlo,0.098,monte-carlo\n"
            "a,\"Wt, kg\",mannWhitney,pMonteCarlo.lower,0.09,monte-carlo\n"
            "a,\"Wt, kg\",mannWhitney,pMonteCarlo.permutations,10000,monte-carlo\n"
            "a,\"Wt, kg\",mannWhitney,pMonteCarlo.seed,42,monte-carlo\n"
            "a,\"Wt, kg\",mannWhitney,pMonteCarlo.upper,0.106,monte-carlo\n"
            "a,\"Wt, kg\",mannWhitney,rankBiserial,-0.5,\n"
            "a,\"Wt, kg\",mannWhitney,superiority,0.25,\n"
            "a,\"Wt, kg\",smirnov,D,0.5,\n"
            "a,\"Wt, kg\",smirnov,Dmax,0.5,\n"
            "a,\"Wt, kg\",smirnov,class,<80.0%,\n"
            "a,\"Wt, kg\",smirnov,p,0.3,lattice\n"
            "a,\"Wt, kg\",smirnov,pApprox,0.4,limiting\n"
            "a,\"Wt, kg\",smirnov,pD,0.25,exact\n"
            "a,\"Wt, kg\",smirnov,pMonteCarlo,,\n"
            "a,\"Wt, kg\",smirnov,probability,50.0,\n"
            "a,\"Wt, kg\",squaredRanks,T,,\n"
            "a,\"Wt, kg\",squaredRanks,class,No test,\n"
            "a,\"Wt, kg\",squaredRanks,p,,\n"
            "a,\"Wt, kg\",squaredRanks,pApprox,,\n"
            "a,\"Wt, kg\",squaredRanks,pMonteCarlo,,\n"
            "a,\"Wt, kg\",,valid,7,\n"
            "a,\"Wt, kg\",,validPerGroup.1,3,\n"
            "a,\"Wt, kg\",,validPerGroup.2,4,\n"
            "b,,,groupCount,3,\n"
            "b,,,groupNames.1,lo,\n"
            "b,,,groupNames.2,mid,\n"
            "b,,,groupNames.3,\"hi, \"\"x\"\"\",\n"
            "b,,,groupSizes.1,1,\n"
            "b,,,groupSizes.2,1,\n"
            "b,,,groupSizes.3,1,\n"
            "b,,,message,,\n"
            "b,,,missingMode,0,\n"
            "b,,,missingThreshold,-0.0001,\n"
            "b,,,notes,,\n"
            "b,,,status,examined,\n"
            "b,,,title,K,\n"
            "b,x,,index,2,\n"
            "b,x,,medianPerGroup.1,1.0,\n"
            "b,x,,medianPerGroup.2,2.0,\n"
            "b,x,,medianPerGroup.3,3.0,\n"
            "b,x,,observations,3,\n"
            "b,x,,outcome,full,\n"
            "b,x,kruskalWallis,H,2.0,\n"
            "b,x,kruskalWallis,class,Undef.,\n"
            "b,x,dunn 1-3,names.1,lo,\n"
            "b,x,dunn 1-3,names.2,\"hi, \"\"x\"\"\",\n"
            "b,x,dunn 1-3,z,-1.2,\n"
            "b,x,dunn 1-3,p,0.23,normal\n"
            "b,x,dunn 1-3,pHolm,,normal\n"
            "b,x,kruskalWallis,epsilonSquared,1.0,\n"
            "b,x,kruskalWallis,p,,exact\n"
            "b,x,kruskalWallis,pApprox,0.3679,chi-square\n"
            "b,x,squaredRanks,T2,,\n"
            "b,x,squaredRanks,TSQ,0.5,\n"
            "b,x,squaredRanks,class,No test,\n"
            "b,x,squaredRanks,p,,\n"
            "b,x,squaredRanks,pApprox,,\n"
            "b,x,vanDerWaerden,T1,1.5,\n"
            "b,x,vanDerWaerden,class,<80.0%,\n"
            "b,x,vanDerWaerden,p,0.5,chi-square\n"
            "b,x,vanDerWaerden,pApprox,0.5,chi-square\n"
            "b,x,,valid,3,\n"
            "b,x,,validPerGroup.1,1,\n"
            "b,x,,validPerGroup.2,1,\n"
            "b,x,,validPerGroup.3,1,\n"
            "c,,,groupCount,,\n"
            "c,,,groupNames,,\n"
            "c,,,groupSizes,,\n"
            "c,,,message,File not found,\n"
            "c,,,missingMode,,\n"
            "c,,,missingThreshold,,\n"
            "c,,,notes,,\n"
            "c,,,status,not found,\n"
            "c,,,title,,\n");
}

// A double's text in the CSV is its shortest, as in the JSON text, also where
// nlohmann's dump gives a digit more, and a whole or small one as the JSON text lays it
// out; what the document holds as null is empty.
TEST(CsvResults, NumbersAsTheJsonTextWritesThem) {
  // In the first two cases the literal and the expected text convert to the same double, and the
  // text needs one digit fewer: 16 instead of 17, then 15 instead of 16. Negative zero keeps its
  // sign. NaN, an infinity and an absent value all give an empty field, so a reader of the CSV
  // cannot tell them apart.
  const struct {
    std::optional<double> x;
    const char* text;
  } kCases[] = {
      {3.1322315702267408e+16, "3.132231570226741e+16"},  // nlohmann: 3.1322315702267408e+16
      {-8.481620698703041e+18, "-8.48162069870304e+18"},  // nlohmann: -8.481620698703041e+18
      {16.0, "16.0"},
      {1e-05, "1e-05"},
      {-0.0, "-0.0"},
      {NAN, ""},
      {-INFINITY, ""},
      {std::nullopt, ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(CsvNumber(c.x), c.text) << c.text;
}

// Pieces gathered as a file's output gets them.
class Pieces final : public TextSink {
 public:
  // The piece is copied into a string, because a view need not stay valid once the call has
  // returned.
  void Write(std::string_view piece) override { pieces.emplace_back(piece); }
  std::vector<std::string> pieces;
};

// A file of many variables is written in several pieces that make up the rows
// AppendCsvRows appends, and a file of none in one.
TEST(CsvResults, RowsWrittenInPiecesAreTheRowsAppended) {
  DataFileRecord file = ExaminedFile("many", 3, {1, 1, 1});
  file.groupNames = {"lo", "mid", "hi"};
  const OwnedVariable x = ThreeGroupVariable();
  // One record repeated 400 times is enough, as only the amount of text matters here; it has to be
  // more than the writer hands over in one piece.
  const std::vector<VariableRecord> records(400, RecordOf(x, true, file.groupNames));
  // The zero is spelled as a size_t because a braced list needs one common type, and size()
  // returns that one.
  for (const std::size_t count : {std::size_t{0}, records.size()}) {
    const std::span<const VariableRecord> variables(records.data(), count);
    std::string whole;
    AppendCsvRows(whole, file, variables);
    Pieces written;
    WriteCsvRows(written, file, variables);
    std::string joined;
    for (const std::string& piece : written.pieces) joined += piece;
    // Where the pieces are cut is left open, even in the middle of a row; only their concatenation
    // is compared.
    EXPECT_EQ(joined, whole);
    // Both sides are truth values: more than one piece exactly when there are variables. For none,
    // the file's own rows are still written, so the equality above rules out zero pieces and
    // leaves exactly one.
    EXPECT_EQ(written.pieces.size() > 1, count > 0) << whole.size();
  }
}

}  // namespace
}  // namespace torva
