/*
 * Feeds small data files, written out as strings, to ReadDataFile through ReadBytes and checks
 * both how the reading ended and what the data set then holds. The items come in a fixed order:
 * title, variable count and names, group count and sizes, missing mode, companion switch, then the
 * observations entry by entry. Since the counts say how many items follow, the tests vary them
 * against the items given.
 */
#include "intake/data_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace torva {
namespace {

struct Read {
  std::unique_ptr<DataSet> data = std::make_unique<DataSet>();
  ReadEnd end = ReadEnd::EndedEarly;
};

Read ReadBytes(const std::string& bytes) {
  Read read;
  read.end = ReadDataFile(bytes, *read.data);
  return read;
}

// Commas, blanks and line ends all part items. The line ",30" has nothing before its comma, which
// reads as 0, and the last item needs no line end.
TEST(DataReader, ReadsAWholeFileIntoTheDataSet) {
  const Read read = ReadBytes(
      "\"Study A, pilot\"\r\n2\r\nX1\r\n\"X 2\"\r\n2\r\n3,2\r\n1\r\n1\r\n"
      "1.5,10\r\n2 20\r\n,30\r\n4,40\r\n5,-1");
  ASSERT_EQ(read.end, ReadEnd::Complete);
  const DataSet& d = *read.data;
  EXPECT_EQ(d.title, "Study A, pilot");
  EXPECT_EQ(d.variableCount, 2);
  EXPECT_EQ(d.variableNames[1], "X1");
  EXPECT_EQ(d.variableNames[2], "X 2");
  EXPECT_EQ(d.groupCount, 2);
  EXPECT_EQ(d.groupSizes[1], 3);
  EXPECT_EQ(d.groupSizes[2], 2);
  EXPECT_EQ(d.entryCount, 5);
  EXPECT_EQ(d.groupStart[1], 1);
  EXPECT_EQ(d.groupStart[2], 4);
  EXPECT_EQ(d.groupStart[3], 6);
  EXPECT_EQ(d.missingMode, 1);
  EXPECT_EQ(d.companionSwitch, 1);
  const double variable1[] = {1.5, 2, 0, 4, 5};
  const double variable2[] = {10, 20, 30, 40, -1};
  for (int j = 1; j <= 5; ++j) {
    EXPECT_EQ(d.OX[1][j], variable1[j - 1]) << j;
    EXPECT_EQ(d.OX[2][j], variable2[j - 1]) << j;
  }
}

// Two groups of 2 with one variable call for 4 observations; the line end after the third is no
// item.
TEST(DataReader, OneObservationTooFewEndsEarly) {
  EXPECT_EQ(ReadBytes("T\n1\nA\n2\n2,2\n1\n0\n1,2,3\n").end, ReadEnd::EndedEarly);
  EXPECT_EQ(ReadBytes("T\n1\nA\n2\n2,2\n1\n0\n1,2,3,4").end, ReadEnd::Complete);
}

// Even the longest cut lacks all 4 observations, so every prefix, the empty one included, ends
// early.
TEST(DataReader, AHeaderCutAfterAnyItemEndsEarly) {
  const std::string header = "T\n1\nA\n2\n2\n2\n1\n0\n";
  for (std::size_t cut = 0; cut < header.size(); ++cut) {
    EXPECT_EQ(ReadBytes(header.substr(0, cut)).end, ReadEnd::EndedEarly) << cut;
  }
}

// Rounding 2.5 to 3 groups matters for all that follows: with 2, the size 2.49 would be taken as
// the missing mode. The sizes become 1, 1 and 2, which the 4 observations match.
TEST(DataReader, CountsAreRoundedHalfAwayFromZero) {
  const Read read = ReadBytes("T\n0.6\nA\n2.5\n1.4,0.5,2.49\n-0.5\n0.2\n1,2,3,4");
  ASSERT_EQ(read.end, ReadEnd::Complete);
  EXPECT_EQ(read.data->variableCount, 1);
  EXPECT_EQ(read.data->groupCount, 3);
  EXPECT_EQ(read.data->groupSizes[1], 1);
  EXPECT_EQ(read.data->groupSizes[2], 1);
  EXPECT_EQ(read.data->groupSizes[3], 2);
  EXPECT_EQ(read.data->missingMode, -1);
  EXPECT_EQ(read.data->companionSwitch, 0);
}

// Zero variables times 2E12 entries leaves no observation to read.
TEST(DataReader, NoVariablesReadNoObservationsHoweverLargeTheGroups) {
  const Read read = ReadBytes("T\n0\n2\n1E12,1E12\n1\n0\n");
  EXPECT_EQ(read.end, ReadEnd::Complete);
  EXPECT_EQ(read.data->declared.entryCount, 2E12);
  EXPECT_TRUE(read.data->declared.beyondInt16);
}

// Each case still reads to its end, as the figures only set flags. Sizes 3 and -1 sum to 2
// entries, hence two observations; 1E300 is not yet huge, but -1E301 is.
TEST(DataReader, DeclaredFiguresBeyondTheStoreAreKeptForTheChecks) {
  struct Case {
    std::string bytes;
    bool beyondInt16, negativeGroupSize, hugeObservation;
  };
  const Case cases[] = {
      {"T\n0\n2\n20000,20000\n1\n0\n", true, false, false},       // sum past 32767
      {"T\n1\nA\n2\n3,-1\n1\n0\n1,2\n", false, true, false},
      {"T\n1\nA\n2\n1,1\n1\n70000\n1,2\n", true, false, false},  // companion switch
      {"T\n1\nA\n2\n1,1\n1E999\n0\n1,2\n", true, false, false},
      {"T\n1\nA\n2\n1,1\n1\n0\n1E999,2\n", false, false, true},
      {"T\n1\nA\n2\n1,1\n1\n0\n-1E301,2\n", false, false, true},
      {"T\n1\nA\n2\n1,1\n1\n0\n1E300,2\n", false, false, false},
  };
  for (const Case& c : cases) {
    const Read read = ReadBytes(c.bytes);
    ASSERT_EQ(read.end, ReadEnd::Complete) << c.bytes;
    EXPECT_EQ(read.data->declared.beyondInt16, c.beyondInt16) << c.bytes;
    EXPECT_EQ(read.data->declared.negativeGroupSize, c.negativeGroupSize) << c.bytes;
    EXPECT_EQ(read.data->declared.hugeObservation, c.hugeObservation) << c.bytes;
  }
}

TEST(DataReader, ReadsEveryDeclaredItemBeyondTheStore) {
  // 11 variables: 11 names and 11 values per entry, though only 10 names are kept.
  std::string bytes = "T\n11\n";
  for (int v = 1; v <= 11; ++v) {
    bytes += 'V';
    bytes += std::to_string(v) + "\n";
  }
  bytes += "2\n1,1\n1\n0\n";
  for (int i = 1; i <= 22; ++i) bytes += std::to_string(i) + ",";
  const Read read = ReadBytes(bytes);
  EXPECT_EQ(read.end, ReadEnd::Complete);
  EXPECT_EQ(read.data->variableNames[10], "V10");
  // Value 12 opens entry 2 only if the 11th value of entry 1 was read and passed over.
  EXPECT_EQ(read.data->OX[1][2], 12);
  // Cutting off "22," leaves 21 of the 22 values.
  EXPECT_EQ(ReadBytes(bytes.substr(0, bytes.size() - 3)).end, ReadEnd::EndedEarly);

  // 16 groups: all 16 sizes and all 17 entries are read, 15 sizes kept.
  std::string groups = "T\n1\nA\n16\n";
  // The last group has size 2, so a total of 17 shows that its size was counted though not kept.
  for (int g = 1; g <= 16; ++g) groups += g == 16 ? "2\n" : "1\n";
  groups += "1\n0\n";
  for (int i = 1; i <= 17; ++i) groups += "1 ";
  const Read many = ReadBytes(groups);
  EXPECT_EQ(many.end, ReadEnd::Complete);
  EXPECT_EQ(many.data->declared.groupCount, 16);
  EXPECT_EQ(many.data->declared.entryCount, 17);
}

}  // namespace
}  // namespace torva
