// The names of the ways a p-value is found, as the outputs write them.
#include "stats/p_value.h"

namespace torva {

std::string_view PMethodName(PMethod method) {
  switch (method) {
    case PMethod::Exact: return "exact";
    case PMethod::Normal: return "normal";
    case PMethod::ChiSquare: return "chi-square";
    case PMethod::Lattice: return "lattice";
    case PMethod::Limiting: return "limiting";
    case PMethod::MonteCarlo: return "monte-carlo";
  }
  return "exact";
}

}  // namespace torva
