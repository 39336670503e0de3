// The answering console: questions are told apart by their texts, which the modules
// that ask them publish; the lines are kept exactly as a piped console writes them.
#include "session/answering_console.h"

#include "report/report_output.h"
#include "session/analysis_driver.h"

namespace torva {

AnsweringConsole::AnsweringConsole(Answers answers) : answers_(answers) {}

void AnsweringConsole::Clear() { EndOpenLine(); }

void AnsweringConsole::MoveTo(int, int) { EndOpenLine(); }

void AnsweringConsole::Write(std::string_view text) { line_ += text; }

void AnsweringConsole::EndLine() {
  // A line of blanks only wipes a question on the screen; here it is an empty line.
  if (line_.find_first_not_of(' ') != std::string::npos) text_ += line_;
  text_ += '\n';
  line_.clear();
}

bool AnsweringConsole::ReadLine(std::string& line) {
  const bool yes = (line_ == kResultsPrompt && answers_.resultsFile) ||
                   (line_ == kMessagesPrompt && answers_.messages);
  line.assign(yes ? 1 : 0, 'Y');
  line_.clear();
  return true;
}

void AnsweringConsole::Bell() {}

std::string AnsweringConsole::TakeText() {
  EndOpenLine();
  std::string text;
  text.swap(text_);
  return text;
}

void AnsweringConsole::EndOpenLine() {
  if (!line_.empty()) EndLine();
}

}  // namespace torva
