// The cells of a CSV file, row by row, read with libcsv (RFC 4180 quoting, strict),
// and the delimiter of a file found from its header row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torva {

// One record of the file; row counts the lines a spreadsheet shows, from 1 for the
// first line. A blank line is a row without cells, except before the header row (the
// first row with cells), where it is not kept.
struct CsvRow {
  int row = 0;
  std::vector<std::string> cells;
};

struct CsvTable {
  std::vector<CsvRow> rows;
};

// Where the quoting broke, when it did.
struct CsvFault {
  int row = 0;
  int column = 0;
  std::string message;
};

// Reads the bytes (a UTF-8 byte-order mark ignored) with the given delimiter; blanks
// around an unquoted cell are dropped. False, with the fault, on broken quoting.
bool ReadCsvTable(std::string_view bytes, char delimiter, CsvTable& table, CsvFault& fault);

// The delimiter among comma, semicolon and tab that splits the header row into the
// most cells; 0 when none of them splits it or two split it alike.
char FindDelimiter(std::string_view bytes);

}  // namespace torva
