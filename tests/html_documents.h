// A results document in the run's JSON layout written out by hand with every figure,
// the page's samples beside it, and what the tests look for in a page.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

#include "export/figure_text.h"
#include "export/sample_recorder.h"

namespace torva {

inline std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The texts of every figure of the tests' tables: each number below a variable's
// "tests" as the page writes it, and the dash when some figure has no value.
inline void CollectFigureTexts(const nlohmann::json& node, std::vector<std::string>& texts) {
  if (node.is_number()) texts.push_back(FigureText(node));
  if (node.is_null()) texts.push_back(FigureText(node));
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

// A run of three files in the results layout, written out by hand: two groups with
// every figure (a null Z, a test not done, Monte Carlo p-values) and a skipped
// variable; three groups with Dunn pairs and notes; a file not found.
inline constexpr const char* kFullDocument = R"({
 "program": "torva", "version": "1.0.0", "files": [
  {"file": "TRIAL.TVS", "title": "<script>alert(1)</script> & \"trial\"", "status": "examined",
   "message": "", "groupCount": 2, "groupNames": ["VC <i>", "O\"J"], "groupSizes": [4, 4], "missingMode": 1, "missingThreshold": 0.0001,
   "notes": {"noteMannWhitneyUndefined": true, "noteSmirnovSigUndefined": false,
             "texts": ["     Wherever numbers of values in both groups <21, Z in\n       Mann-Whitney test is undefined."]},
   "variables": [
    {"index": 1, "name": "Time \"ms\" <b>", "outcome": "full", "observations": 8, "valid": 7,
     "validPerGroup": [4, 3], "medianPerGroup": [2.5, 6],
     "tests": {
      "mannWhitney": {"U": 0, "Uprime": 12, "Z": null, "class": "Undef.",
                      "p": {"value": 0.05714285714285714, "method": "exact"},
                      "pApprox": {"value": 0.06675, "method": "normal"},
                      "hodgesLehmann": {"estimate": -4, "lower": -7, "upper": -1.5, "method": "exact"},
                      "superiority": 0, "rankBiserial": -1},
      "smirnov": {"Dmax": 1, "probability": 97.14285714285714, "class": ">95.0%",
                  "p": {"value": 0.02857142857142857, "method": "lattice"},
                  "pApprox": {"value": 0.0455, "method": "limiting"},
                  "D": 1, "pD": {"value": 0.0286, "method": "exact"}},
      "squaredRanks": {"T": null, "class": "No test", "p": {"value": null, "method": "exact"},
                       "pApprox": {"value": null, "method": "normal"},
                       "pMonteCarlo": {"value": 0.0311, "lower": 0.0268, "upper": 0.0358,
                                       "permutations": 10000, "seed": 20261220}}}},
    {"index": 2, "name": "B", "outcome": "skipped", "observations": 8, "valid": 0,
     "validPerGroup": [0, 0], "medianPerGroup": [null, null]}]},
  {"file": "SOIL.TVS", "title": "Soil", "status": "examined", "groupCount": 3,
   "groupSizes": [3, 3, 3], "missingMode": 0, "missingThreshold": -0.0001,
   "notes": {"noteChiSquareSmallGroups": true,
             "texts": ["     Where one or more group values <5, chi-square approx-\n       imations doubtful and significance levels uncertain."]},
   "variables": [
    {"index": 1, "name": "Nitrate", "outcome": "full", "observations": 9, "valid": 9,
     "validPerGroup": [3, 3, 3], "medianPerGroup": [12.1, 16.4, 20.3],
     "tests": {
      "kruskalWallis": {"H": 7.2, "class": ">95.0%", "p": {"value": 0.0036, "method": "exact"},
                        "pApprox": {"value": 0.02732372244729256, "method": "chi-square"},
                        "epsilonSquared": 0.9,
                        "dunn": [{"groups": [1, 2], "z": -1.3416, "p": 0.1797, "pHolm": 0.1797},
                                 {"groups": [1, 3], "z": -2.6833, "p": 0.00729, "pHolm": 0.02187},
                                 {"groups": [2, 3], "names": ["sand", "<clay>"], "z": -1.3416, "p": 0.1797, "pHolm": 0.3594}]},
      "vanDerWaerden": {"T1": 6.41, "class": ">95.0%", "p": {"value": 0.0036, "method": "exact"},
                        "pApprox": {"value": 0.0405, "method": "chi-square"}},
      "squaredRanks": {"TSQ": 0, "T2": 0.6, "class": "<80.0%", "p": {"value": 0.7857, "method": "exact"},
                       "pApprox": {"value": 0.7408, "method": "chi-square"}}}}]},
  {"file": "GONE.TVS", "status": "not found", "message": "File not found, TRY AGAIN!"}]})";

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

}  // namespace torva
