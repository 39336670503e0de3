#include "normal/ppnd77.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/fatal_stop.h"
#include "platform/memory_console.h"

namespace torva {
namespace {

// Lives as long as the process, so that the registration never dangles.
MemoryConsole& WarningConsole() {
  static MemoryConsole console;
  RegisterStopConsole(console);
  return console;
}

TEST(Ppnd77, MatchesPublishedQuantilesInTheCentreAndTheTails) {
  struct Case {
    double p;
    double z;
    double tolerance;
  };
  const Case cases[] = {
      {0.9, 1.2815516, 5e-8},     {0.75, 0.6744897, 5e-8},   {0.6, 0.2533471, 5e-8},
      {0.1, -1.2815516, 5e-8},    {0.975, 1.9599640, 5e-8},  {0.025, -1.9599640, 5e-8},
      {0.999, 3.0902322, 5e-8},   {0.05, -1.6448536, 5e-8},
      // |q| = 0.42 belongs to the tails: the tail formula gives 1.405071562959 here,
      // the central one would give 1.405071557302.
      {0.92, 1.405071562959, 1e-12}, {0.08, -1.405071562959, 1e-12},
  };
  MemoryConsole& console = WarningConsole();
  const std::string before = console.Transcript();
  for (const Case& c : cases) EXPECT_NEAR(Ppnd77(c.p), c.z, c.tolerance) << "p = " << c.p;
  EXPECT_EQ(Ppnd77(0.5), 0.0);
  EXPECT_EQ(console.Transcript(), before) << "no warning for a valid p";
}

TEST(Ppnd77, WarnsAndReturnsASmallValueOutsideTheOpenUnitInterval) {
  MemoryConsole& console = WarningConsole();
  for (double p : {0.0, 1.0, -0.3, 1.7, std::numeric_limits<double>::quiet_NaN()}) {
    const std::size_t before = console.Transcript().size();
    EXPECT_EQ(Ppnd77(p), 0.00001) << "p = " << p;
    EXPECT_EQ(console.Transcript().substr(before),
              "WARNING:  Failure in FN Ppnd77 during VDW test.\n")
        << "p = " << p;
  }
}

}  // namespace
}  // namespace torva
