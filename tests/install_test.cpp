// The install rules and the Debian package: exactly the program, its manual page and
// the user's guide, in the places a Debian system looks for them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "piped_runs.h"

namespace torva {
namespace {

// Standard output of a shell command; the test fails when the command does.
std::string Output(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

std::set<std::string> FilesUnder(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory()) files.insert(entry.path().lexically_relative(root).string());
  }
  return files;
}

TEST(Install, InstallsTheProgramTheManualPageAndTheGuide) {
  const fs::path prefix = FreshFolder("torva-install", {});
  Output("'" TORVA_CMAKE "' --install '" TORVA_BUILD_DIR "' --prefix '" + prefix.string() +
         "' > /dev/null");
  EXPECT_EQ(FilesUnder(prefix),
            (std::set<std::string>{"bin/torva", "share/doc/torva/changelog.gz",
                                   "share/doc/torva/copyright", "share/doc/torva/guide.md",
                                   "share/doc/torva/images/trial-page.png",
                                   "share/man/man1/torva.1.gz"}));
  EXPECT_EQ(Output("gzip -dc '" + (prefix / "share/man/man1/torva.1.gz").string() + "'"),
            Contents(TORVA_SOURCE_DIR "/docs/torva.1"));
  EXPECT_EQ(Output("gzip -dc '" + (prefix / "share/doc/torva/changelog.gz").string() + "'")
                .rfind("torva (" TORVA_VERSION ") ", 0),
            0u);
  EXPECT_EQ(fs::status(prefix / "bin/torva").permissions() & fs::perms::owner_exec,
            fs::perms::owner_exec);
  // Stripped: neither the symbol table nor debugging sections are left.
  const std::string sections = Output("readelf -S -W '" + (prefix / "bin/torva").string() + "'");
  EXPECT_EQ(sections.find(".symtab"), std::string::npos);
  EXPECT_EQ(sections.find(".debug_"), std::string::npos);
}

TEST(Install, TheDebianPackageHoldsTheSameUnderUsr) {
  if (std::system("command -v dpkg-deb >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "dpkg-deb is not installed: the Debian package is not checked";
  }
  const fs::path folder = FreshFolder("torva-package", {});
  Output("'" TORVA_CPACK "' -G DEB --config '" TORVA_BUILD_DIR "/CPackConfig.cmake' -B '" +
         folder.string() + "' > /dev/null");
  fs::path package;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".deb") package = entry.path();
  }
  ASSERT_FALSE(package.empty()) << "cpack wrote no .deb";
  EXPECT_EQ(package.filename().string().rfind("torva_1.1.0", 0), 0u) << package;

  // dpkg-deb -c lists "mode owner size date time ./path", directories ending in "/".
  std::set<std::string> files;
  std::istringstream listing(Output("dpkg-deb -c '" + package.string() + "'"));
  for (std::string line; std::getline(listing, line);) {
    const std::string path = line.substr(line.rfind(' ') + 1);
    if (path.back() != '/') files.insert(path);
  }
  EXPECT_EQ(files, (std::set<std::string>{"./usr/bin/torva", "./usr/share/doc/torva/changelog.gz",
                                          "./usr/share/doc/torva/copyright",
                                          "./usr/share/doc/torva/guide.md",
                                          "./usr/share/doc/torva/images/trial-page.png",
                                          "./usr/share/lintian/overrides/torva",
                                          "./usr/share/man/man1/torva.1.gz"}));
  EXPECT_EQ(Output("dpkg-deb -f '" + package.string() + "' Package Version"),
            "Package: torva\nVersion: 1.1.0\n");
  EXPECT_NE(Output("dpkg-deb -f '" + package.string() + "' Maintainer"), "");

  if (std::system("command -v lintian >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "lintian is not installed (Debian package lintian): the package is not linted";
  }
  // Output fails the test when lintian ends with a failure; the tags show what it found.
  const std::string tags = Output("lintian --fail-on error '" + package.string() + "' 2>/dev/null");
  EXPECT_EQ(tags.find("E: "), std::string::npos) << tags;
}

}  // namespace
}  // namespace torva
