// Both forms gather the same things: the variable names, the group labels in group
// order and the cases in file order, each case with its group. The DataSet is then
// filled group by group, which keeps every group's cases in file order.
#include "import/table_to_data_set.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "import/cell_value.h"
#include "import/data_file_writer.h"
#include "platform/control_character.h"

namespace torva {
namespace {

constexpr std::size_t kMaxLabelLength = 255;
constexpr std::size_t kExcerptLength = 40;
constexpr int kInt16Min = -32768;
constexpr int kInt16Max = 32767;

struct Case {
  int group = 0;  // from 0, in group order
  std::array<double, kMaxVariables + 1> values{};
};

struct Gathered {
  std::vector<std::string> names;
  std::vector<std::size_t> columns;  // long form: the column of each variable
  std::vector<std::string> labels;
  bool labelsPreset = false;  // --group-order fixed the labels and their order
  std::vector<Case> cases;
};

bool Refuse(ImportProblem& problem, int status, int row, int column, std::string message) {
  problem = {status, row, column, std::move(message)};
  return false;
}

bool RefuseData(ImportProblem& problem, int row, int column, std::string message) {
  return Refuse(problem, kImportBadData, row, column, std::move(message));
}

// A cell's text for a message: quoted, cut at a character boundary after 40 bytes,
// control characters shown as "?" so that nothing in it can steer a terminal.
std::string Excerpt(std::string_view text) {
  std::size_t length = std::min(text.size(), kExcerptLength);
  while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
    --length;
  }
  std::string excerpt(text.substr(0, length));
  for (char& c : excerpt) {
    if (IsControlCharacter(c)) c = '?';
  }
  return '"' + excerpt + (length < text.size() ? "...\"" : "\"");
}

std::string_view CellAt(const CsvRow& row, std::size_t column) {
  return column < row.cells.size() ? std::string_view(row.cells[column]) : std::string_view();
}

// Why a text cannot be an item of the data file, or empty when it can.
std::string TextFault(std::string_view text) {
  switch (FitOfText(text)) {
    case TextFit::Fits: return {};
    case TextFit::TooLong: return "is longer than 255 bytes";
    case TextFit::ControlCharacter: return "holds a line end, tab or other control character";
    case TextFit::Unwritable:
      return "holds a double quote a data file cannot carry (a quote may stand only inside "
             "a text that has no comma and does not begin with a blank or quote)";
  }
  return {};
}

// A value cell: a number the mode keeps, or missing (its mode's code).
bool TakeValue(std::string_view text, int row, int column, const ImportOptions& options,
               double& value, ImportProblem& problem) {
  switch (ReadCell(text, options.decimalComma, value)) {
    case CellKind::Missing:
      value = MissingCode(options.mode);
      return true;
    case CellKind::TooLarge:
      return RefuseData(problem, row, column, "the value " + Excerpt(text) + " is of magnitude above 1E300");
    case CellKind::NotANumber: {
      double other = 0;
      const bool otherMark = ReadCell(text, !options.decimalComma, other) == CellKind::Number;
      const std::string hint = !otherMark            ? ""
                               : options.decimalComma ? " (the decimal mark is \",\" with --decimal-comma)"
                                                      : " (give --decimal-comma for a decimal comma)";
      return RefuseData(problem, row, column,
                        "the cell " + Excerpt(text) + " is neither a number nor missing (empty or NA)" + hint);
    }
    case CellKind::Number: break;
  }
  if (KeptAsData(value, options.mode)) return true;
  int keeping = 0;
  const std::string remedy = ModeKeeping(value, keeping)
                                 ? "; --mode " + std::to_string(keeping) + " keeps it as data"
                                 : "; no mode keeps a value at or below -10000000 as data";
  return RefuseData(problem, row, column,
                    "the value " + Excerpt(text) + " would be read as missing under mode " +
                        std::to_string(options.mode) + remedy);
}

bool TakeLabel(std::string_view label, int row, int column, ImportProblem& problem) {
  if (IsMissingCell(label)) return RefuseData(problem, row, column, "the group label is missing");
  if (label.size() > kMaxLabelLength) {
    return RefuseData(problem, row, column, "the group label " + Excerpt(label) + " is longer than 255 bytes");
  }
  // The label is kept in the data file's record of the group names, where a Ctrl-Z
  // would end the file.
  if (std::any_of(label.begin(), label.end(), IsControlCharacter)) {
    return RefuseData(problem, row, column,
                      "the group label " + Excerpt(label) + " holds a line end, tab or other control character");
  }
  return true;
}

// The group number of a label: its place in --group-order, or in the order of first
// appearance, a new label opening the next group.
bool GroupOf(std::string_view label, int row, int column, Gathered& gathered, int& group,
             ImportProblem& problem) {
  if (!TakeLabel(label, row, column, problem)) return false;
  const auto found = std::find(gathered.labels.begin(), gathered.labels.end(), label);
  group = static_cast<int>(found - gathered.labels.begin());
  if (found != gathered.labels.end()) return true;
  if (gathered.labelsPreset) {
    // A usage error, as every mismatch of --group-order and the groups is.
    return Refuse(problem, kUsageError, row, column,
                  "the group " + Excerpt(label) + " is not named in --group-order");
  }
  if (gathered.labels.size() == kMaxGroups) {
    return RefuseData(problem, row, column,
                      "the group " + Excerpt(label) + " is a 16th group; at most 15 are allowed");
  }
  gathered.labels.emplace_back(label);
  return true;
}

bool PresetGroupOrder(const ImportOptions& options, Gathered& gathered, ImportProblem& problem) {
  if (options.groupOrder.empty()) return true;
  for (const std::string& label : options.groupOrder) {
    if (IsMissingCell(label) || label.size() > kMaxLabelLength ||
        std::count(options.groupOrder.begin(), options.groupOrder.end(), label) > 1) {
      return Refuse(problem, kUsageError, 0, 0,
                    "--group-order: the label " + Excerpt(label) + " is missing, too long or given twice");
    }
  }
  if (options.groupOrder.size() > kMaxGroups) {
    return Refuse(problem, kUsageError, 0, 0, "--group-order names more than 15 groups");
  }
  gathered.labels = options.groupOrder;
  gathered.labelsPreset = true;
  return true;
}

// Every group of --group-order must have data, or the order would hide a typing error.
bool EveryPresetGroupSeen(const Gathered& gathered, ImportProblem& problem) {
  for (std::size_t g = 0; g < gathered.labels.size(); ++g) {
    const bool seen = std::any_of(gathered.cases.begin(), gathered.cases.end(),
                                  [g](const Case& c) { return c.group == static_cast<int>(g); });
    if (!seen) {
      return Refuse(problem, kUsageError, 0, 0,
                    "--group-order names the group " + Excerpt(gathered.labels[g]) + ", which no row holds");
    }
  }
  return true;
}

bool TakeName(std::string_view name, int row, int column, Gathered& gathered, ImportProblem& problem) {
  if (name.empty()) return RefuseData(problem, row, column, "the column has no name in the header row");
  const std::string fault = TextFault(name);
  if (!fault.empty()) return RefuseData(problem, row, column, "the name " + Excerpt(name) + " " + fault);
  if (gathered.names.size() == kMaxVariables) {
    return RefuseData(problem, row, column, "a variable beyond the 10th; at most 10 are allowed");
  }
  gathered.names.emplace_back(name);
  return true;
}

// A row may be shorter than the header (its last cells empty), but may hold nothing
// beyond the header's columns.
bool FitsHeader(const CsvRow& row, std::size_t width, ImportProblem& problem) {
  for (std::size_t c = width; c < row.cells.size(); ++c) {
    if (!row.cells[c].empty()) {
      return RefuseData(problem, row.row, static_cast<int>(c) + 1,
                        "a cell beyond the " + std::to_string(width) + " columns of the header row");
    }
  }
  return true;
}

bool OneCaseMore(const Gathered& gathered, int row, int column, ImportProblem& problem) {
  if (gathered.cases.size() < kMaxEntries) return true;
  return RefuseData(problem, row, column, "a case beyond the 500th; at most 500 are allowed");
}

// The header's names, quoted and joined, for a message that names what there is.
std::string ColumnList(const CsvRow& header) {
  std::string list;
  for (const std::string& cell : header.cells) {
    if (cell.empty()) continue;
    list += (list.empty() ? "" : ", ") + Excerpt(cell);
  }
  return list.empty() ? "none" : list;
}

bool FindGroupColumn(const CsvRow& header, const ImportOptions& options, std::size_t& groupColumn,
                     ImportProblem& problem) {
  groupColumn = 0;
  if (options.groupColumn.empty()) return true;
  const auto& cells = header.cells;
  const auto found = std::find(cells.begin(), cells.end(), options.groupColumn);
  if (found == cells.end()) {
    return Refuse(problem, kUsageError, 0, 0,
                  "--group: no column of the header row is named " + Excerpt(options.groupColumn) +
                      "; the columns are " + ColumnList(header));
  }
  groupColumn = static_cast<std::size_t>(found - cells.begin());
  const auto second = std::find(found + 1, cells.end(), options.groupColumn);
  if (second != cells.end()) {
    return RefuseData(problem, header.row, static_cast<int>(second - cells.begin()) + 1,
                      "a second column is named " + Excerpt(options.groupColumn));
  }
  return true;
}

bool GatherLongCase(const CsvRow& row, std::size_t groupColumn, const ImportOptions& options,
                    Gathered& gathered, ImportProblem& problem) {
  Case entry;
  const int groupCell = static_cast<int>(groupColumn) + 1;
  if (!OneCaseMore(gathered, row.row, groupCell, problem) ||
      !GroupOf(CellAt(row, groupColumn), row.row, groupCell, gathered, entry.group, problem)) {
    return false;
  }
  int v = 0;
  for (std::size_t c : gathered.columns) {
    if (!TakeValue(CellAt(row, c), row.row, static_cast<int>(c) + 1, options, entry.values[++v], problem)) {
      return false;
    }
  }
  gathered.cases.push_back(entry);
  return true;
}

bool IsBlankRow(const CsvRow& row) {
  return std::all_of(row.cells.begin(), row.cells.end(), [](const std::string& cell) { return cell.empty(); });
}

// Every name of --columns and --skip must be a column of the header row.
bool NamedColumnsExist(const CsvRow& header, const ImportOptions& options, ImportProblem& problem) {
  for (const auto* list : {&options.columns, &options.skip}) {
    for (const std::string& name : *list) {
      if (std::find(header.cells.begin(), header.cells.end(), name) != header.cells.end()) continue;
      return Refuse(problem, kUsageError, 0, 0,
                    std::string(list == &options.columns ? "--columns" : "--skip") +
                        ": no column of the header row is named " + Excerpt(name) + "; the columns are " +
                        ColumnList(header));
    }
  }
  return true;
}

bool Named(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A column without a name and without a cell: a spreadsheet's trailing column.
bool IsEmptyColumn(const CsvTable& table, std::size_t column) {
  return std::all_of(table.rows.begin(), table.rows.end(),
                     [column](const CsvRow& row) { return CellAt(row, column).empty(); });
}

// The variables of the long form: every column but the group column, the ones
// --skip leaves out and the empty ones, or those --columns chooses.
bool TakeVariableColumns(const CsvTable& table, std::size_t groupColumn, const ImportOptions& options,
                         Gathered& gathered, ImportProblem& problem) {
  const CsvRow& header = table.rows.front();
  if (!NamedColumnsExist(header, options, problem)) return false;
  for (std::size_t c = 0; c < header.cells.size(); ++c) {
    const std::string& name = header.cells[c];
    if (c == groupColumn || Named(options.skip, name) || (!options.columns.empty() && !Named(options.columns, name)) ||
        IsEmptyColumn(table, c)) {
      continue;
    }
    if (!TakeName(name, header.row, static_cast<int>(c) + 1, gathered, problem)) return false;
    gathered.columns.push_back(c);
  }
  return true;
}

// A column whose every filled cell below the header is text: group labels, perhaps.
bool IsTextColumn(const CsvTable& table, std::size_t column, bool decimalComma) {
  bool any = false;
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const std::string_view cell = CellAt(table.rows[r], column);
    double value = 0;
    if (IsMissingCell(cell)) continue;
    if (ReadCell(cell, decimalComma, value) != CellKind::NotANumber ||
        ReadCell(cell, !decimalComma, value) != CellKind::NotANumber) {
      return false;
    }
    any = true;
  }
  return any;
}

// Without --group the first column holds the groups; a refusal that this may explain
// says how to name another: a 16th group in the first column, or a column of text.
void SuggestGroupColumn(const CsvTable& table, const ImportOptions& options, ImportProblem& problem) {
  if (!options.groupColumn.empty() || problem.column < 1) return;
  const CsvRow& header = table.rows.front();
  const auto column = static_cast<std::size_t>(problem.column - 1);
  if (column == 0 && problem.message.find("16th group") != std::string::npos) {
    problem.message += "; the first column is taken as the groups: give --group COLUMN to name the column of "
                       "the groups, or --wide for one column per group";
  } else if (column > 0 && column < header.cells.size() && IsTextColumn(table, column, options.decimalComma) &&
             FitOfText(header.cells[column]) == TextFit::Fits) {
    problem.message += "; if the column " + Excerpt(header.cells[column]) + " holds the groups, give --group " +
                       header.cells[column];
  }
}

// Long form: a case per row; rows with every cell empty are no cases.
bool GatherLong(const CsvTable& table, const ImportOptions& options, Gathered& gathered,
                ImportProblem& problem) {
  const CsvRow& header = table.rows.front();
  std::size_t groupColumn = 0;
  if (!FindGroupColumn(header, options, groupColumn, problem) ||
      !TakeVariableColumns(table, groupColumn, options, gathered, problem)) {
    return false;
  }
  if (gathered.names.empty()) {
    return RefuseData(problem, header.row, 0, "no variable column beside the group column");
  }
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const CsvRow& row = table.rows[r];
    if (IsBlankRow(row)) continue;
    if (!FitsHeader(row, header.cells.size(), problem)) return false;
    if (!GatherLongCase(row, groupColumn, options, gathered, problem)) {
      SuggestGroupColumn(table, options, problem);
      return false;
    }
  }
  return options.groupOrder.empty() || EveryPresetGroupSeen(gathered, problem);
}

// Wide form: the header's labels give the groups; --group-order may reorder them but
// must name each exactly once.
bool WideGroups(const CsvRow& header, Gathered& gathered, std::vector<int>& groupOfColumn,
                ImportProblem& problem) {
  for (std::size_t c = 0; c < header.cells.size(); ++c) {
    const std::string& label = header.cells[c];
    const int column = static_cast<int>(c) + 1;
    int group = 0;
    if (!GroupOf(label, header.row, column, gathered, group, problem)) return false;
    if (std::count(groupOfColumn.begin(), groupOfColumn.end(), group) > 0) {
      return RefuseData(problem, header.row, column, "the group " + Excerpt(label) + " has a second column");
    }
    groupOfColumn.push_back(group);
  }
  if (groupOfColumn.size() < gathered.labels.size()) {
    return Refuse(problem, kUsageError, 0, 0, "--group-order names a group that has no column");
  }
  return true;
}

// The rows of a wide column down to its last non-empty cell are its cases; empty
// cells above that are missing values, empty cells below it are no cases.
int LastRowWithData(const CsvTable& table, std::size_t column) {
  for (std::size_t r = table.rows.size(); r-- > 1;) {
    if (!CellAt(table.rows[r], column).empty()) return static_cast<int>(r);
  }
  return 0;
}

bool GatherWide(const CsvTable& table, const ImportOptions& options, std::string_view fileName,
                Gathered& gathered, ImportProblem& problem) {
  const CsvRow& header = table.rows.front();
  std::vector<int> groupOfColumn;
  if (!WideGroups(header, gathered, groupOfColumn, problem)) return false;
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    if (!FitsHeader(table.rows[r], header.cells.size(), problem)) return false;
  }
  for (std::size_t c = 0; c < header.cells.size(); ++c) {
    const int last = LastRowWithData(table, c);
    for (int r = 1; r <= last; ++r) {
      const CsvRow& row = table.rows[static_cast<std::size_t>(r)];
      const int column = static_cast<int>(c) + 1;
      Case entry;
      entry.group = groupOfColumn[c];
      if (!OneCaseMore(gathered, row.row, column, problem) ||
          !TakeValue(CellAt(row, c), row.row, column, options, entry.values[1], problem)) {
        return false;
      }
      gathered.cases.push_back(entry);
    }
  }
  const std::string fault = TextFault(fileName);
  if (fileName.empty() || !fault.empty()) {
    return Refuse(problem, kUsageError, 0, 0,
                  "the variable is named after the file, but the name " + Excerpt(fileName) +
                      (fault.empty() ? " is empty" : " " + fault) + "; rename the file");
  }
  gathered.names.emplace_back(fileName);
  return true;
}

bool TakeTitle(const ImportOptions& options, std::string_view fileName, DataSet& data,
               ImportProblem& problem) {
  data.title = options.title.empty() ? std::string(fileName) : options.title;
  const std::string fault = TextFault(data.title);
  if (fault.empty()) return true;
  return Refuse(problem, kUsageError, 0, 0,
                "the title " + Excerpt(data.title) + " " + fault +
                    (options.title.empty() ? "; give one with --title" : ""));
}

void Fill(const Gathered& gathered, const ImportOptions& options, DataSet& data) {
  data.variableCount = static_cast<int>(gathered.names.size());
  for (int v = 1; v <= data.variableCount; ++v) data.variableNames[v] = gathered.names[v - 1];
  data.groupCount = static_cast<int>(gathered.labels.size());
  data.missingMode = options.mode;
  data.companionSwitch = options.companion ? 1 : 0;
  int j = 0;
  data.groupStart[1] = 1;
  for (int g = 1; g <= data.groupCount; ++g) {
    for (const Case& entry : gathered.cases) {
      if (entry.group != g - 1) continue;
      ++j;
      for (int v = 1; v <= data.variableCount; ++v) data.OX[v][j] = entry.values[v];
    }
    data.groupStart[g + 1] = j + 1;
    data.groupSizes[g] = data.groupStart[g + 1] - data.groupStart[g];
  }
  data.entryCount = j;
}

}  // namespace

bool BuildDataSet(const CsvTable& table, const ImportOptions& options, std::string_view fileName,
                  DataSet& data, ImportProblem& problem, std::vector<std::string>* groupNames) {
  if (options.mode < kInt16Min || options.mode > kInt16Max) {
    return Refuse(problem, kUsageError, 0, 0, "--mode must lie between -32768 and 32767");
  }
  if (options.wide && !options.groupColumn.empty()) {
    return Refuse(problem, kUsageError, 0, 0, "--group and --wide exclude each other");
  }
  if (options.wide && (!options.columns.empty() || !options.skip.empty())) {
    return Refuse(problem, kUsageError, 0, 0,
                  "--columns and --skip choose the variables of the long form, not --wide");
  }
  if (!TakeTitle(options, fileName, data, problem)) return false;
  if (table.rows.empty()) return RefuseData(problem, 0, 0, "the file holds no header row");
  Gathered gathered;
  if (!PresetGroupOrder(options, gathered, problem)) return false;
  const bool complete = options.wide ? GatherWide(table, options, fileName, gathered, problem)
                                      : GatherLong(table, options, gathered, problem);
  if (!complete) return false;
  if (gathered.labels.empty()) return RefuseData(problem, 0, 0, "no cases below the header row");
  if (gathered.labels.size() < 2) {
    return RefuseData(problem, 0, 0,
                      "all cases are in one group, " + Excerpt(gathered.labels.front()) +
                          "; at least 2 groups are needed");
  }
  Fill(gathered, options, data);
  if (groupNames != nullptr) *groupNames = gathered.labels;
  return true;
}

}  // namespace torva
