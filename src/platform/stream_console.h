// The console as plain text for scripts and pipes: the same texts in the same order
// and lines as on the screen, the typed answers echoed, and no control characters.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace torva {

class StreamConsole : public Console {
 public:
  StreamConsole(std::ostream& out, std::istream& in);

  // Clear and MoveTo write nothing of their own; they end a line that holds text, so
  // that every message stands on a line of its own.
  void Clear() override;
  void MoveTo(int row, int column) override;
  // Text goes out as it is; a text longer than 80 columns stays on one line.
  void Write(std::string_view text) override;
  void EndLine() override;
  // Writes out the text first; standard output that cannot be written throws
  // ConsoleFailure. Echoes the line read and a line end. At the end of the input,
  // ends an open line.
  bool ReadLine(std::string& line) override;
  // Writes nothing: a transcript holds no control characters.
  void Bell() override;

 private:
  void EndOpenLine();

  std::ostream& out_;
  std::istream& in_;
  bool lineHoldsText_ = false;
};

}  // namespace torva
