#include "wall/boundary.hpp"

#include <cstddef>

#include "core/numeric.hpp"
#include "core/table.hpp"

namespace zh {
namespace {

// fc by concrete grade, C10 to C50.
constexpr double kConcrete[] = {5, 7.2, 9.6, 11.9, 14.3, 16.7, 19.1, 21.1, 23.1};
constexpr std::size_t kC40 = 6;

// 一级(9度), 一级(8度), 二级.
constexpr SeismicRow kSeismic[] = {
    {0.25, 0.20, 0.008, 0.008, 0.012},
    {0.20, 0.15, 0.008, 0.008, 0.012},
    {0.20, 0.15, 0.006, 0.006, 0.010},
};
constexpr std::size_t kGradeTwo = 2;

// lc is the largest of klc hw, 1.5 bw, 450 and, where the first segment has
// its own length, l1; raised in this order (max(x, lc) is lc < x ? x : lc).
Q confined_length(Sheet& sh, const Q& klc, const Q& hw, const Q& bw, const Q* l1) {
  Q lc = max(1.5 * bw, klc * hw);
  lc = max(Q(450), lc);
  if (l1) lc = max(*l1, lc);
  return sh.let("l_c", lc,
                {.unit = "mm",
                 .note = l1 ? "暗柱长度：取 k_lc·h_w、1.5b_w、450 mm 与 l_1 中的大者"
                            : "暗柱长度：取 k_lc·h_w、1.5b_w 与 450 mm 中的大者"});
}

// A note that names the seismic row, composed only for a sheet that is read.
std::string by_grade(const Sheet& sh, const char* what, const WallInputs& in) {
  return sh.recording() ? what + in.grade : std::string();
}

Q confined_factor(Sheet& sh, const WallInputs& in, bool flanged) {
  return sh.given(
      "k_lc", flanged ? in.seismic.klc_flanged : in.seismic.klc_rectangular, "",
      by_grade(sh, flanged ? "有翼墙或端柱的暗柱长度系数：" : "一字形墙的暗柱长度系数：", in));
}

// Core width across a wall of thickness t: cover and stirrup on both faces.
Q core_width(const Q& t, const Q& dv) {
  return t - 2 * (dv + 25);
}

Q web_core(Sheet& sh, const WallInputs& in) {
  return sh.let("b_cor", core_width(in.bw, in.dv),
                {.unit = "mm", .note = "墙肢箍筋核心宽度：两侧各扣保护层 25 mm 与箍筋直径"});
}

Q flange_core(Sheet& sh, const WallInputs& in) {
  return sh.let("b_fcor", core_width(in.bf, in.dv),
                {.unit = "mm", .note = "翼墙箍筋核心宽度：两侧各扣保护层 25 mm 与箍筋直径"});
}

void rectangular(Sheet& sh, const WallInputs& in, WallZone& z) {
  z.lc = confined_length(sh, confined_factor(sh, in, false), in.hw, in.bw, nullptr);
  const char* l1_note = "暗柱第一段长度：不小于墙厚与 400 mm";
  z.l1 = in.bw <= 400
             ? sh.let("l_1", Q(400), {.unit = "mm", .note = l1_note, .condition = "b_w ≤ 400 mm"})
             : sh.let("l_1", in.bw, {.unit = "mm", .note = l1_note, .condition = "b_w > 400 mm"});
  // One cover only along the wall: the segment's other end lies inside it.
  z.l1cor = sh.let("l_1cor", z.l1 - 2 * in.dv - 25,
                   {.unit = "mm", .note = "第一段箍筋核心长度：墙端一侧扣保护层与两个箍筋直径"});
  z.bcor = web_core(sh, in);
  z.Acor = sh.let("A_cor", z.bcor * z.l1cor, {.unit = "mm²", .note = "第一段箍筋核心面积"});
  z.l2cor = sh.let("l_2cor", z.lc - z.l1 - in.dv, {.unit = "mm", .note = "第二段箍筋核心长度"});
}

// The flange takes the larger of bf and 300 on each side of the web.
void tee(Sheet& sh, const WallInputs& in, WallZone& z) {
  z.l1 = sh.let("l_1", in.bf + 300, {.unit = "mm", .note = "暗柱第一段长度：翼墙厚加 300 mm"});
  z.lc = confined_length(sh, confined_factor(sh, in, true), in.hw, in.bw, &z.l1);
  const char* l1f_note = "翼缘第一段暗柱长度：墙厚两侧各取翼墙厚与 300 mm 中的大者";
  z.l1f = in.bf >= 300 ? sh.let("l_1f", in.bw + 2 * in.bf,
                                {.unit = "mm", .note = l1f_note, .condition = "b_f ≥ 300 mm"})
                       : sh.let("l_1f", in.bw + 600,
                                {.unit = "mm", .note = l1f_note, .condition = "b_f < 300 mm"});
  z.bcor = web_core(sh, in);
  z.lfcor = sh.let("l_fcor", z.l1f - 2 * in.dv - z.bcor,
                   {.unit = "mm", .note = "翼缘箍筋核心长度（扣除墙肢核心）"});
  z.bfcor = flange_core(sh, in);
  z.Acor = sh.let("A_cor", 300 * z.bcor + z.bfcor * z.lfcor,
                  {.unit = "mm²", .note = "第一段箍筋核心面积：伸入墙肢 300 mm 与翼缘"});
  z.lcf = sh.let("l_cf", 4 * in.bf + in.bw, {.unit = "mm", .note = "翼缘暗柱长度"});
}

// Each wall of the corner takes the other's thickness and the larger of its
// own thickness and 300.
void corner(Sheet& sh, const WallInputs& in, WallZone& z) {
  const char* l1_note = "暗柱第一段长度：翼墙厚加墙厚与 300 mm 中的大者";
  z.l1 = in.bw + in.bf <= in.bf + 300
             ? sh.let("l_1", in.bf + 300,
                      {.unit = "mm", .note = l1_note, .condition = "b_w + b_f ≤ b_f + 300"})
             : sh.let("l_1", in.bw + in.bf,
                      {.unit = "mm", .note = l1_note, .condition = "b_w + b_f > b_f + 300"});
  z.lc = confined_length(sh, confined_factor(sh, in, true), in.hw, in.bw, &z.l1);
  const char* l1f_note = "翼缘第一段暗柱长度：墙厚加翼墙厚与 300 mm 中的大者";
  z.l1f = in.bf >= 300 ? sh.let("l_1f", in.bw + in.bf,
                                {.unit = "mm", .note = l1f_note, .condition = "b_f ≥ 300 mm"})
                       : sh.let("l_1f", in.bw + 300,
                                {.unit = "mm", .note = l1f_note, .condition = "b_f < 300 mm"});
  z.l1cor =
      sh.let("l_1cor", z.l1 - 2 * in.dv - 25, {.unit = "mm", .note = "墙肢第一段箍筋核心长度"});
  z.bcor = web_core(sh, in);
  z.lfcor = sh.let("l_fcor", z.l1f - 2 * in.dv, {.unit = "mm", .note = "翼缘箍筋核心长度"});
  z.bfcor = flange_core(sh, in);
  z.Acor = sh.let("A_cor", z.bcor * (z.l1 - in.bf) + z.bfcor * z.lfcor,
                  {.unit = "mm²", .note = "第一段箍筋核心面积：墙肢与翼缘"});
  z.lcf = sh.let("l_cf", max(in.bw + 300, z.lc),
                 {.unit = "mm", .note = "翼缘暗柱长度：取 l_c 与 b_w + 300 mm 中的大者"});
}

// The column, at least 2 bw along the wall, and 300 of the wall beyond it.
void end_column(Sheet& sh, const WallInputs& in, WallZone& z) {
  const char* l1_note = "暗柱第一段长度：端柱（不小于 2b_w）加 300 mm";
  z.l1 = in.bc + 300 <= 2 * in.bw + 300
             ? sh.let("l_1", 2 * in.bw + 300,
                      {.unit = "mm", .note = l1_note, .condition = "b_c + 300 ≤ 2b_w + 300"})
             : sh.let("l_1", in.bc + 300,
                      {.unit = "mm", .note = l1_note, .condition = "b_c + 300 > 2b_w + 300"});
  z.lc = confined_length(sh, confined_factor(sh, in, true), in.hw, in.bw, &z.l1);
  z.l1f = sh.let("l_1f", 2 * in.bw, {.unit = "mm", .note = "端柱第一段暗柱长度"});
}

}  // namespace

double concrete_fc(int index) {
  return row(kConcrete, index, kC40);
}

const SeismicRow& seismic_row(int index) {
  return row(kSeismic, index, kGradeTwo);
}

WallEnd wall_end(int index) {
  constexpr WallEnd kEnds[] = {WallEnd::Rectangular, WallEnd::Tee, WallEnd::Corner,
                               WallEnd::EndColumn};
  return row(kEnds, index, 0);
}

Stirrups stirrups(Sheet& sh, const WallInputs& in) {
  Stirrups s;
  s.fyv = in.dv >= 12
              ? sh.let("f_yv", Q(300),
                       {.unit = "N/mm²", .note = "箍筋按 II 级钢", .condition = "d_v ≥ 12 mm"})
              : sh.let("f_yv", Q(210),
                       {.unit = "N/mm²", .note = "箍筋按 I 级钢", .condition = "d_v < 12 mm"});
  // 0.785 dv^2 with the square taken first: for 12 mm that is 113.04, where
  // 0.785 x 12 x 12 comes out a hair below.
  s.Asv1 = sh.let("A_sv1", 0.785 * square(in.dv), {.unit = "mm²", .note = "单肢箍筋面积"});
  const Q fc = sh.given("f_c", in.fc, "N/mm²", in.concrete);
  // max(least, r) is r < least ? least : r.
  const Q v1_min =
      sh.given("ρ_v1,min", in.seismic.rho_v1_min, "", by_grade(sh, "第一段最小体积配箍率：", in));
  s.rho_v1 = sh.let("ρ_v1", max(v1_min, 0.2 * fc / s.fyv),
                    {.note = "第一段体积配箍率：配箍特征值 λ_v = 0.2，不小于 ρ_v1,min"});
  const Q v2_min =
      sh.given("ρ_v2,min", in.seismic.rho_v2_min, "", by_grade(sh, "第二段最小体积配箍率：", in));
  s.rho_v2 = sh.let("ρ_v2", max(v2_min, 0.1 * fc / s.fyv),
                    {.note = "第二段体积配箍率：配箍特征值 λ_v = 0.1，不小于 ρ_v2,min"});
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
