// Prompts and replies: one place for what happens before the program waits and for
// the rule that blanks in front of an answer do not count.
#include "platform/replies.h"

#include <algorithm>

namespace torva {

std::string Ask(Console& console, std::string_view prompt) {
  console.BeforeQuestion();
  console.Write(prompt);
  std::string line;
  console.ReadLine(line);
  return line.substr(std::min(line.find_first_not_of(' '), line.size()));
}

bool IsYes(std::string_view reply) { return reply == "Y" || reply == "y"; }

}  // namespace torva
