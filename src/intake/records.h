// The records shared by every stage: the data file's contents, the working state of one
// variable, the results of its tests, the per-file note flags and the companion-file sink.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace torva {

inline constexpr int kMaxVariables = 10;     // names the store can hold
inline constexpr int kObservationRows = 15;  // variables OX has room for
inline constexpr int kMaxGroups = 15;
inline constexpr int kMaxEntries = 500;
inline constexpr int kMaxTieGroup = 200;

// Marks a missing entry in a ranked column and in the companion file.
inline constexpr double kMissingMarker = -10000000.0;

// The missing-data threshold of a file's missing mode: a value is valid only when
// strictly above it. Mode above 0: zeros, blanks and negative values are missing;
// mode 0: negative values; below 0: only the missing marker and what lies below it.
inline constexpr double MissingThreshold(int missingMode) {
  if (missingMode > 0) return 0.0001;
  if (missingMode == 0) return -0.0001;
  return kMissingMarker;
}
// The statistic of a test that was not done; its class text is kNoTest.
inline constexpr double kNoTestValue = 10000000.0;
// The Mann-Whitney Z where none is formed: the exact tables gave the class, or no test.
inline constexpr double kUndefinedZ = 10000.0;

// A significance class: at most seven characters, stored, compared and printed
// unchanged, trailing blanks included. Every class text is a string literal.
using ClassText = std::string_view;
inline constexpr ClassText kNoTest = "No test";

// Arrays are indexed from 1, as the statistics are written; index 0 is unused.
using Column = std::array<double, kMaxEntries + 1>;
using GroupValues = std::array<double, kMaxGroups + 1>;
using GroupCounts = std::array<int, kMaxGroups + 1>;

// Header figures as read, before they are known to fit the store: the file checks
// decide on these, so that no count outside the store's range is ever used.
struct DeclaredHeader {
  double variableCount = 0;
  double groupCount = 0;
  double entryCount = 0;           // sum of all declared group sizes
  bool negativeGroupSize = false;
  bool beyondInt16 = false;        // some header number does not fit a 16-bit integer
  bool hugeObservation = false;    // some observation of magnitude above 1E300
  std::size_t end = 0;             // the bytes read: what follows them is ignored
};

// The contents of one data file. Counts hold their declared values once the file
// checks have accepted the file.
struct DataSet {
  std::string title;
  int variableCount = 0;
  std::array<std::string, kMaxVariables + 1> variableNames;
  int groupCount = 0;
  std::array<int, kMaxGroups + 1> groupSizes{};
  std::array<int, kMaxGroups + 2> groupStart{};  // groupStart[k + 1] = entryCount + 1
  int entryCount = 0;
  int missingMode = 0;
  int companionSwitch = 0;
  std::array<Column, kObservationRows + 1> OX{};  // OX[v][j]
  DeclaredHeader declared;
};

// What screening decided for a variable: no analysis, the Mann-Whitney test alone
// (two groups, one of them with at most 2 valid values), or every test that fits.
enum class ScreenOutcome { Skip, MannWhitneyOnly, Full };

// The figures of the variable being analysed as the reports read them: filled by
// screening and by the driver from the variable's analysis, rebuilt for every variable.
struct VariableContext {
  int v = 0;
  bool smallTwoGroupCase = false;  // two groups, n_min <= 2: screening's last check reached
  GroupCounts validCount{};
  int N = 0;
  int n_min = 0;
  int n_max = 0;
  Column rankColumn{};  // the value ranks (0 for a missing entry), the deviation ranks before them
  double deviationTieSum = 0;
  double valueTieSum = 0;
  double sr4 = 0;
  double n1n2 = 0;
  std::string screeningMessage;  // the lines screening showed for a skipped variable
};

// A statistic with its class text; the defaults stand for a test not done.
struct TestResult {
  double statistic = kNoTestValue;
  ClassText label = kNoTest;
};

// The statistics of one variable's tests with their classes.
struct TestStatistics {
  TestResult squaredRanks;   // T or T1 (two groups), T2 (three or more)
  TestResult mannWhitney;    // Z; kUndefinedZ means undefined
  double U = 0;              // Mann-Whitney U and U' (two groups)
  double Uprime = 0;
  TestResult smirnov;        // Dmax
  double smirnovProbability = kNoTestValue;
  TestResult kruskalWallis;  // H
  TestResult vanDerWaerden;  // T1
};

// The results of one variable as the reports read them.
struct VariableResults : TestStatistics {
  Column normalScores{};     // the Van der Waerden scores per entry (three or more groups)
};

// Per-file note flags: cleared when a file's analysis starts, never between variables.
struct ReportNotes {
  bool noteSquaredRanksFewValues = false;
  bool noteSmirnovNoCritical = false;
  bool noteChiSquareSmallGroups = false;
  bool noteMannWhitneyUndefined = false;
  bool noteCriticalHUnavailable = false;
  bool noteSmirnovSigUndefined = false;
};

// Where the tests append their companion-file records; null when no companion file
// is written. A text record is one quoted item, a number record one line of numbers.
class CompanionSink {
 public:
  virtual ~CompanionSink() = default;
  virtual void TextRecord(std::string_view text) = 0;
  virtual void NumberRecord(std::span<const double> numbers) = 0;
};

}  // namespace torva
