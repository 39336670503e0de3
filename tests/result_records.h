// Hand-made records of analysed variables, as the results collector keeps them, for
// the tests of the writers that read them: a variable of two groups with every figure
// and one of three groups with a Dunn pair.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "export/json_results.h"

namespace torva {

// A variable's records held together, as the collector holds them.
struct OwnedVariable {
  VariableFacts facts;
  VariableResults results;
  ScreenOutcome outcome = ScreenOutcome::Full;
  VariableFigures figures;
};

inline VariableRecord RecordOf(const OwnedVariable& v, bool monteCarlo, std::span<const std::string> names = {}) {
  return {v.facts, v.results, v.outcome, v.figures, monteCarlo, names};
}

// "Wt, kg" of 3 and 4 valid values: U = 2 with Z not formed, a Monte Carlo p-value for
// the Mann-Whitney test only, the squared ranks test not done.
inline OwnedVariable TwoGroupVariable() {
  OwnedVariable v;
  v.facts = {1, "Wt, kg", 7, 2, 7, {0, 3, 4}, 2, 10, 0};
  v.results.mannWhitney = {kUndefinedZ, ">80.0%"};
  v.results.U = 2;
  v.results.Uprime = 10;
  v.results.smirnov = {0.5, "<80.0% "};
  v.results.smirnovProbability = 50;
  v.figures.medianPerGroup = {{std::nullopt, 2.5, std::nullopt}};
  v.figures.mannWhitney = {{0.1, PMethod::Exact}, {std::nullopt, PMethod::Normal}, MonteCarloP{0.098, 0.09, 0.106, 10000, 42}};
  v.figures.hodgesLehmann = {-3.0, -7.5, 1.0, PMethod::Exact};
  v.figures.superiority = 0.25;
  v.figures.rankBiserial = -0.5;
  v.figures.smirnov = {{0.3, PMethod::Lattice}, {0.4, PMethod::Limiting}, std::nullopt};
  v.figures.D = 0.5;
  v.figures.pD = {0.25, PMethod::Exact};
  return v;
}

// "x" of one value a group: H = 2 unclassed, epsilon squared 1, Dunn's pair 1-3 alone,
// the squared ranks test not done, Van der Waerden's by chi-square.
inline OwnedVariable ThreeGroupVariable() {
  OwnedVariable v;
  v.facts = {2, "x", 3, 3, 3, {0, 1, 1, 1}, 0, 0, 0.5};
  v.results.kruskalWallis = {2.0, "Undef."};
  v.results.vanDerWaerden = {1.5, "<80.0%"};
  v.figures.medianPerGroup = {{std::nullopt, 1.0, 2.0, 3.0}};
  v.figures.kruskalWallis = {{std::nullopt, PMethod::Exact}, {0.3679, PMethod::ChiSquare}, std::nullopt};
  v.figures.epsilonSquared = 1.0;
  v.figures.dunn = {{1, 3, -1.2, 0.23, std::nullopt}};
  v.figures.vanDerWaerden = {{0.5, PMethod::ChiSquare}, {0.5, PMethod::ChiSquare}, std::nullopt};
  v.figures.squaredRanks = {{std::nullopt, PMethod::Exact}, {std::nullopt, PMethod::ChiSquare}, std::nullopt};
  return v;
}

// An accepted, examined file of k groups of the given sizes, missing mode 1.
inline DataFileRecord ExaminedFile(const std::string& name, int k, std::vector<int> sizes) {
  DataFileRecord file;
  file.file = name;
  file.title = "T";
  file.accepted = true;
  file.groupCount = k;
  for (std::size_t g = 0; g < sizes.size(); ++g) file.groupSizes[g + 1] = sizes[g];
  file.missingMode = 1;
  file.missingThreshold = 0.0001;
  file.notes = NotesRecord{ReportNotes{}, k};
  file.status = "examined";
  return file;
}

}  // namespace torva
