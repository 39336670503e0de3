// The DataSet of a CSV table: long form (a group column, one column per variable) or
// wide form (one variable, one column per group), every cell checked on the way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "import/csv_table.h"
#include "import/import_options.h"

namespace torva {

// Fills data with the table's cases, group by group, each group's cases in file order;
// a missing cell gets the missing code of options.mode. fileName (the CSV's name less
// folder and extension) is the title when none is given, and names the variable of
// the wide form. False, with the first problem found, when the table cannot be written.
// groupNames, when given, gets the group labels in group order.
bool BuildDataSet(const CsvTable& table, const ImportOptions& options, std::string_view fileName,
                  DataSet& data, ImportProblem& problem, std::vector<std::string>* groupNames = nullptr);

}  // namespace torva
