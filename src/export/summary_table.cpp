// The rows hold the figures the JSON and CSV outputs hold, in their texts; what a row
// carries is fixed per test.
#include "export/summary_table.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/csv_results.h"
#include "export/utf8_replaced.h"

namespace torva {
namespace {

constexpr std::string_view kHeader =
    "file,variable,test,groups,names,n,statistic,value,class,p,pMethod,pHolm,effect,estimate,lower,upper,"
    "intervalMethod\n";

// The cells of one row, in the order of the header, as the CSV table writes values.
struct SummaryRow {
  std::string file{};
  std::string variable{};
  std::string test{};
  std::string groups{};
  std::string names{};
  std::string n{};
  std::string statistic{};
  std::string value{};
  std::string label{};  // the class
  std::string p{};
  std::string pMethod{};
  std::string pHolm{};
  std::string effect{};
  std::string estimate{};
  std::string lower{};
  std::string upper{};
  std::string intervalMethod{};
};

void AddRow(std::string& table, const SummaryRow& row) {
  const std::string* const cells[] = {&row.file, &row.variable, &row.test, &row.groups, &row.names, &row.n, &row.statistic,
                                      &row.value, &row.label, &row.p, &row.pMethod, &row.pHolm, &row.effect,
                                      &row.estimate, &row.lower, &row.upper, &row.intervalMethod};
  for (const std::string* cell : cells) {
    if (cell != cells[0]) table += ',';
    AppendCsvField(table, *cell);
  }
  table += '\n';
}

// "1-2-...-k": the groups a test of all k groups compares.
std::string AllGroups(int groupCount) {
  std::string groups;
  for (int g = 1; g <= groupCount; ++g) {
    if (g > 1) groups += '-';
    groups += std::to_string(g);
  }
  return groups;
}

// The names of the groups a row compares: "VC − OJ" for a directed comparison of
// two (the first against the second), else "VC, OJ, DZ"; empty without names.
std::string NamesCell(std::span<const std::string> names, bool directed) {
  std::string cell;
  for (const std::string& name : names) {
    if (!cell.empty()) cell += directed ? " \u2212 " : ", ";
    cell += Utf8Replaced(name);
  }
  return TextCell(cell);
}

// A test's row of the variable's: its statistic, class and p-value, none but the class
// for a test not done.
SummaryRow TestRow(const SummaryRow& variable, std::string_view key, std::string_view statistic,
                   std::optional<double> value, const TestResult& result, const PValue& p) {
  SummaryRow row = variable;
  const bool done = TestDone(result);
  row.test = key;
  row.statistic = statistic;
  row.value = CsvNumber(value);
  row.label = Utf8Replaced(ClassName(result));
  row.p = CsvNumber(done ? p.value : std::nullopt);
  row.pMethod = done ? PMethodName(p.method) : std::string_view();
  return row;
}

// directedNames: the names of group 1 against group 2, for the Mann-Whitney row.
void TwoGroupRows(std::string& table, const SummaryRow& variable, const VariableRecord& r,
                  const std::string& directedNames) {
  const VariableResults& results = r.results;
  AddRow(table, TestRow(variable, "squaredRanks", "T", OwnStatistic(results.squaredRanks), results.squaredRanks,
                        r.figures.squaredRanks.p));
  const bool smirnovDone = TestDone(results.smirnov);
  AddRow(table, TestRow(variable, "smirnov", "Dmax",
                        smirnovDone ? std::optional<double>(results.smirnov.statistic) : std::nullopt, results.smirnov,
                        r.figures.smirnov.p));
  const bool done = TestDone(results.mannWhitney);
  SummaryRow row = TestRow(variable, "mannWhitney", "U", PrintedStatistic(r, r.facts.U), results.mannWhitney,
                           r.figures.mannWhitney.p);
  row.names = directedNames;
  row.effect = "hodgesLehmann";
  if (done) {
    const ShiftEstimate& shift = r.figures.hodgesLehmann;
    row.estimate = CsvNumber(shift.estimate);
    row.lower = CsvNumber(shift.lower);
    row.upper = CsvNumber(shift.upper);
    row.intervalMethod = PMethodName(shift.method);
  }
  AddRow(table, row);
}

// Dunn's pairs of a Kruskal-Wallis test: z, its normal p-value and the Holm-adjusted
// one, each pair a row of the variable's.
void DunnRows(std::string& table, const SummaryRow& variable, const VariableRecord& r) {
  for (const DunnPair& pair : r.figures.dunn) {
    std::vector<std::string> names;
    if (NamesPair(r.groupNames, pair.i, pair.j)) {
      names = {r.groupNames[static_cast<std::size_t>(pair.i - 1)], r.groupNames[static_cast<std::size_t>(pair.j - 1)]};
    }
    const SummaryRow row{
        .file = variable.file,
        .variable = variable.variable,
        .test = "dunn",
        .groups = std::to_string(pair.i) + "-" + std::to_string(pair.j),
        .names = NamesCell(names, true),
        .n = variable.n,
        .statistic = "z",
        .value = CsvNumber(pair.z),
        .p = CsvNumber(pair.p),
        .pMethod = "normal",
        .pHolm = CsvNumber(pair.pHolm),
    };
    AddRow(table, row);
  }
}

void KGroupRows(std::string& table, const SummaryRow& variable, const VariableRecord& r) {
  const VariableResults& results = r.results;
  AddRow(table, TestRow(variable, "squaredRanks", "T2", OwnStatistic(results.squaredRanks), results.squaredRanks,
                        r.figures.squaredRanks.p));
  const bool done = TestDone(results.kruskalWallis);
  SummaryRow row = TestRow(variable, "kruskalWallis", "H",
                           done ? std::optional<double>(results.kruskalWallis.statistic) : std::nullopt,
                           results.kruskalWallis, r.figures.kruskalWallis.p);
  row.effect = "epsilonSquared";
  row.estimate = CsvNumber(done ? r.figures.epsilonSquared : std::nullopt);
  AddRow(table, row);
  AddRow(table, TestRow(variable, "vanDerWaerden", "T1", OwnStatistic(results.vanDerWaerden), results.vanDerWaerden,
                        r.figures.vanDerWaerden.p));
  if (done) DunnRows(table, variable, r);
}

}  // namespace

std::string_view SummaryHeader() { return kHeader; }

void AppendSummaryRows(std::string& table, const DataFileRecord& file, std::span<const VariableRecord> variables) {
  const int k = file.groupCount;
  if (!file.accepted || k < 2) return;
  // The file's names of its groups, none unless it names every group.
  const std::span<const std::string> names =
      static_cast<int>(file.groupNames.size()) == k ? std::span<const std::string>(file.groupNames)
                                                    : std::span<const std::string>();
  SummaryRow variable;
  variable.file = TextCell(Utf8Replaced(file.file));
  variable.groups = AllGroups(k);
  variable.names = NamesCell(names, false);
  const std::string directedNames = NamesCell(names, true);
  for (const VariableRecord& r : variables) {
    variable.variable = TextCell(Utf8Replaced(r.facts.name));
    variable.n = std::to_string(r.facts.valid);
    if (k == 2) {
      TwoGroupRows(table, variable, r, directedNames);
    } else {
      KGroupRows(table, variable, r);
    }
  }
}

}  // namespace torva
