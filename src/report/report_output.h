// What both result reports share: writing a report's lines to the screen or to the
// results file, and the closing notes with the question that shows them on screen.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/files.h"
#include "report/closing_notes.h"

namespace torva {

// The question after the last variable's screen report.
inline constexpr std::string_view kMessagesPrompt =
    "Do you want MESSAGES shown ON SCREEN? ENTER (Y/N)-->";

// Clears the screen and writes the lines and one empty line. For the last variable
// asks whether the messages are wanted and, after "Y" or "y", wipes the prompt on
// noteRow and shows the notes whose flags are raised from noteRow on, each after an
// empty line.
void ShowReport(Console& console, std::span<const std::string> lines, bool last,
                std::span<const NoteText> texts, const ReportNotes& notes, int noteRow);

// Appends the lines to the results file and, for the last variable, each note whose
// flag is raised after an empty line.
void AppendReport(TextOutput& file, std::span<const std::string> lines, bool last,
                  std::span<const NoteText> texts, const ReportNotes& notes);

}  // namespace torva
