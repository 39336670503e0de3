// The batch run in memory: every fixture examined both ways, by a piped dialogue
// answered as a user would and by the batch run, writes the same files and shows the
// same text less the questions; the run observer's events; options and statuses.
#include "session/batch_run.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/clocks.h"
#include "core/exit_status.h"
#include "platform/memory_files.h"
#include "platform/stream_console.h"
#include "session/batch_outputs.h"
#include "session/examination_loop.h"
#include "session_fixtures.h"

namespace torva {
namespace {

// A user at a piped dialogue who answers by the words of the question on screen: the
// base name at the name prompt, Enter at every pause, Y to the results file and to
// the messages, N to another file.
class UserAtPipe : public Console {
 public:
  explicit UserAtPipe(std::string baseName) : baseName_(std::move(baseName)) {}
  void Clear() override { console_.Clear(); }
  void MoveTo(int row, int column) override { console_.MoveTo(row, column); }
  void Write(std::string_view text) override {
    question_ += text;
    console_.Write(text);
  }
  void EndLine() override {
    question_.clear();
    console_.EndLine();
  }
  bool ReadLine(std::string& line) override {
    typed_.clear();
    typed_ << Answer() << '\n';
    question_.clear();
    return console_.ReadLine(line);
  }
  void Bell() override {}
  std::string Transcript() const { return transcript_.str(); }

 private:
  std::string Answer() const {
    const auto asks = [this](std::string_view words) { return question_.find(words) != std::string::npos; };
    if (asks("FILENAME")) return baseName_;
    if (asks("OUTPUT FILE") || asks("MESSAGES")) return "Y";
    if (asks("ANOTHER FILE")) return "N";
    return "";
  }

  std::string baseName_;
  std::string question_;
  std::ostringstream transcript_;
  std::stringstream typed_;
  StreamConsole console_{transcript_, typed_};
};

// The files and the transcript of the piped dialogue over one data file.
struct Dialogue {
  MemoryFiles files;
  std::string transcript;
  bool stopped = false;
};

void RunDialogue(const std::string& dataFile, const std::string& baseName, Dialogue& run) {
  run.files.files[dataFile] = Fixture(dataFile);
  UserAtPipe user(baseName);
  SkippingClock clock;
  Platform platform{user, clock, run.files};
  run.stopped = RunExaminations(platform) != kNormalEnd;
  run.transcript = user.Transcript();
}

// The transcript as a batch run shows it: from after the name prompt, without the
// question lines, a line of blanks (a question wiped) empty, and without the empty
// line in front of the question for another file.
std::string WithoutQuestions(const std::string& transcript) {
  std::vector<std::string> lines;
  std::istringstream in(transcript);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Enter FILENAME", 0) == 0) lines.clear();
    if (line.rfind("Enter FILENAME", 0) == 0 || line.rfind("Press <ENTER>", 0) == 0 ||
        line.rfind("Do you ", 0) == 0) {
      continue;
    }
    lines.push_back(line.find_first_not_of(' ') == std::string::npos ? "" : line);
  }
  if (!lines.empty()) lines.pop_back();
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

std::vector<std::string> FixtureBaseNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(FixturePath(""))) {
    if (entry.path().extension() == ".TVS") names.push_back(entry.path().stem().string());
  }
  return names;
}

std::string WrittenOrNot(const MemoryFiles& files, const std::string& name) {
  const auto found = files.files.find(name);
  return found == files.files.end() ? "<not written>" : found->second;
}

TEST(BatchRun, EveryFixtureWritesTheFilesAndTextOfTheAnsweredDialogue) {
  const std::vector<std::string> names = FixtureBaseNames();
  ASSERT_GE(names.size(), 6u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Dialogue dialogue;
    RunDialogue(name + ".TVS", name, dialogue);
    MemoryFiles files;
    files.files[name + ".TVS"] = Fixture(name + ".TVS");
    std::ostringstream out, err;
    BatchOptions options;
    options.files = {name};
    const int status = RunBatch(files, out, err, options, nullptr);
    EXPECT_EQ(status, dialogue.stopped ? kFatalCondition : kNormalEnd) << err.str();
    for (const char* extension : {".TVO", ".TVI"}) {
      EXPECT_EQ(WrittenOrNot(files, name + extension), WrittenOrNot(dialogue.files, name + extension))
          << extension;
    }
    if (!dialogue.stopped) {
      EXPECT_EQ(out.str(), WithoutQuestions(dialogue.transcript));
      EXPECT_EQ(err.str(), "");
    }
  }
}

// What a batch run over the fixtures, with every output and Monte Carlo p-values,
// leaves behind: the reports and companion files in memory, the outputs beside them
// read back from the folder they were written to.
struct FixtureRun {
  int status = -1;
  std::string out;
  std::string err;
  std::map<std::string, std::string> files;
};

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

FixtureRun RunAllFixtures(const std::vector<std::string>& names, const std::string& folder) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / folder;
  std::filesystem::create_directories(dir);
  MemoryFiles files;
  for (const std::string& name : names) files.files[name + ".TVS"] = Fixture(name + ".TVS");
  std::ostringstream out, err;
  BatchOptions options;
  options.files = names;
  const char* outputs[] = {"run.json", "run.csv", "run.html", "run.txt"};
  options.jsonPath = (dir / outputs[0]).string();
  options.csvPath = (dir / outputs[1]).string();
  options.htmlPath = (dir / outputs[2]).string();
  options.summaryPath = (dir / outputs[3]).string();
  options.permutations = 200;
  FixtureRun run;
  run.status = RunBatchWithOutputs(files, out, err, options);
  run.out = out.str();
  run.err = err.str();
  run.files = files.files;
  for (const char* output : outputs) run.files[output] = FileBytes(dir / output);
  std::filesystem::remove_all(dir);
  return run;
}

// Eight sessions at once, each with its own files, write what one writes alone: no
// state is shared between them, a fatal stop in one ends only its own file.
TEST(BatchRun, EightRunsAtOnceWriteWhatOneRunWritesAlone) {
  const std::vector<std::string> names = FixtureBaseNames();
  const std::string folder = "torva_threads_" + std::to_string(::getpid()) + "_";
  const FixtureRun alone = RunAllFixtures(names, folder + "alone");
  ASSERT_EQ(alone.status, kFatalCondition) << "the fixtures hold the stop cases";
  ASSERT_NE(alone.files.at("run.json").find("\"variables\""), std::string::npos);
  std::vector<FixtureRun> runs(8);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < runs.size(); ++t) {
    threads.emplace_back([&runs, &names, &folder, t] { runs[t] = RunAllFixtures(names, folder + std::to_string(t)); });
  }
  for (std::thread& thread : threads) thread.join();
  for (const FixtureRun& run : runs) {
    EXPECT_EQ(run.status, alone.status);
    EXPECT_EQ(run.out, alone.out);
    EXPECT_EQ(run.err, alone.err);
    EXPECT_EQ(run.files, alone.files);
  }
}

// Each event as one line of text.
class RecordingObserver : public RunObserver {
 public:
  std::vector<std::string> events;
  void FileStarted(const std::string& fileName) override { events.push_back("started " + fileName); }
  void FileRead(const DataSet& data) override { events.push_back("read " + data.title); }
  void FileAccepted(double) override { events.push_back("accepted"); }
  void VariableAnalysed(const VariableContext& context, const Column&, const Column&, const VariableResults&,
                        ScreenOutcome outcome, const ReportNotes&) override {
    events.push_back("variable " + std::to_string(context.v) +
                     (outcome == ScreenOutcome::Skip ? " skipped" : ""));
  }
  void FileEnded(FileStatus status, std::string_view message) override {
    events.push_back("ended " + std::to_string(static_cast<int>(status)) + " " + std::string(message));
  }
};

// The in-memory file system with the fixtures given and ONE.TVS, a file of one group.
MemoryFiles WithFixtures(const std::vector<std::string>& dataFiles) {
  MemoryFiles files;
  for (const std::string& name : dataFiles) files.files[name] = Fixture(name);
  files.files["ONE.TVS"] = "T\n0\n1\n0\n1\n1\n";
  return files;
}

TEST(BatchRun, TellsTheObserverOfEveryFileAndVariable) {
  MemoryFiles files = WithFixtures({"four_groups.TVS", "tie_stop.TVS"});
  files.unreadable.insert("LOCKED.TVS");
  std::ostringstream out, err;
  BatchOptions options;
  options.files = {"four_groups", "NOPE", "LOCKED", "ONE", "tie_stop"};
  RecordingObserver observer;
  EXPECT_EQ(RunBatch(files, out, err, options, &observer), kFatalCondition);
  const auto ended = [](FileStatus status, const std::string& message) {
    return "ended " + std::to_string(static_cast<int>(status)) + " " + message;
  };
  EXPECT_EQ(observer.events,
            (std::vector<std::string>{
                "started four_groups", "read Four groups, signed data", "accepted", "variable 1",
                "variable 2", ended(FileStatus::Examined, ""),
                "started NOPE", ended(FileStatus::NotFound, "File not found"),
                "started LOCKED", ended(FileStatus::Unreadable, "File cannot be read: Permission denied"),
                "started ONE", "read T",
                ended(FileStatus::Refused,
                      "Number of groups of data in file ONE.TVS less than two, CORRECT THE INPUT FILE !"),
                "started tie_stop", "read Stopped by ties", "accepted", "variable 1",
                ended(FileStatus::Stopped,
                      "Number of ties > 200; the declared size of array Ntie%: the program must be "
                      "recompiled.")}));
  EXPECT_EQ(err.str(),
            "torva: NOPE.TVS: File not found\n"
            "torva: LOCKED.TVS: File cannot be read: Permission denied\n"
            "torva: ONE.TVS: Number of groups of data in file ONE.TVS less than two, CORRECT THE "
            "INPUT FILE !\n"
            "torva: tie_stop.TVS: Number of ties > 200; the declared size of array Ntie%: the "
            "program must be recompiled.\n");
  // The stopped file's report up to the stop is on standard output, as on the screen.
  EXPECT_NE(out.str().find("FILE TITLE:  Stopped by ties"), std::string::npos);
  EXPECT_EQ(files.files["tie_stop.TVO"], Fixture("tie_stop.TVO"));
  EXPECT_EQ(files.files["tie_stop.TVI"], Fixture("tie_stop.TVI"));
}

TEST(BatchRun, TheMostSeriousStatusWinsAndAFailedOutputEndsTheRun) {
  struct Case {
    std::vector<std::string> files;
    int status;
  };
  // tie_stop stops on its second variable, BIG (501 entries) at its checks; BAD has a
  // results file that cannot be made.
  const Case cases[] = {
      {{"four_groups", "two_groups"}, 0},
      {{"NOPE", "four_groups"}, 3},
      {{"ONE"}, 3},
      {{"NOPE", "tie_stop", "four_groups"}, 1},
      {{"tie_stop", "NOPE"}, 1},
      {{"BIG", "four_groups"}, 1},
      {{"tie_stop", "BAD", "NOPE"}, 2},
      {{"NOPE", "BAD", "tie_stop"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files.front() + " ... " + c.files.back());
    MemoryFiles files = WithFixtures({"four_groups.TVS", "two_groups.TVS", "tie_stop.TVS"});
    files.files["BAD.TVS"] = Fixture("four_groups.TVS");
    files.uncreatable.insert("BAD.TVO");
    files.files["BIG.TVS"] = "T\n0\n2\n300,201\n1\n0\n";
    std::ostringstream out, err;
    BatchOptions options;
    options.files = c.files;
    EXPECT_EQ(RunBatch(files, out, err, options, nullptr), c.status) << err.str();
  }
  // The run stops at BAD: the file after it is not taken up.
  MemoryFiles files = WithFixtures({"four_groups.TVS", "two_groups.TVS"});
  files.files["BAD.TVS"] = Fixture("four_groups.TVS");
  files.uncreatable.insert("BAD.TVO");
  std::ostringstream out, err;
  BatchOptions options;
  options.files = {"BAD", "two_groups"};
  EXPECT_EQ(RunBatch(files, out, err, options, nullptr), kFileFailure);
  EXPECT_EQ(err.str(), "torva: BAD.TVS: Cannot create file BAD.TVO: Permission denied\n");
  EXPECT_EQ(files.files.count("two_groups.TVO"), 0u);
}

TEST(BatchRun, OptionsLeaveOutTheResultsFileTheNotesOrAllText) {
  struct Case {
    bool noResults, noMessages, quiet;
  };
  for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
    SCOPED_TRACE(std::to_string(c.noResults) + std::to_string(c.noMessages) + std::to_string(c.quiet));
    MemoryFiles files = WithFixtures({"two_groups.TVS"});
    std::ostringstream out, err;
    BatchOptions options;
    options.files = {"two_groups", "NOPE"};
    options.noResults = c.noResults;
    options.noMessages = c.noMessages;
    options.quiet = c.quiet;
    EXPECT_EQ(RunBatch(files, out, err, options, nullptr), kFileNotExamined);
    EXPECT_EQ(WrittenOrNot(files, "two_groups.TVO"), c.noResults ? "<not written>" : Fixture("two_groups.TVO"));
    EXPECT_EQ(files.files["two_groups.TVI"], Fixture("two_groups.TVI"));
    const bool notesShown = out.str().find("Mann-Whitney test is undefined") != std::string::npos;
    EXPECT_EQ(notesShown, !c.noMessages && !c.quiet);
    EXPECT_EQ(out.str().empty(), c.quiet);
    EXPECT_EQ(err.str(), "torva: NOPE.TVS: File not found\n");
  }
}

TEST(BatchRun, AnExtensionInAnyCaseIsTakenOffForTheBaseName) {
  struct Case {
    const char* given;
    const char* opened;
    const char* results;
  };
  const Case cases[] = {
      {"data/X", "data/X.TVS", "data/X.TVO"},
      {"data/X.TVS", "data/X.TVS", "data/X.TVO"},
      {"low.tvs", "low.tvs", "low.TVO"},
      {"Mixed.Tvs", "Mixed.Tvs", "Mixed.TVO"},
      {"Y.TVS.TVS", "Y.TVS.TVS", "Y.TVS.TVO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    MemoryFiles files;
    files.files[c.opened] = Fixture("four_groups.TVS");
    std::ostringstream out, err;
    BatchOptions options;
    options.files = {c.given};
    EXPECT_EQ(RunBatch(files, out, err, options, nullptr), kNormalEnd) << err.str();
    EXPECT_EQ(WrittenOrNot(files, c.results), Fixture("four_groups.TVO"));
  }
}

}  // namespace
}  // namespace torva
