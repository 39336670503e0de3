// Companion-file records: one line each, CR LF ended by the file itself.
#include "intake/companion_file.h"

#include <string>

#include "report/number_text.h"

namespace torva {
namespace {

std::string Quoted(std::string_view text) {
  std::string item = "\"";
  item += text;
  item += '"';
  return item;
}

}  // namespace

void CompanionFile::TextRecord(std::string_view text) { file_.WriteLine(Quoted(text)); }

void CompanionFile::NumberRecord(std::span<const double> numbers) {
  std::string line;
  for (double number : numbers) {
    if (!line.empty()) line += ',';
    line += CompanionNumberText(number);
  }
  file_.WriteLine(line);
}

void WriteCompanionHeader(const DataSet& data, TextOutput& file) {
  file.WriteLine(Quoted(data.title) + "," + CompanionNumberText(data.variableCount));
  for (int v = 1; v <= data.variableCount; ++v) file.WriteLine(Quoted(data.variableNames[v]));
  file.WriteLine(CompanionNumberText(data.groupCount));
  for (int g = 1; g <= data.groupCount; ++g) file.WriteLine(CompanionNumberText(data.groupSizes[g]));
}

}  // namespace torva
