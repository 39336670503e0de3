// The options are declared once with CLI11, which does the parsing; its parse errors
// are caught here, at the library's boundary, and become a usage error.
#include "session/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace torva {
namespace {

constexpr const char* kUsage =
    "Usage: torva                     (the dialogue)\n"
    "       torva [OPTIONS] FILE...   (examine each data file, asking nothing)\n"
    "       torva import DATA.csv [OPTIONS]\n"
    "Try 'torva --help' for more.\n";

constexpr const char* kStatuses =
    "\nFILE is a base name (TRIAL, data/TRIAL) or the data file's name (TRIAL.TVS).\n"
    "An output written to - (one at most) takes standard output in place of the reports.\n"
    "Exit status: 0 every FILE examined; 3 a FILE not found, not readable or refused;\n"
    "1 a fatal stop ended a FILE; 2 an output file could not be created or written;\n"
    "64 a usage error. Where several apply: 2, then 1, then 3.\n";

constexpr const char* kImportStatuses =
    "\nExit status: 0 the data file written; 65 data that cannot be imported, nothing written;\n"
    "2 the data file could not be written; 64 a usage error, or BASE.TVS exists without --force.\n";

// "," ";" "tab" or a tab character: the one character that separates CSV fields.
bool DelimiterOf(const std::string& text, char& delimiter) {
  if (text == "," || text == ";" || text == "\t") {
    delimiter = text[0];
    return true;
  }
  if (text == "tab") {
    delimiter = '\t';
    return true;
  }
  return false;
}

// A whole number of 0 or more that fits T, checked here because CLI11 takes a value
// beyond the type's range as its largest value.
template <typename T>
CLI::Validator WholeNumber() {
  return CLI::Validator(
      [](const std::string& text) {
        T value{};
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        const bool whole = !text.empty() && text[0] != '-' && error == std::errc() && stop == end;
        return whole ? std::string() : text + " is not a whole number from 0 to " +
                                           std::to_string(std::numeric_limits<T>::max());
      },
      "");
}

void DeclareBatch(CLI::App& app, BatchOptions& batch) {
  app.add_option("FILE", batch.files, "Data files, by base name or by name")->type_name("");
  app.add_flag("--no-results", batch.noResults, "Write no results file (.TVO)");
  app.add_flag("--no-messages", batch.noMessages,
               "Show no notes on standard output (the results file keeps them)");
  app.add_flag("-q,--quiet", batch.quiet, "Write nothing on standard output");
  app.add_option("--json", batch.jsonPath, "Write the results as JSON to FILE (- : standard output)")
      ->type_name("FILE");
  app.add_option("--csv", batch.csvPath, "Write the results as CSV to FILE (- : standard output)")->type_name("FILE");
  app.add_option("--html", batch.htmlPath, "Write an HTML report to FILE (- : standard output)")->type_name("FILE");
  app.add_option("--summary", batch.summaryPath,
                 "Write a CSV summary, one row per test, to FILE (- : standard output)")
      ->type_name("FILE");
  app.add_option("--permutations", batch.permutations, "Monte Carlo p-values from B permutations")
      ->type_name("B")
      ->check(WholeNumber<std::int64_t>());
  app.add_option("--seed", batch.seed, "Seed of the permutations")->type_name("S")
      ->check(WholeNumber<std::uint64_t>());
}

// The options of a CSV file's reading, shared by `import` and a batch run's CSV FILEs.
void DeclareCsvOptions(CLI::App& import, ImportOptions& options, std::string& delimiter) {
  CLI::Option* group =
      import.add_option("--group", options.groupColumn, "The column that names the group")
          ->type_name("COLUMN");
  import.add_flag("--wide", options.wide, "One variable, one column per group")->excludes(group);
  import.add_option("--group-order", options.groupOrder, "The groups in this order")
      ->type_name("a,b,c")
      ->delimiter(',')
      ->allow_extra_args(false);
  // Each list is one argument, so that a FILE after it is no name of the list.
  import.add_option("--columns", options.columns, "Only these columns are variables")
      ->type_name("a,b")
      ->delimiter(',')
      ->allow_extra_args(false);
  import.add_option("--skip", options.skip, "Leave these columns out")
      ->type_name("a,b")
      ->delimiter(',')
      ->allow_extra_args(false);
  import.add_option("--title", options.title, "The data file's title")->type_name("TEXT");
  import.add_option("--mode", options.mode, "The missing-data mode")->type_name("M");
  import.add_flag("--companion", options.companion, "Set the companion switch");
  import.add_option("--out", options.outBase, "Base name of the data file written")->type_name("BASE");
  import.add_flag("--decimal-comma", options.decimalComma, "Numbers are written with a decimal comma");
  import.add_option("--delimiter", delimiter, "Field separator: , ; or tab")->type_name("D");
  import.add_option_function<std::string>("--encoding", [&options](const std::string& name) {
        options.latin1 = name == "latin1";
      }, "Text encoding of the file: utf-8 (the default) or latin1")
      ->type_name("E")
      ->check(CLI::IsMember({"utf-8", "latin1"}));
}

void DeclareImport(CLI::App& import, ImportOptions& options, std::string& delimiter) {
  import.add_option("DATA.csv", options.csvPath, "The CSV file to write as a data file")
      ->required()
      ->type_name("");
  DeclareCsvOptions(import, options, delimiter);
  import.add_flag("--force", options.force, "Replace an existing BASE.TVS");
}

CommandLine UsageError(const std::string& reason) {
  CommandLine line;
  line.command = Command::UsageError;
  line.text = "torva: " + reason + "\n" + kUsage;
  return line;
}

}  // namespace

bool IsCsvFile(const std::string& file) {
  constexpr std::string_view kExtension = ".csv";
  return file.size() > kExtension.size() &&
         std::equal(kExtension.begin(), kExtension.end(), file.end() - kExtension.size(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  if (argc <= 1) return line;
  CLI::App app("TORVA: rank-based tests for independent groups.", "torva");
  app.set_version_flag("-V,--version", "torva " TORVA_VERSION);
  app.footer(kStatuses);
  DeclareBatch(app, line.batch);
  std::string csvDelimiter;
  DeclareCsvOptions(app, line.batch.csv, csvDelimiter);
  CLI::App* import = app.add_subcommand("import", "Write a CSV file as a data file (.TVS)");
  std::string delimiter;
  import->footer(kImportStatuses);
  DeclareImport(*import, line.import, delimiter);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    line.command = Command::Help;
    line.text = app.help();
    return line;
  } catch (const CLI::CallForVersion&) {
    line.command = Command::Version;
    line.text = "torva " TORVA_VERSION "\n";
    return line;
  } catch (const CLI::ParseError& error) {
    return UsageError(error.what());
  }
  if (import->parsed()) {
    if (!delimiter.empty() && !DelimiterOf(delimiter, line.import.delimiter)) {
      return UsageError("--delimiter: " + delimiter + " is not , ; or tab");
    }
    line.command = Command::Import;
    return line;
  }
  if (line.batch.files.empty()) return UsageError("no FILE given");
  if (!csvDelimiter.empty() && !DelimiterOf(csvDelimiter, line.batch.csv.delimiter)) {
    return UsageError("--delimiter: " + csvDelimiter + " is not , ; or tab");
  }
  const auto csvFiles = std::count_if(line.batch.files.begin(), line.batch.files.end(), IsCsvFile);
  if (!line.batch.csv.outBase.empty() && csvFiles > 1) {
    return UsageError("--out names the files of one CSV FILE; " + std::to_string(csvFiles) + " are given");
  }
  const BatchOptions& batch = line.batch;
  const int toStandardOutput = (batch.jsonPath == "-") + (batch.csvPath == "-") + (batch.htmlPath == "-") +
                               (batch.summaryPath == "-");
  if (toStandardOutput > 1) {
    return UsageError("only one of --json, --csv, --html and --summary can write to - (standard output)");
  }
  // Results on standard output keep the screen text off it, as --quiet does.
  if (toStandardOutput == 1) line.batch.quiet = true;
  line.command = Command::Batch;
  return line;
}

}  // namespace torva
