// The command line parsed from tables of argument vectors: the command chosen, the
// fields filled, and the reason given for each kind of usage error.
#include "session/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torva {
namespace {

// Puts the program name in front, as argv[0], so the tables list just what a user types after it.
// The vector is taken by value, so the insertion leaves the caller's list, such as a row of a case
// table, unchanged.
CommandLine Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "torva");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// Without arguments no usage error arises, whereas options without a FILE, such as --quiet alone,
// are refused in the table of usage errors.
TEST(CommandLine, NoArgumentIsTheDialogue) {
  EXPECT_EQ(Parse({}).command, Command::Dialogue);
}

TEST(CommandLine, BatchOptionsFillTheirFields) {
  // Files and options are interleaved on purpose: A and data/B.TVS must be collected in order
  // although --no-results comes before them. The seed is 2^64 - 1, the largest that fits in 64
  // unsigned bits.
  const CommandLine line = Parse({"--no-results", "A", "data/B.TVS", "--no-messages", "-q",
                                  "--json", "-", "--csv", "r.csv", "--html", "r.html", "--summary", "s.csv",
                                  "--permutations", "10000", "--seed", "18446744073709551615"});
  // The assertion stops the test here on a usage error and prints its text, since the fields
  // checked below mean nothing for another command.
  ASSERT_EQ(line.command, Command::Batch) << line.text;
  const BatchOptions& b = line.batch;
  EXPECT_EQ(b.files, (std::vector<std::string>{"A", "data/B.TVS"}));
  EXPECT_TRUE(b.noResults);
  EXPECT_TRUE(b.noMessages);
  EXPECT_TRUE(b.quiet);
  EXPECT_EQ(b.jsonPath, "-");
  EXPECT_EQ(b.csvPath, "r.csv");
  EXPECT_EQ(b.htmlPath, "r.html");
  EXPECT_EQ(b.summaryPath, "s.csv");
  EXPECT_EQ(b.permutations, 10000);
  EXPECT_EQ(b.seed, 18446744073709551615u);
}

TEST(CommandLine, BatchDefaultsAndTheLongQuiet) {
  // After "--" a leading dash no longer marks an option, so -odd-name is taken as a file.
  const CommandLine line = Parse({"--quiet", "--", "-odd-name"});
  ASSERT_EQ(line.command, Command::Batch) << line.text;
  const BatchOptions& b = line.batch;
  EXPECT_EQ(b.files, (std::vector<std::string>{"-odd-name"}));
  EXPECT_TRUE(b.quiet);
  EXPECT_FALSE(b.noResults);
  EXPECT_FALSE(b.noMessages);
  EXPECT_TRUE(b.jsonPath.empty());
  EXPECT_EQ(b.permutations, 0);
  // Compared with a default-constructed BatchOptions, so the default seed can change without
  // touching this test.
  EXPECT_EQ(b.seed, BatchOptions{}.seed);
}

TEST(CommandLine, AlternativeNamesTheSideOfTheTwoGroupTests) {
  EXPECT_EQ(Parse({"A"}).batch.alternative, Alternative::TwoSided);
  const struct {
    const char* name;
    Alternative alternative;
  } cases[] = {{"two-sided", Alternative::TwoSided}, {"less", Alternative::Less}, {"greater", Alternative::Greater}};
  for (const auto& c : cases) {
    const CommandLine line = Parse({"--alternative", c.name, "A"});
    ASSERT_EQ(line.command, Command::Batch) << line.text;
    EXPECT_EQ(line.batch.alternative, c.alternative) << c.name;
  }
  // Names must match whole and in lower case: neither the prefix "g" nor "LESS" is accepted, and
  // an empty name is an error too, not the default.
  for (const char* bad : {"LESS", "two.sided", "", "g"}) {
    EXPECT_EQ(Parse({"--alternative", bad, "A"}).command, Command::UsageError) << bad;
  }
}

TEST(CommandLine, HelpAndVersion) {
  for (const char* flag : {"-h", "--help"}) {
    const CommandLine line = Parse({flag});
    EXPECT_EQ(line.command, Command::Help) << flag;
    EXPECT_NE(line.text.find("--no-results"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("Exit status"), std::string::npos) << line.text;
  }
  for (const char* flag : {"-V", "--version"}) {
    // The extra FILE must not turn the request into a batch run.
    const CommandLine line = Parse({flag, "FILE"});
    EXPECT_EQ(line.command, Command::Version) << flag;
    EXPECT_EQ(line.text, "torva " TORVA_VERSION "\n");
  }
}

TEST(CommandLine, ImportOptionsFillTheirFields) {
  // Two values here could be misread: "-1" after --mode is a value although it begins like an
  // option, and the comma in the title stays, whereas the commas in --group-order split it into
  // three names.
  const CommandLine line =
      Parse({"import", "trial.csv", "--group", "arm", "--group-order", "placebo,low,high",
             "--title", "Trial, 2026", "--mode", "-1", "--companion", "--out", "data/TRIAL",
             "--force", "--decimal-comma", "--delimiter", ";"});
  ASSERT_EQ(line.command, Command::Import) << line.text;
  const ImportOptions& i = line.import;
  EXPECT_EQ(i.csvPath, "trial.csv");
  EXPECT_EQ(i.groupColumn, "arm");
  EXPECT_FALSE(i.wide);
  EXPECT_EQ(i.groupOrder, (std::vector<std::string>{"placebo", "low", "high"}));
  EXPECT_EQ(i.title, "Trial, 2026");
  EXPECT_EQ(i.mode, -1);
  EXPECT_TRUE(i.companion);
  EXPECT_EQ(i.outBase, "data/TRIAL");
  EXPECT_TRUE(i.force);
  EXPECT_TRUE(i.decimalComma);
  EXPECT_EQ(i.delimiter, ';');
}

// Numbers are read as decimal, leading zeros and all: never as octal or hexadecimal.
TEST(CommandLine, NumbersAreDecimal) {
  // Read as octal, 0100 would be 64 and 017 would be 15; the 08 below is no octal number at all.
  const CommandLine batch = Parse({"--permutations", "0100", "--seed", "017", "A"});
  ASSERT_EQ(batch.command, Command::Batch) << batch.text;
  EXPECT_EQ(batch.batch.permutations, 100);
  EXPECT_EQ(batch.batch.seed, 17u);
  EXPECT_EQ(Parse({"--permutations", "08", "A"}).batch.permutations, 8);
  // The largest count allowed; 1000001 is refused in the table of usage errors.
  EXPECT_EQ(Parse({"--permutations", "1000000", "A"}).batch.permutations, 1000000);
  const CommandLine import = Parse({"import", "x.csv", "--mode", "010"});
  ASSERT_EQ(import.command, Command::Import) << import.text;
  EXPECT_EQ(import.import.mode, 10);
  EXPECT_EQ(Parse({"import", "x.csv", "--mode", "-07"}).import.mode, -7);
}

TEST(CommandLine, ImportDefaultsAndTheDelimiters) {
  const CommandLine plain = Parse({"import", "wide.csv", "--wide"});
  ASSERT_EQ(plain.command, Command::Import) << plain.text;
  EXPECT_TRUE(plain.import.wide);
  EXPECT_EQ(plain.import.mode, 1);
  // Zero stands for no delimiter given on the command line.
  EXPECT_EQ(plain.import.delimiter, 0);
  EXPECT_FALSE(plain.import.force);
  struct Case {
    const char* given;
    char delimiter;
  };
  // A tab can be given as the word or as the character itself; both end up as '\t'.
  for (const Case& c : {Case{",", ','}, Case{";", ';'}, Case{"tab", '\t'}, Case{"\t", '\t'}}) {
    const CommandLine line = Parse({"import", "x.csv", "--delimiter", c.given});
    ASSERT_EQ(line.command, Command::Import) << line.text;
    EXPECT_EQ(line.import.delimiter, c.delimiter) << c.given;
  }
}

TEST(CommandLine, UsageErrorsGiveTheReasonAndTheUsage) {
  struct Case {
    std::vector<const char*> arguments;
    const char* reason;
  };
  // Each reason is a fragment sought in the first line of the message, so the wording around it
  // may change freely. The long numbers sit just past integer limits: 9223372036854775808 is 2^63
  // and 18446744073709551616 is 2^64, one more than the seed accepted above. Some rows also fix
  // which complaint comes first: with --group before import, the misplaced import is reported, not
  // the lack of a CSV file.
  const Case cases[] = {
      {{"--bogus", "A"}, "--bogus"},
      {{"-x"}, "-x"},
      {{"--quiet"}, "no FILE given"},
      {{"--no-results", "--no-messages"}, "no FILE given"},
      {{"--json"}, "--json"},
      {{"--permutations", "-3", "A"}, "-3 is not a whole number"},
      {{"--permutations", "1.5", "A"}, "1.5 is not a whole number"},
      {{"--permutations", "9223372036854775808", "A"}, "9223372036854775808 is not a whole number"},
      {{"--seed", "-1", "A"}, "-1 is not a whole number"},
      {{"--seed", "18446744073709551616", "A"}, "18446744073709551616 is not a whole number"},
      {{"--seed", "12ab", "A"}, "12ab is not a whole number"},
      {{"import"}, "DATA.csv is required"},
      {{"import", "x.csv", "--group", "arm", "--wide"}, "excludes"},
      {{"import", "x.csv", "--delimiter", "|"}, "--delimiter: | is not , ; or tab"},
      {{"import", "x.csv", "--mode", "two"}, "--mode"},
      {{"import", "x.csv", "--no-results"}, "--no-results"},
      {{"--permutations", "1000001", "A"}, "1000001 is not a whole number from 0 to 1000000"},
      {{"--permutations", "0x10", "A"}, "0x10 is not a whole number"},
      {{"--seed", "0x10", "A"}, "0x10 is not a whole number"},
      {{"import", "x.csv", "--mode", "0x10"}, "--mode: 0x10 is not a whole number"},
      {{"import", "x.csv", "--mode", "1e1"}, "--mode: 1e1 is not a whole number"},
      {{"--json", "j.json", "TRIAL", "import", "x.csv"}, "import must come first: --json is given before it"},
      {{"TRIAL", "import", "x.csv"}, "import must come first: TRIAL is given before it"},
      {{"--json", "", "A"}, "--json is given an empty name"},
      {{"--csv", "", "A"}, "--csv is given an empty name"},
      {{"--html", "", "A"}, "--html is given an empty name"},
      {{"import", ""}, "DATA.csv is given an empty name"},
      {{"import", "x.csv", "--out", ""}, "--out is given an empty name"},
      {{"import", "x.csv", "--out", "d/"}, "--out d/ names no file"},
      {{"import", "x.csv", "--out", "d/.TVS"}, "--out d/.TVS names no file"},
      {{"--json", "a", "A", "--json", "b"}, "--json is given more than once"},
      {{"import", "x.csv", "--title", "a", "--title", "b"}, "--title is given more than once"},
      {{"--group", "arm", "TRIAL"}, "--group tells how a CSV FILE is read, and no FILE ends in .csv"},
      {{"--wide", "TRIAL.TVS"}, "--wide tells how a CSV FILE is read"},
      {{"--group", "arm", "import", "x.csv"}, "import must come first: --group is given before it"},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.arguments);
    // Names the row by its first argument, so every row needs at least one; several rows share the
    // same first argument, and the reason printed on failure tells them apart.
    SCOPED_TRACE(c.arguments.front());
    EXPECT_EQ(line.command, Command::UsageError);
    // The reason has to be on the first line, before the usage text, which itself names many
    // options and could otherwise match by accident.
    const std::string first = line.text.substr(0, line.text.find('\n'));
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test.
    EXPECT_EQ(first.rfind("torva: ", 0), 0u) << first;
    EXPECT_NE(first.find(c.reason), std::string::npos) << first;
    // The newline in the pattern requires the usage to begin a line of its own after the reason.
    EXPECT_NE(line.text.find("\nUsage: torva"), std::string::npos) << line.text;
  }
}

}  // namespace
}  // namespace torva
