// The summary table from hand-written results documents: the header, the row each
// test carries with its statistic, p-value and effect, Dunn's pairs, empty cells for
// what has no value or does not apply, quoting, and documents of another shape.
#include "export/summary_table.h"

#include <gtest/gtest.h>

#include <string>

namespace torva {
namespace {

using nlohmann::json;

constexpr const char* kHeader =
    "file,variable,test,groups,names,n,statistic,value,class,p,pMethod,pHolm,effect,estimate,lower,upper,"
    "intervalMethod\n";

TEST(SummaryTable, OneRowPerTestWithItsStatisticPAndEffect) {
  const json document = json::parse(R"({"files": [
   {"file": "TRIAL", "groupCount": 2, "groupNames": ["VC", "OJ"], "variables": [
    {"name": "Time, \"ms\"", "valid": 8, "tests": {
     "mannWhitney": {"U": 16.0, "Uprime": 0.0, "Z": null, "class": ">90.0%",
                     "p": {"method": "exact", "value": 0.02857142857142857},
                     "pApprox": {"method": "normal", "value": 0.03},
                     "hodgesLehmann": {"estimate": -4.0, "lower": -7.0, "method": "exact", "upper": -1.0},
                     "rankBiserial": -1.0, "superiority": 0.0},
     "smirnov": {"D": 1.0, "Dmax": 1.0, "class": ">95.0%", "probability": 97.1,
                 "p": {"method": "lattice", "value": 0.029}, "pD": {"method": "exact", "value": 0.0286}},
     "squaredRanks": {"T": 0.0, "class": "<80%", "p": {"method": "exact", "value": 1.0}}}},
    {"name": "Gone", "valid": 5, "tests": {
     "mannWhitney": {"U": null, "class": "No test", "p": null, "hodgesLehmann": null},
     "smirnov": {"Dmax": null, "class": "No test", "p": null},
     "squaredRanks": {"T": null, "class": "No test", "p": null}}}]},
   {"file": "NOPE", "groupCount": null, "status": "not found", "variables": []},
   {"file": "THREE", "groupCount": 3, "variables": [
    {"name": "Level", "valid": 9, "tests": {
     "kruskalWallis": {"H": 7.2, "class": ">95%", "epsilonSquared": 0.9,
                       "p": {"method": "exact", "value": 0.0036},
                       "dunn": [{"groups": [1, 2], "names": ["a", "b"], "z": -1.35, "p": 0.176, "pHolm": 0.352},
                                {"groups": [1, 3], "z": -2.7, "p": 1e-05, "pHolm": 3e-05}]},
     "squaredRanks": {"T2": 1.85, "TSQ": 0.0, "class": "<80.0%", "p": {"method": "chi-square", "value": 0.4}},
     "vanDerWaerden": {"T1": 7.04, "class": ">95.0%", "p": {"method": "exact", "value": 0.0036}}}}]}]})");
  EXPECT_EQ(SummaryText(document),
            std::string(kHeader) +
                "TRIAL,\"Time, \"\"ms\"\"\",squaredRanks,1-2,\"VC, OJ\",8,T,0.0,<80%,1.0,exact,,,,,,\n"
                "TRIAL,\"Time, \"\"ms\"\"\",smirnov,1-2,\"VC, OJ\",8,Dmax,1.0,>95.0%,0.029,lattice,,,,,,\n"
                "TRIAL,\"Time, \"\"ms\"\"\",mannWhitney,1-2,VC \u2212 OJ,8,U,16.0,>90.0%,0.02857142857142857,exact,,"
                "hodgesLehmann,-4.0,-7.0,-1.0,exact\n"
                "TRIAL,Gone,squaredRanks,1-2,\"VC, OJ\",5,T,,No test,,,,,,,,\n"
                "TRIAL,Gone,smirnov,1-2,\"VC, OJ\",5,Dmax,,No test,,,,,,,,\n"
                "TRIAL,Gone,mannWhitney,1-2,VC \u2212 OJ,5,U,,No test,,,,hodgesLehmann,,,,\n"
                "THREE,Level,squaredRanks,1-2-3,,9,T2,1.85,<80.0%,0.4,chi-square,,,,,,\n"
                "THREE,Level,kruskalWallis,1-2-3,,9,H,7.2,>95%,0.0036,exact,,epsilonSquared,0.9,,,\n"
                "THREE,Level,vanDerWaerden,1-2-3,,9,T1,7.04,>95.0%,0.0036,exact,,,,,,\n"
                "THREE,Level,dunn,1-2,a \u2212 b,9,z,-1.35,,0.176,normal,0.352,,,,,\n"
                "THREE,Level,dunn,1-3,,9,z,-2.7,,1e-05,normal,3e-05,,,,,\n");
}

// A file or variable name a spreadsheet would run as a formula gets a leading quote;
// the numbers, negative ones included, stay as they are.
TEST(SummaryTable, ANameThatLooksLikeAFormulaIsMarkedAsText) {
  const json document = json::parse(R"json({"files": [{"file": "=HYPERLINK(1)", "groupCount": 2, "variables": [
    {"name": "-5 kg", "valid": 8, "tests": {"squaredRanks": {"T": -1.5, "class": "<80%", "p": null}}}]}]})json");
  const std::string text = SummaryText(document);
  EXPECT_EQ(text.substr(0, text.find('\n', std::string(kHeader).size()) + 1),
            std::string(kHeader) + "'=HYPERLINK(1),'-5 kg,squaredRanks,1-2,,8,T,-1.5,<80%,,,,,,,,\n");
}

TEST(SummaryTable, ADocumentOfAnotherShapeGivesTheHeaderAndTheRowsItCanRead) {
  for (const char* text : {"null", "[1, 2]", R"({"files": 3})", R"({"files": [7, {"groupCount": "two"}]})",
                           R"({"files": [{"groupCount": 1, "variables": [{"tests": {}}]}]})",
                           R"({"files": [{"groupCount": 2, "variables": 4}]})"}) {
    EXPECT_EQ(SummaryText(json::parse(text)), kHeader) << text;
  }
  // A test of another type, a Dunn list of odd pairs: empty cells, never a failure.
  const json odd = json::parse(R"({"files": [{"file": "F", "groupCount": 3, "variables": [{"name": "v",
      "tests": {"kruskalWallis": {"H": "x", "p": 3, "dunn": [{"groups": [1]}, 5]}, "vanDerWaerden": 2}}]}]})");
  EXPECT_EQ(SummaryText(odd), std::string(kHeader) +
                                  "F,v,kruskalWallis,1-2-3,,,H,x,,,,,epsilonSquared,,,,\n"
                                  "F,v,vanDerWaerden,1-2-3,,,T1,,,,,,,,,,\n"
                                  "F,v,dunn,,,,z,,,,normal,,,,,,\n"
                                  "F,v,dunn,,,,z,,,,normal,,,,,,\n");
}

}  // namespace
}  // namespace torva
