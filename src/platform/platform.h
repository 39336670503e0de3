// The services the program runs on, handed together to the examination loop: the
// console, the clock and the file system.
#pragma once

#include "platform/console.h"
#include "platform/files.h"

namespace torva {

struct Platform {
  Console& console;
  Clock& clock;
  FileSystem& files;
};

}  // namespace torva
