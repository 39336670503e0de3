// The console of a batch run: every question answered from the options and left out
// of the text, the screen text kept as plain lines until the caller takes it.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace torva {

// The answers to the two yes-or-no questions of an examination; every other question
// (the pauses) gets an empty line.
struct Answers {
  bool resultsFile = true;  // "Do you want results in an OUTPUT FILE?"
  bool messages = true;     // "Do you want MESSAGES shown ON SCREEN?"
};

class AnsweringConsole : public Console {
 public:
  explicit AnsweringConsole(Answers answers);

  // Clear and MoveTo end a line that holds text, as on a piped console.
  void Clear() override;
  void MoveTo(int row, int column) override;
  void Write(std::string_view text) override;
  // A line of blanks only is kept as an empty line.
  void EndLine() override;
  // The text of the open line is the question: answers it and drops it.
  bool ReadLine(std::string& line) override;
  void Bell() override;

  // The text written since the last call, as lines ended by LF.
  std::string TakeText();

 private:
  void EndOpenLine();

  Answers answers_;
  std::string text_;
  std::string line_;
};

}  // namespace torva
