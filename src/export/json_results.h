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

}  // namespace torva
