// Reads a data file's bytes into the DataSet: title, variable names, group sizes,
// missing-data mode, companion switch, then the observations case by case.
#pragma once

#include <string_view>

#include "core/records.h"

namespace torva {

enum class ReadEnd {
  Complete,    // every declared item was read
  EndedEarly,  // the file ended where an item was due
};

// Reads every declared item, even beyond the store's bounds (the surplus is read and
// dropped), so that a short file is always found short. Header counts are rounded to
// the nearest whole number; what they declare is kept in data.declared for the checks.
ReadEnd ReadDataFile(std::string_view bytes, DataSet& data);

}  // namespace torva
