/*
 * Looks up the design strength for the bars' grade and checks the stress against it, equality
 * passing; with no sheet recording it returns first.
 */
#include "service/review.hpp"

#include "codes/gbj10_89.hpp"

namespace zh {

void review_steel_stress(Sheet& s, const Q& sigma, std::string_view grade) {
  if (!s.recording()) return;
  const Q fy =
      s.given("f_y", gbj10_89::kFy, grade, {.unit = "N/mm²", .note = "受拉钢筋的强度设计值"});
  s.check(sigma <= fy,
          {.note = "荷载短期效应组合下的钢筋应力不超过强度设计值；超过时截面的受弯承载力不足，"
                   "刚度与裂缝宽度的公式（钢筋处于弹性）也不再适用",
           .source = gbj10_89::kFy.source_of(grade),
           .review = true});
}

}  // namespace zh
