// A file written whole or not at all: the bytes go to a temporary file in the same
// folder, which then takes the file's name in one step.
#pragma once

#include <string>
#include <string_view>

namespace torva {

enum class WriteOutcome { Written, Exists, Failed };

// Writes the bytes as path. Without replace, an existing file of that name is kept
// (Exists), even one that appears while the bytes are written. Failed: failure says
// why; nothing is left behind and an existing file is untouched.
WriteOutcome WriteFileAtomically(const std::string& path, std::string_view bytes, bool replace,
                                 std::string& failure);

}  // namespace torva
