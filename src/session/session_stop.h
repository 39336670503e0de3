// The output files an examination has open, written out before every question, and
// the session's one way to stop: its lines and prompt shown, every open file closed.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "core/exit_status.h"
#include "platform/files.h"

namespace torva {

// The examination's output files, in the order their slots were taken.
class OpenOutputs {
 public:
  // A slot for a file the examination may create; empty until then. The reference
  // stays valid while the object lives.
  std::unique_ptr<TextOutput>& Slot();
  // Writes out what every open file holds; a failure throws OutputFailure.
  void Flush();
  // Closes every open file, each failure's message written as a line on console;
  // false when one failed.
  bool CloseAll(Console& console);

 private:
  std::deque<std::unique_ptr<TextOutput>> files_;
};

// The console it stands for, with every open output written out before a question.
class FlushingConsole : public Console {
 public:
  FlushingConsole(Console& console, OpenOutputs& outputs) : console_(console), outputs_(outputs) {}
  void Clear() override { console_.Clear(); }
  void MoveTo(int row, int column) override { console_.MoveTo(row, column); }
  void Write(std::string_view text) override { console_.Write(text); }
  void EndLine() override { console_.EndLine(); }
  bool ReadLine(std::string& line) override { return console_.ReadLine(line); }
  void Bell() override { console_.Bell(); }
  void BeforeQuestion() override {
    outputs_.Flush();
    console_.BeforeQuestion();
  }

 private:
  Console& console_;
  OpenOutputs& outputs_;
};

// Writes each line at the cursor of console and ends it; when prompt is not empty,
// writes it and waits for a line. Then closes every open file of outputs. Returns
// status, or kFileFailure when a file could not be closed (its message shown last).
ExitStatus PerformStop(Console& console, OpenOutputs& outputs, const std::vector<std::string>& lines,
                       ExitStatus status, std::string_view prompt = {});

}  // namespace torva
