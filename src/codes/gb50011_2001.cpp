/*
 * Supplies the seismic-grade values for frame-beam stirrups and confined wall ends, and writes the
 * quantities built on them to the caller's Sheet. A grade picks a factor from a column;
 * confined_length turns the wall factor into l_c, and first_segment_least halves that length. The
 * two stirrup ratio functions stand apart from this path and need only strengths and a floor.
 * Every recorded line carries the Origin it rests on.
 */
#include "codes/gb50011_2001.hpp"

#include <iterator>

#include "codes/gb50010_2002.hpp"

namespace zh::gb50011_2001 {
namespace {

constexpr Origin kStirrupDiameterOrigin = by_subject(kEdition, "梁端箍筋加密区的箍筋最小直径");
constexpr Grade kStirrupDiameterRows[] = {{"一级", 10}, {"二级", 8}, {"三级", 8}, {"四级", 6}};

constexpr Origin kConfinedTable =
    by_subject(kEdition, "抗震墙约束边缘构件的范围 l_c 及纵向钢筋最小量");
constexpr Grade kConfinedRows[] = {{"一级（9度）", 0.25}, {"一级（7、8度）", 0.2}, {"二级", 0.2}};
constexpr Grade kFlangedRows[] = {{"一级（9度）", 0.2}, {"一级（7、8度）", 0.15}, {"二级", 0.15}};
// Fractions, not percent: 0.012 is 1.2 %. beam_end_ratio_max and heavy_beam_end_ratio record
// percent, so comparing the two kinds takes a factor of 100.
constexpr Grade kLongitudinalRows[] = {
    {"一级（9度）", 0.012}, {"一级（7、8度）", 0.012}, {"二级", 0.01}};
constexpr Origin kConfinedLength = by_subject(
    kEdition,
    "约束边缘构件沿墙肢的长度 l_c：不小于表列值、1.5b_w 和 450 mm，有翼墙或端柱时不小于翼墙"
    "厚度或端柱沿墙肢方向截面高度加 300 mm");
constexpr Origin kCharacteristic = by_subject(
    kEdition, "约束边缘构件的配箍特征值 λ_v：阴影部分 λ_v，其余部分 λ_v/2，ρ_v = λ_v f_c/f_yv");

constexpr Origin kBoundaryBars =
    by_subject(kEdition, "约束边缘构件阴影部分纵向钢筋的最少根数与直径：一级 6Φ16，二级 6Φ14");
constexpr Grade kBoundaryCountRows[] = {{"一级（9度）", 6}, {"一级（7、8度）", 6}, {"二级", 6}};
constexpr Grade kBoundaryDiameterRows[] = {
    {"一级（9度）", 16}, {"一级（7、8度）", 16}, {"二级", 14}};

}  // namespace

const Origin kBeamEndRatio = by_subject(kEdition, "梁端纵向受拉钢筋的配筋率不应大于 2.5%");
const Origin kBeamEndStirrupSpacing = by_subject(
    kEdition,
    "梁端加密区箍筋的最大间距：一级取 h_b/4、6d、100 mm，二级 h_b/4、8d、100 mm，三、四级 "
    "h_b/4、8d、150 mm 中的最小值");
const Origin kFirstSegmentLength =
    by_subject(kEdition, "约束边缘构件阴影部分（暗柱）沿墙肢的长度不小于 b_w、l_c/2 和 400 mm");
const GradeColumn kBoundaryBarCount = column(kBoundaryCountRows, &kBoundaryBars);
const GradeColumn kBoundaryBarDiameter = column(kBoundaryDiameterRows, &kBoundaryBars);

Q beam_end_ratio_max(Sheet& s) {
  return s.given(
      "ρ_max", 2.5,
      {.unit = "%", .note = "抗震框架梁梁端纵向受拉钢筋的最大配筋率", .source = &kBeamEndRatio});
}

Q heavy_beam_end_ratio(Sheet& s) {
  return s.given("ρ_2%", 2,
                 {.unit = "%",
                  .note = "梁端纵向受拉钢筋配筋率大于此值时箍筋最小直径增大 2 mm",
                  .source = &kHeavyBeamEnd});
}

Q first_segment_least(Sheet& s, const Q& lc) {
  return s.let("l_c/2", lc / 2,
               {.unit = "mm", .note = "阴影部分长度不小于 l_c/2", .source = &kFirstSegmentLength});
}

const GradeColumn kConfinedFactor = column(kConfinedRows, &kConfinedTable);
const GradeColumn kConfinedFactorFlanged = column(kFlangedRows, &kConfinedTable);
const GradeColumn kLongitudinalRatio = column(kLongitudinalRows, &kConfinedTable);

Q confined_length(Sheet& s, const Q& klc, const Q& hw, const Q& bw, const Q* l1) {
  // The running value goes second in each max, so it survives a tie. With k_lc = 0.2, h_w = 2000
  // and b_w = 200 the terms are 400 and 300, and 450 then governs; an l_1 of 500 would raise it to
  // 500. A null l1 drops that term and selects the shorter note.
  Q lc = max(1.5 * bw, klc * hw);
  lc = max(Q(450), lc);
  if (l1) lc = max(*l1, lc);
  return s.let("l_c", lc,
               {.unit = "mm",
                .note = l1 ? "暗柱长度：取 k_lc·h_w、1.5b_w、450 mm 与 l_1 中的大者"
                           : "暗柱长度：取 k_lc·h_w、1.5b_w 与 450 mm 中的大者",
                .source = &kConfinedLength});
}

// max(least, r) is r < least ? least : r.
Q first_segment_ratio(Sheet& s, const Q& least, const Q& fc, const Q& fyv) {
  // With f_c = 14.3 and f_yv = 210 the computed term is 0.2 · 14.3/210 = 0.0136, a fraction, so
  // `least` must be a fraction too.
  return s.let("ρ_v1", max(least, 0.2 * fc / fyv),
               {.note = "第一段体积配箍率：配箍特征值 λ_v = 0.2，不小于 ρ_v1,min",
                .source = &kCharacteristic});
}

Q second_segment_ratio(Sheet& s, const Q& least, const Q& fc, const Q& fyv) {
  // The same strengths give 0.0068 here, so an equal floor governs sooner than in the first
  // segment.
  return s.let("ρ_v2", max(least, 0.1 * fc / fyv),
               {.note = "第二段体积配箍率：配箍特征值 λ_v = 0.1，不小于 ρ_v2,min",
                .source = &kCharacteristic});
}

// Only the address of the GB 50010-2002 column is taken, so the order in which the two source
// files are initialised does not matter.
const GradeColumn kStirrupDiameter = {kStirrupDiameterRows, std::size(kStirrupDiameterRows),
                                      &kStirrupDiameterOrigin, &gb50010_2002::kStirrupDiameter};
const Origin kHeavyBeamEnd =
    by_subject(kEdition, "梁端纵向受拉钢筋配筋率大于 2% 时，箍筋最小直径增大 2 mm");

}  // namespace zh::gb50011_2001
