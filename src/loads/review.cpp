/*
 * Adds extra checks to a recording calculation sheet, one weighing two floor load combinations and
 * one testing the sign of the earth pressure coefficient; neither returns a value to its caller.
 */
#include "loads/review.hpp"

#include "codes/gb50009_2001.hpp"
#include "codes/gbj7_89.hpp"
#include "codes/program.hpp"

namespace zh {

void review_combination(Sheet& s, const Q& D, const Q& L) {
  if (!s.recording()) return;
  const Q p1 = s.let("p_1", gb50009_2001::permanent_governed(D, L),
                     {.unit = "kN/m²",
                      .note = "由永久荷载效应控制的组合",
                      .source = &gb50009_2001::kPermanentGoverned});
  const Q p2 = s.let("p_2", gb50009_2001::variable_governed(D, L),
                     {.unit = "kN/m²",
                      .note = "由可变荷载效应控制的组合（窗口所取）",
                      .source = &gb50009_2001::kVariableGoverned});
  // A tie passes and ends here, so P_1 is written only when p_1 is strictly the larger.
  if (s.check(p2 >= p1, {.note = "基本组合取两者中的不利值，窗口只取由可变荷载效应控制的组合",
                         .source = &gb50009_2001::kGoverning,
                         .review = true}))
    return;
  s.let("P_1", program::tbsa_of(p1),
        {.unit = "kN/m²",
         .note = "由永久荷载效应控制时 TBSA 应取的设计值 p_1/1.25（窗口给出的 P 偏小）",
         .source = &program::kTbsaDesignLoad});
}

void review_earth_pressure(Sheet& s, const Q& Ka) {
  if (!s.recording()) return;
  // Held once so the note's wording and the check rest on the same comparison; K_a = 0 passes, and
  // a negative value leaves E_a itself unchanged here.
  const Comparison pressure = Ka >= 0;
  s.check(
      pressure,
      {.note = pressure
                   ? "主动土压力系数不为负，E_a 为墙背所受的主动土压力"
                   : "K_a < 0：粘聚力抵消了墙高 h 范围内的主动土压力，填土在此高度内可以自立，墙背"
                     "不受主动土压力，应取 E_a = 0；窗口所示的负值不是土压力",
       .source = &gbj7_89::kFormula,
       .review = true});
}

}  // namespace zh
