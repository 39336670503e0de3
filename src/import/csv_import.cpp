// The import in steps, each of which may refuse: read the CSV, split it into cells,
// build the DataSet, write its data file in one piece.
#include "import/csv_import.h"

#include <boost/locale/utf.hpp>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>

#include "import/csv_table.h"
#include "import/data_file_writer.h"
#include "import/table_to_data_set.h"
#include "platform/atomic_file.h"

namespace torva {
namespace {

constexpr std::string_view kExtension = ".TVS";
// 500 cases of 10 variables fill a few hundred kilobytes; a larger file is refused
// before its cells are gathered, which would take some 30 bytes for every delimiter.
constexpr std::size_t kMaxCsvBytes = 4 << 20;

ImportOutcome Refused(const std::string& file, const ImportProblem& problem) {
  return {false, {}, file, problem};
}

// Where the path's last component starts.
std::size_t NameStart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// Where the extension of the last component starts; the path's end when it has none
// (a leading dot, as in ".csv", starts no extension).
std::size_t ExtensionStart(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  return dot == std::string::npos || dot <= NameStart(path) ? path.size() : dot;
}

bool ValidDelimiter(char delimiter) {
  return delimiter != '"' && delimiter != '\r' && delimiter != '\n' && delimiter != ' ';
}

// The table of the CSV's bytes, its delimiter given or found from the header row.
bool SplitCells(std::string_view bytes, const ImportOptions& options, CsvTable& table,
                ImportProblem& problem) {
  if (options.delimiter != 0 && !ValidDelimiter(options.delimiter)) {
    problem = {kUsageError, 0, 0, "--delimiter cannot be a double quote, blank or line end"};
    return false;
  }
  const char delimiter = options.delimiter != 0 ? options.delimiter : FindDelimiter(bytes);
  CsvFault fault;
  if (delimiter == 0 && !ReadCsvTable(bytes, ',', table, fault)) {
    // No delimiter splits a header row that is not well quoted: the quote is the fault.
    problem = {kImportBadData, fault.row, fault.column, fault.message};
    return false;
  }
  if (delimiter == 0) {
    problem = {kImportBadData, 0, 0,
               "the header row is split by none of comma, semicolon and tab, or by two of them "
               "alike; give --delimiter"};
    return false;
  }
  table = CsvTable();
  if (ReadCsvTable(bytes, delimiter, table, fault)) return true;
  problem = {kImportBadData, fault.row, fault.column, fault.message};
  return false;
}

// ISO 8859-1 as UTF-8: every byte is the code point of its value.
std::string Utf8OfLatin1(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

bool IsUtf8(std::string_view text) {
  using Utf8 = boost::locale::utf::utf_traits<char>;
  for (auto at = text.begin(); at != text.end();) {
    const boost::locale::utf::code_point c = Utf8::decode(at, text.end());
    if (c == boost::locale::utf::illegal || c == boost::locale::utf::incomplete) return false;
  }
  return true;
}

// A cell that is not UTF-8 would reach the outputs as U+FFFD: it is refused where it
// stands, with the encoding that reads it.
bool EveryCellUtf8(const CsvTable& table, ImportProblem& problem) {
  for (const CsvRow& row : table.rows) {
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      if (IsUtf8(row.cells[c])) continue;
      problem = {kImportBadData, row.row, static_cast<int>(c) + 1,
                 "the cell is not UTF-8 text (Latin-1, perhaps): save the file as UTF-8, or give --encoding latin1"};
      return false;
    }
  }
  return true;
}

}  // namespace

std::string ProblemText(const ImportProblem& problem) {
  std::string text;
  if (problem.row > 0) text += "row " + std::to_string(problem.row);
  if (problem.column > 0) text += (text.empty() ? "column " : ", column ") + std::to_string(problem.column);
  return text + (text.empty() ? "" : ": ") + problem.message;
}

std::string GroupMapping(const DataSet& data, std::span<const std::string> groupNames) {
  std::string text;
  for (int g = 1; g <= data.groupCount && g <= static_cast<int>(groupNames.size()); ++g) {
    const int entries = data.groupSizes[g];
    text += "group " + std::to_string(g) + ": " + groupNames[g - 1] + " (" + std::to_string(entries) +
            (entries == 1 ? " entry)\n" : " entries)\n");
  }
  return text;
}

bool ImportBytes(std::string_view bytes, const ImportOptions& options, std::string_view fileName,
                 DataSet& data, ImportProblem& problem, std::vector<std::string>* groupNames) {
  if (bytes.size() > kMaxCsvBytes) {
    problem = {kImportBadData, 0, 0, "the file is larger than 4 MiB, more than 500 cases of 10 variables can fill"};
    return false;
  }
  const std::string converted = options.latin1 ? Utf8OfLatin1(bytes) : std::string();
  if (options.latin1) bytes = converted;
  CsvTable table;
  return SplitCells(bytes, options, table, problem) && EveryCellUtf8(table, problem) &&
         BuildDataSet(table, options, fileName, data, problem, groupNames);
}

std::string FileTitle(const std::string& csvPath) {
  const std::size_t start = NameStart(csvPath);
  return csvPath.substr(start, ExtensionStart(csvPath) - start);
}

bool IsCsvFile(const std::string& file) {
  constexpr std::string_view kCsvExtension = ".csv";
  return file.size() > kCsvExtension.size() &&
         std::equal(kCsvExtension.begin(), kCsvExtension.end(), file.end() - kCsvExtension.size(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

std::string DataFilePath(const ImportOptions& options) {
  if (options.outBase.empty()) return options.csvPath.substr(0, ExtensionStart(options.csvPath)) + std::string(kExtension);
  if (options.outBase.ends_with(kExtension)) return options.outBase;
  return options.outBase + std::string(kExtension);
}

ImportOutcome ImportCsvFile(FileSystem& files, const ImportOptions& options) {
  const std::string& csvPath = options.csvPath;
  std::string bytes;
  std::string failure;
  const OpenStatus opened = files.ReadWholeFile(csvPath, bytes, failure);
  if (opened != OpenStatus::Opened) {
    const std::string reason = opened == OpenStatus::NotFound ? "no such file" : failure;
    return Refused(csvPath, {kUsageError, 0, 0, "cannot be read: " + reason});
  }
  ImportProblem problem;
  auto data = std::make_unique<DataSet>();
  std::vector<std::string> groupNames;
  if (!ImportBytes(bytes, options, FileTitle(csvPath), *data, problem, &groupNames)) return Refused(csvPath, problem);
  const std::string path = DataFilePath(options);
  switch (WriteFileAtomically(path, DataFileText(*data, groupNames), options.force, failure)) {
    case WriteOutcome::Written:
      return {true, GroupMapping(*data, groupNames), path, {}};
    case WriteOutcome::Exists:
      return Refused(path, {kUsageError, 0, 0, "exists already; give --force to replace it"});
    case WriteOutcome::Failed:
      break;
  }
  return Refused(path, {kFileFailure, 0, 0, "cannot be written: " + failure});
}

}  // namespace torva
