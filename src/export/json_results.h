// The run's results as one JSON document, written as the run goes: per data file its
// header and notes, per variable its counts, statistics, class texts and figures.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "export/json_writer.h"
#include "figures/variable_figures.h"
#include "report/closing_notes.h"

namespace torva {

// What the document says of a variable beside its results and figures, held by value
// so that the variable's text can be written once the analysis has moved on.
struct VariableFacts {
  int index = 0;
  std::string name;
  int observations = 0;  // the file's entries
  int groupCount = 0;
  int valid = 0;         // N
  GroupCounts validPerGroup{};
  double U = 0;          // with two groups, the Mann-Whitney U and U'
  double Uprime = 0;
  double TSQ = 0;        // the deviation ranks' tie sum
};

VariableFacts FactsOf(const DataSet& data, const VariableContext& context, const VariableResults& results);

// One analysed (or skipped) variable as the JSON document holds it.
struct VariableRecord {
  const VariableFacts& facts;
  const VariableResults& results;
  ScreenOutcome outcome;
  const VariableFigures& figures;
  bool monteCarlo;  // permutations asked for: every test carries pMonteCarlo
  std::span<const std::string> groupNames = {};  // one per group; empty when unknown
};

// A file's note flags and the group count that words their texts.
struct NotesRecord {
  ReportNotes flags;
  int groupCount = 0;
};

// A data file as far as its examination got; what is not known is written as null.
struct DataFileRecord {
  std::string file;                  // the name given
  std::optional<std::string> title;  // once the file is read
  bool accepted = false;             // the header fields below hold
  int groupCount = 0;
  std::array<int, kMaxGroups + 1> groupSizes{};
  int missingMode = 0;
  double missingThreshold = 0;
  std::optional<NotesRecord> notes;        // from acceptance on
  std::vector<std::string> groupNames;     // one per group; empty when the file names none
  std::optional<std::string_view> status;  // "examined", "not found", ... once ended
  std::string message;                     // the message texts, when not examined
};

// Opens the run's document {"files": [ ...; EndRun closes it with "program": "torva"
// and "version": version.
void BeginRun(JsonWriter& writer);
void EndRun(JsonWriter& writer, std::string_view version);

// Opens a file's object in the run's list and writes its fields up to the key
// "variables". Its value, the array of WriteVariable's texts, is written by a writer
// restarted at writer.depth + 1 before the call; JsonEndObject closes the object.
void BeginDataFile(JsonWriter& writer, const DataFileRecord& file);

// The six flags by their names and the texts of the raised notes as the results file
// words them, each note's lines without their indents joined by line feeds.
void WriteNotes(JsonWriter& writer, const NotesRecord& notes);

void WriteVariable(JsonWriter& writer, const VariableRecord& record);

// The values the document holds where a record's field is not written as it is, for
// the outputs that show the same results.

// "full", "mannWhitneyOnly" or "skipped".
std::string_view OutcomeName(ScreenOutcome outcome);

// A test's class text as printed, without its blanks.
std::string_view ClassName(const TestResult& result);

// False for a test not done ("No test"), whose figures are all null.
bool TestDone(const TestResult& result);

// A test's own statistic: none for a test not done.
std::optional<double> OwnStatistic(const TestResult& result);

// A statistic the report prints whenever it prints the variable: none when skipped.
std::optional<double> PrintedStatistic(const VariableRecord& record, double value);

// The Mann-Whitney Z: none for a test not done or a Z not formed.
std::optional<double> MannWhitneyZ(const TestResult& result);

// Which group the two-group effects set against which: "VC − OJ", or "group 1 −
// group 2" where the file names no groups; none for a variable without a report.
std::optional<std::string> Direction(const VariableRecord& record);

// Whether names (one per group) name both groups of a pair.
bool NamesPair(std::span<const std::string> names, int i, int j);

// A note flag by its name in the document, and the flags in key order.
struct NoteFlag {
  const char* name;
  bool ReportNotes::*flag;
};
std::span<const NoteFlag> NoteFlags();

// The text of a raised note: its lines as the results file words them, without their
// indents, joined by line feeds.
std::string NoteParagraph(const NoteText& note);

// The message of a file not examined; none for an examined one or one not ended.
std::optional<std::string_view> FileMessage(const DataFileRecord& file);

}  // namespace torva
