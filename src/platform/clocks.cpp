// The clocks: a flush and a sleep of whole seconds, or nothing at all.
#include "platform/clocks.h"

#include <chrono>
#include <thread>

namespace torva {

SleepingClock::SleepingClock(std::ostream& shown) : shown_(shown) {}

void SleepingClock::Wait(int seconds) {
  shown_.flush();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
}

void SkippingClock::Wait(int) {}

}  // namespace torva
