// `torva import`: a CSV file (long or wide form) written as a data file BASE.TVS
// that the program reads to the same values, or refused with the cell at fault.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "import/import_options.h"
#include "core/records.h"
#include "platform/files.h"

namespace torva {

// What an import came to: written, with the groups of the data file it wrote; or
// refused, with the file the problem concerns (the CSV or BASE.TVS) and the problem.
struct ImportOutcome {
  bool written = false;
  std::string groups;  // GroupMapping of the data file written
  std::string file;
  ImportProblem problem;
};

// Reads options.csvPath through files and writes BASE.TVS (its group names in the
// record after the observations) in one piece. A refused import writes nothing; its
// status is kUsageError, kImportBadData, or kFileFailure when BASE.TVS cannot be written.
ImportOutcome ImportCsvFile(FileSystem& files, const ImportOptions& options);

// The import without files: the CSV's bytes into data. fileName is the CSV's name
// less folder and extension (the default title). False, with the problem, if refused.
// groupNames, when given, gets the group labels in group order.
bool ImportBytes(std::string_view bytes, const ImportOptions& options, std::string_view fileName,
                 DataSet& data, ImportProblem& problem, std::vector<std::string>* groupNames = nullptr);

// The problem as its message tells it: "row 14, column 3: the cell ...", the row and
// column where known.
std::string ProblemText(const ImportProblem& problem);

// The groups as the import prints them, one line each: "group 1: VC (30 entries)".
std::string GroupMapping(const DataSet& data, std::span<const std::string> groupNames);

// A FILE ending in .csv, in any letter case: a CSV file, read as the import reads it.
bool IsCsvFile(const std::string& file);

// The data file's path: BASE.TVS for --out BASE (kept as given when it ends in
// ".TVS"), else the CSV's path with ".TVS" in place of its extension.
std::string DataFilePath(const ImportOptions& options);

// The CSV's name without its folder and extension.
std::string FileTitle(const std::string& csvPath);

}  // namespace torva
