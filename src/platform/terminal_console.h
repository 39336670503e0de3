// The console on a terminal: ANSI sequences that keep the program's 25 by 80 screen
// on rows 1 to 25 of a terminal of any size, and the bytes that give the terminal back.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace torva {

// Gives the terminal back: the whole terminal scrolls again and the cursor stands on
// a fresh line below row 25. Fixed bytes, so that a signal handler can write them.
inline constexpr std::string_view kTerminalRestore = "\x1b[r\x1b[25;1H\r\n";

// Who shows a typed line: the terminal itself, when standard input is the terminal,
// or the console, when the answers come from a file or a pipe.
enum class TypedEcho { ByTerminal, ByConsole };

class TerminalConsole : public Console {
 public:
  // Writes the start: rows 1 to 25 become the scrolling region, the cursor goes home.
  TerminalConsole(std::ostream& out, std::istream& in, TypedEcho echo);
  ~TerminalConsole() override;  // restores the terminal, if not done before
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void Clear() override;
  void MoveTo(int row, int column) override;
  // Control characters show as blanks: each byte fills one of the 80 columns, and
  // text from a data file cannot send the terminal sequences of its own.
  void Write(std::string_view text) override;
  void EndLine() override;
  bool ReadLine(std::string& line) override;
  void Bell() override;

  // Writes kTerminalRestore and flushes, once; later calls do nothing.
  void Restore();

 private:
  void PlaceCursor();
  void NextRow();   // CR LF: column 1 of the next row, rows 1..25 scrolling on row 25
  void StepRow();   // the same move, made by the terminal: only followed here
  void FollowEcho(std::size_t length);

  std::ostream& out_;
  std::istream& in_;
  TypedEcho echo_;
  int row_ = 1;
  int column_ = 1;  // 81 after a full row: the next character goes to the next row
  bool restored_ = false;
};

}  // namespace torva
