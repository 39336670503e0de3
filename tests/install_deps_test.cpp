// tools/install-deps run against stand-ins for dpkg-query, id, sudo and apt-get: the
// packages it finds missing, the apt-get line it prints, and what it runs or refuses.
#include <gtest/gtest.h>

#include <string>

#include "piped_runs.h"

namespace torva {
namespace {

const char* const kProgramSet =
    "cmake make g++ libboost-math-dev nlohmann-json3-dev libcli11-dev libcsv-dev";
const char* const kPythonSet =
    "pybind11-dev python3-pybind11 python3-numpy python3-pytest python3-scipy python3-pandas python3-build "
    "python3-pip python3-setuptools python3-venv python3-wheel";

// dpkg-query reports a package installed when it is among $INSTALLED; id -u prints
// $FAKE_UID; apt-get and sudo, where a case puts them on the PATH, write their command
// lines to $LOG, apt-get ending with $APT_STATUS.
const std::pair<std::string, std::string> kStandIns[] = {
    {"dpkg-query",
     "#!/bin/sh\nfor p; do last=$p; done\n"
     "case \" $INSTALLED \" in *\" $last \"*) printf installed ;; *) exit 1 ;; esac\n"},
    {"id", "#!/bin/sh\necho \"$FAKE_UID\"\n"},
    {"apt-get", "#!/bin/sh\necho \"apt-get $*\" >> \"$LOG\"\nexit \"$APT_STATUS\"\n"},
    {"sudo", "#!/bin/sh\necho \"sudo $*\" >> \"$LOG\"\nexec \"$@\"\n"},
};

struct Case {
  const char* arguments;
  std::string installed;  // the packages dpkg-query reports installed
  const char* uid;
  bool sudo;              // whether sudo is on the PATH
  bool aptGet;            // whether apt-get is on the PATH
  int aptStatus;
  std::string output;     // standard output and standard error
  int status;
  std::string log;        // the apt-get and sudo command lines run, in order
};

TEST(InstallDeps, InstallsWhatIsMissingOrSaysWhyNot) {
  const std::string all_but_make =
      "cmake g++ libboost-math-dev nlohmann-json3-dev libcli11-dev libcsv-dev";
  const std::string all_but_csv =
      "cmake make g++ libboost-math-dev nlohmann-json3-dev libcli11-dev";
  const std::string header = "tools/install-deps: packages missing for ";
  const Case cases[] = {
      {"--dry-run", all_but_make, "0", false, true, 0,
       header + "tests; the line that installs them:\n  apt-get install -y make " + kPythonSet +
           " lld libgtest-dev libgmock-dev libpng-dev libbenchmark-dev tmux groff dpkg-dev lintian chromium\n",
       0, ""},
      {"--dry-run python", all_but_make, "0", false, true, 0,
       header + "python; the line that installs them:\n  apt-get install -y make " + kPythonSet + "\n", 0, ""},
      {"--dry-run program", "", "1000", true, true, 0,
       header + "program; the line that installs them:\n  sudo apt-get install -y " + kProgramSet + "\n", 0,
       ""},
      {"program", kProgramSet, "1000", false, true, 0,
       "tools/install-deps: every package for program is installed\n", 0, ""},
      {"program", all_but_csv, "0", false, true, 0,
       header + "program; the line that installs them:\n  apt-get install -y libcsv-dev\n", 0,
       "apt-get update -qq\napt-get install -y libcsv-dev\n"},
      {"program", all_but_csv, "1000", true, true, 0,
       header + "program; the line that installs them:\n  sudo apt-get install -y libcsv-dev\n", 0,
       "sudo apt-get update -qq\napt-get update -qq\n"
       "sudo apt-get install -y libcsv-dev\napt-get install -y libcsv-dev\n"},
      {"program", all_but_csv, "1000", false, true, 0,
       header + "program; the line that installs them:\n  apt-get install -y libcsv-dev\n"
                "tools/install-deps: not root and sudo is not installed: run the line above as root\n",
       1, ""},
      {"program", all_but_csv, "0", false, true, 100,
       header + "program; the line that installs them:\n  apt-get install -y libcsv-dev\n"
                "tools/install-deps: apt-get could not install the packages: see its messages above\n",
       1, "apt-get update -qq\n"},
      {"program", all_but_csv, "0", false, false, 0,
       header + "program; the line that installs them:\n  apt-get install -y libcsv-dev\n"
                "tools/install-deps: apt-get is not installed: install the packages above with "
                "this system's tools\n",
       1, ""},
      {"everything", "", "0", false, true, 0,
       "usage: tools/install-deps [--dry-run] [program|python|tests]\n", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.arguments) + ", uid " + c.uid + (c.sudo ? ", sudo" : "") +
                 (c.aptGet ? "" : ", no apt-get"));
    const fs::path folder = FreshFolder("torva-install-deps", {});
    fs::create_directory(folder / "bin");
    for (const auto& [name, script] : kStandIns) {
      if ((name == "sudo" && !c.sudo) || (name == "apt-get" && !c.aptGet)) continue;
      std::ofstream(folder / "bin" / name) << script;
      fs::permissions(folder / "bin" / name, fs::perms::owner_all);
    }
    // Run from the source folder, as the README does, with nothing but the stand-ins
    // on the PATH.
    const std::string command =
        "cd '" TORVA_SOURCE_DIR "' && /usr/bin/env -i PATH='" + (folder / "bin").string() +
        "' LOG='" + (folder / "log").string() + "' INSTALLED='" + c.installed + "' FAKE_UID=" +
        c.uid + " APT_STATUS=" + std::to_string(c.aptStatus) + " /bin/bash tools/install-deps " +
        c.arguments + " 2>&1";
    std::string output;
    EXPECT_EQ(RunShell(command, output), c.status);
    EXPECT_EQ(output, c.output);
    EXPECT_EQ(Contents(folder / "log"), c.log);
  }
}

}  // namespace
}  // namespace torva
