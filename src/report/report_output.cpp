// The report's lines go out unchanged to either place; the screen adds the empty line
// after them and the messages question, the file writes the notes without asking.
#include "report/report_output.h"

#include "platform/replies.h"

namespace torva {
namespace {

// Wide enough to wipe the prompt and a one-character reply.
constexpr int kWipeWidth = 53;
// A continuation line's own two blanks follow these five, so it starts after seven.
constexpr std::string_view kFileNoteIndent = "     ";

void WriteLine(Console& console, std::string_view text) {
  console.Write(text);
  console.EndLine();
}

void ShowNotes(Console& console, std::span<const NoteText> texts, const ReportNotes& notes,
               int noteRow) {
  console.MoveTo(noteRow, 1);
  WriteLine(console, std::string(kWipeWidth, ' '));
  // Each raised note begins by ending a line, so the cursor starts one row higher: the first note
  // then lands on noteRow, and each later one leaves an empty line before it.
  console.MoveTo(noteRow - 1, 1);
  for (const NoteText& text : texts) {
    if (!(notes.*text.flag)) continue;
    console.EndLine();
    for (std::string_view line : text.lines) WriteLine(console, line);
  }
  console.EndLine();
}

// Cuts the single text buffer at the recorded ends. Text "abc" with ends 2, 2, 3 gives "ab", an
// empty line and "c". The views point into lines.text, so write must not change it, and text after
// the last recorded end is not written.
template <typename Write>
void ForEachLine(const ReportLines& lines, Write write) {
  const std::string_view text = lines.text;
  std::size_t begin = 0;
  for (int i = 0; i < lines.count; ++i) {
    write(text.substr(begin, lines.ends[i] - begin));
    begin = lines.ends[i];
  }
}

}  // namespace

// Stores where the line stops, not a line break; two calls in a row make an empty line. Nothing
// here checks count against the room in ends, so callers must stay within it.
void EndReportLine(ReportLines& lines) { lines.ends[lines.count++] = lines.text.size(); }

void AddReportLine(ReportLines& lines, std::string_view text) {
  lines.text += text;
  EndReportLine(lines);
}

void BeginReportLines(ReportLines& lines, std::string_view heading, bool first,
                      std::string_view title, std::string_view name) {
  lines.text.reserve(ReportLines::kRoom + title.size() + name.size());
  if (first) AddReportLine(lines, heading);
  // Closes an empty line for every variable: below the heading on the first, above the name on the
  // others.
  EndReportLine(lines);
  if (first) {
    lines.text += "           FILE TITLE:  ";
    AddReportLine(lines, title);
  }
  lines.text += "           VARIABLE NAME: ";
  AddReportLine(lines, name);
}

void ShowReport(Console& console, const ReportLines& lines, bool last,
                std::span<const NoteText> texts, const ReportNotes& notes, int noteRow) {
  console.Clear();
  ForEachLine(lines, [&](std::string_view line) { WriteLine(console, line); });
  console.EndLine();
  if (!last) return;
  // The question comes even when no flag is raised; a yes then only wipes the row and ends a line.
  if (IsYes(Ask(console, kMessagesPrompt))) ShowNotes(console, texts, notes, noteRow);
}

void AppendReport(TextOutput& file, const ReportLines& lines, bool last,
                  std::span<const NoteText> texts, const ReportNotes& notes) {
  ForEachLine(lines, [&](std::string_view line) { file.WriteLine(line); });
  if (!last) return;
  std::string indented;
  for (const NoteText& text : texts) {
    if (!(notes.*text.flag)) continue;
    file.WriteLine("");
    for (std::string_view line : text.lines) {
      // Assignment replaces the previous line's text, so one string serves all the notes.
      indented = kFileNoteIndent;
      indented += line;
      file.WriteLine(indented);
    }
  }
}

}  // namespace torva
