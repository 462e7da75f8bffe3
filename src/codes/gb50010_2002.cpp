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
constexpr Grade kStirrupRatioRows[] = {{"一级", 0.3},
                                       {"二级", 0.28},
                                       {"三级", 0.26},
                                       {"四级", 0.26},
                                       {"非抗震", 0.24, &kShearStirrupRatio}};
constexpr Origin kLeastStirrupRatio =
    by_subject(kEdition, "箍筋最小面积配筋率 ρ_sv,min = k f_t/f_yv");
constexpr Origin kStirrupDiameterOrigin =
    by_subject(kEdition, "梁箍筋最小直径（梁高不大于 800 mm）");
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

double layer_clear_spacing(double d) {
  return std::max(25.0, d);
}

Q least_stirrup_ratio(Sheet& s, const Q& k, const Q& ft, const Q& fyv) {
  return s.let("ρ_sv,min", 100 * ((k * ft) / fyv),
               {.unit = "%", .note = "沿梁全长的最小配箍率", .source = &kLeastStirrupRatio});
}

bool side_bars_needed(Sheet& s, const Q& hw) {
  return s.check(hw >= 450, {.note = "腹板高度不小于 450 mm 时配腰筋", .source = &kSideBars});
}

Q side_bar_area(Sheet& s, const Q& b, const Q& hw) {
  return s.let("A_规", ((0.1 * b) * hw) / 100,
               {.unit = "mm²", .note = "每侧腰筋面积不小于 0.1% b·h_w", .source = &kSideBars});
}

}  // namespace zh::gb50010_2002
