// The stream console: it only has to know whether the line being written holds text.
#include "platform/stream_console.h"

#include "platform/console_output.h"
#include "platform/typed_line.h"

namespace torva {

StreamConsole::StreamConsole(std::ostream& out, std::istream& in) : out_(out), in_(in) {}

void StreamConsole::Clear() { EndOpenLine(); }

void StreamConsole::MoveTo(int, int) { EndOpenLine(); }

void StreamConsole::Write(std::string_view text) {
  out_ << text;
  if (!text.empty()) lineHoldsText_ = true;
}

void StreamConsole::EndLine() {
  out_ << '\n';
  lineHoldsText_ = false;
}

bool StreamConsole::ReadLine(std::string& line) {
  // Nothing is asked of a user who cannot see the question.
  if (!FlushConsoleOutput(out_)) StopOnConsoleFailure();
  if (!ReadTypedLine(in_, line)) {
    EndOpenLine();
    return false;
  }
  out_ << line;
  EndLine();
  return true;
}

void StreamConsole::Bell() {}

void StreamConsole::EndOpenLine() {
  if (lineHoldsText_) EndLine();
}

}  // namespace torva
