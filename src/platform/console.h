// The 25 by 80 text console the program talks to, and the wait between messages:
// one small interface each, with terminal, stream and in-memory implementations.
#pragma once

#include <string>
#include <string_view>

namespace torva {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

class Console {
 public:
  virtual ~Console() = default;
  // Blanks the screen and puts the cursor on row 1, column 1.
  virtual void Clear() = 0;
  // Puts the cursor on a row and column, both counted from 1.
  virtual void MoveTo(int row, int column) = 0;
  // Writes text at the cursor; text beyond column 80 continues on the next row.
  virtual void Write(std::string_view text) = 0;
  // Moves to column 1 of the next row; on row 25 the screen scrolls up one row.
  virtual void EndLine() = 0;
  // Reads one typed line, echoed, without its line end; the cursor ends on the next
  // row. Returns false when the input has ended (line is then empty).
  virtual bool ReadLine(std::string& line) = 0;
  // Sounds the console bell.
  virtual void Bell() = 0;
  // Called before a question is written: the session writes out its open output files
  // here (a failing disk is reported before the user is asked anything more).
  virtual void BeforeQuestion() {}
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Waits whole seconds.
  virtual void Wait(int seconds) = 0;
};

}  // namespace torva
