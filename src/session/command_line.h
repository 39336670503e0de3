// The command line: no argument runs the dialogue; otherwise the options and data
// files of a batch run, or the import of a CSV file, parsed into plain records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "import/import_options.h"
#include "stats/alternative.h"

namespace torva {

// The most permutations --permutations takes: a run of 10 variables of 500 entries
// takes about 100 seconds a million.
inline constexpr std::int64_t kMostPermutations = 1000000;

// A batch run: every FILE examined in turn, nothing asked.
struct BatchOptions {
  std::vector<std::string> files;  // base names or data-file names, as given
  bool noResults = false;          // --no-results: no .TVO
  bool noMessages = false;         // --no-messages: no notes on standard output
  bool quiet = false;              // -q, --quiet: nothing on standard output
  std::string jsonPath;            // --json FILE ("-": standard output); empty: none
  std::string csvPath;             // --csv FILE; empty: none
  std::string htmlPath;            // --html FILE; empty: none
  std::string summaryPath;         // --summary FILE; empty: none
  std::int64_t permutations = 0;   // --permutations B; 0: no Monte Carlo p-values
  std::uint64_t seed = 20261220;   // --seed S
  Alternative alternative = Alternative::TwoSided;  // --alternative of the two-group tests
  ImportOptions csv;               // how a FILE ending in .csv is read (csvPath unused)
  // Set by the program from the process, not by an option:
  bool terminalOutput = false;     // standard output is a terminal: control characters masked
  bool terminalErrors = false;     // standard error is a terminal: long work shows its progress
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
