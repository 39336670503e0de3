// The companion file: the data file's header and, variable by variable, the
// intermediate values of the analysis, in the data file's own item syntax.
#pragma once

#include <string>

#include "core/records.h"
#include "platform/files.h"

namespace torva {

// Writes the tests' records to an open companion file: text items between double
// quotes, numbers in their plain form, items separated by commas. Every record is
// built in one buffer that the file keeps, so writing allocates nothing per record.
class CompanionFile : public CompanionSink {
 public:
  explicit CompanionFile(TextOutput& file) : file_(file) {}
  void TextRecord(std::string_view text) override;
  void NumberRecord(std::span<const double> numbers) override;

 private:
  TextOutput& file_;
  std::string record_;
};

// Records 1 to 4: title and variable count, the names, the group count, the sizes.
void WriteCompanionHeader(const DataSet& data, TextOutput& file);

}  // namespace torva
