#pragma once
// GBJ 9-87《建筑结构荷载规范》, the load code GBJ 10-89 works with: the
// short-term and long-term combinations of a uniform load for the
// serviceability checks. Loads in kN/m (that is N/mm), spans in mm.

#include "core/origin.hpp"
#include "core/sheet.hpp"

namespace zh::gbj9_87 {

inline constexpr Edition kEdition = {"GBJ 9-87", "《建筑结构荷载规范》"};

// The moment of the uniform load g + q over l₀, l₀²/k (k = 8 simply
// supported, 2 for a cantilever), under the short-term combination (M_s,
// g + q) and the long-term one (M_l, g + ψ_q q), in N·mm.
Q short_term_moment(Sheet& s, const Q& g, const Q& q, const Q& l0, const Q& k);
Q long_term_moment(Sheet& s, const Q& g, const Q& q, const Q& psi_q, const Q& l0, const Q& k);

}  // namespace zh::gbj9_87
