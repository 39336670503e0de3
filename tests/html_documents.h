// A run's records written out by hand with every figure the page shows, the page's
// samples beside them, the page and the results document of the same records, and
// what the tests look for in a page.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "export/figure_text.h"
#include "export/html_report.h"
#include "export/json_results.h"
#include "export/sample_recorder.h"
#include "result_records.h"

namespace torva {

inline std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A figure of a results document as the page shows it: a number to four digits, a
// count or seed from 10^15 on with every digit, a dash for null.
inline std::string DocumentFigureText(const nlohmann::json& figure) {
  if (figure.is_number_unsigned()) return SeedText(figure.get<std::uint64_t>());
  if (figure.is_number_integer()) return CountText(figure.get<std::int64_t>());
  return figure.is_number() ? NumberText4(figure.get<double>()) : std::string(kNoFigure);
}

// The texts of every figure of the tests' tables: each number below a variable's
// "tests" as the page writes it, and the dash when some figure has no value.
inline void CollectFigureTexts(const nlohmann::json& node, std::vector<std::string>& texts) {
  if (node.is_number() || node.is_null()) texts.push_back(DocumentFigureText(node));
  if (node.is_structured()) {
    for (const nlohmann::json& member : node) CollectFigureTexts(member, texts);
  }
}

inline std::vector<std::string> TableFigureTexts(const nlohmann::json& document) {
  std::vector<std::string> texts;
  for (const nlohmann::json& file : document["files"]) {
    for (const nlohmann::json& variable : file.value("variables", nlohmann::json::array())) {
      if (variable.contains("tests")) CollectFigureTexts(variable["tests"], texts);
    }
  }
  return texts;
}

inline HtmlSamples FullSamples() {
  HtmlSamples samples;
  samples.files.resize(3);
  VariableSamples trial;
  trial.v = 1;
  trial.outcome = ScreenOutcome::Full;
  trial.values[1] = {4, 2, 3, 1};
  trial.values[2] = {5, 6, 8};
  trial.missing[2] = 1;
  trial.missingTotal = 1;
  trial.hasClassBounds = true;
  for (int j = 0; j <= 15; ++j) trial.classBounds[j] = 1 + j * 7.0 / 15;
  VariableSamples skipped;
  skipped.v = 2;
  skipped.screeningMessage = "FOR B -->: NO real values in input-data matrix.";
  samples.files[0].variables = {trial, skipped};
  VariableSamples soil;
  soil.v = 1;
  soil.outcome = ScreenOutcome::Full;
  soil.values[1] = {12.1, 14.3, 11.8};
  soil.values[2] = {16.4, 17.9, 15.8};
  soil.values[3] = {22.8, 20.3, 19.7};
  samples.files[1].variables = {soil};
  return samples;
}

// A run of three files, written out by hand: two named groups with every figure (a Z
// not formed, a test not done, a Monte Carlo p-value) and a skipped variable; three
// groups of which two are named, with Dunn pairs and notes; a file not found. The
// records refer to each other: the run is not to be moved.
struct FullRun {
  DataFileRecord trial;
  OwnedVariable time;
  OwnedVariable skipped;
  DataFileRecord soil;
  OwnedVariable nitrate;
  DataFileRecord gone;
  std::vector<VariableRecord> trialRecords;
  std::vector<VariableRecord> soilRecords;
  HtmlSamples samples = FullSamples();

  FullRun(const FullRun&) = delete;
  FullRun& operator=(const FullRun&) = delete;

  explicit FullRun(bool named = true) {
    trial = ExaminedFile("TRIAL.TVS", 2, {4, 4});
    trial.title = "<script>alert(1)</script> & \"trial\"";
    if (named) trial.groupNames = {"VC <i>", "O\"J"};
    trial.notes->flags.noteMannWhitneyUndefined = true;
    time.facts = {1, "Time \"ms\" <b>", 8, 2, 7, {0, 4, 3}, 0, 12, 0};
    time.results.mannWhitney = {kUndefinedZ, "Undef."};
    time.results.Uprime = 12;
    time.results.smirnov = {1, ">95.0%"};
    time.results.smirnovProbability = 97.14285714285714;
    time.figures.medianPerGroup = {{std::nullopt, 2.5, 6}};
    time.figures.mannWhitney = {{0.05714285714285714, PMethod::Exact},
                                {0.06675, PMethod::Normal},
                                MonteCarloP{0.0311, 0.0268, 0.0358, 10000, 20261220}};
    time.figures.hodgesLehmann = {-4, -7, -1.5, PMethod::Exact};
    time.figures.superiority = 0;
    time.figures.rankBiserial = -1;
    time.figures.smirnov = {{0.02857142857142857, PMethod::Lattice}, {0.0455, PMethod::Limiting}, std::nullopt};
    time.figures.D = 1;
    time.figures.pD = {0.0286, PMethod::Exact};
    skipped.facts = {2, "B", 8, 2, 0, {}, 0, 0, 0};
    skipped.outcome = ScreenOutcome::Skip;
    trialRecords.push_back(RecordOf(time, true, trial.groupNames));
    trialRecords.push_back(RecordOf(skipped, true, trial.groupNames));

    soil = ExaminedFile("SOIL.TVS", 3, {3, 3, 3});
    soil.title = "Soil";
    soil.groupNames = {"silt", "sand"};  // not every group: the file shows none
    soil.missingMode = 0;
    soil.missingThreshold = -0.0001;
    soil.notes->flags.noteChiSquareSmallGroups = true;
    nitrate.facts = {1, "Nitrate", 9, 3, 9, {0, 3, 3, 3}, 0, 0, 0};
    nitrate.results.kruskalWallis = {7.2, ">95.0%"};
    nitrate.results.vanDerWaerden = {6.41, ">95.0%"};
    nitrate.results.squaredRanks = {0.6, "<80.0%"};
    nitrate.figures.medianPerGroup = {{std::nullopt, 12.1, 16.4, 20.3}};
    nitrate.figures.kruskalWallis = {{0.0036, PMethod::Exact}, {0.02732372244729256, PMethod::ChiSquare}, std::nullopt};
    nitrate.figures.epsilonSquared = 0.9;
    nitrate.figures.dunn = {{1, 2, -1.3416, 0.1797, 0.1797}, {1, 3, -2.6833, 0.00729, 0.02187},
                            {2, 3, -1.3416, 0.1797, 0.3594}};
    nitrate.figures.vanDerWaerden = {{0.0036, PMethod::Exact}, {0.0405, PMethod::ChiSquare}, std::nullopt};
    nitrate.figures.squaredRanks = {{0.7857, PMethod::Exact}, {0.7408, PMethod::ChiSquare}, std::nullopt};
    soilRecords.push_back(RecordOf(nitrate, false, soil.groupNames));

    gone.file = "GONE.TVS";
    gone.status = "not found";
    gone.message = "File not found, TRY AGAIN!";
  }

  // The page of the run, as a batch run writes it.
  std::string Page() const {
    PageText out;
    WriteHtmlStart(out, "", "1.0.0");
    WriteHtmlFile(out, trial, trialRecords, &samples.files[0]);
    WriteHtmlFile(out, soil, soilRecords, &samples.files[1]);
    WriteHtmlFile(out, gone, {}, &samples.files[2]);
    WriteHtmlEnd(out);
    return out.str();
  }

  // The results document of the same records.
  nlohmann::json Document() const {
    JsonWriter writer;
    BeginRun(writer);
    for (const auto& [file, records] : {std::pair{&trial, &trialRecords}, {&soil, &soilRecords}, {&gone, nullptr}}) {
      BeginDataFile(writer, *file);
      JsonBeginArray(writer);
      if (records != nullptr) {
        for (const VariableRecord& record : *records) WriteVariable(writer, record);
      }
      JsonEndArray(writer);
      JsonEndObject(writer);
    }
    EndRun(writer, "1.0.0");
    JsonFlush(writer);
    return nlohmann::json::parse(writer.text);
  }
};

}  // namespace torva
