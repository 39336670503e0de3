/*
 * Drives an in-memory screen of 25 rows by 80 columns through cursor moves, writes and typed
 * input, then reads back its rows, cursor and transcript; the last test checks which replies count
 * as yes.
 */
#include "platform/memory_console.h"

#include <gtest/gtest.h>

#include "platform/replies.h"

namespace torva {
namespace {

TEST(MemoryConsole, WritesAtTheCursorAndWrapsAtColumn80) {
  MemoryConsole console;
  console.MoveTo(10, 25);
  console.Write("File not found, TRY AGAIN!");
  EXPECT_EQ(console.Text(10), std::string(24, ' ') + "File not found, TRY AGAIN!");
  // Columns 79 and 80 take "ab"; "c" goes to column 1 of row 4, leaving the cursor at column 2.
  console.MoveTo(3, 79);
  console.Write("abc");
  EXPECT_EQ(console.Row(3).substr(78), "ab");
  EXPECT_EQ(console.Text(4), "c");
  EXPECT_EQ(console.CursorColumn(), 2);
}

TEST(MemoryConsole, EndingALineOnRow25ScrollsUp) {
  MemoryConsole console;
  console.MoveTo(1, 1);
  console.Write("first");
  console.MoveTo(25, 1);
  console.Write("last");
  console.EndLine();
  EXPECT_EQ(console.Text(1), "");
  EXPECT_EQ(console.Text(24), "last");
  EXPECT_EQ(console.Text(25), "");
  EXPECT_EQ(console.CursorRow(), 25);
  // The transcript keeps written text and line ends only: moving the cursor leaves no mark, so the
  // two words adjoin.
  EXPECT_EQ(console.Transcript(), "firstlast\n");
}

TEST(MemoryConsole, ReadsTypedLinesWithEchoAndSnapshots) {
  MemoryConsole console{"  y"};
  // The echo keeps the typed blanks, while the returned reply drops them.
  EXPECT_EQ(Ask(console, "Question-->"), "y");
  EXPECT_EQ(console.Text(1), "Question-->  y");
  EXPECT_EQ(console.CursorRow(), 2);
  ASSERT_EQ(console.Snapshots().size(), 1u);
  // The snapshot shows the screen before the reply was echoed.
  EXPECT_EQ(RowText(console.Snapshots()[0], 1), "Question-->");
  std::string line = "left over";
  console.Write("Press <ENTER> to Continue");
  EXPECT_FALSE(console.ReadLine(line));  // input has ended: the prompt's line is ended
  EXPECT_EQ(line, "");
  EXPECT_EQ(console.CursorRow(), 3);
  EXPECT_EQ(console.CursorColumn(), 1);
}

TEST(Replies, OnlyExactlyYOrLowerYIsYes) {
  for (const char* yes : {"Y", "y"}) EXPECT_TRUE(IsYes(yes)) << yes;
  for (const char* no : {"", "N", "YES", "yes", "Y ", "n"}) EXPECT_FALSE(IsYes(no)) << no;
}

}  // namespace
}  // namespace torva
