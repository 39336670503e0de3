// The run's results in tidy CSV form, one row per file, variable and figure:
// file,variable,test,figure,value,method, written from each data file's records.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "export/json_results.h"
#include "export/output_text.h"

namespace torva {

// One field as RFC 4180 writes it: in double quotes, inner quotes doubled, when it
// holds a comma, a quote, a CR or an LF; unchanged otherwise.
std::string CsvField(std::string_view text);
void AppendCsvField(std::string& out, std::string_view text);

// A text cell (a file or variable name, a title) that a spreadsheet would take for a
// formula, as it begins with =, +, -, @, a tab or a CR, with a leading ' that makes it
// show as text; any other text unchanged. Numbers are never given to it.
std::string TextCell(std::string_view text);

// A number as the JSON document writes it ("16.0", "1e-05"), empty for none, NaN or
// infinity (null there).
std::string CsvNumber(std::optional<double> x);

// The header row of the table, with its line feed.
inline constexpr std::string_view kCsvHeader = "file,variable,test,figure,value,method\n";

// Appends the rows of one data file, in the key order of its object in the JSON
// document: its fields (variable and test empty) with its notes among them (test
// "notes", or one empty row "notes" without them), then per variable its counts (test
// empty) with each test's statistics and figures among them. A p-value is a row with
// its method; a figure of several members (a Monte Carlo p-value, the shift's
// interval) one row per member, figure.member, with the method of the figure; a list
// one row per element, figure.1, figure.2, ...; Dunn's pairs rows of the test "dunn
// i-j". What the document holds as null is an empty value; the file, the variable and
// a text value go through TextCell. LF line ends.
void AppendCsvRows(std::string& csv, const DataFileRecord& file, std::span<const VariableRecord> variables);

// Writes the rows AppendCsvRows appends to sink, in pieces of some tens of kilobytes,
// through one buffer: the text of a large file is never held whole.
void WriteCsvRows(TextSink& sink, const DataFileRecord& file, std::span<const VariableRecord> variables);

}  // namespace torva
