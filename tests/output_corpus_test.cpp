// The program as a process over the generated data files of tests/corpus: the piped
// transcript, the results file and the companion file must be those kept beside each
// data file, byte for byte (tools/make_output_corpus.py made them all).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "piped_runs.h"

namespace torva {
namespace {

const fs::path kCorpus = fs::path(TORVA_SOURCE_DIR) / "tests" / "corpus";

// The base names of the corpus's data files, in name order.
std::vector<std::string> CorpusNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(kCorpus)) {
    if (entry.path().extension() == ".TVS") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The expected bytes of a corpus file, or "<not written>" when there is none.
std::string Expected(const std::string& file) {
  return fs::exists(kCorpus / file) ? Contents(kCorpus / file) : "<not written>";
}

std::string Written(const fs::path& file) {
  return fs::exists(file) ? Contents(file) : "<not written>";
}

class OutputCorpus : public testing::TestWithParam<std::string> {};

TEST_P(OutputCorpus, TranscriptAndFilesAreUnchanged) {
  const std::string name = GetParam();
  const fs::path folder = FreshFolder("torva-corpus-" + name, {{name + ".TVS", Expected(name + ".TVS")}});
  const Finished run = RunPiped(folder, name + "\n\nY\nY\nN\n");
  EXPECT_EQ(run.status, name.starts_with("tie_stop") ? 1 : 0);
  EXPECT_EQ(run.output, Expected(name + ".out"));
  EXPECT_EQ(Written(folder / (name + ".TVO")), Expected(name + ".TVO"));
  EXPECT_EQ(Written(folder / (name + ".TVI")), Expected(name + ".TVI"));
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Generated, OutputCorpus, testing::ValuesIn(CorpusNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// A corpus folder gone missing would otherwise pass unnoticed, with no case to run.
TEST(OutputCorpus, IsThere) { EXPECT_FALSE(CorpusNames().empty()); }

}  // namespace
}  // namespace torva
