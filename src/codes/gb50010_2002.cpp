/*
 * Holds strength tables, source references and limit formulas for concrete beams and slabs.
 * Functions that take a Sheet record the limit as a named line with its source and return it, so
 * calling one has a visible effect even if the result is dropped. Strengths are in N/mm² and
 * lengths in mm, while the reinforcement ratios are percentages. The comparison itself is mostly
 * left to the caller; side_bars_needed() makes its own.
 */
#include "codes/gb50010_2002.hpp"

#include <algorithm>

namespace zh::gb50010_2002 {
namespace {

constexpr Origin kConcreteTable = by_table(kEdition, "4.1.4");
constexpr Origin kBarTable = by_table(kEdition, "4.2.3-1");

constexpr Grade kFcRows[] = {{"C15", 7.2},  {"C20", 9.6},  {"C25", 11.9}, {"C30", 14.3},
                             {"C35", 16.7}, {"C40", 19.1}, {"C45", 21.1}, {"C50", 23.1}};
constexpr Grade kFtRows[] = {{"C15", 0.91}, {"C20", 1.1},  {"C25", 1.27}, {"C30", 1.43},
                             {"C35", 1.57}, {"C40", 1.71}, {"C45", 1.8},  {"C50", 1.89}};
constexpr Grade kFyRows[] = {{"HPB235", 210}, {"HRB335", 300}, {"HRB400", 360}};

constexpr Origin kSeismicStirrupRatio =
    by_subject(kEdition, "框架梁沿梁全长箍筋的面积配筋率（抗震）");
constexpr Origin kShearStirrupRatio = by_subject(kEdition, "梁箍筋的最小面积配筋率 0.24f_t/f_yv");
// These are the factors k of ρ_sv,min = k f_t/f_yv, not ratios in themselves. The last row names
// its own source because the column's default is the seismic rule.
constexpr Grade kStirrupRatioRows[] = {{"一级", 0.3},
                                       {"二级", 0.28},
                                       {"三级", 0.26},
                                       {"四级", 0.26},
                                       {"非抗震", 0.24, &kShearStirrupRatio}};
constexpr Origin kLeastStirrupRatio =
    by_subject(kEdition, "箍筋最小面积配筋率 ρ_sv,min = k f_t/f_yv");
constexpr Origin kStirrupDiameterOrigin =
    by_subject(kEdition, "梁箍筋最小直径（梁高不大于 800 mm）");
// There is a row for the non-seismic case alone, so the seismic grades have no entry to look up
// here.
constexpr Grade kStirrupDiameterRows[] = {{"非抗震", 6}};
constexpr Origin kSideBars =
    by_subject(kEdition, "梁侧纵向构造钢筋：腹板高度 h_w ≥ 450 mm 时每侧面积不小于 0.1% b·h_w");

}  // namespace

const GradeColumn kFc = column(kFcRows, &kConcreteTable);
const GradeColumn kFt = column(kFtRows, &kConcreteTable);
const GradeColumn kFy = column(kFyRows, &kBarTable);

const Origin kRectangularFlexure = by_clause(kEdition, "7.2.1");

const GradeColumn kStirrupRatio = column(kStirrupRatioRows, &kSeismicStirrupRatio);
const GradeColumn kStirrupDiameter = column(kStirrupDiameterRows, &kStirrupDiameterOrigin);
const Origin kVolumetricRatio =
    by_subject(kEdition, "箍筋的体积配筋率 ρ_v（箍筋体积与核心混凝土体积之比）");
const Origin kAddedTransverse = by_subject(kEdition, "附加横向钢筋 A_sv ≥ F/(f_yv sinα)");
const Origin kFoldedBeamStirrups = by_subject(kEdition, "折梁内折角处的附加箍筋");

const Origin kTopClearSpacing =
    by_subject(kEdition, "梁上部纵向钢筋水平方向的净间距不应小于 30 mm 和 1.5d");
const Origin kBottomClearSpacing =
    by_subject(kEdition, "梁下部纵向钢筋水平方向的净间距不应小于 25 mm 和 d");
const Origin kLayerClearSpacing =
    by_subject(kEdition, "梁纵向钢筋各层之间的净间距不应小于 25 mm 和 d");
const Origin kLeastFlexuralRatio = by_table(kEdition, "9.5.1");
const Origin kBalancedDepth = by_equation(kEdition, "7.1.4", "7.1.4-1");
const Origin kSectionShear = by_clause(kEdition, "7.5.1");
const Origin kStirrupSpacingMax =
    by_subject(kEdition, "梁中箍筋的最大间距：按梁高 h 及 V 是否大于 0.7f_t b h_0 取用");
const Origin kSideBarSpacing = by_subject(kEdition, "梁侧纵向构造钢筋的间距不宜大于 200 mm");
const Origin kWholeLoadCarried = by_subject(
    kEdition, "位于梁下部或梁截面高度范围内的集中荷载，应全部由附加横向钢筋（箍筋、吊筋）承担");

const Origin kSlabShear = by_equation(kEdition, "7.5.3", "7.5.3-1");
const Origin kSlabBarSpacing =
    by_subject(kEdition,
               "板中受力钢筋的间距：板厚不大于 150 mm 时不宜大于 200 mm，大于 150 mm 时不宜大于 "
               "1.5h，且不宜大于 250 mm");

namespace {

constexpr Origin kSlabShearDepth = by_equation(kEdition, "7.5.3", "7.5.3-2");

}  // namespace

const Origin kFoldedBeamRange =
    by_subject(kEdition, "折梁内折角处的附加箍筋应布置在长度 s = h tan(3α/8) 的范围内");

// The two terms meet at d = 20: up to there 30 mm governs, and 25 mm bars need 37.5 mm.
Q least_top_spacing(Sheet& s, const Q& d) {
  return s.let("s_min,面", max(Q(30), 1.5 * d),
               {.unit = "mm", .note = "上部钢筋的最小净距", .source = &kTopClearSpacing});
}

// Bars up to 25 mm need 25 mm; a 28 mm bar needs its own diameter.
Q least_bottom_spacing(Sheet& s, const Q& d) {
  return s.let("s_min,底", max(Q(25), d),
               {.unit = "mm", .note = "下部钢筋的最小净距", .source = &kBottomClearSpacing});
}

Q least_layer_spacing(Sheet& s, const Q& d) {
  return s.let("s_排", max(Q(25), d),
               {.unit = "mm", .note = "各层钢筋之间的最小净距", .source = &kLayerClearSpacing});
}

// Either term can govern: f_t = 1.43 with f_y = 300 gives 0.2145, but with f_y = 360 only about
// 0.179, so 0.2 applies.
Q least_flexural_ratio(Sheet& s, const Q& ft, const Q& fy) {
  return s.let("ρ_min", max(Q(0.2), 45 * ft / fy),
               {.unit = "%",
                .note = "受弯构件受拉钢筋的最小配筋百分率：0.2 和 45f_t/f_y 中的较大值",
                .source = &kLeastFlexuralRatio});
}

// For callers that know neither f_t nor f_y. It records the constant term under the same symbol as
// least_flexural_ratio(), so a sheet using both would show ρ_min twice.
Q least_flexural_ratio_fixed(Sheet& s) {
  return s.given("ρ_min", 0.2,
                 {.unit = "%",
                  .note = "受弯构件受拉钢筋的最小配筋百分率中的 0.2（另一项 45f_t/f_y 见提示）",
                  .source = &kLeastFlexuralRatio});
}

// f_y and E_s must share a unit: 300 and 200000 N/mm² give 0.8 / (1 + 300 / 660) = 0.55.
Q balanced_depth(Sheet& s, const Q& fy, const Q& Es) {
  return s.let("ξ_b", 0.8 / (1 + fy / (Es * 0.0033)),
               {.note = "相对界限受压区高度：β_1 = 0.8，ε_cu = 0.0033（C50 及以下）",
                .source = &kBalancedDepth});
}

// The root of a root: (800/h0)^0.25 as x^0.25.
Q slab_shear_capacity(Sheet& s, const Q& ft, const Q& b, const Q& h0) {
  // The clamp keeps β_h between 1, for depths up to 800 mm, and about 0.795, from 2000 mm on. A
  // depth of 1000 mm gives 0.8^0.25, about 0.946.
  const Q h0_used =
      s.let("h_0,剪", min(max(Q(800), h0), Q(2000)),
            {.unit = "mm",
             .note = "截面高度影响系数所用 h_0：小于 800 mm 取 800，大于 2000 mm 取 2000",
             .source = &kSlabShearDepth});
  const Q beta_h = s.let("β_h", pow(800 / h0_used, 0.25),
                         {.note = "截面高度影响系数", .source = &kSlabShearDepth});
  // This takes the real h0, not the clamped one, which serves the depth factor alone.
  return s.let("V_c", 0.7 * beta_h * ft * b * h0,
               {.unit = "N", .note = "不配箍筋的板的受剪承载力", .source = &kSlabShear});
}

Q section_shear_limit(Sheet& s, const Q& fc, const Q& b, const Q& h0) {
  const Q ratio = s.let("h_w/b", h0 / b, {.note = "矩形截面 h_w = h_0", .source = &kSectionShear});
  Q k;
  // The three cases join without a jump: the sloped one gives 0.25 at a ratio of 4, 0.225 at 5 and
  // 0.2 at 6.
  if (s.branch(ratio <= 4))
    k = s.let("k_V", Q(0.25), {.note = "受剪截面系数", .source = &kSectionShear});
  else if (s.branch(ratio >= 6))
    k = s.let("k_V", Q(0.2), {.note = "受剪截面系数", .source = &kSectionShear});
  else
    k = s.let("k_V", 0.25 - 0.025 * (ratio - 4),
              {.note = "受剪截面系数，4 与 6 之间按直线内插", .source = &kSectionShear});
  // N/mm² times mm² gives N, and the 1000 turns it into kN: 0.25 · 11.9 · 200 · 465 / 1000 is
  // about 276.7.
  return s.let("V_max", k * fc * b * h0 / 1000,
               {.unit = "kN",
                .note = "受剪截面限制条件 k_V β_c f_c b h_0，β_c = 1.0（C50 及以下）",
                .source = &kSectionShear});
}

Q slab_bar_spacing_max(Sheet& s, const Q& h) {
  const LineDetails details = {
      .unit = "mm", .note = "板中受力钢筋的最大间距", .source = &kSlabBarSpacing};
  // A slab of exactly 150 mm still gets 200. Above that 1.5h governs until it reaches 250: 160 mm
  // gives 240, and 200 mm gives 250 rather than 300.
  if (s.branch(h <= 150)) return s.let("s_max", Q(200), details);
  return s.let("s_max", min(1.5 * h, Q(250)), details);
}

Q side_bar_spacing_max(Sheet& s) {
  return s.given("s_腰,max", 200,
                 {.unit = "mm", .note = "腰筋的最大间距", .source = &kSideBarSpacing});
}

// tan(3α/8) is tan(0.75θ).
Q folded_beam_range(Sheet& s, const Q& h, const Q& theta) {
  // theta is half the corner angle in radians. For a 120° corner 0.75θ is 45°, so the range equals
  // h.
  return s.let("s_规", h * tan(0.75 * theta),
               {.unit = "mm",
                .note = "附加箍筋的布置范围 h tan(3α/8)，θ = α/2",
                .source = &kFoldedBeamRange});
}

// The same rule as least_layer_spacing(), on plain numbers and with no sheet line; a change to one
// belongs in the other too.
double layer_clear_spacing(double d) {
  return std::max(25.0, d);
}

// k = 0.3, f_t = 1.43 and f_yv = 210 give about 0.204 %. The brackets fix the order of the
// operations, and regrouping them could change the last digit.
Q least_stirrup_ratio(Sheet& s, const Q& k, const Q& ft, const Q& fyv) {
  return s.let("ρ_sv,min", 100 * ((k * ft) / fyv),
               {.unit = "%", .note = "沿梁全长的最小配箍率", .source = &kLeastStirrupRatio});
}

// Records the comparison and also returns it, so the caller can decide on it; exactly 450 counts
// as needing bars.
bool side_bars_needed(Sheet& s, const Q& hw) {
  return s.check(hw >= 450, {.note = "腹板高度不小于 450 mm 时配腰筋", .source = &kSideBars});
}

// 0.1 is a percentage, hence the division by 100: b = 200 and h_w = 450 give 90 mm² for each side.
Q side_bar_area(Sheet& s, const Q& b, const Q& hw) {
  return s.let("A_规", ((0.1 * b) * hw) / 100,
               {.unit = "mm²", .note = "每侧腰筋面积不小于 0.1% b·h_w", .source = &kSideBars});
}

}  // namespace zh::gb50010_2002
