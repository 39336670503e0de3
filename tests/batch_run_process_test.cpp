// The built program on what follows a data file's observations and on CSV FILEs: the
// group-name record, unseen by the dialogue and its files, reaches the JSON; a CSV
// FILE examines as its import would; refused files and stray items get their hints.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "intake/trailing_items.h"
#include "piped_runs.h"
#include "session_fixtures.h"

namespace torva {
namespace {

// Names holding a double quote, a comma and non-ASCII letters: the characters that quote or part
// items in a data file, or take several bytes. Comparing against this same vector shows that they
// come through the record and the JSON unchanged.
const std::vector<std::string> kNames = {"VC \"control\"", "dose, high", "caf\u00e9 \u65e5"};

// The transcript, results file and companion file of a piped dialogue over D.TVS.
struct Dialogue {
  Finished run;
  std::string results;
  std::string companion;
};

// Puts the text in a new folder as D.TVS, answers the dialogue from a prepared script and reads
// both written files into strings, since the folder is gone on return. Each call has its own
// folder contents, so two runs can't see each other's files.
Dialogue RunDialogue(const std::string& dataFile) {
  const fs::path folder = FreshFolder("torva-names-dialogue", {{"D.TVS", dataFile}});
  Dialogue dialogue;
  std::string script = "D\n";
  // The answers are fixed and don't depend on the data file, so any difference between two
  // transcripts comes from the data.
  for (int i = 0; i < 12; ++i) script += "Y\n";
  dialogue.run = RunPiped(folder, script);
  dialogue.results = Contents(folder / "D.TVO");
  dialogue.companion = Contents(folder / "D.TVI");
  fs::remove_all(folder);
  return dialogue;
}

TEST(BatchRunProcess, TheGroupNameRecordIsUnseenByTheDialogueAndReachesTheJson) {
  const std::string plain = Fixture("several_groups.TVS");
  // The record goes after the whole, unchanged fixture, so everything the dialogue reads up to the
  // last observation is identical in both runs.
  const std::string named = plain + GroupNamesRecord(kNames);
  const Dialogue without = RunDialogue(plain);
  const Dialogue with = RunDialogue(named);
  EXPECT_EQ(with.run.status, 0);
  EXPECT_EQ(with.run.output, without.run.output);
  EXPECT_EQ(with.results, Fixture("several_groups.TVO"));
  EXPECT_EQ(with.companion, Fixture("several_groups.TVI"));
  EXPECT_EQ(with.results, without.results);
  EXPECT_EQ(with.companion, without.companion);

  const fs::path folder = FreshFolder("torva-names-json", {{"D.TVS", named}});
  const Separated run = RunTorva(folder, "--json r.json D");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "") << "the record is no stray item";
  const nlohmann::json file = nlohmann::json::parse(Contents(folder / "r.json"))["files"][0];
  EXPECT_EQ(file["groupNames"], nlohmann::json(kNames));
  // Groups are numbered from 1 but kNames is indexed from 0: the second Dunn pair is groups 1 and
  // 3, so its names are kNames[0] and kNames[2].
  const nlohmann::json& pair = file["variables"][0]["tests"]["kruskalWallis"]["dunn"][1];
  EXPECT_EQ(pair["groups"], nlohmann::json::array({1, 3}));
  EXPECT_EQ(pair["names"], nlohmann::json::array({kNames[0], kNames[2]}));
  EXPECT_EQ(Contents(folder / "D.TVO"), Fixture("several_groups.TVO"));
  fs::remove_all(folder);
}

TEST(BatchRunProcess, ACsvFileExaminesAsItsImportAndExaminationWould) {
  const std::string csv = Contents(fs::path(TORVA_SOURCE_DIR) / "examples" / "TWOGROUP.csv");
  // One string of options serves the import and the direct runs, so title, companion file and
  // groups can't differ between them. The single quotes keep the title, with its blanks and comma,
  // one argument.
  const std::string options = "--title 'Reaction time trial, placebo vs. drug' --companion --group Group";
  const fs::path imported = FreshFolder("torva-csv-imported", {{"trial.csv", csv}});
  const Separated import = RunTorva(imported, "import trial.csv " + options);
  // Everything below is compared with what the import made, so the test can't usefully go on
  // without it.
  ASSERT_EQ(import.status, 0) << import.err;
  EXPECT_EQ(import.out, "group 1: placebo (12 entries)\ngroup 2: drug (11 entries)\n");
  const Separated examined = RunTorva(imported, "--json r.json trial");
  // A second folder keeps the direct run's trial.TVO and trial.TVI from overwriting those of the
  // import, and makes the absence of trial.TVS there mean something.
  const fs::path direct = FreshFolder("torva-csv-direct", {{"trial.csv", csv}});
  const Separated run = RunTorva(direct, "--json r.json " + options + " trial.csv");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, examined.out);
  EXPECT_FALSE(fs::exists(direct / "trial.TVS")) << "no data file is written";
  EXPECT_EQ(Contents(direct / "trial.TVO"), Contents(imported / "trial.TVO"));
  EXPECT_EQ(Contents(direct / "trial.TVI"), Contents(imported / "trial.TVI"));
  const nlohmann::json file = nlohmann::json::parse(Contents(direct / "r.json"))["files"][0];
  EXPECT_EQ(file["file"], "trial.csv");
  EXPECT_EQ(file["groupNames"], nlohmann::json::array({"placebo", "drug"}));
  EXPECT_EQ(nlohmann::json::parse(Contents(imported / "r.json"))["files"][0]["groupNames"], file["groupNames"]);

  const Separated page = RunTorva(direct, "-q --html p.html " + options + " trial.csv");
  EXPECT_EQ(page.status, 0) << page.err;
  const std::string html = Contents(direct / "p.html");
  // The page is expected to use the true minus sign, U+2212, and an escaped "greater than" in the
  // next check, so plain ASCII forms would not be found.
  EXPECT_NE(html.find("Shift (placebo \u2212 drug) "), std::string::npos);
  EXPECT_NE(html.find("<i>A</i> = P(placebo &gt; drug) = "), std::string::npos);
  EXPECT_NE(html.find(">placebo</text>"), std::string::npos) << "the charts name the groups";

  // With --out the results take the base name T in place of trial, while their bytes stay the
  // same.
  const Separated out = RunTorva(direct, "--out T " + options + " trial.csv");
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(Contents(direct / "T.TVO"), Contents(imported / "trial.TVO"));
  // The same file given twice counts as two, so --out is refused with status 64. Only the start of
  // the error text is compared; what follows it is free.
  const Separated two = RunTorva(direct, "--out T trial.csv trial.csv");
  EXPECT_EQ(two.status, 64);
  EXPECT_EQ(two.err.rfind("torva: --out names the files of one CSV FILE; 2 are given\n", 0), 0u) << two.err;
  fs::remove_all(imported);
  fs::remove_all(direct);
}

TEST(BatchRunProcess, ACsvFileThatCannotBeReadAsGroupsSaysWhatToGive) {
  // Read without options, the first column is the groups: 1.5 to 16.5 are sixteen different
  // values, one over the limit of 15. The header is row 1, so the sixteenth, 16.5, stands in row
  // 17.
  std::string wide = "VC,OJ\n";
  for (int i = 1; i <= 16; ++i) wide += std::to_string(i) + ".5," + std::to_string(i + 20) + "\n";
  const fs::path folder =
      FreshFolder("torva-csv-refused", {{"wide.csv", wide}, {"long.csv", "id,arm,len\n1,VC,4.2\n2,OJ,15.2\n"}});
  const char* const kHint =
      "hint: a CSV FILE is read as torva import reads it and takes its options (--group COLUMN, --wide, ...); "
      "torva import FILE.csv writes it as a data file\n";
  // Both files are refused in one run: the first refusal doesn't keep the second file from being
  // tried, and each gets its own message and hint, in the order given.
  const Separated run = RunTorva(folder, "wide.csv long.csv");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "torva: wide.csv: row 17, column 1: the group \"16.5\" is a 16th group; at most 15 are allowed; "
            "the first column is taken as the groups: give --group COLUMN to name the column of the groups, "
            "or --wide for one column per group\n"
            "torva: wide.csv: " + std::string(kHint) +
            "torva: long.csv: row 2, column 2: the cell \"VC\" is neither a number nor missing (empty or NA); "
            "if the column \"arm\" holds the groups, give --group arm\n"
            "torva: long.csv: " + kHint);
  // The options the messages suggest must work. With arm as the groups and id skipped, only len is
  // left to be read as numbers.
  const Separated given = RunTorva(folder, "--group arm --skip id long.csv");
  EXPECT_EQ(given.status, 0) << given.err;
  // Each column is now a group, so the same cells become two groups of 16 observations and the
  // limit on groups is no longer met.
  const Separated asWide = RunTorva(folder, "--wide wide.csv");
  EXPECT_EQ(asWide.status, 0) << asWide.err;
  EXPECT_TRUE(fs::exists(folder / "wide.TVO"));
  fs::remove_all(folder);
}

TEST(BatchRunProcess, ARefusedFileGetsAHintToItsCause) {
  // One variable in two groups of one entry each, after the title.
  const std::string rest = "\r\n1\r\nv\r\n2\r\n1,1\r\n1\r\n0\r\n5\r\n6\r\n";
  // The bytes are a std::string because one case holds NUL characters, which would end a C string
  // early.
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
    const char* hint;
  };
  const char* const kTooFewGroups = "Number of groups of data in file %s less than two, CORRECT THE INPUT FILE !";
  // In BOM, CURLY and RICH no straight quote opens the title, so its comma splits it and later
  // items move one place. In TABS, 5 and 6 run together as one item, leaving the data one short.
  // WIDE gives its length, seven characters of two bytes, to keep the NULs.
  const Case cases[] = {
      {"BOM", "\xEF\xBB\xBF\"Trial, x\"" + rest, kTooFewGroups,
       "the file begins with a byte-order mark: save it as plain text, or import it from CSV"},
      {"CURLY", "\xE2\x80\x9CTrial, x\xE2\x80\x9D" + rest, kTooFewGroups,
       "the file holds curly quotes: put texts in straight double quotes (\"), or import it from CSV"},
      {"TABS", "\"Trial, x\"\r\n1\r\nv\r\n2\r\n1,1\r\n1\r\n0\r\n5\t6\r\n", "Input past end error, CORRECT THE FILE!",
       "the file holds tabs, which do not separate items: separate them by commas, blanks or line ends"},
      {"WIDE", std::string("T\0r\0i\0a\0l\0\r\0\n\0", 14), "Input past end error, CORRECT THE FILE!",
       "the file is saved as UTF-16: save it as plain text (UTF-8 or ASCII), or import it from CSV"},
      {"RICH", "{\\rtf1\\ansi Trial, x}" + rest, kTooFewGroups,
       "the file is saved as RTF, a word processor's format: save it as plain text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string(c.name) + ".TVS";
    const fs::path folder = FreshFolder("torva-hint", {{file, c.bytes}});
    const Separated run = RunTorva(folder, c.name);
    EXPECT_EQ(run.status, 3);
    std::string message = c.message;
    // Only the message on too few groups has a place for the file name; the other is compared as
    // it stands.
    if (message.find("%s") != std::string::npos) message.replace(message.find("%s"), 2, file);
    // The whole error text is compared, so a second hint, or one for another cause, would fail the
    // case.
    EXPECT_EQ(run.err, "torva: " + file + ": " + message + "\ntorva: " + file + ": hint: " + c.hint + "\n");
    fs::remove_all(folder);
  }
}

// The added line "9,9" counts as 2 because items are counted, not lines. The surplus is a warning
// only: the status stays 0 and both written files match those of the unaltered fixture.
TEST(BatchRunProcess, ItemsAfterTheLastObservationAreCountedAndLeftAlone) {
  const fs::path folder = FreshFolder("torva-stray", {{"two_groups.TVS", Fixture("two_groups.TVS") + "9,9\r\n"}});
  const Separated run = RunTorva(folder, "two_groups");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "torva: two_groups.TVS: warning: 2 items follow the last observation and are not read "
            "(a case added without changing the group sizes?)\n");
  EXPECT_EQ(Contents(folder / "two_groups.TVO"), Fixture("two_groups.TVO"));
  EXPECT_EQ(Contents(folder / "two_groups.TVI"), Fixture("two_groups.TVI"));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace torva
