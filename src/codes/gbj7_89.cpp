/*
 * Computes the active pressure coefficient and its resultant in one pass. Angles become radians
 * first, then the surcharge and cohesion factors are formed, then the two factors under the root,
 * and last Ka and Ea. Each divisor and the root are tested before use; on a fault the result
 * returns at once, with the later fields left at their defaults, so callers must look at `fault`
 * before reading Ka or Ea.
 */
#include "codes/gbj7_89.hpp"

#include <cmath>

#include "core/numeric.hpp"

namespace zh::gbj7_89 {
const Origin kFormula = by_equation(kEdition, "6.4.4", "6.4.4");

namespace {

constexpr Origin kResultant = by_subject(kEdition, "主动土压力 E_a = K_a γ h²/2（每米墙长）");

Q radians(Sheet& s, const char* symbol, const Q& degrees) {
  return s.let(symbol, degrees / 180 * kPi,
               {.unit = "rad", .note = "角度换算为弧度，π 取 3.1415926", .source = &kArithmetic});
}

}  // namespace

// Formula 6.4.4 as the code writes it, step by step; only an exactly zero
// sine stops it (180 degrees gives 5.4e-8 with this pi, and a finite Ka).
EarthPressure active_earth_pressure(Sheet& s, const EarthPressureInput& in) {
  using Fault = EarthPressure::Fault;
  EarthPressure r;
  const Q a = radians(s, "α_r", in.alpha), b = radians(s, "β_r", in.beta);
  const Q v = radians(s, "ψ_r", in.psi), d = radians(s, "δ_r", in.delta);
  const Q gh = s.let("γh", in.gamma * in.h,
                     {.unit = "kN/m²", .note = "填土重度与墙高之积", .source = &kArithmetic});
  // γh divides in both K_q and η. The comma expression sets the fault and then returns r.
  if (gh == 0) return r.fault = Fault::ZeroGammaH, r;
  const Q s_ab = s.let("sin(α+β)", sin(a + b), {.source = &kArithmetic});
  if (s_ab == 0) return r.fault = Fault::ZeroSinAlphaBeta, r;
  r.Kq = s.let("K_q", 1 + 2 * in.q / gh * sin(a) * cos(b) / s_ab,
               {.note = "考虑地表均布荷载的系数", .source = &kFormula});
  r.eta = s.let("η", 2 * in.c / gh, {.note = "考虑粘聚力的系数", .source = &kFormula});
  const Q sa = s.let("sinα", sin(a), {.source = &kArithmetic});
  const Q s_sum = s.let("sin(α+β−ψ−δ)", sin(a + b - v - d), {.source = &kArithmetic});
  const Q divisor = pow(sa * s_sum, 2);
  // The squared product does not tell which sine vanished, so the smaller magnitude is named; a
  // tie names sin α.
  if (divisor == 0)
    return r.fault =
               std::fabs(sa.v()) <= std::fabs(s_sum.v()) ? Fault::ZeroSinAlpha : Fault::ZeroSinSum,
           r;
  const Q cohesion = r.eta * sa * cos(v);
  r.root_fill = s.let("R_1", r.Kq * s_ab * sin(v - b) + cohesion,
                      {.note = "根号下的第一个因子：填土坡度项", .source = &kFormula});
  r.root_wall = s.let("R_2", r.Kq * sin(a - d) * sin(v + d) + cohesion,
                      {.note = "根号下的第二个因子：墙背摩擦项", .source = &kFormula});
  const Q product = r.root_fill * r.root_wall;
  // The check is recorded before the early return, so a sheet that stops here still shows the
  // failed condition.
  s.check(product >= 0, {.note = "根号下的数值不为负，式 6.4.4 可以计算", .source = &kArithmetic});
  if (product < 0) return r.fault = Fault::NegativeRoot, r;
  // A vertical smooth back, level fill, ψ = 30°, no load and no cohesion: divisor 0.75, root √(0.5
  // · 0.5) = 0.5, bracket 1 + 0.25 − 1 = 0.25, so Ka is about 1/3.
  r.Ka = s.let("K_a",
               s_ab / divisor *
                   (r.Kq * (s_ab * sin(a - d) + sin(v + d) * sin(v - b)) +
                    2 * r.eta * sa * cos(v) * cos(a + b - v - d) - 2 * sqrt(product)),
               {.note = "主动土压力系数", .source = &kFormula});
  r.Ea = s.let("E_a", r.Ka * (in.h * in.h) * in.gamma / 2,
               {.unit = "kN", .note = "每米墙长的主动土压力 Ka·h²·γ/2", .source = &kResultant});
  return r;
}

EarthPressure active_earth_pressure(const EarthPressureInput& in) {
  // A throwaway sheet runs the same steps, so both overloads agree in numbers and faults.
  Sheet none;
  return active_earth_pressure(none, in);
}

}  // namespace zh::gbj7_89
