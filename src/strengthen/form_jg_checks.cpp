// What follows from the plates: the crack width of the strengthened beam
// (GBJ10-89, the bottom plate counted as 0.9 of its area in bars) and the U
// hoops at a plate end whose actual anchorage is short.
#include <cmath>

#include "codes/cecs25_90.hpp"
#include "codes/gbj10_89.hpp"
#include "codes/program.hpp"
#include "core/numeric.hpp"
#include "strengthen/form_jg.hpp"

namespace zh {

// With the beam of the last press and the plate area Aa now counted;
// `plate_cause` is the input to blame when the plate takes the area away.
void Form_jg::crack_check(std::string_view plate_cause) {
  Sheet& sh = sheet();
  const PlatedBeam& s = *beam_;
  // Typed in kN m: the moment in N mm stands in the formulas as 10^6 times it.
  const Q M = checked(lenient_q("txt_m") * 1e6, {"txt_m"}, "弯矩 M");
  const std::string_view area_cause = Aa_.v() != 0 ? plate_cause : bars_cause();
  const Q Ate = gbj10_89::effective_tension_area(sh, s.b, s.h);
  nonzero(s.h0, "Txt_lg(1)", "有效高度 h0");
  const Q lever = gbj10_89::lever_area(s.h0, s.As_b + Aa_);
  nonzero(lever, area_cause, "钢筋与钢板面积之和 As+Aa");
  const Q sigma_s = gbj10_89::steel_stress(sh, M, lever);
  checked(sigma_s, {"txt_m"}, "钢筋应力 σs");
  nonzero(Ate, s.b.v() == 0 ? "txt_lk(0)" : "Txt_lg(1)", "受拉有效面积 Ate");
  const Q rho_te = cecs25_90::tension_ratio(sh, s.As_b, Aa_, Ate);
  nonzero(rho_te * sigma_s, sigma_s.v() == 0 ? "txt_m" : area_cause, "ρte·σs");
  const Q psi = gbj10_89::psi(sh, s.ftk, rho_te, sigma_s);
  // One bar with the area of the bars and 0.9 of the plate.
  if (cecs25_90::bars_with_plate(s.As_b, Aa_) / 0.785 < 0)
    stop_by(area_cause, "梁底钢筋与0.9倍钢板的面积之和为负，无法求等效直径 deq，请改正“" +
                            label_of(area_cause) + "”。");
  const Q deq = cecs25_90::equivalent_diameter(sh, s.As_b, Aa_);
  const Q wmax =
      checked(program::plate_crack_width(sh, s.nu, psi, sigma_s, s.Es, s.cover, deq, rho_te),
              {"cmb_bhc", "txt_m"}, "裂缝宽度 wmax");
  write("Text7", cut(wmax, 3));
  // The window judges no width: its sheet stands it against each limit.
  gbj10_89::check_crack_width(sh, wmax);
}

// The force the plate end must still pass on, less what the concrete takes
// over the actual anchorage length, over what one U hoop carries.
void Form_jg::u_hoops() {
  sheet_due_ = true;
  Sheet& sh = sheet();
  const Q la_act = lenient_q("Text4");
  if (!la_) stop("Command1", "还没有算出计算锚固长度：梁底或梁面需要贴钢板时，按“计算”后才有。");
  // la_act − la ≥ 0 holds exactly where la_act ≥ la does.
  if (sh.check(la_act >= *la_, {.note = "实际锚固长度不小于计算锚固长度时无需加箍",
                                .source = &cecs25_90::kEndHoops})) {
    write("Text5", "无需加箍");
    return;
  }
  if (!Lu_)
    stop("Command1", "还没有算出梁侧U型钢板：梁箍筋需要加固时，按“计算”后才能计算U型箍板。");
  if (!bu_) stop("txt_gba", "梁侧U型钢板尚未选定（Lu太大），请加密“箍板间距”后按“计算”。");
  const PlatedBeam& s = *beam_;
  const double chosen_width = lenient("Text9");
  const Q Wc = sh.given("b_选", chosen_width,
                        {.unit = "mm", .note = "“实选宽度”中的宽度", .source = &kArithmetic});
  const Q Nr = sh.let(
      "N_r",
      checked(cecs25_90::end_force(s.ta, Wc, s.fa, s.fcv, s.b, la_act), {"Text9", "Text4"},
              "锚固区拉力 Nr"),
      {.unit = "N", .note = "钢板端部尚需由U型箍板传递的拉力", .source = &cecs25_90::kEndHoops});
  const Q per_hoop = cecs25_90::hoop_capacity(sh, s.b, *bu_, s.fcv, *Lu_);
  nonzero(per_hoop, s.b.v() == 0 ? "txt_lk(0)" : "txt_du", "每个U型箍板的承载力");
  const Q nU = sh.let("n_U", whole(checked(Nr / per_hoop, {"Text9", "Text4"}, "U型箍板个数")),
                      {.unit = "个", .note = "U型箍板个数，取整", .source = &cecs25_90::kEndHoops});
  write("Text5", shown("Text5", nU) + "个" + u_plate_text("Text5"));
}

}  // namespace zh
