// Text made safe for an HTML page: the characters that could end a text or an
// attribute value or start markup, written as character references.
#pragma once

#include <string>
#include <string_view>

namespace torva {

// & < > " ' as references; every other byte unchanged. Safe in element text and in
// attribute values quoted with either quote.
std::string HtmlEscaped(std::string_view text);

}  // namespace torva
