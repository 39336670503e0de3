// What `torva import` is asked to do, as the command line hands it over, and the
// outcome of a refused import: the exit status, the cell at fault and the reason.
#pragma once

#include <string>
#include <vector>

#include "core/exit_status.h"

namespace torva {

// `torva import DATA.csv ...`: a CSV file written as a data file.
struct ImportOptions {
  std::string csvPath;
  std::string groupColumn;         // --group COLUMN (header text); empty: the first column
  bool wide = false;               // --wide: one variable, one column per group
  std::vector<std::string> groupOrder;  // --group-order a,b,c; empty: order of appearance
  std::vector<std::string> columns;     // --columns a,b: the variables (long form); empty: all
  std::vector<std::string> skip;        // --skip a,b: columns left out (long form)
  std::string title;               // --title TEXT; empty: the CSV's base name
  int mode = 1;                    // --mode M: the data file's missing-data mode
  bool companion = false;          // --companion: the companion switch set
  std::string outBase;             // --out BASE; empty: the CSV's name less its extension
  bool force = false;              // --force: replace an existing BASE.TVS
  bool decimalComma = false;       // --decimal-comma
  char delimiter = 0;              // --delimiter; 0: found from the header row
  bool latin1 = false;             // --encoding latin1: the bytes are ISO 8859-1, not UTF-8
};

// The exit statuses of an import beside the program's usage error (kUsageError): bad
// data (sysexits.h's EX_DATAERR); a file that cannot be written ends with the
// program's file-failure status.
inline constexpr int kImportWritten = 0;
inline constexpr int kImportBadData = 65;

// Why an import was refused; row and column count from 1, 0 where none applies.
struct ImportProblem {
  int status = kImportBadData;
  int row = 0;
  int column = 0;
  std::string message;
};

}  // namespace torva
