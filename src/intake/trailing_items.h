// What a data file holds after its last observation, which the reader ignores: the
// record of the group names written by the import, or items left over (stray items).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torva {

// The first cell of the group-name record.
inline constexpr std::string_view kGroupNamesTag = "groups:";

struct TrailingItems {
  std::vector<std::string> groupNames;  // one per group; empty when the file names none
  int strayItems = 0;                   // items after the last observation, the record apart
};

// The record of the group names as one CSV line with CR LF: every cell in double
// quotes, a quote inside doubled ("groups:","VC","O""J"). The names hold no control
// character (a Ctrl-Z would end the file).
std::string GroupNamesRecord(std::span<const std::string> names);

// Reads bytes[end...] (end: where the reader stopped; the file ends at a Ctrl-Z),
// blanks, tabs and line ends around it aside. A first line that is a group-name record
// of groupCount names gives the names; every item after it, or every item when there
// is no such record, as the item syntax separates them, is counted as stray.
TrailingItems ReadTrailingItems(std::string_view bytes, std::size_t end, int groupCount);

}  // namespace torva
