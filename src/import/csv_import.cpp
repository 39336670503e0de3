// The import in steps, each of which may refuse: read the CSV, split it into cells,
// build the DataSet, write its data file in one piece.
#include "import/csv_import.h"

#include <memory>
#include <string_view>

#include "import/atomic_file.h"
#include "import/csv_table.h"
#include "import/data_file_writer.h"
#include "import/table_to_data_set.h"
#include "platform/fatal_stop.h"
#include "platform/real_files.h"

namespace torva {
namespace {

constexpr std::string_view kExtension = ".TVS";
// 500 cases of 10 variables fill a few hundred kilobytes; a larger file is refused
// before its cells are gathered, which would take some 30 bytes for every delimiter.
constexpr std::size_t kMaxCsvBytes = 4 << 20;

int Report(std::ostream& err, const std::string& where, const ImportProblem& problem) {
  err << "torva import: " << where;
  if (problem.row > 0) err << ", row " << problem.row;
  if (problem.column > 0) err << ", column " << problem.column;
  err << ": " << problem.message << '\n';
  return problem.status;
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
    problem = {kImportUsageError, 0, 0, "--delimiter cannot be a double quote, blank or line end"};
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

}  // namespace

bool ImportBytes(std::string_view bytes, const ImportOptions& options, std::string_view fileName,
                 DataSet& data, ImportProblem& problem) {
  if (bytes.size() > kMaxCsvBytes) {
    problem = {kImportBadData, 0, 0, "the file is larger than 4 MiB, more than 500 cases of 10 variables can fill"};
    return false;
  }
  CsvTable table;
  return SplitCells(bytes, options, table, problem) && BuildDataSet(table, options, fileName, data, problem);
}

std::string FileTitle(const std::string& csvPath) {
  const std::size_t start = NameStart(csvPath);
  return csvPath.substr(start, ExtensionStart(csvPath) - start);
}

std::string DataFilePath(const ImportOptions& options) {
  if (options.outBase.empty()) return options.csvPath.substr(0, ExtensionStart(options.csvPath)) + std::string(kExtension);
  if (options.outBase.ends_with(kExtension)) return options.outBase;
  return options.outBase + std::string(kExtension);
}

int RunImport(const ImportOptions& options, std::ostream& err) {
  const std::string& csvPath = options.csvPath;
  std::string bytes;
  std::string failure;
  RealFiles files;
  const OpenStatus opened = files.ReadWholeFile(csvPath, bytes, failure);
  if (opened != OpenStatus::Opened) {
    const std::string reason = opened == OpenStatus::NotFound ? "no such file" : failure;
    return Report(err, csvPath, {kImportUsageError, 0, 0, "cannot be read: " + reason});
  }
  ImportProblem problem;
  auto data = std::make_unique<DataSet>();
  if (!ImportBytes(bytes, options, FileTitle(csvPath), *data, problem)) return Report(err, csvPath, problem);
  const std::string path = DataFilePath(options);
  switch (WriteFileAtomically(path, DataFileText(*data), options.force, failure)) {
    case WriteOutcome::Written: return kImportWritten;
    case WriteOutcome::Exists:
      return Report(err, path, {kImportUsageError, 0, 0, "exists already; give --force to replace it"});
    case WriteOutcome::Failed:
      return Report(err, path, {kFileFailure, 0, 0, "cannot be written: " + failure});
  }
  return kFileFailure;
}

}  // namespace torva
