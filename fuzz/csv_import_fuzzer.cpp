// Arbitrary bytes as a CSV file through the importer, under every combination of its
// options that the first two bytes draw. An accepted file's data file must be read
// back by the program's reader to the same DataSet, inside the program's limits, and
// its group-name record to the same names with nothing stray; a refused one must say
// why, with a usage or data status.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/cell_value.h"
#include "import/csv_import.h"
#include "import/data_file_writer.h"
#include "intake/data_reader.h"
#include "intake/trailing_items.h"
#include "core/exit_status.h"

namespace {

constexpr std::size_t kOptionBytes = 2;

void Check(bool condition) {
  if (!condition) std::abort();
}

// Byte 0: wide form, decimal comma, companion switch, a group column, a group order,
// a title, and two bits of mode. Byte 1: the delimiter and the file name.
torva::ImportOptions DrawOptions(std::uint8_t first, std::uint8_t second, std::string& fileName) {
  constexpr std::array<int, 4> kModes = {1, 0, -1, 40000};
  constexpr std::array<char, 6> kDelimiters = {0, ',', ';', '\t', '|', '"'};
  constexpr std::array<std::string_view, 4> kFileNames = {"data", "", "a, \"b\"", " lead"};
  torva::ImportOptions options;
  options.wide = (first & 1) != 0;
  options.decimalComma = (first & 2) != 0;
  options.companion = (first & 4) != 0;
  if ((first & 8) != 0) options.groupColumn = "g";
  if ((first & 16) != 0) options.groupOrder = {"b", "a", "c"};
  if ((first & 32) != 0) options.title = "Title, with comma";
  options.mode = kModes[(first >> 6) & 3];
  options.delimiter = kDelimiters[second % kDelimiters.size()];
  fileName = kFileNames[(second / kDelimiters.size()) % kFileNames.size()];
  return options;
}

bool SameDouble(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

void CheckReadBack(const torva::DataSet& written, const torva::ImportOptions& options,
                   const std::vector<std::string>& groupNames) {
  Check(written.variableCount >= 1 && written.variableCount <= torva::kMaxVariables);
  Check(written.groupCount >= 2 && written.groupCount <= torva::kMaxGroups);
  Check(written.entryCount <= torva::kMaxEntries);
  auto read = std::make_unique<torva::DataSet>();
  const std::string text = torva::DataFileText(written, groupNames);
  Check(torva::ReadDataFile(text, *read) == torva::ReadEnd::Complete);
  const torva::TrailingItems trailing = torva::ReadTrailingItems(text, read->declared.end, read->groupCount);
  Check(trailing.groupNames == groupNames && trailing.strayItems == 0);
  const torva::DeclaredHeader& declared = read->declared;
  Check(!declared.beyondInt16 && !declared.negativeGroupSize && !declared.hugeObservation);
  Check(read->title == written.title && read->variableCount == written.variableCount);
  Check(read->groupCount == written.groupCount && read->entryCount == written.entryCount);
  Check(read->missingMode == options.mode && read->companionSwitch == (options.companion ? 1 : 0));
  for (int v = 1; v <= written.variableCount; ++v) Check(read->variableNames[v] == written.variableNames[v]);
  for (int g = 1; g <= written.groupCount + 1; ++g) Check(read->groupStart[g] == written.groupStart[g]);
  for (int j = 1; j <= written.entryCount; ++j) {
    for (int v = 1; v <= written.variableCount; ++v) {
      const double value = written.OX[v][j];
      Check(SameDouble(read->OX[v][j], value));
      Check(torva::KeptAsData(value, options.mode) || value == torva::MissingCode(options.mode));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kOptionBytes) return 0;
  std::string fileName;
  const torva::ImportOptions options = DrawOptions(data[0], data[1], fileName);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + kOptionBytes, size - kOptionBytes);
  auto written = std::make_unique<torva::DataSet>();
  torva::ImportProblem problem;
  std::vector<std::string> groupNames;
  if (torva::ImportBytes(bytes, options, fileName, *written, problem, &groupNames)) {
    Check(static_cast<int>(groupNames.size()) == written->groupCount);
    CheckReadBack(*written, options, groupNames);
  } else {
    Check(problem.status == torva::kUsageError || problem.status == torva::kImportBadData);
    Check(!problem.message.empty());
  }
  return 0;
}
