// The stair's serviceability checks: the deflection of the simply supported
// strip with its long-term stiffness, and the crack width of the bars chosen.
#include "codes/gb50009_2001.hpp"
#include "codes/gbj10_89.hpp"
#include "codes/program.hpp"
#include "core/numeric.hpp"
#include "stair/form_lt.hpp"

namespace zh {

void form_lt::ndjs() {
  if (edition() == 1) return ndjs_current();
  const StairGeometry& G = geo_;
  const StairLoads& L = load_;
  const StairSection& S = sec_;
  StairChecks& C = chk_;
  Sheet& sh = sheet();
  const Q l0 = G.l0;
  const Q Ate = strip_ratios();
  nonzero(L.bt, "Txt_bt", "梯跑宽度 bt");
  nonzero(l0, span_cause(), "梯段跨度 l0");
  const Q g_dead = sh.let(
      "g_k", L.gr * 120 / L.bt + 1000 * (L.G / l0),
      {.unit = "kN/m", .note = "恒载标准值（验算用，与 g 同）", .source = &program::kRailingShare});
  C.Mgk = sh.let("M_gk", S.km * (l0 * (l0 * g_dead)),
                 {.unit = "N·mm", .note = "恒载标准值产生的跨中弯矩", .source = &kArithmetic});
  write("txt_mgk", C.Mgk / 1e6);
  C.Ms = sh.let("M_s", S.km * (l0 * (l0 * (L.q + g_dead))),
                {.unit = "N·mm",
                 .note = "荷载效应标准组合的跨中弯矩",
                 .source = &gb50009_2001::kCharacteristic});
  write("txt_ms", C.Ms / 1e6);
  // A zero moment needs a dead load that cancels the live load, which only
  // the railing's share over a negative flight width can bring about.
  nonzero(C.Ms, "Txt_bt", "短期弯矩 Ms");
  C.kx = sh.let("k_x", whole(1000 * (1 - C.Mgk / C.Ms)) / 1000,
                {.note = "活载弯矩占 M_s 的比例，截取到 0.001", .source = &kArithmetic});
  write("txt_kx", C.kx);
  C.Ml = sh.let("M_l", S.km * (l0 * (l0 * (L.q * L.psi_q + g_dead))),
                {.unit = "N·mm",
                 .note = "荷载效应准永久组合的跨中弯矩",
                 .source = &gb50009_2001::kQuasiPermanentCombination});
  nonzero(S.As_used, area_cause_, "实配钢筋面积 As");
  C.sigma_s = gbj10_89::steel_stress(sh, C.Ms, gbj10_89::lever_area(S.h0, S.As_used));
  nonzero(Ate, thickness_cause(), "受拉有效面积 Ate");
  C.rho_te = gbj10_89::tension_ratio_at_least(sh, S.As_used, Ate);
  nonzero(C.sigma_s, "Txt_bt", "钢筋应力 σs");
  C.psi = gbj10_89::psi_in_turn(sh, S.ftk, C.rho_te, C.sigma_s);
  C.Bs = gbj10_89::short_term_stiffness_in_turn(sh, S.h0, S.As_used, S.Es, C.psi, C.rho, C.alpha_E);
  // Long-term stiffness with a creep factor of 2: Bs Ms / (Ml (2 - 1) + Ms).
  nonzero(C.Ms + C.Ml, "Txt_bt", "弯矩 Ms+Ml");
  C.B = sh.let("B", single(C.Bs * (C.Ms / (C.Ms + C.Ml))),
               {.unit = "N·mm²",
                .note = "长期刚度 B_s·M_s/(M_l(θ − 1) + M_s)，无受压钢筋，θ = 2",
                .source = &gbj10_89::kLongTermStiffness});
  // A simply supported strip whatever the moment coefficient, over the
  // horizontal projection l0 of the span; 5/384 stands as it is written.
  nonzero(C.B, depth_cause(), "长期刚度 B");
  const Q five_384 = gbj10_89::uniform_load_deflection_factor(sh);
  C.f = sh.let("f", whole(100 * (pow(l0, 4) * ((L.q + L.g) * five_384) / C.B)) / 100,
               {.unit = "mm",
                .note = "跨中挠度，按简支板 5(q + g)l_0⁴/(384B)，截取到 0.01 mm",
                .source = S.simply_supported ? &gbj10_89::kDeflection
                                             : &program::kStairDeflectionUnderOneTenth});
  nonzero(C.f, thickness_cause(), "跨中挠度 f");
  C.nf =
      sh.let("n_f", whole(l0 / C.f), {.note = "挠度为跨度的 1/n_f，取整", .source = &kArithmetic});
}

void form_lt::lfys() {
  if (edition() == 1) return lfys_current();
  const StairSection& S = sec_;
  const StairChecks& C = chk_;
  chk_.w = program::stair_crack_width(sheet(), S.nu, S.d, C.rho_te, C.sigma_s, C.psi, S.Es);
}

// The window shows the deflection and the crack width and judges neither;
// its sheet compares them with the limits for a floor member indoors.
void form_lt::limits() {
  Sheet& sh = sheet();
  if (!sh.recording()) return;
  if (edition() == 1) return limits_current();
  const gbj10_89::DeflectionLimit f = gbj10_89::deflection_limit(sh, geo_.l0, false);
  sh.check(chk_.f <= f.f_lim, {.note = "跨中挠度", .source = f.source, .review = true});
  gbj10_89::check_crack_width_indoors(sh, chk_.w);
}

}  // namespace zh
