// The rows are read from the results document, so that the summary holds the figures
// the JSON and CSV outputs hold, in their texts; what a row carries is fixed per test.
#include "export/summary_table.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "export/csv_results.h"
#include "export/output_text.h"

namespace torva {

using nlohmann::json;

namespace {

constexpr std::string_view kHeader =
    "file,variable,test,groups,names,n,statistic,value,class,p,pMethod,pHolm,effect,estimate,lower,upper,"
    "intervalMethod\n";

// What a test's row carries: its key in the document, the statistic it reports, and
// its effect size, if any, which is an object with an interval when ranged.
struct SummaryTest {
  const char* key;
  const char* statistic;
  const char* effect;
  bool ranged;
  bool directed = false;  // its figures are group 1 against group 2
};

constexpr std::array<SummaryTest, 3> kTwoGroupTests{{
    {"squaredRanks", "T", nullptr, false},
    {"smirnov", "Dmax", nullptr, false},
    {"mannWhitney", "U", "hodgesLehmann", true, true},
}};

constexpr std::array<SummaryTest, 3> kKGroupTests{{
    {"squaredRanks", "T2", nullptr, false},
    {"kruskalWallis", "H", "epsilonSquared", false},
    {"vanDerWaerden", "T1", nullptr, false},
}};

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
    table += CsvField(*cell);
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

// The names of a file's groups; none unless it names every group.
std::vector<std::string> GroupNames(const json& file, int groupCount) {
  const json& list = Member(file, "groupNames");
  std::vector<std::string> names;
  if (!list.is_array() || static_cast<int>(list.size()) != groupCount) return names;
  for (const json& name : list) {
    if (!name.is_string()) return {};
    names.push_back(name.get<std::string>());
  }
  return names;
}

// The names of the groups a row compares: "VC − OJ" for a directed comparison of
// two (the first against the second), else "VC, OJ, DZ"; empty without names.
std::string NamesCell(const std::vector<std::string>& names, bool directed) {
  std::string cell;
  for (const std::string& name : names) {
    if (!cell.empty()) cell += directed ? " \u2212 " : ", ";
    cell += name;
  }
  return TextCell(cell);
}

void AddTestRow(std::string& table, SummaryRow row, const SummaryTest& kind, const json& test,
                const std::vector<std::string>& names) {
  row.test = kind.key;
  row.names = NamesCell(names, kind.directed);
  row.statistic = kind.statistic;
  row.value = CsvValueText(Member(test, kind.statistic));
  row.label = CsvValueText(Member(test, "class"));
  row.p = CsvValueText(Member(Member(test, "p"), "value"));
  row.pMethod = CsvValueText(Member(Member(test, "p"), "method"));
  if (kind.effect != nullptr) {
    row.effect = kind.effect;
    const json& effect = Member(test, kind.effect);
    row.estimate = CsvValueText(kind.ranged ? Member(effect, "estimate") : effect);
    row.lower = CsvValueText(Member(effect, "lower"));
    row.upper = CsvValueText(Member(effect, "upper"));
    row.intervalMethod = CsvValueText(Member(effect, "method"));
  }
  AddRow(table, row);
}

// Dunn's pairs of a Kruskal-Wallis test: z, its normal p-value and the Holm-adjusted
// one, each pair a row of the variable's.
void AddDunnRows(std::string& table, const SummaryRow& variable, const json& pairs) {
  if (!pairs.is_array()) return;
  for (const json& pair : pairs) {
    const json& groups = Member(pair, "groups");
    const json& pairNames = Member(pair, "names");
    std::vector<std::string> names;
    if (pairNames.is_array() && pairNames.size() == 2 && pairNames[0].is_string() && pairNames[1].is_string()) {
      names = {pairNames[0].get<std::string>(), pairNames[1].get<std::string>()};
    }
    const SummaryRow row{
        .file = variable.file,
        .variable = variable.variable,
        .test = "dunn",
        .groups = groups.is_array() && groups.size() == 2 ? CsvValueText(groups[0]) + "-" + CsvValueText(groups[1])
                                                          : std::string(),
        .names = NamesCell(names, true),
        .n = variable.n,
        .statistic = "z",
        .value = CsvValueText(Member(pair, "z")),
        .p = CsvValueText(Member(pair, "p")),
        .pMethod = "normal",
        .pHolm = CsvValueText(Member(pair, "pHolm")),
    };
    AddRow(table, row);
  }
}

void AddVariableRows(std::string& table, const std::string& file, int groupCount,
                     const std::vector<std::string>& names, const json& variable) {
  SummaryRow row;
  row.file = file;
  row.variable = TextCell(CsvValueText(Member(variable, "name")));
  row.groups = AllGroups(groupCount);
  row.n = CsvValueText(Member(variable, "valid"));
  const json& tests = Member(variable, "tests");
  for (const SummaryTest& kind : groupCount == 2 ? kTwoGroupTests : kKGroupTests) {
    if (tests.contains(kind.key)) AddTestRow(table, row, kind, Member(tests, kind.key), names);
  }
  if (groupCount > 2) AddDunnRows(table, row, Member(Member(tests, "kruskalWallis"), "dunn"));
}

}  // namespace

std::string_view SummaryHeader() { return kHeader; }

std::string SummaryText(const json& document) {
  std::string table(kHeader);
  table += SummaryRows(document);
  return table;
}

std::string SummaryRows(const json& document) {
  std::string table;
  const json& files = Member(document, "files");
  if (!files.is_array()) return table;
  for (const json& file : files) {
    const json& groupCount = Member(file, "groupCount");
    const json& variables = Member(file, "variables");
    if (!groupCount.is_number_integer() || groupCount.get<int>() < 2 || !variables.is_array()) continue;
    const std::vector<std::string> names = GroupNames(file, groupCount.get<int>());
    for (const json& variable : variables) {
      AddVariableRows(table, TextCell(CsvValueText(Member(file, "file"))), groupCount.get<int>(), names, variable);
    }
  }
  return table;
}

bool WriteSummary(const json& document, const std::string& path, std::string& failure, bool masked) {
  return WriteOutputText(SummaryText(document), path, failure, masked);
}

}  // namespace torva
