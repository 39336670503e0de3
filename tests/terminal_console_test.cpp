/*
 * Checks, byte for byte, what a TerminalConsole sends to an 80 by 25 terminal, with string streams
 * in place of screen and keyboard. The console keeps track of the cursor itself, so text, line
 * ends and typed answers must all move its row and column as the terminal would. Who echoes the
 * typed line decides what ReadLine sends: the answer and a line end, or only a cursor move.
 * Construction sends the opening sequence and Restore or the destructor the closing one.
 */
#include "platform/terminal_console.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "recording_output.h"

namespace torva {
namespace {

// Sets rows 1 to 25 as the scrolling region, then moves the cursor to the top left corner.
const std::string kStart = "\x1b[1;25r\x1b[H";

// A terminal console over captured output and a scripted keyboard.
struct TerminalFixture : ::testing::Test {
  // Cuts off the opening sequence by length alone; its content is checked in the first test.
  std::string Sent() const { return output.Written().substr(kStart.size()); }

  // The order of these members matters: the console is given both streams, so they must be built
  // before it and outlive its destructor, which still writes.
  RecordingOutput output;
  std::istringstream typed;
  TerminalConsole console{output.stream, typed, TypedEcho::ByConsole};
};

TEST(TerminalConsole, StartsWithRows1To25AsScrollingRegion) {
  std::ostringstream out;
  std::istringstream in;
  TerminalConsole console(out, in, TypedEcho::ByTerminal);
  EXPECT_EQ(out.str(), kStart);
}

TEST_F(TerminalFixture, ClearsMovesWritesAndRingsTheBell) {
  console.Clear();
  console.Bell();
  console.MoveTo(10, 25);
  console.Write("File not found, TRY AGAIN!");
  EXPECT_EQ(Sent(), "\x1b[2J\x1b[H\a\x1b[10;25HFile not found, TRY AGAIN!");
}

TEST_F(TerminalFixture, KeepsTheCursorOnTheScreen) {
  console.MoveTo(0, 0);
  console.MoveTo(26, 81);
  EXPECT_EQ(Sent(), "\x1b[1;1H\x1b[25;80H");
}

// Columns 79 and 80 take a and b; the c needs a line end first.
TEST_F(TerminalFixture, WrapsTextBeyondColumn80OntoTheNextRow) {
  console.MoveTo(3, 79);
  console.Write("abc");
  EXPECT_EQ(Sent(), "\x1b[3;79Hab\r\nc");
}

// Wrapping and EndLine must not both send a line end, or a blank row would follow each full one.
TEST_F(TerminalFixture, AFullRowEndsWithOneLineEnd) {
  const std::string row(80, 'x');
  console.Write(row);
  console.EndLine();
  console.Write("next");
  EXPECT_EQ(Sent(), row + "\r\nnext");
}

// Tab, escape and delete each become one blank, so the rest of the clear sequence shows as plain
// text and every character still takes one column.
TEST_F(TerminalFixture, ShowsControlCharactersAsBlanks) {
  console.Write("a\tb\x1b[2Jc\x7f");
  EXPECT_EQ(Sent(), "a b [2Jc ");
}

// The terminal echoes the typed line; the console follows it to the row where the
// 80-column screen puts the cursor and places the cursor there.
TEST(TerminalConsole, FollowsTheTerminalsEchoToTheNextRow) {
  struct Case {
    int row;
    int column;
    std::string typed;
    std::string cursor;
  };
  const Case cases[] = {
      {5, 1, "DATA", "\x1b[6;1H"},
      {5, 75, std::string(10, 'x'), "\x1b[7;1H"},  // the echo wraps once
      {5, 71, std::string(10, 'x'), "\x1b[6;1H"},  // a line reaching column 80 exactly
      {25, 1, "y", "\x1b[25;1H"},                  // the region scrolls
      {24, 75, std::string(10, 'x'), "\x1b[25;1H"},
  };
  // In the second case ten characters from column 75 fill 75 to 80 and put four on row 6, so Enter
  // leads to row 7. From column 71 they end exactly at 80 and Enter leads to row 6.
  for (const Case& c : cases) {
    RecordingOutput output;
    std::istringstream typed(c.typed + "\n");
    TerminalConsole console(output.stream, typed, TypedEcho::ByTerminal);
    console.MoveTo(c.row, c.column);
    // Taken before the read, so that what ReadLine adds can be told from the prompt.
    const std::string beforeRead = output.Written();
    std::string line;
    EXPECT_TRUE(console.ReadLine(line));
    EXPECT_EQ(line, c.typed);
    EXPECT_EQ(output.Flushed(), beforeRead) << "the prompt is out before the read";
    EXPECT_EQ(output.Written(), beforeRead + c.cursor) << c.row << ' ' << c.column;
  }
}

TEST_F(TerminalFixture, EchoesAnswersReadFromAFileItself) {
  typed.str("answer\r\n");
  console.Write("Enter FILENAME of INPUT FILE-->");
  std::string line;
  EXPECT_TRUE(console.ReadLine(line));
  // The carriage return of a CR LF file is not part of the answer.
  EXPECT_EQ(line, "answer");
  EXPECT_EQ(output.Flushed(), kStart + "Enter FILENAME of INPUT FILE-->");
  EXPECT_EQ(Sent(), "Enter FILENAME of INPUT FILE-->answer\r\n");
  // At the end of input the line is emptied, and nothing is sent because the cursor already stands
  // at the start of a row.
  EXPECT_FALSE(console.ReadLine(line));
  EXPECT_EQ(line, "");
  EXPECT_EQ(Sent(), "Enter FILENAME of INPUT FILE-->answer\r\n");
}

TEST_F(TerminalFixture, EndedInputEndsThePromptsLine) {
  typed.str("");
  console.Write("Press <ENTER> to Continue");
  std::string line;
  EXPECT_FALSE(console.ReadLine(line));
  console.Write("next");
  // Here the prompt's row is still open, so the failed read closes it and later text starts on a
  // fresh one.
  EXPECT_EQ(Sent(), "Press <ENTER> to Continue\r\nnext");
}

// Rows 1 to 25 scroll as one region: below row 25 the cursor never goes.
TEST(TerminalConsole, EndingALineOrWrappingOnRow25StaysOnRow25) {
  std::ostringstream out;
  std::istringstream typed("y\n");
  TerminalConsole console(out, typed, TypedEcho::ByTerminal);
  console.MoveTo(25, 1);
  console.Write("last");
  console.EndLine();
  // One character more than a row holds: the last z wraps, the region scrolls and the row stays
  // 25.
  console.Write(std::string(81, 'z'));
  std::string line;
  console.ReadLine(line);
  EXPECT_EQ(out.str(), kStart + "\x1b[25;1Hlast\r\n" + std::string(80, 'z') + "\r\nz" +
                           "\x1b[25;1H");
}

TEST(TerminalConsole, RestoresTheTerminalOnce) {
  RecordingOutput output;
  std::istringstream in;
  {
    TerminalConsole console(output.stream, in, TypedEcho::ByTerminal);
    console.Write("x");
    console.Restore();
    EXPECT_EQ(output.Flushed(), kStart + "x\x1b[r\x1b[25;1H\r\n");
    // Neither this second call nor the destructor at the end of the block may send the closing
    // sequence again.
    console.Restore();
  }
  EXPECT_EQ(output.Written(), kStart + "x\x1b[r\x1b[25;1H\r\n");
}

TEST(TerminalConsole, RestoresWhenDestroyed) {
  std::ostringstream out;
  std::istringstream in;
  { TerminalConsole console(out, in, TypedEcho::ByTerminal); }
  EXPECT_EQ(out.str(), kStart + std::string(kTerminalRestore));
}

}  // namespace
}  // namespace torva
