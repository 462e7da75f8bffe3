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
  Sheet& sh = sheet();
  const PlatedBeam& s = *beam_;
  // Typed in kN m: the moment in N mm stands in the formulas as 10^6 times it.
  const Q M = checked(lenient_q("txt_m") * 1e6, {"txt_m"}, "弯矩 M ");
  const std::string_view area_cause = Aa_.v() != 0 ? plate_cause : bars_cause();
  const Q Ate = sh.let("A_te", 0.5 * s.b * s.h,
                       {.unit = "mm²", .note = "有效受拉混凝土截面面积：截面的一半受拉"});
  nonzero(s.h0, "Txt_lg(1)", "有效高度 h0 ");
  nonzero(0.87 * s.h0 * (s.As_b + Aa_), area_cause, "钢筋与钢板面积之和 As+Aa ");
  const Q sigma_s =
      sh.let("σ_sk", checked(M / (0.87 * s.h0 * (s.As_b + Aa_)), {"txt_m"}, "钢筋应力 σs "),
             {.unit = "N/mm²", .note = "加固后受拉钢筋（连同梁底钢板）的应力"});
  nonzero(Ate, s.b.v() == 0 ? "txt_lk(0)" : "Txt_lg(1)", "受拉有效面积 Ate ");
  const Q rho_te =
      sh.let("ρ_te", (s.As_b + 0.9 * Aa_) / Ate, {.note = "有效配筋率：梁底钢板按 0.9 倍面积计入"});
  nonzero(rho_te * sigma_s, sigma_s.v() == 0 ? "txt_m" : area_cause, "ρte·σs ");
  const Q psi0 = sh.let("ψ_计", 1.1 - 0.65 * s.ftk / (rho_te * sigma_s),
                        {.note = "裂缝间纵向受拉钢筋应变不均匀系数"});
  Q psi;
  if (psi0 < 0.4) {
    psi = sh.let("ψ", Q(0.4), {.note = "ψ 不小于 0.4", .condition = "ψ_计 < 0.4"});
  } else if (psi0 > 1) {
    psi = sh.let("ψ", Q(1), {.note = "ψ 不大于 1", .condition = "ψ_计 > 1"});
  } else {
    psi = sh.let("ψ", psi0, {.condition = "0.4 ≤ ψ_计 ≤ 1"});
  }
  // One bar with the area of the bars and 0.9 of the plate.
  const Q deq_squared = (s.As_b + 0.9 * Aa_) / 0.785;
  if (deq_squared < 0)
    stop_by(area_cause, "梁底钢筋与0.9倍钢板的面积之和为负，无法求等效直径 deq，请改正“" +
                            label_of(area_cause) + "”。");
  const Q deq = sh.let("d_eq", sqrt(deq_squared),
                       {.unit = "mm", .note = "等效直径：钢筋与 0.9 倍钢板面积合为一根"});
  // cover - 10 is the cover to the bars' surface.
  const Q wmax = sh.let(
      "w_max",
      checked(s.nu * 2.1 * psi * sigma_s / s.Es * (2.7 * (s.cover - 10) + 0.1 * deq / rho_te),
              {"cmb_bhc", "txt_m"}, "裂缝宽度 wmax "),
      {.unit = "mm", .note = "加固后的最大裂缝宽度（c − 10 为钢筋表面的保护层）"});
  write("Text7", cut(wmax, 3));
}

// The force the plate end must still pass on, less what the concrete takes
// over the actual anchorage length, over what one U hoop carries.
void Form_jg::u_hoops() {
  sheet_due_ = true;
  Sheet& sh = sheet();
  const Q la_act = lenient_q("Text4");
  if (!la_) stop("Command1", "还没有算出计算锚固长度：梁底或梁面需要贴钢板时，按“计算”后才有。");
  const bool long_enough = la_act - *la_ >= 0;
  sh.check("l_a,实 ≥ l_a", la_act.v(), la_->v(), long_enough,
           "实际锚固长度不小于计算锚固长度时无需加箍");
  if (long_enough) {
    write("Text5", "无需加箍");
    return;
  }
  if (!Lu_)
    stop("Command1", "还没有算出梁侧U型钢板：梁箍筋需要加固时，按“计算”后才能计算U型箍板。");
  if (!bu_) stop("txt_gba", "梁侧U型钢板尚未选定（Lu太大），请加密“箍板间距”后按“计算”。");
  const PlatedBeam& s = *beam_;
  const double chosen_width = lenient("Text9");
  const Q Wc = sh.given("b_选", chosen_width, "mm", "“实选宽度”中的宽度");
  const Q Nr = sh.let(
      "N_r",
      checked(s.ta * Wc * s.fa - 0.5 * s.fcv * s.b * la_act, {"Text9", "Text4"}, "锚固区拉力 Nr "),
      {.unit = "N", .note = "钢板端部尚需由U型箍板传递的拉力"});
  const bool strong = 3.6 * s.b <= 2 * s.fcv * *Lu_;
  const Q per_hoop =
      strong
          ? sh.let("N_U", 0.7 * 3.6 * s.b * *bu_,
                   {.unit = "N",
                    .note = "每个U型箍板的承载力，按 0.7 折减",
                    .condition = "3.6b ≤ 2f_cv·L_u"})
          : sh.let("N_U", 3.6 * s.b * *bu_,
                   {.unit = "N", .note = "每个U型箍板的承载力", .condition = "3.6b > 2f_cv·L_u"});
  nonzero(per_hoop, s.b.v() == 0 ? "txt_lk(0)" : "txt_du", "每个U型箍板的承载力 ");
  const Q nU = sh.let("n_U", whole(checked(Nr / per_hoop, {"Text9", "Text4"}, "U型箍板个数 ")),
                      {.unit = "个", .note = "U型箍板个数，取整"});
  write("Text5", shown("Text5", nU) + "个" + u_plate_text("Text5"));
}

}  // namespace zh
