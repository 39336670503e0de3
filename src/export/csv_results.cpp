// The rows walk the JSON document in its key order, so that both outputs hold the same
// results alike: a file's fields (variable and test empty) with its notes among them
// (test "notes"), then per variable its counts (test empty) with each test's
// statistics and figures among them.
#include "export/csv_results.h"

#include <array>

#include "export/json_writer.h"
#include "export/output_text.h"

namespace torva {

using nlohmann::json;

namespace {

struct RowKey {
  std::string_view file;
  std::string_view variable;
  std::string_view test;
};

// A double as the JSON text writes it.
std::string ValueText(const json& value) {
  if (value.is_null()) return "";
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_float()) {
    std::array<char, kDoubleTextSize> text{};
    return std::string(text.data(), DoubleText(text.data(), value.get<double>()));
  }
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

void AddRow(std::string& csv, const RowKey& key, std::string_view figure, const json& value,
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
std::string_view FixedMethod(std::string_view figure) {
  return figure == "pMonteCarlo" ? "monte-carlo" : "";
}

// A figure and what it holds: a p-value ({"value", "method", ...}) is a row of its
// own and one per further member; another object one row per member; a list one row
// per element, numbered from 1.
void AddFigureRows(std::string& csv, const RowKey& key, const std::string& figure, const json& value,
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
void AddDunnRows(std::string& csv, const RowKey& key, const json& pairs) {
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

void AddTestRows(std::string& csv, const RowKey& key, const json& test) {
  for (const auto& [figure, value] : test.items()) {
    if (figure == "dunn" && value.is_array()) {
      AddDunnRows(csv, key, value);
    } else {
      AddFigureRows(csv, key, figure, value, "");
    }
  }
}

void AddVariableRows(std::string& csv, std::string_view file, const json& variable) {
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
void AddFileRows(std::string& csv, const json& file) {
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

}  // namespace

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string TextCell(std::string_view text) {
  constexpr std::string_view kFormulaStarts = "=+-@\t\r";
  std::string cell;
  // Built by appending: g++ 12's Release build warns falsely on a literal added to a string.
  if (!text.empty() && kFormulaStarts.find(text.front()) != std::string_view::npos) cell += '\'';
  cell += text;
  return cell;
}

const json& Member(const json& object, const char* key) {
  static const json kNull;
  if (!object.is_object()) return kNull;
  const auto found = object.find(key);
  return found == object.end() ? kNull : *found;
}

std::string CsvValueText(const json& value) { return ValueText(value); }

std::string CsvRows(const json& document) {
  std::string csv;
  for (const json& file : Member(document, "files")) AddFileRows(csv, file);
  return csv;
}

std::string CsvText(const json& document) {
  std::string csv(kCsvHeader);
  csv += CsvRows(document);
  return csv;
}

bool WriteCsv(const json& document, const std::string& path, std::string& failure, bool masked) {
  return WriteOutputText(CsvText(document), path, failure, masked);
}

}  // namespace torva
