// A table of samples of any size analysed as the program analyses a data file: the
// records of the file and of each variable that the CSV and summary writers read.
#pragma once

#include <string>
#include <vector>

#include "export/json_results.h"
#include "figures/variable_figures.h"
#include "session/results_collector.h"

namespace torva {

// A table's cases by group: its groups (2 to kMaxGroups, in group order), its
// variables, and per variable and group the valid values in case order. No limit of
// a data file holds here: any number of cases, ties or variables.
struct SampleTable {
  std::string file;                      // the name in the tables' file column
  std::string title;
  std::vector<std::string> groupNames;   // one per group
  std::vector<int> groupSizes;           // the cases of each group, valid or missing
  int missingMode = -1;                  // the mode whose threshold the tables show
  std::vector<std::string> variableNames;
  std::vector<std::vector<std::vector<double>>> values;  // values[variable][group]
};

// The records of an analysed table, kept together: the variables' records refer to
// them, so it is neither copied nor moved once Records is called.
struct AnalysedTable {
  DataFileRecord file;
  std::vector<CollectedVariable> variables;
  bool monteCarlo = false;

  std::vector<VariableRecord> Records() const { return VariableRecords({file, variables, monteCarlo}); }
};

// Analyses every variable as the program does (AnalyseVariable, the figures of
// ComputeVariableFigures, the closing notes' flags), into table's records as an
// examined file. A Van der Waerden probability outside (0, 1), which stops the
// program, leaves that test not done. False, with nothing analysed, when the table
// has not 2 to kMaxGroups groups or its counts do not match.
bool AnalyseTable(const SampleTable& table, const FigureOptions& options, AnalysedTable& out);

}  // namespace torva
