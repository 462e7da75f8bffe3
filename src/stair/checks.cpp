// The stair's serviceability checks: the deflection of the simply supported
// strip with its long-term stiffness, and the crack width of the bars chosen.
#include "core/numeric.hpp"
#include "stair/form_lt.hpp"

namespace zh {

void form_lt::ndjs() {
  const StairGeometry& G = geo_;
  const StairLoads& L = load_;
  const StairSection& S = sec_;
  StairChecks& C = chk_;
  Sheet& sh = sheet();
  const Q l0 = G.l0;
  // The hidden fields are written as their values come, so a stop further
  // down leaves the ones before it.
  nonzero(S.Ec, "Cmb_Hnt", "砼弹性模量 Ec ");
  C.alpha_E = sh.let("α_E", S.Es / S.Ec, {.note = "钢筋与混凝土弹性模量之比"});
  nonzero(S.h0, depth_cause(), "有效高度 h0 ");
  C.rho = sh.let("ρ", S.As_used / (S.h0 * 1000), {.note = "纵向受拉钢筋配筋率"});
  // Half the strip's section is in tension.
  const Q Ate = sh.let("A_te", G.h * (1000 * 0.5),
                       {.unit = "mm²", .note = "有效受拉混凝土截面面积：每米宽截面的一半"});
  write("txt_p", 100 * C.rho);
  write("txt_lh", l0 / S.h0);
  nonzero(L.bt, "Txt_bt", "梯跑宽度 bt ");
  nonzero(l0, span_cause(), "梯段跨度 l0 ");
  const Q g_dead = sh.let("g_k", L.gr * 120 / L.bt + 1000 * (L.G / l0),
                          {.unit = "kN/m", .note = "恒载标准值（验算用，与 g 同）"});
  C.Mgk = sh.let("M_gk", S.km * (l0 * (l0 * g_dead)),
                 {.unit = "N·mm", .note = "恒载标准值产生的跨中弯矩"});
  write("txt_mgk", C.Mgk / 1e6);
  C.Ms = sh.let("M_s", S.km * (l0 * (l0 * (L.q + g_dead))),
                {.unit = "N·mm", .note = "荷载效应标准组合的跨中弯矩"});
  write("txt_ms", C.Ms / 1e6);
  // A zero moment needs a dead load that cancels the live load, which only
  // the railing's share over a negative flight width can bring about.
  nonzero(C.Ms, "Txt_bt", "短期弯矩 Ms ");
  C.kx = sh.let("k_x", whole(1000 * (1 - C.Mgk / C.Ms)) / 1000,
                {.note = "活载弯矩占 M_s 的比例，截取到 0.001"});
  write("txt_kx", C.kx);
  C.Ml = sh.let("M_l", S.km * (l0 * (l0 * (L.q * L.psi_q + g_dead))),
                {.unit = "N·mm", .note = "荷载效应准永久组合的跨中弯矩"});
  nonzero(S.As_used, area_cause_, "实配钢筋面积 As ");
  C.sigma_s = sh.let("σ_s", C.Ms / (S.As_used * (S.h0 * 0.87)),
                     {.unit = "N/mm²", .note = "标准组合下纵向受拉钢筋的应力"});
  nonzero(Ate, thickness_cause(), "受拉有效面积 Ate ");
  // Below 0.01 the ratio is taken as 0.01, the coefficient kept within 0.4 to 1.
  C.rho_te = sh.let("ρ_te", max(0.01, S.As_used / Ate),
                    {.note = "按有效受拉截面计算的配筋率，小于 0.01 时取 0.01"});
  nonzero(C.sigma_s, "Txt_bt", "钢筋应力 σs ");
  C.psi = sh.let("ψ", min(1, max(0.4, 1.1 - 0.65 * S.ftk / C.rho_te / C.sigma_s)),
                 {.note = "裂缝间纵向受拉钢筋应变不均匀系数，取 0.4～1"});
  C.Bs =
      sh.let("B_s", square(S.h0) * S.As_used * S.Es / (0.2 + C.psi * 1.15 + C.rho * C.alpha_E * 6),
             {.unit = "N·mm²", .note = "短期刚度"});
  // Long-term stiffness with a creep factor of 2: Bs Ms / (Ml (2 - 1) + Ms).
  nonzero(C.Ms + C.Ml, "Txt_bt", "弯矩 Ms+Ml ");
  C.B = sh.let("B", single(C.Bs * (C.Ms / (C.Ms + C.Ml))),
               {.unit = "N·mm²", .note = "长期刚度 B_s·M_s/(M_l(θ − 1) + M_s)，θ = 2"});
  // A simply supported strip whatever the moment coefficient, over the
  // horizontal projection l0 of the span; 5/384 stands as it is written.
  nonzero(C.B, depth_cause(), "长期刚度 B ");
  const Q five = sh.input("5", 5, "5");
  C.f = sh.let("f", whole(100 * (pow(l0, 4) * ((L.q + L.g) * (five / 384)) / C.B)) / 100,
               {.unit = "mm", .note = "跨中挠度，按简支板 5(q + g)l_0⁴/(384B)，截取到 0.01 mm"});
  nonzero(C.f, thickness_cause(), "跨中挠度 f ");
  C.nf = sh.let("n_f", whole(l0 / C.f), {.note = "挠度为跨度的 1/n_f，取整"});
}

void form_lt::lfys() {
  const StairSection& S = sec_;
  const StairChecks& C = chk_;
  // 54 is the cover term 2.7 c with c = 20 mm to the bars' surface.
  chk_.w = sheet().let(
      "w_max",
      whole(1000 * (S.nu * ((54 + 0.1 * S.d / C.rho_te) * (C.sigma_s * C.psi * 2.1)) / S.Es)) /
          1000,
      {.unit = "mm",
       .note = "最大裂缝宽度 2.1ψ·σ_s/E_s·(2.7c + 0.1d/ρ_te)·ν，c = 20 mm，截取到 0.001 mm"});
}

// The window shows the deflection and the crack width and judges neither;
// its sheet compares them with the limits for a floor member indoors.
void form_lt::limits() {
  Sheet& sh = sheet();
  if (!sh.recording()) return;
  const Q l0 = geo_.l0;
  Q f_lim;
  if (l0 < 7000)
    f_lim = sh.let("f_lim", l0 / 200,
                   {.unit = "mm", .note = "受弯构件挠度限值 l_0/200", .condition = "l_0 < 7 m"});
  else if (l0 <= 9000)
    f_lim =
        sh.let("f_lim", l0 / 250,
               {.unit = "mm", .note = "受弯构件挠度限值 l_0/250", .condition = "7 m ≤ l_0 ≤ 9 m"});
  else
    f_lim = sh.let("f_lim", l0 / 300,
                   {.unit = "mm", .note = "受弯构件挠度限值 l_0/300", .condition = "l_0 > 9 m"});
  sh.check("f ≤ f_lim", chk_.f.v(), f_lim.v(), chk_.f <= f_lim, "跨中挠度");
  const Q w_lim = sh.given("w_lim", 0.3, "mm", "一类环境、裂缝控制等级三级的最大裂缝宽度限值");
  sh.check("w_max ≤ w_lim", chk_.w.v(), w_lim.v(), chk_.w <= w_lim, "最大裂缝宽度");
}

}  // namespace zh
