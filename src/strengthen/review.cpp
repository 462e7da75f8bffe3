#include "strengthen/review.hpp"

#include "codes/cecs25_90.hpp"

namespace zh {

// A plate on the soffit lies within the beam's width: no code needs to say so.
void review_plate_width(Sheet& s, const Q& width, const Q& b) {
  if (!s.recording()) return;
  s.check(width <= b, {.note = "梁底钢板贴在梁底宽度之内", .source = &kArithmetic, .review = true});
}

void review_anchorage(Sheet& s, const Q& la, const Q& ta) {
  if (!s.recording()) return;
  s.check(la >= cecs25_90::least_anchorage(s, ta),
          {.note = "计算锚固长度小于构造要求时，钢板应按 l_a,min 锚固",
           .source = &cecs25_90::kLeastAnchorage,
           .review = true});
}

// Neighbouring plates at the spacing sU would overlap if wider than it.
void review_u_plate(Sheet& s, const Q& bu, const Q& sU) {
  if (!s.recording()) return;
  s.check(bu <= sU, {.note = "U型钢板的宽度不大于其间距", .source = &kArithmetic, .review = true});
}

}  // namespace zh
