// The two-sample Kolmogorov-Smirnov test: Dmax over 15 classes spanning the data,
// its exact null probability by a lattice walk, and its significance class.
#pragma once

#include <array>

#include "core/records.h"

namespace torva {

// What the test finds for one variable.
struct SmirnovResult {
  TestResult dmax;                  // Dmax and its class
  double probability = kNoTestValue;  // 100 times P(D < Dmax) under the null hypothesis
  bool classUndefined = false;      // the class is "Undef. ": noteSmirnovSigUndefined
};

// SmirnovTest: the two-sample Kolmogorov-Smirnov test (Smirnov, 1939; Conover,
// Practical Nonparametric Statistics, 3rd ed., 1999, sec. 6.3) on 15 equal-width
// classes spanning the data.
//   data: OX[context.v], groupStart[2], entryCount and variableNames[context.v].
//   context: validCount[1..2] (each at least 1), n_min, n_max, N and n1n2.
//   missingThreshold: a value is valid only when strictly above it.
//   companion: receives the class block (the name, then per group the 15 class
//     bounds with the cumulative relative frequencies); null for none.
// Dmax is the largest difference of the groups' cumulative relative frequencies at
// the class bounds; its probability is exact, by a walk over the lattice of paths;
// the class comes from the table of equal sizes up to 40, the large-sample values
// of equal sizes, or of sizes above 79 and 99; otherwise "Undef. ".
SmirnovResult SmirnovTest(const DataSet& data, const VariableContext& context, double missingThreshold,
                          CompanionSink* companion);

// The classes of variable x's test as it forms them: b[0] the smallest valid entry,
// b[j] the upper bound of class j = 1..15, b[15] the largest entry, valid or not, and
// never below 0.
std::array<double, 16> SmirnovClassBounds(const Column& x, int entryCount, double missingThreshold);

// 100 times the null probability that the statistic of groups of m and n values
// stays below d.
double SmirnovProb(int m, int n, double d);

}  // namespace torva
