// The options are declared once with CLI11, which does the parsing; its parse errors
// are caught here, at the library's boundary, and become a usage error.
#include "session/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <initializer_list>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "import/csv_import.h"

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

// A decimal whole number from least to most, written back in plain decimal for CLI11,
// which would read "0100" as octal and "0x10" as hexadecimal, and a value beyond the
// type's range as its largest value.
template <typename T>
CLI::Validator DecimalNumber(T least, T most) {
  return CLI::Validator(
      [least, most](std::string& text) {
        T value{};
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        const bool number = !text.empty() && error == std::errc() && stop == end && value >= least && value <= most;
        if (!number) {
          return text + " is not a whole number from " + std::to_string(least) + " to " + std::to_string(most);
        }
        text = std::to_string(value);
        return std::string();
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
  app.add_option("--permutations", batch.permutations,
                 "Monte Carlo p-values from B permutations (at most " + std::to_string(kMostPermutations) + ")")
      ->type_name("B")
      ->transform(DecimalNumber<std::int64_t>(0, kMostPermutations));
  app.add_option("--seed", batch.seed, "Seed of the permutations")->type_name("S")
      ->transform(DecimalNumber<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max()));
  app.add_option_function<std::string>("--alternative", [&batch](const std::string& name) {
        batch.alternative = name == "less"      ? Alternative::Less
                            : name == "greater" ? Alternative::Greater
                                                : Alternative::TwoSided;
      }, "One-sided p-values of the two-group tests: less or greater (group 1 larger)")
      ->type_name("A")
      ->check(CLI::IsMember({"two-sided", "less", "greater"}));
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
  import.add_option("--mode", options.mode, "The missing-data mode")
      ->type_name("M")
      ->transform(DecimalNumber<int>(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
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

// CLI11's words for an option given twice ("--json: At Most 1 required but received
// 2") said plainly; its other messages as they are.
std::string ParseFailure(const CLI::ParseError& error) {
  const std::string text = error.what();
  const std::size_t colon = text.find(": At Most 1 required but received ");
  if (colon == std::string::npos) return text;
  return text.substr(0, colon) + " is given more than once";
}

// The first option of app, or of its option groups, given on the command line; empty
// when there is none.
std::string GivenOption(const CLI::App& app) {
  for (const CLI::Option* option : app.get_options()) {
    if (option->nonpositional() && option->count() > 0) return option->get_name();
  }
  for (const CLI::App* group : app.get_subcommands([](const CLI::App* sub) { return sub->get_name().empty(); })) {
    const std::string given = GivenOption(*group);
    if (!given.empty()) return given;
  }
  return {};
}

// An option of app given on the command line, else its first FILE; empty when nothing
// came before the subcommand.
std::string GivenBefore(const CLI::App& app, const BatchOptions& batch) {
  const std::string option = GivenOption(app);
  if (!option.empty()) return option;
  return batch.files.empty() ? std::string() : batch.files.front();
}

// An option naming a file given an empty name (--json "", an unset variable): the
// reason, else empty.
std::string EmptyName(const CLI::App& app, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const CLI::Option* option = app.get_option(name);
    if (option->count() > 0 && option->as<std::string>().empty()) return std::string(name) + " is given an empty name";
  }
  return {};
}

// --out BASE must name a file: "d/" or "d/.TVS" would write the hidden file d/.TVS.
bool NamesAFile(const std::string& base) {
  const std::size_t slash = base.rfind('/');
  std::string_view name = std::string_view(base).substr(slash == std::string::npos ? 0 : slash + 1);
  if (name.ends_with(".TVS")) name.remove_suffix(4);
  return !name.empty();
}

// Why a parsed import cannot run; empty when it can.
std::string ImportRefusal(const CLI::App& app, const CLI::App& import, const CommandLine& line) {
  const std::string before = GivenBefore(app, line.batch);
  if (!before.empty()) return "import must come first: " + before + " is given before it";
  const std::string empty = EmptyName(import, {"DATA.csv", "--out"});
  if (!empty.empty()) return empty;
  if (import.get_option("--out")->count() > 0 && !NamesAFile(line.import.outBase)) {
    return "--out " + line.import.outBase + " names no file";
  }
  return {};
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  if (argc <= 1) return line;
  CLI::App app("TORVA: rank-based tests for independent groups.", "torva");
  app.set_version_flag("-V,--version", "torva " TORVA_VERSION);
  app.footer(kStatuses);
  DeclareBatch(app, line.batch);
  std::string csvDelimiter;
  CLI::Option_group* csvGroup = app.add_option_group("Reading a CSV FILE");
  DeclareCsvOptions(*csvGroup, line.batch.csv, csvDelimiter);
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
    return UsageError(ParseFailure(error));
  }
  if (import->parsed()) {
    const std::string problem = ImportRefusal(app, *import, line);
    if (!problem.empty()) return UsageError(problem);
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
  const std::string csvOption = GivenOption(*csvGroup);
  if (!csvOption.empty() && csvFiles == 0) {
    return UsageError(csvOption + " tells how a CSV FILE is read, and no FILE ends in .csv");
  }
  if (!line.batch.csv.outBase.empty() && csvFiles > 1) {
    return UsageError("--out names the files of one CSV FILE; " + std::to_string(csvFiles) + " are given");
  }
  const std::string empty = EmptyName(app, {"--json", "--csv", "--html", "--summary"});
  if (!empty.empty()) return UsageError(empty);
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
