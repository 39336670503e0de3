// The reader skips blanks in front of an item and ends a plain text at a comma or line
// end; a quoted text runs to the next double quote. A text is written plain when that
// keeps it whole, and quoted otherwise, which it cannot be when it holds a quote.
#include "import/data_file_writer.h"

#include <array>
#include <charconv>
#include <cmath>

#include "intake/item_reader.h"
#include "intake/trailing_items.h"
#include "platform/control_character.h"

namespace torva {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool KeptPlain(std::string_view text) {
  return text.find(',') == std::string_view::npos &&
         (text.empty() || (text.front() != ' ' && text.front() != '"'));
}

void AddLine(std::string& file, std::string_view line) {
  file += line;
  file += kLineEnd;
}

}  // namespace

TextFit FitOfText(std::string_view text) {
  if (text.size() > kMaxItemLength) return TextFit::TooLong;
  for (char c : text) {
    if (IsControlCharacter(c)) return TextFit::ControlCharacter;
  }
  if (!KeptPlain(text) && text.find('"') != std::string_view::npos) return TextFit::Unwritable;
  return TextFit::Fits;
}

std::string TextItem(std::string_view text) {
  if (KeptPlain(text)) return std::string(text);
  return '"' + std::string(text) + '"';
}

// The shortest digits that read back to the same double, in plain notation where that
// stays short (magnitudes from 1E-5 to below 1E15, and zero), else with an exponent.
std::string NumberItem(double value) {
  const double magnitude = std::fabs(value);
  const bool plain = magnitude == 0 || (magnitude >= 1E-5 && magnitude < 1E15);
  std::array<char, 64> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    plain ? std::chars_format::fixed : std::chars_format::scientific);
  return std::string(buffer.data(), result.ptr);
}

std::string DataFileText(const DataSet& data, std::span<const std::string> groupNames) {
  std::string file;
  AddLine(file, TextItem(data.title));
  AddLine(file, std::to_string(data.variableCount));
  for (int v = 1; v <= data.variableCount; ++v) AddLine(file, TextItem(data.variableNames[v]));
  AddLine(file, std::to_string(data.groupCount));
  std::string sizes;
  for (int g = 1; g <= data.groupCount; ++g) {
    if (g > 1) sizes += ',';
    sizes += std::to_string(data.groupSizes[g]);
  }
  AddLine(file, sizes);
  AddLine(file, std::to_string(data.missingMode));
  AddLine(file, std::to_string(data.companionSwitch));
  for (int j = 1; j <= data.entryCount; ++j) {
    std::string entry;
    for (int v = 1; v <= data.variableCount; ++v) {
      if (v > 1) entry += ',';
      entry += NumberItem(data.OX[v][j]);
    }
    AddLine(file, entry);
  }
  if (!groupNames.empty()) file += GroupNamesRecord(groupNames);
  return file;
}

}  // namespace torva
