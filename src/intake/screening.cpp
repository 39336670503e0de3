// File limits, the missing-data note and the screening of one variable, with the
// program's fixed messages.
#include "intake/screening.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/replies.h"

namespace torva {
namespace {

// Shared by the missing-data note and the skip messages; the rejection prompt is written out
// separately because it ends in "? ".
constexpr std::string_view kContinue = "Press <ENTER> to Continue";

// Each text gets its own line end, so an empty text gives an empty line.
void WriteLines(Console& console, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) {
    console.Write(line);
    console.EndLine();
  }
}

// A rejected file: bell, two lines, an empty line and the prompt with "? ".
FileVerdict Reject(Console& console, const std::string& first, std::string_view second) {
  console.Bell();
  WriteLines(console, {first, second, ""});
  Ask(console, "Press <ENTER> to Continue? ");
  return FileVerdict::Abandon;
}

}  // namespace

// The checks read the declared figures, not the clamped counts, and the first that fails picks the
// message: 40000 groups are reported as more than 15, although beyondInt16 is set as well.
FileVerdict CheckFileLimits(Console& console, const DataSet& data, const std::string& inputFileName) {
  const DeclaredHeader& declared = data.declared;
  if (declared.groupCount < 2) {
    return Reject(console, "        Number of groups of data in file " + inputFileName,
                  "          less than two, CORRECT THE INPUT FILE !");
  }
  if (declared.groupCount > kMaxGroups) {
    return Reject(console, "        Number of groups of data in file " + inputFileName,
                  "          greater than 15, RECONSTRUCT INPUT FILE(S) OR TORVAX PROGRAM!");
  }
  if (declared.variableCount > kMaxVariables || declared.variableCount < 0) {
    return Reject(console, "        Number of variables in file " + inputFileName,
                  "          above 10 or below 0, CORRECT THE INPUT FILE !");
  }
  // The group and variable counts are in range by now, so this catches a group size, their total,
  // the missing mode or the companion switch. It must precede the entry limit: a total that is not
  // a number compares false with 500 and would pass there.
  if (declared.beyondInt16) {
    return Reject(console, "        A count or code in the heading of file " + inputFileName,
                  "          lies outside -32768 to 32767, CORRECT THE INPUT FILE !");
  }
  // Sizes of 600 and -200 total 400, which the entry limit alone would accept.
  if (declared.negativeGroupSize) {
    return Reject(console, "        Negative number of data entries for a group in file " + inputFileName,
                  "          CORRECT THE INPUT FILE !");
  }
  if (declared.hugeObservation) {
    return Reject(console, "        Observation of magnitude above 1E300 in file " + inputFileName,
                  "          CORRECT THE INPUT FILE !");
  }
  // No message is shown for this verdict, unlike the rejections above; exactly 500 entries are
  // accepted.
  if (declared.entryCount > kMaxEntries) return FileVerdict::TooManyEntries;
  return FileVerdict::Accept;
}

double AnnounceMissingPolicy(Console& console, const DataSet& data) {
  console.MoveTo(10, 1);
  const double missingThreshold = MissingThreshold(data.missingMode);
  if (data.missingMode > 0) {
    WriteLines(console, {"Zeros, blanks, and all negative values have been",
                         "ignored (as missing data) in calculations."});
  } else if (data.missingMode == 0) {
    WriteLines(console, {"Negative values have been ignored (as missing data),",
                         "zeros and blanks included (as real data) in", "calculations ."});
  } else {
    WriteLines(console, {"Negative and positive values both treated as real data."});
  }
  console.EndLine();
  Ask(console, kContinue);
  return missingThreshold;
}

namespace {

// Counts the valid values of each group; a missing entry gets rank 0.
void CountValid(const DataSet& data, int v, double missingThreshold, VariableContext& context) {
  // The count starts afresh on every call, since ScreenVariable runs it twice for the same
  // variable.
  context.N = 0;
  for (int g = 1; g <= data.groupCount; ++g) {
    context.validCount[g] = data.groupSizes[g];
    // Group sizes of 3 and 2 give the starts 1, 4 and 6, so group 2 covers entries 4 and 5.
    for (int j = data.groupStart[g]; j < data.groupStart[g + 1]; ++j) {
      // A value equal to the threshold is missing too; with a mode below 0 this is what excludes
      // the marker itself.
      if (data.OX[v][j] <= missingThreshold) {
        --context.validCount[g];
        context.rankColumn[j] = 0;
      }
    }
    context.N += context.validCount[g];
  }
}

// Keeps the lines shown for a skipped variable, joined by line ends.
void KeepMessage(VariableContext& context, std::initializer_list<std::string_view> lines) {
  // Lines are appended, so the message has to be cleared before each variable, as ShowScreening
  // does.
  for (std::string_view line : lines) {
    if (!context.screeningMessage.empty()) context.screeningMessage += '\n';
    context.screeningMessage += line;
  }
}

// The lines may view temporary strings of the caller: these live until the call returns, and
// KeepMessage copies their text.
ScreenOutcome Skip(Console& console, VariableContext& context,
                   std::initializer_list<std::string_view> lines, bool bell) {
  console.EndLine();
  WriteLines(console, lines);
  KeepMessage(context, lines);
  if (bell) console.Bell();
  Ask(console, kContinue);
  return ScreenOutcome::Skip;
}

}  // namespace

// Needs data that passed CheckFileLimits, since v and the group bounds index the arrays unchecked.
// The valid values are counted here again, so the verdict may come from elsewhere.
ScreenOutcome ShowScreening(Console& console, const DataSet& data, int v, double missingThreshold,
                            const ScreeningVerdict& verdict, VariableContext& context) {
  const std::string& name = data.variableNames[v];
  context.v = v;
  context.smallTwoGroupCase = false;
  context.screeningMessage.clear();
  CountValid(data, v, missingThreshold, context);
  if (context.N > 0) {
    context.n_max = 0;
    // Above any possible count, as a file holds at most 500 entries, so the first group replaces
    // it.
    context.n_min = 999;
    // Stops at the first empty group: counts of 4, 0 and 7 give 4 for both n_max and n_min.
    for (int g = 1; g <= data.groupCount && context.validCount[g] > 0; ++g) {
      context.n_max = std::max(context.n_max, context.validCount[g]);
      context.n_min = std::min(context.n_min, context.validCount[g]);
    }
  }
  switch (verdict.reason) {
    case SkipReason::None:
      return verdict.outcome;
    case SkipReason::NoValues:
      return Skip(console, context, {"FOR " + name + " -->: NO real values in input-data matrix."}, false);
    case SkipReason::EmptyGroup:
      return Skip(console, context, {"For" + name + "  -->: NO values for one or more groups."}, false);
    case SkipReason::TooFewValues:
      return Skip(console, context, {"For " + name + " -->: Insufficient values to calculate",
                                     "                     any tests."},
                  true);
    // The flag is set for both outcomes. A skip here shows its line without the bell, the leading
    // line end or the wait for a key that Skip adds.
    case SkipReason::SmallTwoGroups: {
      context.smallTwoGroupCase = true;
      if (verdict.outcome == ScreenOutcome::MannWhitneyOnly) return verdict.outcome;
      const std::string line = "For " + name + " -->: Insufficient values to calculate any tests.";
      WriteLines(console, {line});
      KeepMessage(context, {line});
      return ScreenOutcome::Skip;
    }
    case SkipReason::GroupCount:
    case SkipReason::NotFinite:
      break;  // the file checks let neither through
  }
  return ScreenOutcome::Skip;
}

ScreenOutcome ScreenVariable(Console& console, const DataSet& data, int v, double missingThreshold,
                             VariableContext& context) {
  CountValid(data, v, missingThreshold, context);
  // Index 0 is unused, so for three groups the span holds validCount[1] to validCount[3].
  const ScreeningVerdict verdict =
      ScreenGroups(std::span<const int>(context.validCount).subspan(1, static_cast<std::size_t>(data.groupCount)));
  return ShowScreening(console, data, v, missingThreshold, verdict, context);
}

}  // namespace torva
