#include "service/tension_side.hpp"

#include "core/numeric.hpp"

namespace zh {
namespace {

// Ate is zero when the tension flange cancels half the web (a flange
// narrower than the web is the odd one), or else when the web has no area.
const char* tension_area_cause(const TensionSide& s) {
  if ((s.bf - s.b) * s.hf != 0) return s.bf < s.b ? "txt_bfl" : "txt_hfl";
  return s.b == 0 ? "txt_b" : "txt_h";
}

}  // namespace

const char* ServiceForm::bars_cause() const {
  // Meant for an As already found zero: a count other than zero leaves the diameter as the cause.
  return lenient("txt_nl") == 0 ? "txt_nl" : "txt_dl";
}

CrackedSection ServiceForm::cracked_section(const TensionSide& s,
                                            std::string_view moment_cause) const {
  CrackedSection c;
  c.Ate = 0.5 * s.b * s.h + (s.bf - s.b) * s.hf;
  const double lever = 0.87 * s.h0 * s.As;  // lever arm 0.87 h0 times the bars
  in_range(lever, {"txt_h", "txt_nl", "txt_dl"}, "0.87·h0·As ");
  if (s.As == 0) nonzero(lever, bars_cause(), "受拉钢筋面积 As ");
  nonzero(lever, "txt_h", "有效高度 h0 ");
  c.sigma_s = s.Ms / lever;
  in_range(c.Ate, {"txt_b", "txt_h", "txt_bfl", "txt_hfl"}, "受拉有效面积 Ate ");
  nonzero(c.Ate, tension_area_cause(s), "受拉有效面积 Ate ");
  c.rho_te = s.As / c.Ate;
  nonzero(c.rho_te * c.sigma_s, moment_cause, "钢筋应力 σs ");
  c.psi = 1.1 - 0.65 * s.ftk / (c.rho_te * c.sigma_s);
  if (c.psi < 0.4) {
    c.psi = 0.4;
  } else if (c.psi > 1) {
    c.psi = 1;
  }
  return c;
}

}  // namespace zh
