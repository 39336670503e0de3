/*
 * Checks that one clock really waits and the other does not, both through the same Wait call.
 */
#include "platform/clocks.h"

#include <gtest/gtest.h>

#include <chrono>

#include "recording_output.h"

namespace torva {
namespace {

using std::chrono::steady_clock;

TEST(Clocks, TheSleepingClockShowsTheMessageThenWaitsWholeSeconds) {
  RecordingOutput output;
  output.stream << "File not found, TRY AGAIN!";
  SleepingClock clock(output.stream);
  const auto start = steady_clock::now();
  clock.Wait(1);
  EXPECT_GE(steady_clock::now() - start, std::chrono::seconds(1));
  // The test never flushes the stream itself, so the message must have been pushed out in the
  // course of Wait.
  EXPECT_EQ(output.Flushed(), "File not found, TRY AGAIN!");
}

TEST(Clocks, TheSkippingClockReturnsAtOnce) {
  SkippingClock clock;
  const auto start = steady_clock::now();
  clock.Wait(2);
  EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
}  // namespace torva
