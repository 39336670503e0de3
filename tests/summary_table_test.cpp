// The summary table from hand-made records: the row each test carries with its
// statistic, p-value and effect, Dunn's pairs, empty cells for what has no value or
// does not apply, quoting, and files that give no rows.
#include "export/summary_table.h"

#include <gtest/gtest.h>

#include <string>

#include "result_records.h"

namespace torva {
namespace {

TEST(SummaryTable, TheHeaderNamesEveryColumn) {
  EXPECT_EQ(SummaryHeader(),
            "file,variable,test,groups,names,n,statistic,value,class,p,pMethod,pHolm,effect,estimate,lower,upper,"
            "intervalMethod\n");
}

TEST(SummaryTable, OneRowPerTestWithItsStatisticPAndEffect) {
  DataFileRecord trial = ExaminedFile("TRIAL", 2, {4, 4});
  trial.groupNames = {"VC", "OJ"};
  const OwnedVariable weight = TwoGroupVariable();
  OwnedVariable gone;
  gone.facts = {2, "Gone", 8, 2, 5, {0, 3, 2}, 0, 0, 0};
  gone.outcome = ScreenOutcome::Skip;
  const VariableRecord trialRecords[] = {RecordOf(weight, true, trial.groupNames), RecordOf(gone, true, trial.groupNames)};
  DataFileRecord three = ExaminedFile("THREE", 3, {1, 1, 1});
  three.groupNames = {"a", "b", "c"};
  const OwnedVariable x = ThreeGroupVariable();
  const VariableRecord threeRecords[] = {RecordOf(x, false, three.groupNames)};
  std::string table;
  AppendSummaryRows(table, trial, trialRecords);
  AppendSummaryRows(table, three, threeRecords);
  EXPECT_EQ(table,
            "TRIAL,\"Wt, kg\",squaredRanks,1-2,\"VC, OJ\",7,T,,No test,,,,,,,,\n"
            "TRIAL,\"Wt, kg\",smirnov,1-2,\"VC, OJ\",7,Dmax,0.5,<80.0%,0.3,lattice,,,,,,\n"
            "TRIAL,\"Wt, kg\",mannWhitney,1-2,VC \u2212 OJ,7,U,2.0,>80.0%,0.1,exact,,hodgesLehmann,-3.0,-7.5,1.0,exact\n"
            "TRIAL,Gone,squaredRanks,1-2,\"VC, OJ\",5,T,,No test,,,,,,,,\n"
            "TRIAL,Gone,smirnov,1-2,\"VC, OJ\",5,Dmax,,No test,,,,,,,,\n"
            "TRIAL,Gone,mannWhitney,1-2,VC \u2212 OJ,5,U,,No test,,,,hodgesLehmann,,,,\n"
            "THREE,x,squaredRanks,1-2-3,\"a, b, c\",3,T2,,No test,,,,,,,,\n"
            "THREE,x,kruskalWallis,1-2-3,\"a, b, c\",3,H,2.0,Undef.,,exact,,epsilonSquared,1.0,,,\n"
            "THREE,x,vanDerWaerden,1-2-3,\"a, b, c\",3,T1,1.5,<80.0%,0.5,chi-square,,,,,,\n"
            "THREE,x,dunn,1-3,a \u2212 c,3,z,-1.2,,0.23,normal,,,,,,\n");
}

// A file, variable or group name a spreadsheet would run as a formula gets a leading
// quote; the numbers, negative ones included, stay as they are. Names are shown only
// when the file names every group.
TEST(SummaryTable, ANameThatLooksLikeAFormulaIsMarkedAsText) {
  DataFileRecord file = ExaminedFile("=HYPERLINK(1)", 2, {4, 4});
  file.groupNames = {"-lo", "hi"};
  OwnedVariable v = TwoGroupVariable();
  v.facts.name = "-5 kg";
  v.results.squaredRanks = {-1.5, "<80%"};
  const VariableRecord records[] = {RecordOf(v, false, file.groupNames)};
  std::string table;
  AppendSummaryRows(table, file, records);
  EXPECT_EQ(table.substr(0, table.find('\n') + 1), "'=HYPERLINK(1),'-5 kg,squaredRanks,1-2,\"'-lo, hi\",7,T,-1.5,<80%,,exact,,,,,,\n");
  EXPECT_NE(table.find(",mannWhitney,1-2,'-lo \u2212 hi,"), std::string::npos) << table;
  file.groupNames = {"lo"};
  table.clear();
  AppendSummaryRows(table, file, records);
  EXPECT_EQ(table.substr(0, table.find('\n') + 1), "'=HYPERLINK(1),'-5 kg,squaredRanks,1-2,,7,T,-1.5,<80%,,exact,,,,,,\n");
}

TEST(SummaryTable, AFileNotAcceptedGivesNoRows) {
  DataFileRecord refused;
  refused.file = "R";
  refused.status = "refused";
  DataFileRecord one = ExaminedFile("ONE", 1, {3});
  const OwnedVariable v = TwoGroupVariable();
  const VariableRecord records[] = {RecordOf(v, false)};
  std::string table;
  AppendSummaryRows(table, refused, {});
  AppendSummaryRows(table, one, records);
  EXPECT_EQ(table, "");
}

}  // namespace
}  // namespace torva
