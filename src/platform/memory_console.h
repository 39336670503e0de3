// An in-memory 25 by 80 screen with a scripted keyboard, for tests: it keeps every
// row and column, snapshots the screen whenever the program waits, counts bells.
#pragma once

#include <array>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/console.h"

namespace torva {

using ScreenRows = std::array<std::string, kScreenRows + 1>;  // rows 1..25, 80 columns each

// The screen as it stood when the program read a line or waited.
struct Snapshot {
  ScreenRows rows;
  int cursorRow = 1;
  int cursorColumn = 1;
  bool atWait = false;  // taken at a wait rather than at a read
};

class MemoryConsole : public Console, public Clock {
 public:
  explicit MemoryConsole(std::initializer_list<std::string> typed = {});

  // Queues a line for a later ReadLine.
  void Type(const std::string& line);

  void Clear() override;
  void MoveTo(int row, int column) override;
  void Write(std::string_view text) override;
  void EndLine() override;
  bool ReadLine(std::string& line) override;
  void Bell() override;
  void Wait(int seconds) override;

  // Row r (1..25) as it stands now, all 80 columns, or without its trailing blanks.
  const std::string& Row(int row) const { return rows_[row]; }
  std::string Text(int row) const;
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  int Bells() const { return bells_; }
  const std::vector<int>& Waits() const { return waits_; }
  const std::vector<Snapshot>& Snapshots() const { return snapshots_; }
  // Everything written and echoed, each ended line closed by "\n", as a stream shows it.
  const std::string& Transcript() const { return transcript_; }
  // Lines typed but not read.
  std::size_t Unread() const { return typed_.size(); }

 private:
  void TakeSnapshot(bool atWait);
  void Advance();  // to column 1 of the next row, scrolling at the bottom

  ScreenRows rows_;
  int row_ = 1;
  int column_ = 1;
  int bells_ = 0;
  std::vector<int> waits_;
  std::vector<Snapshot> snapshots_;
  std::deque<std::string> typed_;
  std::string transcript_;
};

// Text of a snapshot row without its trailing blanks.
std::string RowText(const Snapshot& snapshot, int row);

}  // namespace torva
