// The import's outcome in the words the user reads: the group mapping when written, the
// file at fault and the cell where it is known when refused.
#include "session/import_command.h"

#include <string>

#include "import/csv_import.h"
#include "platform/console_output.h"
#include "session/output_paths.h"

namespace torva {

int RunImportCommand(FileSystem& files, const ImportOptions& options, std::ostream& out, std::ostream& err) {
  const std::string refused = SharedOutputPath(ImportPaths(options));
  if (!refused.empty()) {
    err << "torva import: " << refused << '\n';
    return kUsageError;
  }
  const ImportOutcome outcome = ImportCsvFile(files, options);
  if (outcome.written) {
    out << outcome.groups;
    return FlushedStatus(out, err, kImportWritten);
  }
  const ImportProblem& problem = outcome.problem;
  err << "torva import: " << outcome.file << (problem.row > 0 || problem.column > 0 ? ", " : ": ")
      << ProblemText(problem) << '\n';
  return problem.status;
}

}  // namespace torva
