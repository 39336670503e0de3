// The data file reader: items in the fixed order of the file, counts taken as read and
// checked afterwards, nothing stored outside the DataSet's bounds.
#include "intake/data_reader.h"

#include <algorithm>
#include <cmath>

#include "intake/item_reader.h"

namespace torva {
namespace {

constexpr double kInt16Min = -32768;
constexpr double kInt16Max = 32767;
constexpr double kLargestObservation = 1E300;

// Reads a header count, rounded half away from zero; the DataSet gets it clamped to
// the 16-bit range, the checks learn whether it fitted.
bool ReadCount(ItemReader& items, DataSet& data, double& count) {
  double value = 0;
  const bool read = items.ReadNumber(value);
  count = std::round(value);
  if (!(count >= kInt16Min && count <= kInt16Max)) data.declared.beyondInt16 = true;
  return read;
}

// A sum of group sizes of 1E999 and -1E999 is no number at all; it is stored as 0 (the
// checks reject the file as beyond the 16-bit range).
int Clamped(double count) {
  if (std::isnan(count)) return 0;
  return static_cast<int>(std::clamp(count, kInt16Min, kInt16Max));
}

bool ReadNames(ItemReader& items, DataSet& data) {
  std::string name;
  for (double v = 1; v <= data.declared.variableCount; ++v) {
    if (!items.ReadText(name)) return false;
    if (v <= kMaxVariables) data.variableNames[static_cast<int>(v)] = name;
  }
  return true;
}

bool ReadGroupSizes(ItemReader& items, DataSet& data) {
  DeclaredHeader& declared = data.declared;
  for (double g = 1; g <= declared.groupCount; ++g) {
    double size = 0;
    if (!ReadCount(items, data, size)) return false;
    declared.entryCount += size;
    if (size < 0) declared.negativeGroupSize = true;
    if (g <= kMaxGroups) data.groupSizes[static_cast<int>(g)] = Clamped(size);
  }
  if (!(declared.entryCount >= kInt16Min && declared.entryCount <= kInt16Max)) {
    declared.beyondInt16 = true;
  }
  return true;
}

bool ReadHeader(ItemReader& items, DataSet& data) {
  DeclaredHeader& declared = data.declared;
  double mode = 0;
  double companion = 0;
  const bool read = items.ReadText(data.title) && ReadCount(items, data, declared.variableCount) &&
                    ReadNames(items, data) && ReadCount(items, data, declared.groupCount) &&
                    ReadGroupSizes(items, data) && ReadCount(items, data, mode) &&
                    ReadCount(items, data, companion);
  data.variableCount = Clamped(declared.variableCount);
  data.groupCount = Clamped(declared.groupCount);
  data.entryCount = Clamped(declared.entryCount);
  data.missingMode = Clamped(mode);
  data.companionSwitch = Clamped(companion);
  return read;
}

// Group g occupies the entries groupStart[g] to groupStart[g + 1] - 1.
void SetGroupStarts(DataSet& data) {
  const int k = std::clamp(data.groupCount, 0, kMaxGroups);
  data.groupStart[1] = 1;
  for (int g = 2; g <= k; ++g) data.groupStart[g] = data.groupStart[g - 1] + data.groupSizes[g - 1];
  data.groupStart[k + 1] = data.entryCount + 1;
}

bool ReadObservations(ItemReader& items, DataSet& data) {
  const DeclaredHeader& declared = data.declared;
  if (declared.variableCount < 1) return true;
  for (double j = 1; j <= declared.entryCount; ++j) {
    for (double v = 1; v <= declared.variableCount; ++v) {
      double value = 0;
      if (!items.ReadNumber(value)) return false;
      if (!(std::fabs(value) <= kLargestObservation)) data.declared.hugeObservation = true;
      if (v <= kObservationRows && j <= kMaxEntries) {
        data.OX[static_cast<int>(v)][static_cast<int>(j)] = value;
      }
    }
  }
  return true;
}

}  // namespace

ReadEnd ReadDataFile(std::string_view bytes, DataSet& data) {
  data.declared = DeclaredHeader{};
  data.groupSizes.fill(0);
  ItemReader items(bytes);
  const bool complete = ReadHeader(items, data) && ReadObservations(items, data);
  data.declared.end = items.Position();
  SetGroupStarts(data);
  return complete ? ReadEnd::Complete : ReadEnd::EndedEarly;
}

}  // namespace torva
