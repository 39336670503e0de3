// The run's results in tidy CSV form, one row per file, variable and figure:
// file,variable,test,figure,value,method, taken from the JSON document.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace torva {

// One field as RFC 4180 writes it: in double quotes, inner quotes doubled, when it
// holds a comma, a quote, a CR or an LF; unchanged otherwise.
std::string CsvField(std::string_view text);

// A text cell (a file or variable name, a title) that a spreadsheet would take for a
// formula, as it begins with =, +, -, @, a tab or a CR, with a leading ' that makes it
// show as text; any other text unchanged. Numbers are never given to it.
std::string TextCell(std::string_view text);

// A value as a cell of the table holds it: a number as in the JSON text ("16.0",
// "1e-05"), a text as it is, true or false, and nothing for null.
std::string CsvValueText(const nlohmann::json& value);

// The member key of object, null when there is none or object is no object.
const nlohmann::json& Member(const nlohmann::json& object, const char* key);

// The header row and every row of the document, LF line ends. A figure that is an
// object becomes rows figure.member; a list, rows figure.1, figure.2, ...; Dunn's
// pairs rows of the test "dunn i-j". Numbers as in the JSON text, null as an empty
// value, the file, the variable and a text value through TextCell; method is the method of the p-value or interval a row belongs to.
std::string CsvText(const nlohmann::json& document);

// The header row of CsvText, with its line feed.
inline constexpr std::string_view kCsvHeader = "file,variable,test,figure,value,method\n";

// CsvText's rows of the document's files without the header row, for a run whose
// files are written one at a time.
std::string CsvRows(const nlohmann::json& document);

// Writes CsvText to path, or to standard output for "-" (masked: as a terminal is to
// show it). False: failure says why.
bool WriteCsv(const nlohmann::json& document, const std::string& path, std::string& failure, bool masked = false);

}  // namespace torva
