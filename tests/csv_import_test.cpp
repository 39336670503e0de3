// `torva import` on real files: what it writes and refuses, and the bundled CSV
// examples, whose imported data files examine to the results of the original ones.
#include "import/csv_import.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "core/exit_status.h"
#include "platform/memory_console.h"
#include "platform/memory_files.h"
#include "platform/real_files.h"
#include "session/examination_loop.h"
#include "session/import_command.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that CR LF pairs reach the comparisons byte for byte. A file that cannot be
// opened gives an empty string, not a failure.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are in the file before the import opens it.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh folder for each test, removed after it.
class CsvImport : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string;
    // afterwards it holds the folder's real name.
    std::string pattern = (fs::temp_directory_path() / "torva-import-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The name must be relative, since operator/ drops the folder in front of an absolute one.
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  // Runs the import, keeping what it wrote to the error stream.
  int Run(const ImportOptions& options) {
    std::ostringstream out;
    std::ostringstream err;
    RealFiles files;
    const int status = RunImportCommand(files, options, out, err);
    // Both texts are replaced at each run, so a test that imports twice sees only what the latest
    // run wrote.
    output_ = out.str();
    errors_ = err.str();
    return status;
  }

  // Counts the direct entries only. The tests use it to show that a run leaves nothing behind
  // beside the files they expect.
  int FilesInFolder() const {
    return static_cast<int>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }

  fs::path folder_;
  std::string output_;
  std::string errors_;
};

// The results and companion files of a whole session over a data file, answering yes
// at every question until the keyboard runs out at the next name prompt.
struct SessionFiles {
  std::string results;
  std::string companion;
};

// Both sides of a comparison go in as D.TVS, so the name of the data file cannot make their
// results differ.
SessionFiles Examine(const std::string& dataFile) {
  MemoryConsole console{"D"};
  for (int i = 0; i < 24; ++i) console.Type("Y");
  MemoryFiles files;
  files.files["D.TVS"] = dataFile;
  Platform platform{console, console, files};
  // EXPECT and not ASSERT, because the bare return inside ASSERT does not compile in a function
  // that returns a value.
  EXPECT_EQ(RunExaminations(platform), kNormalEnd);
  return {files.files["D.TVO"], files.files["D.TVI"]};
}

std::string Example(const std::string& name) { return std::string(TORVA_SOURCE_DIR "/examples/") + name; }

// The name is the common stem of the CSV and of the data file it is compared with; the other
// fields are the options under which the import has to match that data file.
struct ExampleCase {
  std::string name;
  std::string title;
  int mode;
  bool companion;
  bool decimalComma;
};

TEST_F(CsvImport, TheExamplesImportToTheResultsOfTheirDataFiles) {
  const ExampleCase cases[] = {
      {"TWOGROUP", "Reaction time trial, placebo vs. drug", 1, true, false},
      {"SEVERAL", "Soil nitrate by field, three fields", 0, false, true},
      {"MISSING", "Blood pressure, four clinics (-1 = not measured)", 0, true, false},
  };
  for (const ExampleCase& c : cases) {
    SCOPED_TRACE(c.name);
    ImportOptions options;
    options.csvPath = Example(c.name + ".csv");
    options.outBase = Path(c.name);
    options.title = c.title;
    options.mode = c.mode;
    options.companion = c.companion;
    options.decimalComma = c.decimalComma;
    // A failed import ends the whole test here, as there would be no new data file to examine; the
    // cases after it are then not run.
    ASSERT_EQ(Run(options), kImportWritten) << errors_;
    EXPECT_EQ(errors_, "");
    const SessionFiles original = Examine(ReadFile(Example(c.name + ".TVS")));
    const SessionFiles imported = Examine(ReadFile(Path(c.name + ".TVS")));
    // Two empty results would also compare equal, so the original must first prove to have
    // produced a real report.
    EXPECT_GT(original.results.size(), 500u);
    EXPECT_EQ(imported.results, original.results);
    EXPECT_EQ(imported.companion, original.companion);
  }
}

// MISSING in the wide form: a column per clinic, the variable named after the file.
TEST_F(CsvImport, TheWideFormOfAnExampleImportsToItsResultsToo) {
  // No header cell names the variable in this form, so the file's stem has to be the name that
  // MISSING.TVS uses.
  WriteFile(Path("Systolic.csv"),
            "A,B,C,D\n128,141,119,150\nNA,138,124,144\n135,NA,NA,157\n122,146,121,NA\n131,139,127,149\n");
  ImportOptions options;
  options.csvPath = Path("Systolic.csv");
  options.wide = true;
  options.title = "Blood pressure, four clinics (-1 = not measured)";
  options.mode = 0;
  options.companion = true;
  ASSERT_EQ(Run(options), kImportWritten) << errors_;
  const SessionFiles original = Examine(ReadFile(Example("MISSING.TVS")));
  const SessionFiles imported = Examine(ReadFile(Path("Systolic.TVS")));
  EXPECT_EQ(imported.results, original.results);
  EXPECT_EQ(imported.companion, original.companion);
}

TEST_F(CsvImport, WritesBesideTheCsvUnderItsNameAndTitle) {
  WriteFile(Path("trial.data.csv"), "arm,score\nx,1\ny,2\n");
  ImportOptions options;
  options.csvPath = Path("trial.data.csv");
  ASSERT_EQ(Run(options), kImportWritten) << errors_;
  // The title is the CSV's name without its last extension, score comes from the header, and the
  // final line names the two arms. CR LF ends every line, although the CSV has bare line feeds.
  EXPECT_EQ(ReadFile(Path("trial.data.TVS")),
            "trial.data\r\n1\r\nscore\r\n2\r\n1,1\r\n1\r\n0\r\n1\r\n2\r\n\"groups:\",\"x\",\"y\"\r\n");
  EXPECT_EQ(output_, "group 1: x (1 entry)\ngroup 2: y (1 entry)\n");
  EXPECT_EQ(FilesInFolder(), 2);
}

TEST_F(CsvImport, AnExistingDataFileIsKeptWithoutForce) {
  WriteFile(Path("d.csv"), "g,v\na,1\nb,2\n");
  WriteFile(Path("d.TVS"), "old");
  ImportOptions options;
  options.csvPath = Path("d.csv");
  EXPECT_EQ(Run(options), kUsageError);
  EXPECT_EQ(errors_, "torva import: " + Path("d.TVS") + ": exists already; give --force to replace it\n");
  EXPECT_EQ(ReadFile(Path("d.TVS")), "old");
  EXPECT_EQ(FilesInFolder(), 2);
  options.force = true;
  EXPECT_EQ(Run(options), kImportWritten);
  // Four bytes are the title d, CR, LF and the first character of the next line, enough to tell
  // the new contents from the old.
  EXPECT_EQ(ReadFile(Path("d.TVS")).substr(0, 4), "d\r\n1");
  EXPECT_EQ(FilesInFolder(), 2);
}

TEST_F(CsvImport, RefusedDataWriteNothingAndSayWhere) {
  WriteFile(Path("bad.csv"), "g,v\na,1\nb,x\n");
  WriteFile(Path("bad.TVS"), "old");
  ImportOptions options;
  options.csvPath = Path("bad.csv");
  // With force set, the existing data file cannot be the reason for the refusal, and its unchanged
  // text shows that bad data are found before it is replaced.
  options.force = true;
  EXPECT_EQ(Run(options), kImportBadData);
  // Rows count from 1 with the header included, so b,x on the third line is row 3.
  EXPECT_EQ(errors_, "torva import: " + Path("bad.csv") +
                         ", row 3, column 2: the cell \"x\" is neither a number nor missing (empty or NA)\n");
  EXPECT_EQ(ReadFile(Path("bad.TVS")), "old");
  EXPECT_EQ(FilesInFolder(), 2);
}

TEST_F(CsvImport, FilesThatCannotBeReadOrWrittenAreNamed) {
  ImportOptions options;
  options.csvPath = Path("absent.csv");
  EXPECT_EQ(Run(options), kUsageError);
  EXPECT_EQ(errors_, "torva import: " + Path("absent.csv") + ": cannot be read: no such file\n");
  WriteFile(Path("d.csv"), "g,v\na,1\nb,2\n");
  options.csvPath = Path("d.csv");
  options.outBase = Path("no/such/folder/d");
  EXPECT_EQ(Run(options), kFileFailure);
  EXPECT_EQ(errors_, "torva import: " + Path("no/such/folder/d.TVS") +
                         ": cannot be written: No such file or directory\n");
  options.outBase = Path("d");
  // A quote cannot also serve as the delimiter. The output base is valid again by now, so the
  // refusal comes from the delimiter alone, and d.csv stays the only file.
  options.delimiter = '"';
  EXPECT_EQ(Run(options), kUsageError);
  EXPECT_EQ(FilesInFolder(), 1);
}

TEST(CsvImportNames, TheDataFileAndTitleFollowTheCsvsName) {
  const struct {
    std::string csv;
    std::string out;
    std::string path;
    std::string title;
  } cases[] = {
      {"DATA.csv", "", "DATA.TVS", "DATA"},
      {"dir.v2/plain", "", "dir.v2/plain.TVS", "plain"},
      {"a/b.c.csv", "", "a/b.c.TVS", "b.c"},
      {".csv", "", ".csv.TVS", ".csv"},
      {"x.csv", "out/y", "out/y.TVS", "x"},
      {"x.csv", "y.TVS", "y.TVS", "x"},
  };
  // Only the last extension of the last path part comes off: the dot in dir.v2 is left alone, and
  // .csv counts as a name without an extension. An output base that already ends in .TVS does not
  // get it twice, and the title follows the CSV even when the output is named otherwise.
  for (const auto& c : cases) {
    ImportOptions options;
    options.csvPath = c.csv;
    options.outBase = c.out;
    EXPECT_EQ(DataFilePath(options), c.path) << c.csv;
    EXPECT_EQ(FileTitle(c.csv), c.title) << c.csv;
  }
}

}  // namespace
}  // namespace torva
