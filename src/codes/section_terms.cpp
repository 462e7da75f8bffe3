/*
 * Computes the areas and ratios of a cracked section from its dimensions, records each on the
 * sheet with the caller's Origin as its source, and returns the recorded quantity for further use.
 */
#include "codes/section_terms.hpp"

namespace zh::section_terms {

Q effective_tension_area(Sheet& s, const Q& b, const Q& h, const Q& bf, const Q& hf,
                         const Origin* source) {
  // With b = 200, h = 500, bf = 400 and hf = 100 this is 50000 + 20000 = 70000 mm²; bf = b leaves
  // the rectangle's 50000.
  return s.let(
      "A_te", 0.5 * b * h + (bf - b) * hf,
      {.unit = "mm²", .note = "有效受拉混凝土截面面积：腹板的一半加受拉翼缘", .source = source});
}

Q effective_tension_area(Sheet& s, const Q& b, const Q& h, const Origin* source) {
  return s.let("A_te", 0.5 * b * h,
               {.unit = "mm²", .note = "有效受拉混凝土截面面积：矩形截面的一半", .source = source});
}

Q modular_ratio(Sheet& s, const Q& Es, const Q& Ec, const Origin* source) {
  return s.let("α_E", Es / Ec, {.note = "钢筋与混凝土弹性模量之比", .source = source});
}

Q bar_ratio(Sheet& s, std::string_view symbol, const Q& As, const Q& b, const Q& h0,
            std::string_view note, const Origin* source) {
  return s.let(symbol, As / (b * h0), {.note = note, .source = source});
}

Q flange_ratio(Sheet& s, const Q& bf_c, const Q& b, const Q& hf_c, const Q& h0,
               const Origin* source) {
  // Zero when bf_c equals b, as for a rectangular section.
  return s.let("γ_f'", (bf_c - b) * hf_c / (b * h0),
               {.note = "受压翼缘面积与腹板有效面积之比", .source = source});
}

}  // namespace zh::section_terms
