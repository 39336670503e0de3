// What both result reports share: writing a report's lines to the screen or to the
// results file, and the closing notes with the question that shows them on screen.
#pragma once

#include <array>
#include <cstddef>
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

// The lines of one report, one after another in one text, and where each ends: a
// report is built with no allocation per line.
struct ReportLines {
  static constexpr int kMaxLines = 16;
  static constexpr std::size_t kRoom = 1024;  // every line but the title and the name
  std::string text;
  std::array<std::size_t, kMaxLines> ends{};
  int count = 0;
};

// Ends the line being built at the end of the text; AddReportLine appends text first.
void EndReportLine(ReportLines& lines);
void AddReportLine(ReportLines& lines, std::string_view text);

// Starts a variable's report with the lines both reports begin with: for the first
// variable the heading and the file's title, then an empty line and the variable's
// name; the room for the rest is reserved.
void BeginReportLines(ReportLines& lines, std::string_view heading, bool first,
                      std::string_view title, std::string_view name);

// Clears the screen and writes the lines and one empty line. For the last variable
// asks whether the messages are wanted and, after "Y" or "y", wipes the prompt on
// noteRow and shows the notes whose flags are raised from noteRow on, each after an
// empty line.
void ShowReport(Console& console, const ReportLines& lines, bool last,
                std::span<const NoteText> texts, const ReportNotes& notes, int noteRow);

// Appends the lines to the results file and, for the last variable, each note whose
// flag is raised after an empty line.
void AppendReport(TextOutput& file, const ReportLines& lines, bool last,
                  std::span<const NoteText> texts, const ReportNotes& notes);

}  // namespace torva
