// The stream console: it only has to know whether the line being written holds text.
// Text goes straight to the stream's buffer: the console's stream is neither tied nor
// unit-buffered, so an insert would only add its checks. A short write marks the
// stream bad, as an insert does, and nothing is written after it.
#include "platform/stream_console.h"

#include <ios>
#include <string>

#include "platform/console_output.h"
#include "platform/output_failure.h"
#include "platform/typed_line.h"

namespace torva {

StreamConsole::StreamConsole(std::ostream& out, std::istream& in) : out_(out), in_(in) {}

void StreamConsole::Clear() { EndOpenLine(); }

void StreamConsole::MoveTo(int, int) { EndOpenLine(); }

void StreamConsole::Write(std::string_view text) {
  const auto size = static_cast<std::streamsize>(text.size());
  if (out_.good() && out_.rdbuf()->sputn(text.data(), size) != size) out_.setstate(std::ios::badbit);
  if (!text.empty()) lineHoldsText_ = true;
}

void StreamConsole::EndLine() {
  if (out_.good() && out_.rdbuf()->sputc('\n') == std::char_traits<char>::eof()) {
    out_.setstate(std::ios::badbit);
  }
  lineHoldsText_ = false;
}

bool StreamConsole::ReadLine(std::string& line) {
  // Nothing is asked of a user who cannot see the question.
  if (!FlushConsoleOutput(out_)) throw ConsoleFailure(ConsoleFailureMessage());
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
