/*
 * Checks how the text of one cell becomes a number, a missing cell or a refusal, and how a
 * missing-data mode then decides whether a number counts as data. ReadCell, KeptAsData and
 * ModeKeeping are run over tables of cases, so a new rule usually needs just a new row.
 * MissingCode is tied to KeptAsData: the code written for a mode has to be dropped under that same
 * mode.
 */
#include "import/cell_value.h"

#include <gtest/gtest.h>

#include <string>

namespace torva {
namespace {

struct CellCase {
  std::string text;
  bool decimalComma;
  CellKind kind;
  double value;  // for numbers
};

TEST(CellValue, ReadsNumbersMissingCellsAndRefusesTheRest) {
  // The limit is 1E300 in magnitude, itself allowed: 1.0000000000000001E300 rounds to that double
  // and passes, 1.1E300 is TooLarge. The decimal mark is exclusive, so with decimalComma set "1.5"
  // is refused just as "1,5" is without it.
  const CellCase cases[] = {
      {"", false, CellKind::Missing, 0},
      {"NA", false, CellKind::Missing, 0},
      {"12", false, CellKind::Number, 12},
      {"-0.5", false, CellKind::Number, -0.5},
      {"+3.", false, CellKind::Number, 3},
      {".25", false, CellKind::Number, 0.25},
      {"1.5E3", false, CellKind::Number, 1500},
      {"2e-1", false, CellKind::Number, 0.2},
      {"1E300", false, CellKind::Number, 1E300},
      {"-1E300", false, CellKind::Number, -1E300},
      {"1e-400", false, CellKind::Number, 0},  // below the smallest double: zero
      {"1,5", true, CellKind::Number, 1.5},
      {"-0,001", true, CellKind::Number, -0.001},
      {"1.0000000000000001E300", false, CellKind::Number, 1E300},  // the same double
      {"1.1E300", false, CellKind::TooLarge, 0},
      {"1e999", false, CellKind::TooLarge, 0},
      {"-2E301", false, CellKind::TooLarge, 0},
      {"1,5", false, CellKind::NotANumber, 0},
      {"1.5", true, CellKind::NotANumber, 0},
      {"na", false, CellKind::NotANumber, 0},
      {"N/A", false, CellKind::NotANumber, 0},
      {"abc", false, CellKind::NotANumber, 0},
      {"12abc", false, CellKind::NotANumber, 0},
      {"1 000", false, CellKind::NotANumber, 0},
      {"1.2.3", false, CellKind::NotANumber, 0},
      {"1E", false, CellKind::NotANumber, 0},
      {"1D3", false, CellKind::NotANumber, 0},
      {"0x10", false, CellKind::NotANumber, 0},
      {"inf", false, CellKind::NotANumber, 0},
      {"nan", false, CellKind::NotANumber, 0},
      {"-", false, CellKind::NotANumber, 0},
      {".", false, CellKind::NotANumber, 0},
      {"--1", false, CellKind::NotANumber, 0},
  };
  for (const CellCase& c : cases) {
    // No row expects -99, so a Number returned without its value being stored fails the comparison
    // below.
    double value = -99;
    EXPECT_EQ(ReadCell(c.text, c.decimalComma, value), c.kind) << c.text;
    if (c.kind == CellKind::Number) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(CellValue, EachModesMissingCodeIsMissingUnderItsMode) {
  EXPECT_EQ(MissingCode(1), 0);
  EXPECT_EQ(MissingCode(7), 0);
  EXPECT_EQ(MissingCode(0), -1);
  EXPECT_EQ(MissingCode(-3), -10000000);
  // For mode 0, for example, the code -1 lies below the threshold -0.0001 and is dropped.
  for (int mode : {5, 1, 0, -1, -5}) EXPECT_FALSE(KeptAsData(MissingCode(mode), mode)) << mode;
}

struct KeepCase {
  double value;
  bool keptByMode1;
  bool keptByMode0;
  bool keptByModeMinus1;
  int keepingMode;  // 99: none
};

// The thresholds are 0.0001, -0.0001 and -10000000; a value at a threshold is missing.
TEST(CellValue, TheModesKeepValuesAboveTheirThresholds) {
  // keepingMode is the first of 1, 0 and -1 that keeps the value: 0.00005 fails mode 1 but passes
  // mode 0, so 0 is expected although -1 would keep it too.
  const KeepCase cases[] = {
      {5, true, true, true, 1},
      {0.00011, true, true, true, 1},
      {0.0001, false, true, true, 0},
      {0.00005, false, true, true, 0},
      {0, false, true, true, 0},
      {-0.0001, false, false, true, -1},
      {-0.5, false, false, true, -1},
      {-9999999.9, false, false, true, -1},
      {-10000000, false, false, false, 99},
      {-1E300, false, false, false, 99},
  };
  for (const KeepCase& c : cases) {
    EXPECT_EQ(KeptAsData(c.value, 1), c.keptByMode1) << c.value;
    EXPECT_EQ(KeptAsData(c.value, 0), c.keptByMode0) << c.value;
    EXPECT_EQ(KeptAsData(c.value, -1), c.keptByModeMinus1) << c.value;
    int mode = 99;
    EXPECT_EQ(ModeKeeping(c.value, mode), c.keepingMode != 99) << c.value;
    if (c.keepingMode != 99) {
      EXPECT_EQ(mode, c.keepingMode) << c.value;
    }
  }
}

}  // namespace
}  // namespace torva
