// The record is read with libcsv (RFC 4180 quoting), the stray items with the data
// file's own item reader, so that they are counted as the reader would take them.
#include "intake/trailing_items.h"

#include <csv.h>

#include "intake/item_reader.h"

namespace torva {
namespace {

constexpr char kCtrlZ = 26;
constexpr std::string_view kSpace = " \t\r\n";

struct Record {
  std::vector<std::string> cells;
  int rows = 0;
};

void TakeCell(void* text, std::size_t length, void* state) {
  static_cast<Record*>(state)->cells.emplace_back(static_cast<const char*>(text), length);
}

void TakeRowEnd(int, void* state) { ++static_cast<Record*>(state)->rows; }

// The cells of a single CSV line; false when the text is not one well-quoted record.
bool ReadRecord(std::string_view text, std::vector<std::string>& cells) {
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) return false;
  Record record;
  const bool parsed = csv_parse(&parser, text.data(), text.size(), TakeCell, TakeRowEnd, &record) == text.size() &&
                      csv_fini(&parser, TakeCell, TakeRowEnd, &record) == 0;
  csv_free(&parser);
  if (!parsed || record.rows != 1) return false;
  cells = std::move(record.cells);
  return true;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Where the record's line ends: at the first line end outside double quotes.
std::size_t RecordEnd(std::string_view text) {
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (!quoted && (text[i] == '\r' || text[i] == '\n')) return i;
  }
  return text.size();
}

bool IsRecordStart(std::string_view text) {
  const std::string quoted = '"' + std::string(kGroupNamesTag) + '"';
  return text.starts_with(quoted) || text.starts_with(kGroupNamesTag);
}

// The items of text (no blanks or line ends around it), a text item in quotes read
// whole with its commas.
int CountItems(std::string_view text) {
  ItemReader items(text);
  std::string item;
  double value = 0;
  int count = 0;
  for (;;) {
    const std::size_t next = text.find_first_not_of(' ', items.Position());
    if (next == std::string_view::npos) return count;
    ++count;
    const bool read = text[next] == '"' ? items.ReadText(item) : items.ReadNumber(value);
    if (!read) return count;
  }
}

}  // namespace

std::string GroupNamesRecord(std::span<const std::string> names) {
  std::string record = '"' + std::string(kGroupNamesTag) + '"';
  for (const std::string& name : names) {
    record += ",\"";
    for (char c : name) {
      if (c == '"') record += '"';
      record += c;
    }
    record += '"';
  }
  return record + "\r\n";
}

TrailingItems ReadTrailingItems(std::string_view bytes, std::size_t end, int groupCount) {
  TrailingItems trailing;
  bytes = bytes.substr(0, bytes.find(kCtrlZ));
  std::string_view rest = Trimmed(end < bytes.size() ? bytes.substr(end) : std::string_view());
  if (IsRecordStart(rest)) {
    // The record is one line; what follows it is stray.
    const std::size_t lineEnd = RecordEnd(rest);
    std::vector<std::string> cells;
    if (ReadRecord(rest.substr(0, lineEnd), cells) && cells.size() == static_cast<std::size_t>(groupCount) + 1) {
      trailing.groupNames.assign(cells.begin() + 1, cells.end());
      rest = Trimmed(rest.substr(lineEnd));
    }
  }
  trailing.strayItems = CountItems(rest);
  return trailing;
}

}  // namespace torva
