// One typed line from an input stream, without its line end: LF and CR LF both end
// a line, so answers prepared on any system read the same.
#pragma once

#include <istream>
#include <string>

namespace torva {

// Reads the next line into line, dropping the LF and a CR in front of it. Returns
// false, with line empty, when the input has ended.
bool ReadTypedLine(std::istream& in, std::string& line);

}  // namespace torva
