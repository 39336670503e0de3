#include "platform/stream_console.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>

#include "platform/console_output.h"
#include "recording_output.h"

namespace torva {
namespace {

struct StreamFixture : ::testing::Test {
  RecordingOutput output;
  std::istringstream typed;
  StreamConsole console{output.stream, typed};
};

// A file that is not found and a second try, as the examination loop shows them.
TEST_F(StreamFixture, WritesTheDialogueAsPlainLines) {
  typed.str("nofile\r\nDATA\n");
  std::string line;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    console.Clear();
    console.Write("DO NOT ENTER the filename EXTENSION (.TVS); extension is");
    console.EndLine();
    console.EndLine();
    console.Write("Enter FILENAME of INPUT FILE-->");
    ASSERT_TRUE(console.ReadLine(line));
    if (attempt == 2) break;
    console.Bell();
    console.MoveTo(10, 25);
    console.Write("File not found, TRY AGAIN!");
  }
  EXPECT_EQ(line, "DATA");
  EXPECT_EQ(output.Written(),
            "DO NOT ENTER the filename EXTENSION (.TVS); extension is\n"
            "\n"
            "Enter FILENAME of INPUT FILE-->nofile\n"
            "File not found, TRY AGAIN!\n"
            "DO NOT ENTER the filename EXTENSION (.TVS); extension is\n"
            "\n"
            "Enter FILENAME of INPUT FILE-->DATA\n");
}

TEST_F(StreamFixture, MovingAwayFromTextEndsItsLineOnce) {
  console.Write("Number of ties > 200");
  console.MoveTo(10, 1);
  console.MoveTo(15, 1);
  console.Write(std::string(53, ' '));
  console.EndLine();
  console.MoveTo(14, 1);
  console.Clear();
  EXPECT_EQ(output.Written(), "Number of ties > 200\n" + std::string(53, ' ') + "\n");
}

TEST_F(StreamFixture, KeepsALongTextOnOneLine) {
  const std::string title(100, 't');
  console.Write(title);
  console.EndLine();
  EXPECT_EQ(output.Written(), title + "\n");
}

TEST_F(StreamFixture, FlushesThePromptBeforeReading) {
  typed.str("  y\n");
  console.Write("Enter (Y/N)-->");
  std::string line;
  ASSERT_TRUE(console.ReadLine(line));
  EXPECT_EQ(line, "  y");
  EXPECT_EQ(output.Flushed(), "Enter (Y/N)-->");
  EXPECT_EQ(output.Written(), "Enter (Y/N)-->  y\n");
}

TEST_F(StreamFixture, EndedInputReadsFalseAndEndsThePromptLine) {
  typed.str("last");  // a final line without its line end still counts
  std::string line = "left over";
  ASSERT_TRUE(console.ReadLine(line));
  EXPECT_EQ(line, "last");
  console.Write("Press <ENTER> to Continue");
  EXPECT_FALSE(console.ReadLine(line));
  EXPECT_EQ(line, "");
  EXPECT_FALSE(console.ReadLine(line));
  EXPECT_EQ(output.Written(), "last\nPress <ENTER> to Continue\n");
}

// Standard output that refuses one byte, the one at a given position, and would take
// every byte after it.
class RefusesOneByte : public std::streambuf {
 public:
  explicit RefusesOneByte(std::size_t refused) : refused_(refused) {}
  std::string taken;

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof()) || offered_++ == refused_) {
      return traits_type::eof();
    }
    taken += traits_type::to_char_type(c);
    return c;
  }

 private:
  std::size_t refused_;
  std::size_t offered_ = 0;
};

// A write cut short marks the stream failed, and nothing is written after it, though
// it would go out again: the transcript ends there instead of having a gap.
TEST(StreamConsole, WritesNothingAfterAShortWrite) {
  const std::pair<std::size_t, const char*> cases[] = {
      {1, "a"}, {3, "abc"}, {5, "abc\nd"}, {99, "abc\ndex\n"}};
  for (const auto& [refused, taken] : cases) {
    RefusesOneByte output(refused);
    std::ostream out(&output);
    std::istringstream typed;
    StreamConsole console(out, typed);
    console.Write("abc");
    console.EndLine();
    console.Write("de");
    console.Write("x");
    console.EndLine();
    EXPECT_EQ(output.taken, taken) << refused;
    EXPECT_EQ(FlushConsoleOutput(out), refused == 99) << refused;
  }
}

}  // namespace
}  // namespace torva
