// The two clocks of the process: one that really waits, for a user at a terminal,
// and one that returns at once, for answers read from a file or a pipe.
#pragma once

#include <ostream>

#include "platform/console.h"

namespace torva {

class SleepingClock : public Clock {
 public:
  // shown: the console's output, flushed before each wait so that the message the
  // user is given time to read is on the screen while the clock waits.
  explicit SleepingClock(std::ostream& shown);
  void Wait(int seconds) override;

 private:
  std::ostream& shown_;
};

class SkippingClock : public Clock {
 public:
  void Wait(int seconds) override;
};

}  // namespace torva
