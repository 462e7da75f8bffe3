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
constexpr Grade kLongitudinalRows[] = {
    {"一级（9度）", 0.012}, {"一级（7、8度）", 0.012}, {"二级", 0.01}};
constexpr Origin kConfinedLength = by_subject(
    kEdition,
    "约束边缘构件沿墙肢的长度 l_c：不小于表列值、1.5b_w 和 450 mm，有翼墙或端柱时不小于翼墙"
    "厚度或端柱沿墙肢方向截面高度加 300 mm");
constexpr Origin kCharacteristic = by_subject(
    kEdition, "约束边缘构件的配箍特征值 λ_v：阴影部分 λ_v，其余部分 λ_v/2，ρ_v = λ_v f_c/f_yv");

}  // namespace

const GradeColumn kConfinedFactor = column(kConfinedRows, &kConfinedTable);
const GradeColumn kConfinedFactorFlanged = column(kFlangedRows, &kConfinedTable);
const GradeColumn kLongitudinalRatio = column(kLongitudinalRows, &kConfinedTable);

Q confined_length(Sheet& s, const Q& klc, const Q& hw, const Q& bw, const Q* l1) {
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
  return s.let("ρ_v1", max(least, 0.2 * fc / fyv),
               {.note = "第一段体积配箍率：配箍特征值 λ_v = 0.2，不小于 ρ_v1,min",
                .source = &kCharacteristic});
}

Q second_segment_ratio(Sheet& s, const Q& least, const Q& fc, const Q& fyv) {
  return s.let("ρ_v2", max(least, 0.1 * fc / fyv),
               {.note = "第二段体积配箍率：配箍特征值 λ_v = 0.1，不小于 ρ_v2,min",
                .source = &kCharacteristic});
}

const GradeColumn kStirrupDiameter = {kStirrupDiameterRows, std::size(kStirrupDiameterRows),
                                      &kStirrupDiameterOrigin, &gb50010_2002::kStirrupDiameter};
const Origin kHeavyBeamEnd =
    by_subject(kEdition, "梁端纵向受拉钢筋配筋率大于 2% 时，箍筋最小直径增大 2 mm");

}  // namespace zh::gb50011_2001
