// The note texts of both reports. A file of three or more groups speaks with
// noteSmirnovSigUndefined of variables skipped for too few values.
#include "report/closing_notes.h"

#include <array>

namespace torva {
namespace {

// Pairs flags in ReportNotes with fixed wording and picks one of two tables by group count. The
// report output walks the chosen table and prints the lines of each entry whose flag is true.
// noteSmirnovSigUndefined stands in both tables with different wording, so the group count decides
// what that flag tells the reader.
constexpr std::string_view kMannWhitneyNote[] = {
    "Wherever numbers of values in both groups <21, Z in",
    "  Mann-Whitney test is undefined."};
constexpr std::string_view kSmirnovSigNote[] = {
    "In Kolmogorov-Smirnov test, %sig. undefined unless n1>79",
    "  and n2>99 or n1=n2; approximations then unavailable."};
constexpr std::string_view kSmirnovCriticalNote[] = {
    "Kolmogorov-Smirnov test inapplicable to some comparisons be-",
    "  cause critical value is unavailable (small sample numbers)."};
constexpr std::string_view kSquaredRanksNote[] = {
    "Squared ranks test inapplicable with <3 values in",
    "  either group of data."};

constexpr std::string_view kChiSquareNote[] = {
    "Where one or more group values <5, chi-square approx-",
    "  imations doubtful and significance levels uncertain."};
constexpr std::string_view kCriticalHNote[] = {
    "Critical H value not available at >80% level for",
    "  variables with <6 total values; refer to Dellik",
    "  (1956, Table O)."};
constexpr std::string_view kTooFewValuesNote[] = {
    "Too few values for one or more variables to execute",
    "  any of the tests for >2 groups."};

// The array size must match the entries: a larger one still compiles but leaves an entry whose
// flag is a null member pointer, which the printing loops would dereference.
constexpr std::array<NoteText, 4> kTwoGroupNotes = {{
    {&ReportNotes::noteMannWhitneyUndefined, kMannWhitneyNote},
    {&ReportNotes::noteSmirnovSigUndefined, kSmirnovSigNote},
    {&ReportNotes::noteSmirnovNoCritical, kSmirnovCriticalNote},
    {&ReportNotes::noteSquaredRanksFewValues, kSquaredRanksNote}}};

constexpr std::array<NoteText, 3> kKGroupNotes = {{
    {&ReportNotes::noteChiSquareSmallGroups, kChiSquareNote},
    {&ReportNotes::noteCriticalHUnavailable, kCriticalHNote},
    {&ReportNotes::noteSmirnovSigUndefined, kTooFewValuesNote}}};

}  // namespace

std::span<const NoteText> ClosingNoteTexts(int groupCount) {
  // Any count other than 2 gets the second table. Both arrays have static storage, so the returned
  // span stays valid after the call.
  if (groupCount == 2) return kTwoGroupNotes;
  return kKGroupNotes;
}

}  // namespace torva
