#include "wall/boundary.hpp"

#include "codes/gb50010_2002.hpp"
#include "codes/gb50011_2001.hpp"
#include "codes/program.hpp"
#include "core/numeric.hpp"
#include "core/table.hpp"

namespace zh {
namespace {

using gb50011_2001::confined_length;

// A note that names the seismic row, composed only for a sheet that is read.
std::string by_grade(const Sheet& sh, const char* what, const WallInputs& in) {
  return sh.recording() ? what + in.chosen_grade : std::string();
}

Q confined_factor(Sheet& sh, const WallInputs& in, bool flanged) {
  return sh.given(
      "k_lc", flanged ? gb50011_2001::kConfinedFactorFlanged : gb50011_2001::kConfinedFactor,
      in.grade,
      {.note = by_grade(sh, flanged ? "有翼墙或端柱的暗柱长度系数：" : "一字形墙的暗柱长度系数：",
                        in)});
}

// A length of the zone the window takes by its own rule.
LineDetails segment(const char* note) {
  return {.unit = "mm", .note = note, .source = &program::kFirstSegment};
}
LineDetails core(const char* note) {
  return {.unit = "mm", .note = note, .source = &program::kWallCores};
}

// Core width across a wall of thickness t: cover and stirrup on both faces.
Q core_width(const Q& t, const Q& dv) {
  return t - 2 * (dv + 25);
}

Q web_core(Sheet& sh, const WallInputs& in) {
  return sh.let("b_cor", core_width(in.bw, in.dv),
                core("墙肢箍筋核心宽度：两侧各扣保护层 25 mm 与箍筋直径"));
}

Q flange_core(Sheet& sh, const WallInputs& in) {
  return sh.let("b_fcor", core_width(in.bf, in.dv),
                core("翼墙箍筋核心宽度：两侧各扣保护层 25 mm 与箍筋直径"));
}

void rectangular(Sheet& sh, const WallInputs& in, WallZone& z) {
  z.lc = confined_length(sh, confined_factor(sh, in, false), in.hw, in.bw, nullptr);
  const LineDetails l1 = segment("暗柱第一段长度：不小于墙厚与 400 mm");
  z.l1 = sh.branch(in.bw <= 400) ? sh.let("l_1", Q(400), l1) : sh.let("l_1", in.bw, l1);
  // One cover only along the wall: the segment's other end lies inside it.
  z.l1cor = sh.let("l_1cor", z.l1 - 2 * in.dv - 25,
                   core("第一段箍筋核心长度：墙端一侧扣保护层与两个箍筋直径"));
  z.bcor = web_core(sh, in);
  z.Acor = sh.let("A_cor", z.bcor * z.l1cor,
                  {.unit = "mm²", .note = "第一段箍筋核心面积", .source = &kArithmetic});
  z.l2cor = sh.let("l_2cor", z.lc - z.l1 - in.dv, core("第二段箍筋核心长度"));
}

// The flange takes the larger of bf and 300 on each side of the web.
void tee(Sheet& sh, const WallInputs& in, WallZone& z) {
  z.l1 = sh.let("l_1", in.bf + 300, segment("暗柱第一段长度：翼墙厚加 300 mm"));
  z.lc = confined_length(sh, confined_factor(sh, in, true), in.hw, in.bw, &z.l1);
  const LineDetails l1f = segment("翼缘第一段暗柱长度：墙厚两侧各取翼墙厚与 300 mm 中的大者");
  z.l1f = sh.branch(in.bf >= 300) ? sh.let("l_1f", in.bw + 2 * in.bf, l1f)
                                  : sh.let("l_1f", in.bw + 600, l1f);
  z.bcor = web_core(sh, in);
  z.lfcor = sh.let("l_fcor", z.l1f - 2 * in.dv - z.bcor, core("翼缘箍筋核心长度（扣除墙肢核心）"));
  z.bfcor = flange_core(sh, in);
  z.Acor = sh.let("A_cor", 300 * z.bcor + z.bfcor * z.lfcor,
                  {.unit = "mm²",
                   .note = "第一段箍筋核心面积：伸入墙肢 300 mm 与翼缘",
                   .source = &program::kWallCores});
  z.lcf = sh.let("l_cf", 4 * in.bf + in.bw, segment("翼缘暗柱长度"));
}

// Each wall of the corner takes the other's thickness and the larger of its
// own thickness and 300.
void corner(Sheet& sh, const WallInputs& in, WallZone& z) {
  const LineDetails l1 = segment("暗柱第一段长度：翼墙厚加墙厚与 300 mm 中的大者");
  z.l1 = sh.branch(in.bw + in.bf <= in.bf + 300) ? sh.let("l_1", in.bf + 300, l1)
                                                 : sh.let("l_1", in.bw + in.bf, l1);
  z.lc = confined_length(sh, confined_factor(sh, in, true), in.hw, in.bw, &z.l1);
  const LineDetails l1f = segment("翼缘第一段暗柱长度：墙厚加翼墙厚与 300 mm 中的大者");
  z.l1f = sh.branch(in.bf >= 300) ? sh.let("l_1f", in.bw + in.bf, l1f)
                                  : sh.let("l_1f", in.bw + 300, l1f);
  z.l1cor = sh.let("l_1cor", z.l1 - 2 * in.dv - 25, core("墙肢第一段箍筋核心长度"));
  z.bcor = web_core(sh, in);
  z.lfcor = sh.let("l_fcor", z.l1f - 2 * in.dv, core("翼缘箍筋核心长度"));
  z.bfcor = flange_core(sh, in);
  z.Acor =
      sh.let("A_cor", z.bcor * (z.l1 - in.bf) + z.bfcor * z.lfcor,
             {.unit = "mm²", .note = "第一段箍筋核心面积：墙肢与翼缘", .source = &kArithmetic});
  z.lcf = sh.let("l_cf", max(in.bw + 300, z.lc),
                 segment("翼缘暗柱长度：取 l_c 与 b_w + 300 mm 中的大者"));
}

// The column, at least 2 bw along the wall, and 300 of the wall beyond it.
void end_column(Sheet& sh, const WallInputs& in, WallZone& z) {
  const LineDetails l1 = segment("暗柱第一段长度：端柱（不小于 2b_w）加 300 mm");
  z.l1 = sh.branch(in.bc + 300 <= 2 * in.bw + 300) ? sh.let("l_1", 2 * in.bw + 300, l1)
                                                   : sh.let("l_1", in.bc + 300, l1);
  z.lc = confined_length(sh, confined_factor(sh, in, true), in.hw, in.bw, &z.l1);
  z.l1f = sh.let("l_1f", 2 * in.bw, segment("端柱第一段暗柱长度"));
}

}  // namespace

WallEnd wall_end(int index) {
  constexpr WallEnd kEnds[] = {WallEnd::Rectangular, WallEnd::Tee, WallEnd::Corner,
                               WallEnd::EndColumn};
  return row(kEnds, index, 0);
}

Stirrups stirrups(Sheet& sh, const WallInputs& in) {
  Stirrups s;
  sh.note("钢筋直径小于 12 mm 按 I 级钢筋，否则按 II 级钢筋", &program::kGradeByDiameter);
  s.fyv = sh.given("f_yv", gb50010_2002::kFy, sh.branch(in.dv >= 12) ? "HRB335" : "HPB235",
                   {.unit = "N/mm²", .note = "箍筋"});
  // 0.785 dv^2 with the square taken first: for 12 mm that is 113.04, where
  // 0.785 x 12 x 12 comes out a hair below.
  s.Asv1 = sh.let("A_sv1", 0.785 * square(in.dv),
                  {.unit = "mm²", .note = "单肢箍筋面积", .source = &kArithmetic});
  s.fc = sh.given("f_c", program::fc_with_old_c10(), in.concrete,
                  {.unit = "N/mm²", .note = in.chosen_concrete});
  const Q v_min = sh.given("ρ_v,min", program::kVolumetricLeast, in.grade,
                           {.note = by_grade(sh, "最小体积配箍率：", in)});
  s.rho_v1 = gb50011_2001::first_segment_ratio(sh, v_min, s.fc, s.fyv);
  s.rho_v2 = gb50011_2001::second_segment_ratio(sh, v_min, s.fc, s.fyv);
  return s;
}

WallZone wall_zone(Sheet& sh, const WallInputs& in) {
  WallZone z;
  switch (in.type) {
    case WallEnd::Rectangular:
      rectangular(sh, in, z);
      break;
    case WallEnd::Tee:
      tee(sh, in, z);
      break;
    case WallEnd::Corner:
      corner(sh, in, z);
      break;
    case WallEnd::EndColumn:
      end_column(sh, in, z);
      break;
  }
  return z;
}

WallZone bare(const WallZone& z) {
  WallZone b;
  b.l1 = bare(z.l1);
  b.lc = bare(z.lc);
  b.l1f = bare(z.l1f);
  b.lcf = bare(z.lcf);
  b.bcor = bare(z.bcor);
  b.l1cor = bare(z.l1cor);
  b.l2cor = bare(z.l2cor);
  b.bfcor = bare(z.bfcor);
  b.lfcor = bare(z.lfcor);
  b.Acor = bare(z.Acor);
  return b;
}

Q rectangular_legs(const WallZone& z, const Q& nL) {
  return nL * z.l1cor + 2 * z.bcor;
}

Q rectangular_second_legs(const WallZone& z, const Q& n) {
  return n * z.l2cor + 2 * z.bcor;
}

// nf legs along the flange, 2 across its ends, 2 along the web through the
// flange and 300 into the web, 1 across the web end.
Q tee_legs(const WallZone& z, const Q& bf, const Q& nf) {
  return nf * z.lfcor + 2 * z.bfcor + 2 * (bf + 300) + z.bcor;
}

// nw legs along the web, nf along the flange, 1 across each end.
Q corner_legs(const WallZone& z, const Q& nw, const Q& nf) {
  return nf * z.lfcor + nw * z.l1cor + z.bfcor + z.bcor;
}

Q added_legs(const Q& sv, const Q& core, const Q& x, const Q& rho_v2, const Q& Asv1) {
  return whole(1 + (sv * core * x * rho_v2 - 2 * Asv1 * core) / (Asv1 * x));
}

}  // namespace zh
