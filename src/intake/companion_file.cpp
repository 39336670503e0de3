// Companion-file records: one line each, CR LF ended by the file itself.
#include "intake/companion_file.h"

#include <string>

#include "text/number_text.h"

namespace torva {
namespace {

std::string Quoted(std::string_view text) {
  std::string item = "\"";
  item += text;
  item += '"';
  return item;
}

}  // namespace

void CompanionFile::TextRecord(std::string_view text) {
  record_.clear();
  record_ += '"';
  record_ += text;
  record_ += '"';
  file_.WriteLine(record_);
}

void CompanionFile::NumberRecord(std::span<const double> numbers) {
  // The buffer only grows: the numbers are written in place, with no append per number.
  const std::size_t room = numbers.size() * (kNumberTextRoom + 1);
  if (record_.size() < room) record_.resize(room);
  char* const begin = record_.data();
  char* at = begin;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) *at++ = ',';
    at = WriteCompanionNumberText(at, numbers[i]);
  }
  file_.WriteLine({begin, static_cast<std::size_t>(at - begin)});
}

void WriteCompanionHeader(const DataSet& data, TextOutput& file) {
  file.WriteLine(Quoted(data.title) + "," + CompanionNumberText(data.variableCount));
  for (int v = 1; v <= data.variableCount; ++v) file.WriteLine(Quoted(data.variableNames[v]));
  file.WriteLine(CompanionNumberText(data.groupCount));
  for (int g = 1; g <= data.groupCount; ++g) file.WriteLine(CompanionNumberText(data.groupSizes[g]));
}

}  // namespace torva
