// The command line: no argument runs the dialogue; otherwise the options and data
// files of a batch run, or the import of a CSV file, parsed into plain records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace torva {

// A batch run: every FILE examined in turn, nothing asked.
struct BatchOptions {
  std::vector<std::string> files;  // base names or data-file names, as given
  bool noResults = false;          // --no-results: no .TVO
  bool noMessages = false;         // --no-messages: no notes on standard output
  bool quiet = false;              // -q, --quiet: nothing on standard output
  std::string jsonPath;            // --json FILE ("-": standard output); empty: none
  std::string csvPath;             // --csv FILE; empty: none
  std::string htmlPath;            // --html FILE; empty: none
  std::int64_t permutations = 0;   // --permutations B; 0: no Monte Carlo p-values
  std::uint64_t seed = 20261220;   // --seed S
};

// `torva import DATA.csv ...`: a CSV file written as a data file.
struct ImportOptions {
  std::string csvPath;
  std::string groupColumn;         // --group COLUMN (header text); empty: the first column
  bool wide = false;               // --wide: one variable, one column per group
  std::vector<std::string> groupOrder;  // --group-order a,b,c; empty: order of appearance
  std::string title;               // --title TEXT; empty: the CSV's base name
  int mode = 1;                    // --mode M: the data file's missing-data mode
  bool companion = false;          // --companion: the companion switch set
  std::string outBase;             // --out BASE; empty: the CSV's name less its extension
  bool force = false;              // --force: replace an existing BASE.TVS
  bool decimalComma = false;       // --decimal-comma
  char delimiter = 0;              // --delimiter; 0: found from the header row
};

enum class Command { Dialogue, Batch, Import, Help, Version, UsageError };

struct CommandLine {
  Command command = Command::Dialogue;
  BatchOptions batch;
  ImportOptions import;
  std::string text;  // Help and Version: what to print; UsageError: reason and usage
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace torva
