// The CSV writer: RFC 4180 quoting, and the rows of a small document in full.
#include "export/csv_results.h"

#include <gtest/gtest.h>

namespace torva {
namespace {

using nlohmann::json;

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
  for (const auto& c : kCases) EXPECT_EQ(TextCell(c.text), c.cell) << c.text;
  const json document = json::parse(R"({"files": [{"file": "-f", "title": "=1+2", "groupCount": -2,
    "variables": [{"name": "@x", "medianPerGroup": [-1.5], "tests": {}}]}]})");
  EXPECT_EQ(CsvText(document),
            "file,variable,test,figure,value,method\n"
            "'-f,,,groupCount,-2,\n"
            "'-f,,,title,'=1+2,\n"
            "'-f,'@x,,medianPerGroup.1,-1.5,\n");
}

// One file of two groups and one variable, one of three groups with a Dunn pair, a
// refused file: every row, in the document's key order.
TEST(CsvResults, RowsOfASmallDocument) {
  const json document = json::parse(R"({"program": "torva", "version": "1.0", "files": [
    {"file": "a", "title": "Trial, \"blind\"", "status": "examined", "message": null,
     "groupCount": 2, "groupNames": null, "groupSizes": [3, 4], "missingMode": 1, "missingThreshold": 0.0001,
     "notes": {"noteMannWhitneyUndefined": true, "texts": ["Wherever numbers\nMann-Whitney"]},
     "variables": [{"index": 1, "name": "Wt, kg", "outcome": "full", "observations": 7, "valid": 7,
       "validPerGroup": [3, 4], "medianPerGroup": [2.5, null],
       "tests": {"mannWhitney": {"U": 2.0, "Z": null, "class": ">80.0%",
         "p": {"value": 0.1, "method": "exact"}, "pApprox": null,
         "pMonteCarlo": {"value": 0.098, "lower": 0.09, "upper": 0.106, "permutations": 10000, "seed": 42},
         "hodgesLehmann": {"estimate": -3.0, "lower": -7.5, "upper": 1.0, "method": "exact"}}}}]},
    {"file": "b", "title": "K", "status": "examined", "message": null,
     "groupCount": 3, "groupNames": ["lo", "mid", "hi, \"x\""], "groupSizes": [1, 1, 1], "missingMode": 0, "missingThreshold": -0.0001,
     "notes": null,
     "variables": [{"index": 1, "name": "x", "outcome": "full", "observations": 3, "valid": 3,
       "validPerGroup": [1, 1, 1], "medianPerGroup": [1.0, 2.0, 3.0],
       "tests": {"kruskalWallis": {"H": 2.0, "class": "Undef.", "epsilonSquared": 1.0,
         "dunn": [{"groups": [1, 3], "names": ["lo", "hi, \"x\""], "z": -1.2, "p": 0.23, "pHolm": null}]}}}]},
    {"file": "c", "title": null, "status": "not found", "message": "File not found",
     "groupCount": null, "groupSizes": null, "missingMode": null, "missingThreshold": null,
     "notes": null, "variables": []}]})");
  EXPECT_EQ(CsvText(document),
            "file,variable,test,figure,value,method\n"
            "a,,,groupCount,2,\n"
            "a,,,groupNames,,\n"
            "a,,,groupSizes.1,3,\n"
            "a,,,groupSizes.2,4,\n"
            "a,,,message,,\n"
            "a,,,missingMode,1,\n"
            "a,,,missingThreshold,0.0001,\n"
            "a,,notes,noteMannWhitneyUndefined,true,\n"
            "a,,notes,texts.1,\"Wherever numbers\nMann-Whitney\",\n"
            "a,,,status,examined,\n"
            "a,,,title,\"Trial, \"\"blind\"\"\",\n"
            "a,\"Wt, kg\",,index,1,\n"
            "a,\"Wt, kg\",,medianPerGroup.1,2.5,\n"
            "a,\"Wt, kg\",,medianPerGroup.2,,\n"
            "a,\"Wt, kg\",,observations,7,\n"
            "a,\"Wt, kg\",,outcome,full,\n"
            "a,\"Wt, kg\",mannWhitney,U,2.0,\n"
            "a,\"Wt, kg\",mannWhitney,Z,,\n"
            "a,\"Wt, kg\",mannWhitney,class,>80.0%,\n"
            "a,\"Wt, kg\",mannWhitney,hodgesLehmann.estimate,-3.0,exact\n"
            "a,\"Wt, kg\",mannWhitney,hodgesLehmann.lower,-7.5,exact\n"
            "a,\"Wt, kg\",mannWhitney,hodgesLehmann.upper,1.0,exact\n"
            "a,\"Wt, kg\",mannWhitney,p,0.1,exact\n"
            "a,\"Wt, kg\",mannWhitney,pApprox,,\n"
            "a,\"Wt, kg\",mannWhitney,pMonteCarlo,0.098,monte-carlo\n"
            "a,\"Wt, kg\",mannWhitney,pMonteCarlo.lower,0.09,monte-carlo\n"
            "a,\"Wt, kg\",mannWhitney,pMonteCarlo.permutations,10000,monte-carlo\n"
            "a,\"Wt, kg\",mannWhitney,pMonteCarlo.seed,42,monte-carlo\n"
            "a,\"Wt, kg\",mannWhitney,pMonteCarlo.upper,0.106,monte-carlo\n"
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
            "b,x,,index,1,\n"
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
            "b,x,,valid,3,\n"
            "b,x,,validPerGroup.1,1,\n"
            "b,x,,validPerGroup.2,1,\n"
            "b,x,,validPerGroup.3,1,\n"
            "c,,,groupCount,,\n"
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
// out.
TEST(CsvResults, NumbersAsTheJsonTextWritesThem) {
  const json document = json::parse(R"({"files": [{"file": "a", "variables": [{"name": "x",
    "medianPerGroup": [3.1322315702267408e+16, -8.481620698703041e+18, 16, 16.0, 1e-05]}]}]})");
  EXPECT_EQ(CsvText(document),
            "file,variable,test,figure,value,method\n"
            "a,x,,medianPerGroup.1,3.132231570226741e+16,\n"
            "a,x,,medianPerGroup.2,-8.48162069870304e+18,\n"
            "a,x,,medianPerGroup.3,16,\n"
            "a,x,,medianPerGroup.4,16.0,\n"
            "a,x,,medianPerGroup.5,1e-05,\n");
}

TEST(CsvResults, AnEmptyRunIsItsHeader) {
  EXPECT_EQ(CsvText(json::parse(R"({"program": "torva", "version": "1.0", "files": []})")),
            "file,variable,test,figure,value,method\n");
}

TEST(CsvResults, WritesToStandardOutputForADash) {
  const json document = json::parse(R"({"files": [{"file": "a", "status": "not found"}]})");
  testing::internal::CaptureStdout();
  std::string failure;
  EXPECT_TRUE(WriteCsv(document, "-", failure)) << failure;
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "file,variable,test,figure,value,method\na,,,status,not found,\n");
}

}  // namespace
}  // namespace torva
