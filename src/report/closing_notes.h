// The closing notes of a file's results: the flag that raises each note and its lines,
// in the order the reports print them, for two groups and for three or more.
#pragma once

#include <span>
#include <string_view>

#include "core/records.h"

namespace torva {

// A note's flag and its lines as the screen shows them; the results file indents
// every line by five more blanks.
struct NoteText {
  bool ReportNotes::*flag;
  std::span<const std::string_view> lines;
};

// The notes a file of groupCount groups can close with, in their printed order.
std::span<const NoteText> ClosingNoteTexts(int groupCount);

}  // namespace torva
