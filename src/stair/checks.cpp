// The stair's serviceability checks: the deflection of the simply supported
// strip with its long-term stiffness, and the crack width of the bars chosen.
#include <cmath>

#include "core/numeric.hpp"
#include "stair/form_lt.hpp"

namespace zh {

void form_lt::ndjs() {
  const StairGeometry& G = geo_;
  const StairLoads& L = load_;
  const StairSection& S = sec_;
  StairChecks& C = chk_;
  const double l0 = G.l0;
  // The hidden fields are written as their values come, so a stop further
  // down leaves the ones before it.
  nonzero(S.Ec, "Cmb_Hnt", "砼弹性模量 Ec ");
  C.alpha_E = S.Es / S.Ec;
  nonzero(S.h0, depth_cause(), "有效高度 h0 ");
  C.rho = S.As_used / (S.h0 * 1000);
  const double Ate = G.h * (1000 * 0.5);  // half the strip's section is in tension
  write("txt_p", 100 * C.rho);
  write("txt_lh", l0 / S.h0);
  nonzero(L.bt, "Txt_bt", "梯跑宽度 bt ");
  nonzero(l0, span_cause(), "梯段跨度 l0 ");
  const double g_dead = L.gr * 120 / L.bt + 1000 * (L.G / l0);
  C.Mgk = S.km * (l0 * (l0 * g_dead));
  write("txt_mgk", C.Mgk / 1e6);
  C.Ms = S.km * (l0 * (l0 * (L.q + g_dead)));
  write("txt_ms", C.Ms / 1e6);
  // A zero moment needs a dead load that cancels the live load, which only
  // the railing's share over a negative flight width can bring about.
  nonzero(C.Ms, "Txt_bt", "短期弯矩 Ms ");
  C.kx = whole(1000 * (1 - C.Mgk / C.Ms)) / 1000;
  write("txt_kx", C.kx);
  C.Ml = S.km * (l0 * (l0 * (L.q * L.psi_q + g_dead)));
  nonzero(S.As_used, area_cause_, "实配钢筋面积 As ");
  C.sigma_s = C.Ms / (S.As_used * (S.h0 * 0.87));
  nonzero(Ate, thickness_cause(), "受拉有效面积 Ate ");
  C.rho_te = S.As_used / Ate;
  if (C.rho_te < 0.01) C.rho_te = 0.01;
  nonzero(C.sigma_s, "Txt_bt", "钢筋应力 σs ");
  C.psi = 1.1 - 0.65 * S.ftk / C.rho_te / C.sigma_s;
  if (C.psi < 0.4) {
    C.psi = 0.4;
  } else if (C.psi > 1) {
    C.psi = 1;
  }
  C.Bs = S.h0 * S.h0 * S.As_used * S.Es / (0.2 + C.psi * 1.15 + C.rho * C.alpha_E * 6);
  // Long-term stiffness with a creep factor of 2: Bs Ms / (Ml (2 - 1) + Ms).
  nonzero(C.Ms + C.Ml, "Txt_bt", "弯矩 Ms+Ml ");
  C.B = single(C.Bs * (C.Ms / (C.Ms + C.Ml)));
  // A simply supported strip whatever the moment coefficient, over the
  // horizontal projection l0 of the span.
  nonzero(double(C.B), depth_cause(), "长期刚度 B ");
  C.f = whole(100 * (std::pow(l0, 4) * ((L.q + L.g) * (5.0 / 384)) / double(C.B))) / 100;
  nonzero(C.f, thickness_cause(), "跨中挠度 f ");
  C.nf = whole(l0 / C.f);
}

void form_lt::lfys() {
  const StairSection& S = sec_;
  const StairChecks& C = chk_;
  // 54 is the cover term 2.7 c with c = 20 mm to the bars' surface.
  chk_.w = whole(1000 * (S.nu * ((54 + 0.1 * S.d / C.rho_te) * (C.sigma_s * C.psi * 2.1)) / S.Es)) /
           1000;
}

}  // namespace zh
