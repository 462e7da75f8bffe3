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

}  // namespace zh::program
