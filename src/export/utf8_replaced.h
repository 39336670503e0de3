// A text as the results document holds it: every byte sequence that is not UTF-8
// replaced by U+FFFD, so that all outputs show a name or title alike.
#pragma once

#include <string>
#include <string_view>

namespace torva {

// text with each maximal ill-formed subsequence (an invalid byte, or the bytes of a
// sequence cut short, before the byte that breaks it) replaced by U+FFFD, as the JSON
// writer replaces them; valid UTF-8 unchanged.
std::string Utf8Replaced(std::string_view text);

}  // namespace torva
