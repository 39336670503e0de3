#include "platform/console_output.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/exit_status.h"

namespace torva {
namespace {

TEST(FlushedStatus, KeepsTheStatusOfAWrittenOutputAndGivesTwoForAFailedOne) {
  std::ostringstream out;
  std::ostringstream err;
  out << "text";
  EXPECT_EQ(FlushedStatus(out, err, kFatalCondition), kFatalCondition);
  EXPECT_EQ(err.str(), "");

  out.setstate(std::ios::badbit);  // as a write to a full disk leaves std::cout
  EXPECT_EQ(FlushedStatus(out, err, kNormalEnd), kFileFailure);
  EXPECT_EQ(err.str(), "torva: cannot write standard output: Input/output error\n");
}

}  // namespace
}  // namespace torva
