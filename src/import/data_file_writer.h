// The text of a data file holding a DataSet: items in the reader's order and syntax,
// texts quoted where they must be, numbers that read back to the same double.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/records.h"

namespace torva {

enum class TextFit {
  Fits,
  TooLong,          // over 255 bytes: the reader would cut it
  ControlCharacter, // a line end, tab, Ctrl-Z or other control character
  Unwritable,       // a double quote that neither item form can carry
};

// Whether the reader would give back this text from one text item.
TextFit FitOfText(std::string_view text);

// The item for a text that fits: plain where the reader keeps it whole, otherwise in
// double quotes (for a comma, or a blank or quote in front).
std::string TextItem(std::string_view text);

// The shortest text that reads back to the same double: plain from 1E-5 to below 1E15,
// otherwise with an exponent written "e" ("1.5e-07", "1e+300").
std::string NumberItem(double value);

// The whole file, CR LF line ends: title, count and names, group count and sizes on
// one line, mode, companion switch, then one line per data entry, and, when names are
// given (one per group), the record of the group names. Every text must fit.
std::string DataFileText(const DataSet& data, std::span<const std::string> groupNames = {});

}  // namespace torva
