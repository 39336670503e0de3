// The user's guide and the manual page print the version of the build, set once in
// CMakeLists.txt: every version number in them is the project's.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "piped_runs.h"

namespace torva {
namespace {

TEST(Guide, EveryVersionNumberIsTheProjectVersion) {
  // A version is three numbers joined by points; no other figure of the texts has two.
  const std::regex version(R"(\b\d+\.\d+\.\d+\b)");
  for (const char* document : {"docs/guide.md", "docs/torva.1"}) {
    SCOPED_TRACE(document);
    const std::string text = Contents(fs::path(TORVA_SOURCE_DIR) / document);
    int versions = 0;
    for (std::sregex_iterator match(text.begin(), text.end(), version), end; match != end; ++match) {
      EXPECT_EQ(match->str(), TORVA_VERSION) << "at offset " << match->position();
      ++versions;
    }
    EXPECT_GT(versions, 0) << "the document names no version";
  }
}

}  // namespace
}  // namespace torva
