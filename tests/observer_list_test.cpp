/*
 * Checks that a list of observers passes each run event on to its members in the order they were
 * added. Two observers write to one shared log under different names, so the order of the entries
 * shows the order of the calls. The test sends one event of each kind and compares the whole log
 * at the end.
 */
#include "session/observer_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torva {
namespace {

// Writes each event it is told into one shared log, under its own name.
class LoggingObserver : public RunObserver {
 public:
  LoggingObserver(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void FileStarted(const std::string& fileName) override { Log("started " + fileName); }
  void FileRead(const DataSet& data) override { Log("read " + std::to_string(data.groupCount)); }
  // std::to_string writes a double with six decimals, so 0.5 is logged as "0.500000".
  void FileAccepted(double missingThreshold) override { Log("accepted " + std::to_string(missingThreshold)); }
  void VariableAnalysed(const VariableContext& context, const Column&, const Column&, const VariableResults&,
                        ScreenOutcome, const ReportNotes&) override {
    Log("variable " + std::to_string(context.v));
  }
  void FileEnded(FileStatus, std::string_view message) override { Log("ended " + std::string(message)); }

 private:
  void Log(const std::string& event) { log_.push_back(name_ + ": " + event); }
  std::string name_;
  // A reference, so that both observers append to the same vector; it must outlive them.
  std::vector<std::string>& log_;
};

TEST(ObserverList, TellsEveryObserverEachEventInTurn) {
  std::vector<std::string> log;
  LoggingObserver first("a", log), second("b", log);
  ObserverList list;
  EXPECT_TRUE(list.Empty());
  list.Add(first);
  list.Add(second);
  EXPECT_FALSE(list.Empty());
  DataSet data;
  data.groupCount = 3;
  VariableContext context;
  context.v = 2;
  list.FileStarted("X.TVS");
  list.FileRead(data);
  list.FileAccepted(0.5);
  // The rank column fills both column parameters because the logging observer ignores them and
  // records only context.v.
  list.VariableAnalysed(context, context.rankColumn, context.rankColumn, VariableResults{}, ScreenOutcome::Full,
                        ReportNotes{});
  list.FileEnded(FileStatus::Examined, "");
  // Entries alternate between a and b: handing one observer several events before the other would
  // fail here. The empty message leaves "ended " with its trailing blank.
  const std::vector<std::string> expected{"a: started X.TVS", "b: started X.TVS", "a: read 3", "b: read 3",
                                          "a: accepted 0.500000", "b: accepted 0.500000", "a: variable 2",
                                          "b: variable 2", "a: ended ", "b: ended "};
  EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace torva
