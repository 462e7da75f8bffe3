/*
 * Turns a uniform load into the short-term and long-term moments, which differ in the factor ψ_q
 * on the variable load.
 */
#include "codes/gbj9_87.hpp"

namespace zh::gbj9_87 {
namespace {

constexpr Origin kShortTerm = by_subject(kEdition, "荷载短期效应组合");
constexpr Origin kLongTerm = by_subject(kEdition, "荷载长期效应组合（可变荷载取准永久值 ψ_q q）");

}  // namespace

Q short_term_moment(Sheet& s, const Q& g, const Q& q, const Q& l0, const Q& k) {
  // g = 10, q = 5, l₀ = 6000 and k = 8 give 15 · 36e6 / 8 = 67.5e6 N·mm.
  return s.let("M_s", (g + q) * square(l0) / k,
               {.unit = "N·mm",
                .note = "荷载短期效应组合弯矩（荷载以 kN/m 即 N/mm 计）",
                .source = &kShortTerm});
}

Q long_term_moment(Sheet& s, const Q& g, const Q& q, const Q& psi_q, const Q& l0, const Q& k) {
  return s.let("M_l", (g + psi_q * q) * square(l0) / k,
               {.unit = "N·mm", .note = "荷载长期效应组合弯矩", .source = &kLongTerm});
}

}  // namespace zh::gbj9_87
