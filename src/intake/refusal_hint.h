// Why a data file that the reader or the file checks refused may have been refused:
// the common ways a file saved by another program differs from plain item text.
#pragma once

#include <string>
#include <string_view>

namespace torva {

// The likely cause with what to do, from the file's bytes: a UTF-16 or RTF file, a
// byte-order mark, curly quotes, tabs between items, a CSV table; empty when none.
std::string RefusalHint(std::string_view bytes);

}  // namespace torva
