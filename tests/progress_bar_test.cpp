// The progress bar driven by a run's events with a fake terminal, and the built
// program on a real one (script's), in a pipe and with -q.
#include "session/progress_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "piped_runs.h"

namespace torva {
namespace {

// Carriage return to column one, then the terminal's "clear to end of line", so a shorter line
// leaves no remains of a longer one.
const std::string kErase = "\r\x1b[K";

struct Events {
  std::unique_ptr<DataSet> data = std::make_unique<DataSet>();
  std::unique_ptr<VariableContext> context = std::make_unique<VariableContext>();
  std::unique_ptr<Column> ranks = std::make_unique<Column>();
  VariableResults results{};
  ReportNotes notes{};

  // The same empty column serves as both rank arguments: the expected bars follow from how many
  // variables were reported, not from their figures.
  void Variable(ProgressBar& bar) {
    bar.VariableAnalysed(*context, *ranks, *ranks, results, ScreenOutcome::Full, notes);
  }
};

TEST(ProgressBar, DrawsTheShareDoneAndErasesItselfBeforeEachText) {
  std::ostringstream err;
  std::ostringstream out;
  Events events;
  // Two files of two variables each make every variable a quarter of the run: one gives 25%, or 5
  // of 20 cells.
  events.data->variableCount = 2;
  {
    ProgressBar bar(err, out, 2, true);
    // The name holds an escape byte that would start a terminal control sequence; the expected bar
    // shows a space in its place.
    bar.FileStarted("A\x1b]0;x");
    bar.FileRead(*events.data);
    events.Variable(bar);
    bar.Messages() << "torva: a message\n";
    // The message just before has already erased the bar, so err gets no second erase here.
    bar.Reports() << "a report\n";
    events.Variable(bar);
    bar.FileEnded(FileStatus::Examined, "");
    bar.FileStarted("B");
    bar.FileEnded(FileStatus::NotFound, "File not found");
  }
  // Reading the file and ending it after its last variable leave the bar's text unchanged, and err
  // shows no redraw for either.
  EXPECT_EQ(err.str(), kErase + "[--------------------]   0% 1/2 A ]0;x" +
                           kErase + "[#####---------------]  25% 1/2 A ]0;x" +
                           kErase + "torva: a message\n" +
                           kErase + "[##########----------]  50% 1/2 A ]0;x" +
                           kErase + "[##########----------]  50% 2/2 B" + kErase);
  EXPECT_EQ(out.str(), "a report\n");
}

TEST(ProgressBar, NotShownDrawsNothing) {
  std::ostringstream err;
  std::ostringstream out;
  Events events;
  {
    ProgressBar bar(err, out, 3, false);
    bar.FileStarted("A");
    events.Variable(bar);
    bar.Messages() << "torva: a message\n";
    bar.Reports() << "a report\n";
    EXPECT_EQ(&bar.Messages(), &err);
    EXPECT_EQ(&bar.Reports(), &out);
  }
  // Compared after the block ends, so anything the bar's destruction wrote would show too.
  EXPECT_EQ(err.str(), "torva: a message\n");
  EXPECT_EQ(out.str(), "a report\n");
}

// The program shows the bar only on a terminal, never in a pipe nor with -q.
TEST(ProgressBar, TheProgramShowsItOnATerminalOnly) {
  const fs::path folder = WithFixtures("torva-progress", {"two_groups.TVS", "several_groups.TVS"});
  // The single quotes survive inside the double-quoted script argument, so the inner shell still
  // takes a path with spaces as one word.
  const std::string torva = "'" TORVA_BINARY "' --no-results ";
  struct Case {
    std::string command;
    bool bar;
  };
  // With -e, script returns the program's own exit status, which the loop requires to be 0. The
  // piped case merges stderr, so a bar written there would be seen.
  const Case cases[] = {
      {"script -qec \"" + torva + "two_groups several_groups\" /dev/null", true},
      {"script -qec \"" + torva + "--permutations 100 two_groups\" /dev/null", true},
      {"script -qec \"" + torva + "-q two_groups several_groups\" /dev/null", false},
      {"script -qec \"" + torva + "two_groups\" /dev/null", false},  // short work
      {torva + "two_groups several_groups 2>&1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    std::string shown;
    EXPECT_EQ(RunShell("cd '" + folder.string() + "' && " + c.command, shown), 0);
    // The two-file run must reach the first text, the permutations run the second.
    EXPECT_EQ(shown.find("[##########----------]  50% 2/2 several_groups") != std::string::npos ||
                  shown.find("[####################] 100% 1/1 two_groups") != std::string::npos,
              c.bar)
        << shown.substr(0, 300);
    // Without a bar not even an erase may appear, which also catches a bar at some other
    // percentage.
    EXPECT_EQ(shown.find(kErase) != std::string::npos, c.bar);
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace torva
