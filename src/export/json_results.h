// The run's results as one JSON document: per data file its header and notes, per
// variable its counts, statistics, class texts and figures; null where no value is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "intake/records.h"
#include "stats/variable_figures.h"

namespace torva {

// One analysed (or skipped) variable as the JSON document holds it.
struct VariableRecord {
  const DataSet& data;
  const VariableContext& context;
  const VariableResults& results;
  ScreenOutcome outcome;
  const VariableFigures& figures;
  bool monteCarlo;  // permutations asked for: every test carries pMonteCarlo
};

// {"program": "torva", "version": version, "files": []}.
nlohmann::json RunJson(std::string_view version);

// A data file by the name given, every field but the name null until it is known.
nlohmann::json DataFileJson(std::string_view fileName);

// The file's title, once it is read.
void SetFileTitle(nlohmann::json& file, const DataSet& data);

// The header fields of an accepted file, and its notes with no flag raised.
void SetFileHeader(nlohmann::json& file, const DataSet& data, double missingThreshold);

// The file's status ("examined", "not found", ...) and, when not examined, its message.
void SetFileEnd(nlohmann::json& file, std::string_view status, std::string_view message);

// The six flags by their names and the texts of the raised notes as the results file
// words them, each note's lines without their indents joined by line feeds.
nlohmann::json NotesJson(const ReportNotes& notes, int groupCount);

nlohmann::json VariableJson(const VariableRecord& record);

// A finite number, or null for none, NaN or infinity: every double of the document
// passes here.
nlohmann::json Number(std::optional<double> x);

// The document as text: two-blank indents, LF line ends, a final line feed. Bytes
// that are not UTF-8 (a title in another encoding) become U+FFFD.
std::string JsonText(const nlohmann::json& document);

// Writes JsonText to path, or to standard output for "-". False: failure says why.
bool WriteJson(const nlohmann::json& document, const std::string& path, std::string& failure);

}  // namespace torva
