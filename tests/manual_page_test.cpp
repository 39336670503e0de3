// The manual page as man shows it: groff renders it with every warning on and says
// nothing, and the page holds the sections a reader looks for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "piped_runs.h"

namespace torva {
namespace {

TEST(ManualPage, RendersWithoutWarnings) {
  if (std::system("command -v groff >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "groff is not installed (Debian: groff): the manual page is not checked";
  }
  const fs::path folder = FreshFolder("torva-man", {});
  // -P-cbou: plain text, no bold or underline, so that the headings read as typed.
  const std::string command = "groff -man -Tutf8 -ww -P-cbou '" TORVA_SOURCE_DIR "/docs/torva.1' > '" +
                              (folder / "page.txt").string() + "' 2> '" +
                              (folder / "warnings.txt").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(Contents(folder / "warnings.txt"), "");
  const std::string page = Contents(folder / "page.txt");
  for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES", "EXIT STATUS",
                              "EXAMPLES"}) {
    EXPECT_NE(page.find(std::string("\n").append(section).append("\n")), std::string::npos) << section;
  }
}

// The page names the version of the build, set once in CMakeLists.txt.
TEST(ManualPage, NamesTheProjectVersion) {
  const std::string page = Contents(TORVA_SOURCE_DIR "/docs/torva.1");
  const std::string heading = page.substr(0, page.find('\n'));
  EXPECT_NE(heading.find("\"torva " TORVA_VERSION "\""), std::string::npos) << heading;
}

}  // namespace
}  // namespace torva
