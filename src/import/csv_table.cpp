// libcsv reports each cell and each row end through callbacks; the reader gathers
// them into rows and counts the lines between, so that every cell keeps its row.
#include "import/csv_table.h"

#include <csv.h>

#include <array>

namespace torva {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Gathering {
  CsvTable& table;
  int row = 1;
  std::vector<std::string> cells;
  bool afterCarriageReturn = false;  // the LF of a CR LF line end is no blank line
};

void TakeCell(void* text, std::size_t length, void* state) {
  auto& gathering = *static_cast<Gathering*>(state);
  gathering.cells.emplace_back(static_cast<const char*>(text), length);
}

// Called at every line end outside quotes; a line end with no cell before it is a
// blank line (or the second half of CR LF), a row without cells unless it is CR LF's.
// A terminator of -1 ends the last row of a file without a final line end.
void TakeRowEnd(int terminator, void* state) {
  auto& gathering = *static_cast<Gathering*>(state);
  const bool lineFeedOfPair = gathering.afterCarriageReturn && terminator == '\n';
  gathering.afterCarriageReturn = terminator == '\r';
  if (gathering.cells.empty()) {
    if (lineFeedOfPair || terminator == -1) return;
    if (!gathering.table.rows.empty()) gathering.table.rows.push_back({gathering.row, {}});
    ++gathering.row;
    return;
  }
  gathering.table.rows.push_back({gathering.row, std::move(gathering.cells)});
  gathering.cells.clear();
  ++gathering.row;
}

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  return bytes;
}

}  // namespace

bool ReadCsvTable(std::string_view bytes, char delimiter, CsvTable& table, CsvFault& fault) {
  table.rows.clear();
  bytes = WithoutByteOrderMark(bytes);
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
    fault = {1, 1, "out of memory"};
    return false;
  }
  csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
  Gathering gathering{table, 1, {}, false};
  const bool parsed = csv_parse(&parser, bytes.data(), bytes.size(), TakeCell, TakeRowEnd,
                                &gathering) == bytes.size() &&
                      csv_fini(&parser, TakeCell, TakeRowEnd, &gathering) == 0;
  if (!parsed) {
    const int error = csv_error(&parser);
    fault.row = gathering.row;
    fault.column = static_cast<int>(gathering.cells.size()) + 1;
    fault.message = error == CSV_EPARSE
                        ? "a double quote out of place (a quoted cell must be quoted whole, "
                          "with a quote inside doubled, and closed)"
                        : csv_strerror(error);
  }
  csv_free(&parser);
  return parsed;
}

char FindDelimiter(std::string_view bytes) {
  constexpr std::array<char, 3> kCandidates = {',', ';', '\t'};
  char found = 0;
  std::size_t widest = 1;
  bool tied = false;
  for (char candidate : kCandidates) {
    CsvTable table;
    CsvFault fault;
    ReadCsvTable(bytes, candidate, table, fault);
    const std::size_t width = table.rows.empty() ? 0 : table.rows.front().cells.size();
    if (width > widest) {
      found = candidate;
      widest = width;
      tied = false;
    } else if (width == widest && width > 1) {
      tied = true;
    }
  }
  return tied ? 0 : found;
}

}  // namespace torva
