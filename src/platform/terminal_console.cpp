// The terminal console: it keeps its own cursor, wraps text at column 80 itself and
// scrolls only rows 1 to 25, so a wider or taller terminal shows the same screen.
#include "platform/terminal_console.h"

#include <algorithm>

#include "platform/control_character.h"
#include "platform/typed_line.h"

namespace torva {

TerminalConsole::TerminalConsole(std::ostream& out, std::istream& in, TypedEcho echo)
    : out_(out), in_(in), echo_(echo) {
  out_ << "\x1b[1;" << kScreenRows << "r\x1b[H";
}

TerminalConsole::~TerminalConsole() { Restore(); }

void TerminalConsole::Clear() {
  out_ << "\x1b[2J\x1b[H";
  row_ = 1;
  column_ = 1;
}

void TerminalConsole::MoveTo(int row, int column) {
  row_ = std::clamp(row, 1, kScreenRows);
  column_ = std::clamp(column, 1, kScreenColumns);
  PlaceCursor();
}

void TerminalConsole::PlaceCursor() { out_ << "\x1b[" << row_ << ';' << column_ << 'H'; }

void TerminalConsole::Write(std::string_view text) {
  for (char c : text) {
    if (column_ > kScreenColumns) NextRow();
    out_.put(IsControlCharacter(c) ? ' ' : c);
    ++column_;
  }
}

void TerminalConsole::EndLine() { NextRow(); }

void TerminalConsole::NextRow() {
  out_ << "\r\n";
  StepRow();
}

void TerminalConsole::StepRow() {
  row_ = std::min(row_ + 1, kScreenRows);
  column_ = 1;
}

bool TerminalConsole::ReadLine(std::string& line) {
  out_.flush();
  if (!ReadTypedLine(in_, line)) {
    // Nothing was typed to end the prompt's line: end it, so that what follows
    // starts on a row of its own.
    if (column_ > 1) EndLine();
    return false;
  }
  if (echo_ == TypedEcho::ByConsole) {
    Write(line);
    EndLine();
  } else {
    FollowEcho(line.size());
  }
  return true;
}

// The terminal has shown the typed line and its line end, wrapping at its own width.
// The cursor goes where the same line written here would leave it, so that what
// follows stands where the 80-column screen puts it.
void TerminalConsole::FollowEcho(std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (column_ > kScreenColumns) StepRow();
    ++column_;
  }
  StepRow();
  PlaceCursor();
}

void TerminalConsole::Bell() { out_ << '\a'; }

void TerminalConsole::Restore() {
  if (restored_) return;
  restored_ = true;
  out_ << kTerminalRestore;
  out_.flush();
}

}  // namespace torva
