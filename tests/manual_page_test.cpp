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
  const std::string command = "groff -man -Tutf8 -ww '" TORVA_SOURCE_DIR "/docs/torva.1' > '" +
                              (folder / "page.txt").string() + "' 2> '" +
                              (folder / "warnings.txt").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(Contents(folder / "warnings.txt"), "");
  const std::string page = Contents(folder / "page.txt");
  for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES", "EXIT STATUS",
                              "EXAMPLES"}) {
    // Bold headings come out as each letter struck twice: "N\bNA\bA...".
    std::string struck;
    for (const char* c = section; *c != '\0'; ++c) {
      struck += *c;
      if (*c != ' ') struck += std::string("\b") + *c;
    }
    EXPECT_NE(page.find("\n" + struck + "\n"), std::string::npos) << section;
  }
}

}  // namespace
}  // namespace torva
