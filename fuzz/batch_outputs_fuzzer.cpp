// Arbitrary bytes as a data file, through the batch run with every results output: the
// figures with a few Monte Carlo permutations, the JSON, the CSV and the page. The data
// file and the results file stay on the in-memory file system; the three outputs go to
// a scratch folder of this process under the temporary folder, removed at exit.
//
// Each input runs twice: with the three outputs and the reports, then with the JSON
// alone, which goes out piece by piece; the two JSON texts must be the same and parse.
// The run must end with a status the batch gives for a data file: examined, stopped by
// a fatal condition, or refused. An output that could not be written is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/exit_status.h"
#include "platform/memory_files.h"
#include "session/batch_outputs.h"
#include "session/batch_run.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kPermutations = 20;

void RemoveScratch();

const fs::path& Scratch() {
  static const fs::path folder = [] {
    fs::path made = fs::temp_directory_path() / ("torva-fuzz-outputs-" + std::to_string(getpid()));
    fs::create_directories(made);
    std::atexit(RemoveScratch);
    return made;
  }();
  return folder;
}

void RemoveScratch() {
  std::error_code ignored;
  fs::remove_all(Scratch(), ignored);
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

int RunOutputs(const std::string& bytes, const torva::BatchOptions& options) {
  torva::MemoryFiles files;
  files.files["D.TVS"] = bytes;
  std::ostringstream out;
  std::ostringstream err;
  return torva::RunBatchWithOutputs(files, out, err, options);
}

void CheckStatus(int status) {
  if (status != 0 && status != torva::kFatalCondition && status != torva::kFileNotExamined) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  torva::BatchOptions every;
  every.files = {"D"};
  every.permutations = kPermutations;
  every.jsonPath = (Scratch() / "every.json").string();
  every.csvPath = (Scratch() / "every.csv").string();
  every.htmlPath = (Scratch() / "every.html").string();
  CheckStatus(RunOutputs(bytes, every));

  torva::BatchOptions jsonAlone;
  jsonAlone.files = {"D"};
  jsonAlone.quiet = true;
  jsonAlone.permutations = kPermutations;
  jsonAlone.jsonPath = (Scratch() / "alone.json").string();
  CheckStatus(RunOutputs(bytes, jsonAlone));

  const std::string json = Contents(every.jsonPath);
  if (json != Contents(jsonAlone.jsonPath) || !nlohmann::json::accept(json)) std::abort();
  return 0;
}
