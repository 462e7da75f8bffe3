#include "codes/program.hpp"

namespace zh::program {

const Origin kFlexuralOnly = program_rule(
    "轴心受拉、偏心受拉和偏心受压构件的最大裂缝宽度亦按同一公式计算，α_cr 分别取 "
    "2.7、2.4 和 2.1",
    &gbj10_89::kEdition);

const Origin kBarCentroid =
    program_rule("受拉钢筋合力点至受拉边缘的距离按保护层厚度加钢筋半径（双排另加排距之半）确定");

const Origin kCantileverDeflection =
    program_rule("悬臂构件自由端挠度 f = M_s l_0²/(4B)，系数 S 取 1/4", &gbj10_89::kEdition);

namespace {

const Origin kCantileverLimit = program_rule(
    "悬臂构件以其悬臂长度的 2 倍作为计算跨度 l_0，按其确定跨度分档与挠度限值", &gbj10_89::kEdition);

}  // namespace

gbj10_89::DeflectionLimit cantilever_deflection_limit(Sheet& s, const Q& l0, bool stricter) {
  const double n = gbj10_89::deflection_denominator(s, l0, stricter) / 2;
  const Q f_lim = s.let("f_lim", l0 / n,
                        {.unit = "mm",
                         .note = "悬臂构件的挠度限值：简支构件限值的分母减半",
                         .source = &kCantileverLimit});
  return {n, f_lim, &kCantileverLimit};
}

namespace {

constexpr Grade kFinishRows[] = {{"大理石", 1.16}, {"木地板", 0.7},
                                 {"耐磨砖", 1.0},  {"膨胀珍珠岩隔热砖", 1.8},
                                 {"水磨石", 0.65}, {"屋面大介砖隔热层", 3.0}};
constexpr Origin kFinishTable =
    program_rule("楼面面层按实际做法计算，材料自重按附录 A 取用", &gb50009_2001::kEdition);

constexpr Grade kRailingRows[] = {{"钢栏杆", 1.4}, {"木栏杆", 1.0}, {"砖砌栏杆", 3.5}};
constexpr Origin kRailingTable =
    program_rule("栏杆（栏板）按实际做法计算自重", &gb50009_2001::kEdition);

constexpr Origin kOneTenth = program_rule();
constexpr Grade kMomentRows[] = {{"1/8", 0.125, &kArithmetic}, {"1/10", 0.1, &kOneTenth}};

}  // namespace

const GradeColumn kFinish = column(kFinishRows, &kFinishTable);
const Origin kAssumedLayers =
    program_rule("面层、底层按实际做法计算，材料自重按附录 A 取用", &gb50009_2001::kEdition);

const Origin kStairThickness = program_rule();
const GradeColumn kRailing = column(kRailingRows, &kRailingTable);
const Origin kRailingShare = program_rule();
const GradeColumn kMomentCoefficient = column(kMomentRows, &kOneTenth);
const Origin kGradeByDiameter = program_rule();
const Origin kStairDepth =
    program_rule("板的混凝土保护层厚度按环境类别和混凝土强度等级取用", &gb50010_2002::kEdition);
const Origin kStairCrackWidth = program_rule(
    "裂缝宽度公式中 c 为最外层纵向受拉钢筋外边缘至受拉区底边的距离", &gbj10_89::kEdition);
const Origin kStairDeflectionUnderOneTenth =
    program_rule("挠度按结构力学方法计算，计算简图应与求弯矩时相同", &gbj10_89::kEdition);

const GradeColumn& fc_with_old_c10() {
  static const GradeColumn fc = {gb50010_2002::kFc.rows, gb50010_2002::kFc.size,
                                 gb50010_2002::kFc.source, &gbj10_89::kFc,
                                 "GB 50010-2002 无 C10，按 GBJ 10-89 取值"};
  return fc;
}

}  // namespace zh::program
