/*
 * Checks the text that a data set is written as, and that the reader turns it back into the same
 * data. Two tables cover the parts, NumberItem for doubles and FitOfText with TextItem for texts.
 * The last two tests share SmallDataSet: one compares its whole file text byte by byte, the other
 * passes that text to ReadDataFile and compares the result with the source.
 */
#include "import/data_file_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "intake/data_reader.h"

namespace torva {
namespace {

// The notation is not simply the shorter one: 0.00001 stays plain though 1e-05 is shorter, while
// 1.5e-7 and 1E15 take an exponent.
TEST(DataFileWriter, NumbersAreTheirShortestRoundTripText) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "-0"},
      {12, "12"},
      {-1, "-1"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {-10000000, "-10000000"},
      {1500.25, "1500.25"},
      {1E300, "1e+300"},
      {-1E300, "-1e+300"},
      {0.0001, "0.0001"},
      {0.00001, "0.00001"},
      {1.5e-7, "1.5e-07"},
      {999999999999999.9, "999999999999999.9"},
      {1E15, "1e+15"},
      {4.9406564584124654e-324, "5e-324"},
      {123456789012345680000.0, "1.2345678901234568e+20"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberItem(c.value), c.text) << c.value;
}

// A comma or a leading blank calls for surrounding quotes, and an item in quotes cannot hold a
// quote itself, so a text with both a comma and a quote fits neither form.
TEST(DataFileWriter, TextsArePlainWhereTheReaderKeepsThemAndQuotedElsewhere) {
  const struct {
    std::string text;
    TextFit fit;
    std::string item;
  } cases[] = {
      {"Time ms", TextFit::Fits, "Time ms"},
      {"", TextFit::Fits, ""},
      {"trailing  ", TextFit::Fits, "trailing  "},
      {"5\" screen", TextFit::Fits, "5\" screen"},
      {"Weight, kg", TextFit::Fits, "\"Weight, kg\""},
      {" lead", TextFit::Fits, "\" lead\""},
      {"   ", TextFit::Fits, "\"   \""},
      {"\"quoted\"", TextFit::Unwritable, ""},
      {"a, \"b\"", TextFit::Unwritable, ""},
      {" 5\"", TextFit::Unwritable, ""},
      {"line\nend", TextFit::ControlCharacter, ""},
      {"tab\there", TextFit::ControlCharacter, ""},
      {"stop\x1a", TextFit::ControlCharacter, ""},
      {std::string(255, 'x'), TextFit::Fits, std::string(255, 'x')},
      {std::string(256, 'x'), TextFit::TooLong, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitOfText(c.text), c.fit) << c.text;
    // The empty item of a text that does not fit is only a filler and is not compared.
    if (c.fit == TextFit::Fits) {
      EXPECT_EQ(TextItem(c.text), c.item) << c.text;
    }
  }
}

std::unique_ptr<DataSet> SmallDataSet() {
  auto data = std::make_unique<DataSet>();
  data->title = "Trial, pilot A";
  data->variableCount = 2;
  data->variableNames[1] = "Size 5\"";
  data->variableNames[2] = " x, y";
  data->groupCount = 2;
  data->groupSizes[1] = 2;
  data->groupSizes[2] = 1;
  // Slot 0 is a filler as groups count from 1; sizes 2 and 1 give starts 1 and 3, then 4, one past
  // the last entry.
  data->groupStart = {0, 1, 3, 4};
  data->entryCount = 3;
  data->missingMode = -1;
  data->companionSwitch = 1;
  const double values[3][2] = {{0.1, -10000000}, {1E300, -0.0}, {1.0 / 3, 99999.5}};
  for (int j = 1; j <= 3; ++j) {
    for (int v = 1; v <= 2; ++v) data->OX[v][j] = values[j - 1][v - 1];
  }
  return data;
}

TEST(DataFileWriter, WritesTheItemsInTheReadersOrder) {
  EXPECT_EQ(DataFileText(*SmallDataSet()),
            "\"Trial, pilot A\"\r\n2\r\nSize 5\"\r\n\" x, y\"\r\n2\r\n2,1\r\n-1\r\n1\r\n"
            "0.1,-10000000\r\n1e+300,-0\r\n0.3333333333333333,99999.5\r\n");
}

TEST(DataFileWriter, TheReaderGivesBackTheDataSet) {
  const std::unique_ptr<DataSet> written = SmallDataSet();
  auto read = std::make_unique<DataSet>();
  ASSERT_EQ(ReadDataFile(DataFileText(*written), *read), ReadEnd::Complete);
  EXPECT_EQ(read->title, written->title);
  EXPECT_EQ(read->variableCount, 2);
  EXPECT_EQ(read->variableNames[1], written->variableNames[1]);
  EXPECT_EQ(read->variableNames[2], written->variableNames[2]);
  EXPECT_EQ(read->groupCount, 2);
  // The file holds only the sizes 2,1, so the reader has to derive these starts.
  EXPECT_EQ(read->groupStart, written->groupStart);
  EXPECT_EQ(read->missingMode, -1);
  EXPECT_EQ(read->companionSwitch, 1);
  for (int j = 1; j <= 3; ++j) {
    for (int v = 1; v <= 2; ++v) {
      EXPECT_EQ(read->OX[v][j], written->OX[v][j]) << v << "," << j;
      // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign needs its own check.
      EXPECT_EQ(std::signbit(read->OX[v][j]), std::signbit(written->OX[v][j])) << v << "," << j;
    }
  }
}

}  // namespace
}  // namespace torva
