// A file written whole or not at all: the bytes go to a temporary file in the same
// folder, which then takes the file's name in one step.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace torva {

enum class WriteOutcome { Written, Exists, Failed };

// Writes the bytes as path. Without replace, an existing file of that name is kept
// (Exists), even one that appears while the bytes are written. Failed: failure says
// why; nothing is left behind and an existing file is untouched.
WriteOutcome WriteFileAtomically(const std::string& path, std::string_view bytes, bool replace,
                                 std::string& failure);

// Creates an empty temporary file beside path (path + ".XXXXXX", its name in
// temporary) with the rights given; its descriptor, or -1 with errno set.
int CreateTemporaryBeside(const std::string& path, std::string& temporary, mode_t rights);

// The rights a new file gets: read and write for all, less the process's umask.
mode_t UsualRights();

// Renames the temporary file, written whole, to path: the name holds the old file or
// the new one at every moment. False with errno set when it fails; the temporary file
// is then removed and an existing path is untouched.
bool RenameInPlace(const std::string& temporary, const std::string& path);

}  // namespace torva
