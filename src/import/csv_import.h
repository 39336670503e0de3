// `torva import`: a CSV file (long or wide form) written as a data file BASE.TVS
// that the program reads to the same values, or refused with the cell at fault.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "import/import_options.h"

namespace torva {

// Reads options.csvPath, writes BASE.TVS (its group names in the record after the
// observations), prints the groups it wrote to out and returns kImportWritten; or
// writes the reason to err and returns kUsageError, kImportBadData, or the program's
// file-failure status when BASE.TVS cannot be written. A refused import writes nothing.
int RunImport(const ImportOptions& options, std::ostream& out, std::ostream& err);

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
