// Reply lines: one place for the rule that blanks in front of an answer do not count.
#include "platform/replies.h"

namespace torva {

std::string ReadReply(Console& console) {
  std::string line;
  console.ReadLine(line);
  return line.substr(std::min(line.find_first_not_of(' '), line.size()));
}

bool IsYes(std::string_view reply) { return reply == "Y" || reply == "y"; }

}  // namespace torva
