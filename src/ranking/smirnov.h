// The two-sample Kolmogorov-Smirnov test: Dmax over 15 classes spanning the data,
// its exact null probability by a lattice walk, and its significance class.
#pragma once

#include <array>

#include "intake/records.h"

namespace torva {

// Reads OX[context.v], data.groupStart[2], entryCount and variableNames, and
// context.validCount[1..2], n_min, n_max, N and n1n2. Sets results.smirnov (Dmax and
// class) and results.smirnovProbability; raises notes.noteSmirnovSigUndefined for the
// class "Undef. ". Appends the class block to companion when it is not null.
void SmirnovTest(const DataSet& data, const VariableContext& context, double missingThreshold,
                 CompanionSink* companion, VariableResults& results, ReportNotes& notes);

// The upper bounds b[1..15] of the 15 equal-width classes that span the valid entries
// of x[1..entryCount] (b[0] unused).
std::array<double, 16> SmirnovClassBounds(const Column& x, int entryCount, double missingThreshold);

// 100 times the null probability that the statistic of groups of m and n values
// stays below d.
double SmirnovProb(int m, int n, double d);

}  // namespace torva
