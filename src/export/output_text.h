// A results text written whole to a named file, or to standard output for "-", with
// a message that names the file and the failure.
#pragma once

#include <string>
#include <string_view>

namespace torva {

// Creates (or replaces) path with text, or writes text to standard output when path
// is "-". False when it could not: failure reads "cannot write PATH: REASON".
bool WriteOutputText(std::string_view text, const std::string& path, std::string& failure);

}  // namespace torva
