// The in-memory screen: a grid of blanks written character by character, the way a
// console of 25 rows by 80 columns shows text.
#include "platform/memory_console.h"

#include <algorithm>

namespace torva {
namespace {

const std::string kBlankRow(kScreenColumns, ' ');

std::string TrimRight(const std::string& text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace

MemoryConsole::MemoryConsole(std::initializer_list<std::string> typed) : typed_(typed) {
  rows_.fill(kBlankRow);
}

void MemoryConsole::Type(const std::string& line) { typed_.push_back(line); }

void MemoryConsole::Clear() {
  rows_.fill(kBlankRow);
  row_ = 1;
  column_ = 1;
}

void MemoryConsole::MoveTo(int row, int column) {
  row_ = std::clamp(row, 1, kScreenRows);
  column_ = std::clamp(column, 1, kScreenColumns);
}

void MemoryConsole::Write(std::string_view text) {
  transcript_ += text;
  for (char c : text) {
    if (column_ > kScreenColumns) Advance();
    rows_[row_][column_ - 1] = c;
    ++column_;
  }
}

void MemoryConsole::EndLine() {
  transcript_ += '\n';
  Advance();
}

void MemoryConsole::Advance() {
  column_ = 1;
  if (row_ < kScreenRows) {
    ++row_;
    return;
  }
  std::rotate(rows_.begin() + 1, rows_.begin() + 2, rows_.end());
  rows_[kScreenRows] = kBlankRow;
}

bool MemoryConsole::ReadLine(std::string& line) {
  TakeSnapshot(false);
  line.clear();
  if (typed_.empty()) {
    // Input has ended: the prompt's line is ended, as a terminal console does.
    if (column_ > 1) EndLine();
    return false;
  }
  line = typed_.front();
  typed_.pop_front();
  Write(line);
  EndLine();
  return true;
}

void MemoryConsole::Bell() { ++bells_; }

void MemoryConsole::Wait(int seconds) {
  TakeSnapshot(true);
  waits_.push_back(seconds);
}

void MemoryConsole::TakeSnapshot(bool atWait) {
  snapshots_.push_back(Snapshot{rows_, row_, column_, atWait});
}

std::string MemoryConsole::Text(int row) const { return TrimRight(rows_[row]); }

std::string RowText(const Snapshot& snapshot, int row) { return TrimRight(snapshot.rows[row]); }

}  // namespace torva
