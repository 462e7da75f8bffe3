// What follows from the plates: the crack width of the strengthened beam
// (GBJ10-89, the bottom plate counted as 0.9 of its area in bars) and the U
// hoops at a plate end whose actual anchorage is short.
#include <cmath>

#include "core/numeric.hpp"
#include "strengthen/form_jg.hpp"

namespace zh {

// With the beam of the last press and the plate area Aa now counted;
// `plate_cause` is the input to blame when the plate takes the area away.
void Form_jg::crack_check(std::string_view plate_cause) {
  const PlatedBeam& s = *beam_;
  const double M = checked(lenient("txt_m") * 1e6, {"txt_m"}, "弯矩 M ");  // kN m to N mm
  const std::string_view area_cause = Aa_ != 0 ? plate_cause : bars_cause();
  const double Ate = 0.5 * s.b * s.h;  // half the section is in tension
  nonzero(s.h0, "Txt_lg(1)", "有效高度 h0 ");
  nonzero(0.87 * s.h0 * (s.As_b + Aa_), area_cause, "钢筋与钢板面积之和 As+Aa ");
  const double sigma_s = checked(M / (0.87 * s.h0 * (s.As_b + Aa_)), {"txt_m"}, "钢筋应力 σs ");
  nonzero(Ate, s.b == 0 ? "txt_lk(0)" : "Txt_lg(1)", "受拉有效面积 Ate ");
  const double rho_te = (s.As_b + 0.9 * Aa_) / Ate;
  nonzero(rho_te * sigma_s, sigma_s == 0 ? "txt_m" : area_cause, "ρte·σs ");
  double psi = 1.1 - 0.65 * s.ftk / (rho_te * sigma_s);
  if (psi < 0.4) {
    psi = 0.4;
  } else if (psi > 1) {
    psi = 1;
  }
  // One bar with the area of the bars and 0.9 of the plate.
  const double deq_squared = (s.As_b + 0.9 * Aa_) / 0.785;
  if (deq_squared < 0)
    stop_by(area_cause, "梁底钢筋与0.9倍钢板的面积之和为负，无法求等效直径 deq，请改正“" +
                            label_of(area_cause) + "”。");
  const double deq = std::sqrt(deq_squared);
  // cover - 10 is the cover to the bars' surface.
  const double wmax =
      checked(s.nu * 2.1 * psi * sigma_s / s.Es * (2.7 * (s.cover - 10) + 0.1 * deq / rho_te),
              {"cmb_bhc", "txt_m"}, "裂缝宽度 wmax ");
  write("Text7", cut(wmax, 3));
}

// The force the plate end must still pass on, less what the concrete takes
// over the actual anchorage length, over what one U hoop carries.
void Form_jg::u_hoops() {
  const double la_act = lenient("Text4");
  if (!la_) stop("Command1", "还没有算出计算锚固长度：梁底或梁面需要贴钢板时，按“计算”后才有。");
  if (la_act - *la_ >= 0) {
    write("Text5", "无需加箍");
    return;
  }
  if (!Lu_)
    stop("Command1", "还没有算出梁侧U型钢板：梁箍筋需要加固时，按“计算”后才能计算U型箍板。");
  if (!bu_) stop("txt_gba", "梁侧U型钢板尚未选定（Lu太大），请加密“箍板间距”后按“计算”。");
  const PlatedBeam& s = *beam_;
  const double Wc = lenient("Text9");
  const double Nr =
      checked(s.ta * Wc * s.fa - 0.5 * s.fcv * s.b * la_act, {"Text9", "Text4"}, "锚固区拉力 Nr ");
  const double per_hoop = 3.6 * s.b <= 2 * s.fcv * *Lu_ ? 0.7 * 3.6 * s.b * *bu_ : 3.6 * s.b * *bu_;
  nonzero(per_hoop, s.b == 0 ? "txt_lk(0)" : "txt_du", "每个U型箍板的承载力 ");
  const double nU = whole(checked(Nr / per_hoop, {"Text9", "Text4"}, "U型箍板个数 "));
  write("Text5", shown("Text5", nU) + "个" + u_plate_text("Text5"));
}

}  // namespace zh
