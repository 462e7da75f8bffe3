/*
 * Puts a wall end's first segment on the calculation sheet as review checks of length, bar count
 * and bar diameter against gb50011_2001 minimums, returning nothing to the caller.
 */
#include "wall/review.hpp"

#include "codes/gb50011_2001.hpp"

namespace zh {

void review_first_segment(Sheet& s, const Q& l1, const Q& lc) {
  if (!s.recording()) return;
  s.check(l1 >= gb50011_2001::first_segment_least(s, lc),
          {.note = "暗柱第一段（阴影部分）长度",
           .source = &gb50011_2001::kFirstSegmentLength,
           .review = true});
}

void review_least_bars(Sheet& s, std::string_view grade, const Q& nbar, const Q& dl) {
  if (!s.recording()) return;
  // The same grade must pick both this limit and the source cited in the check below, so they
  // agree.
  const Q n_min = s.given("n_min", gb50011_2001::kBoundaryBarCount, grade,
                          {.unit = "根", .note = "第一段纵向钢筋的最少根数"});
  s.check(nbar >= n_min, {.note = "第一段纵向钢筋根数",
                          .source = gb50011_2001::kBoundaryBarCount.source_of(grade),
                          .review = true});
  const Q d_min = s.given("d_l,min", gb50011_2001::kBoundaryBarDiameter, grade,
                          {.unit = "mm", .note = "第一段纵向钢筋的最小直径"});
  // Checked apart from the count, so enough bars that are too thin still fail here.
  s.check(dl >= d_min, {.note = "第一段纵向钢筋直径",
                        .source = gb50011_2001::kBoundaryBarDiameter.source_of(grade),
                        .review = true});
}

}  // namespace zh
