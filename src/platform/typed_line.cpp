// Reading a typed line: the standard line read, less the CR of a CR LF line end.
#include "platform/typed_line.h"

namespace torva {

bool ReadTypedLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) {
    line.clear();
    return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace torva
