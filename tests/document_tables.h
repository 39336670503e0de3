// The CSV table and the summary as a generic walk of a parsed results document: every
// member of the document a row, in its key order, by the rules the tables are written
// by. The tests hold the program's own tables, written from its records, against these.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "export/csv_results.h"
#include "export/json_writer.h"
#include "export/summary_table.h"

namespace torva {
namespace document_tables {

using nlohmann::json;

// The member key of object, null when there is none or object is no object.
inline const json& Member(const json& object, const char* key) {
  static const json kNull;
  if (!object.is_object()) return kNull;
  const auto found = object.find(key);
  return found == object.end() ? kNull : *found;
}

struct RowKey {
  std::string_view file;
  std::string_view variable;
  std::string_view test;
};

// A double as the JSON text writes it.
inline std::string ValueText(const json& value) {
  if (value.is_null()) return "";
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_float()) {
    std::array<char, kDoubleTextSize> text{};
    return std::string(text.data(), DoubleText(text.data(), value.get<double>()));
  }
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

inline void AddRow(std::string& csv, const RowKey& key, std::string_view figure, const json& value,
            std::string_view method) {
  for (std::string_view field : {key.file, key.variable}) {
    csv += CsvField(TextCell(field));
    csv += ',';
  }
  for (std::string_view field : {key.test, figure}) {
    csv += CsvField(field);
    csv += ',';
  }
  csv += CsvField(value.is_string() ? TextCell(value.get<std::string>()) : ValueText(value));
  csv += ',';
  csv += CsvField(method);
  csv += '\n';
}

// A p-value without a "method" member whose method is fixed by its kind.
inline std::string_view FixedMethod(std::string_view figure) {
  return figure == "pMonteCarlo" ? "monte-carlo" : "";
}

// A figure and what it holds: a p-value ({"value", "method", ...}) is a row of its
// own and one per further member; another object one row per member; a list one row
// per element, numbered from 1.
inline void AddFigureRows(std::string& csv, const RowKey& key, const std::string& figure, const json& value,
                   std::string_view method) {
  if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      AddFigureRows(csv, key, figure + "." + std::to_string(i + 1), value[i], method);
    }
    return;
  }
  if (!value.is_object()) {
    AddRow(csv, key, figure, value, method);
    return;
  }
  const json& given = Member(value, "method");
  const std::string ownMethod = given.is_string() ? given.get<std::string>() : std::string(FixedMethod(figure));
  if (value.contains("value")) AddRow(csv, key, figure, Member(value, "value"), ownMethod);
  for (const auto& [member, inner] : value.items()) {
    if (member == "value" || member == "method") continue;
    AddFigureRows(csv, key, figure + "." + member, inner, ownMethod);
  }
}

// Dunn's pairs: the test names the pair, its z and p-values are normal ones.
inline void AddDunnRows(std::string& csv, const RowKey& key, const json& pairs) {
  for (const json& pair : pairs) {
    const json& groups = Member(pair, "groups");
    const std::string test = "dunn " + ValueText(groups.size() == 2 ? groups[0] : json()) + "-" +
                             ValueText(groups.size() == 2 ? groups[1] : json());
    const RowKey pairKey{key.file, key.variable, test};
    const json& names = Member(pair, "names");
    if (names.is_array()) AddFigureRows(csv, pairKey, "names", names, "");
    AddRow(csv, pairKey, "z", Member(pair, "z"), "");
    AddRow(csv, pairKey, "p", Member(pair, "p"), "normal");
    AddRow(csv, pairKey, "pHolm", Member(pair, "pHolm"), "normal");
  }
}

inline void AddTestRows(std::string& csv, const RowKey& key, const json& test) {
  for (const auto& [figure, value] : test.items()) {
    if (figure == "dunn" && value.is_array()) {
      AddDunnRows(csv, key, value);
    } else {
      AddFigureRows(csv, key, figure, value, "");
    }
  }
}

inline void AddVariableRows(std::string& csv, std::string_view file, const json& variable) {
  const std::string name = ValueText(Member(variable, "name"));
  for (const auto& [figure, value] : variable.items()) {
    if (figure == "name") continue;
    if (figure == "tests" && value.is_object()) {
      for (const auto& [test, figures] : value.items()) AddTestRows(csv, {file, name, test}, figures);
    } else {
      AddFigureRows(csv, {file, name, ""}, figure, value, "");
    }
  }
}

// A file's notes are rows of the test "notes", or one row of the file when null.
inline void AddFileRows(std::string& csv, const json& file) {
  const std::string name = ValueText(Member(file, "file"));
  for (const auto& [figure, value] : file.items()) {
    if (figure == "file") continue;
    if (figure == "notes" && value.is_object()) {
      AddTestRows(csv, {name, "", "notes"}, value);
    } else if (figure == "variables" && value.is_array()) {
      for (const json& variable : value) AddVariableRows(csv, name, variable);
    } else {
      AddFigureRows(csv, {name, "", ""}, figure, value, "");
    }
  }
}

// The CSV table of the document: its header and its files' rows.
inline std::string CsvText(const json& document) {
  std::string csv(kCsvHeader);
  for (const json& file : Member(document, "files")) AddFileRows(csv, file);
  return csv;
}

namespace summary {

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

inline void AddRow(std::string& table, const SummaryRow& row) {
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
inline std::string AllGroups(int groupCount) {
  std::string groups;
  for (int g = 1; g <= groupCount; ++g) {
    if (g > 1) groups += '-';
    groups += std::to_string(g);
  }
  return groups;
}

// The names of a file's groups; none unless it names every group.
inline std::vector<std::string> GroupNames(const json& file, int groupCount) {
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
inline std::string NamesCell(const std::vector<std::string>& names, bool directed) {
  std::string cell;
  for (const std::string& name : names) {
    if (!cell.empty()) cell += directed ? " \u2212 " : ", ";
    cell += name;
  }
  return TextCell(cell);
}

inline void AddTestRow(std::string& table, SummaryRow row, const SummaryTest& kind, const json& test,
                const std::vector<std::string>& names) {
  row.test = kind.key;
  row.names = NamesCell(names, kind.directed);
  row.statistic = kind.statistic;
  row.value = ValueText(Member(test, kind.statistic));
  row.label = ValueText(Member(test, "class"));
  row.p = ValueText(Member(Member(test, "p"), "value"));
  row.pMethod = ValueText(Member(Member(test, "p"), "method"));
  if (kind.effect != nullptr) {
    row.effect = kind.effect;
    const json& effect = Member(test, kind.effect);
    row.estimate = ValueText(kind.ranged ? Member(effect, "estimate") : effect);
    row.lower = ValueText(Member(effect, "lower"));
    row.upper = ValueText(Member(effect, "upper"));
    row.intervalMethod = ValueText(Member(effect, "method"));
  }
  AddRow(table, row);
}

// Dunn's pairs of a Kruskal-Wallis test: z, its normal p-value and the Holm-adjusted
// one, each pair a row of the variable's.
inline void AddDunnRows(std::string& table, const SummaryRow& variable, const json& pairs) {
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
        .groups = groups.is_array() && groups.size() == 2 ? ValueText(groups[0]) + "-" + ValueText(groups[1])
                                                          : std::string(),
        .names = NamesCell(names, true),
        .n = variable.n,
        .statistic = "z",
        .value = ValueText(Member(pair, "z")),
        .p = ValueText(Member(pair, "p")),
        .pMethod = "normal",
        .pHolm = ValueText(Member(pair, "pHolm")),
    };
    AddRow(table, row);
  }
}

inline void AddVariableRows(std::string& table, const std::string& file, int groupCount,
                     const std::vector<std::string>& names, const json& variable) {
  SummaryRow row;
  row.file = file;
  row.variable = TextCell(ValueText(Member(variable, "name")));
  row.groups = AllGroups(groupCount);
  row.n = ValueText(Member(variable, "valid"));
  const json& tests = Member(variable, "tests");
  for (const SummaryTest& kind : groupCount == 2 ? kTwoGroupTests : kKGroupTests) {
    if (tests.contains(kind.key)) AddTestRow(table, row, kind, Member(tests, kind.key), names);
  }
  if (groupCount > 2) AddDunnRows(table, row, Member(Member(tests, "kruskalWallis"), "dunn"));
}

inline std::string SummaryText(const json& document) {
  std::string table(SummaryHeader());
  const json& files = Member(document, "files");
  if (!files.is_array()) return table;
  for (const json& file : files) {
    const json& groupCount = Member(file, "groupCount");
    const json& variables = Member(file, "variables");
    if (!groupCount.is_number_integer() || groupCount.get<int>() < 2 || !variables.is_array()) continue;
    const std::vector<std::string> names = GroupNames(file, groupCount.get<int>());
    for (const json& variable : variables) {
      AddVariableRows(table, TextCell(ValueText(Member(file, "file"))), groupCount.get<int>(), names, variable);
    }
  }
  return table;
}

}  // namespace summary

using summary::SummaryText;

}  // namespace document_tables
}  // namespace torva
