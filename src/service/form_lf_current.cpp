// The crack width window under the code in force, GB/T 50010-2010 (2024 年版):
// w_max = α_cr ψ σ_sq/E_s (1.9c_s + 0.08d_eq/ρ_te) under the quasi-permanent
// moment, checked against the limit of the environment chosen.
#include <iterator>

#include "codes/gb55008_2021.hpp"
#include "codes/gb_t50010_2010.hpp"
#include "codes/program_editions.hpp"
#include "core/numeric.hpp"
#include "service/form_lf.hpp"

namespace zh {

// The controls of the older rules (their materials) and of the code in force
// (its materials, its environment and its limit) change places.
void Form_lf::edition_changed() {
  show_edition_of_section({"Cmb_Hnt", "cmb_sl"},
                          {"cmb_env", "cmb_concrete", "cmb_bar", "txt_wlim", "txt_check"});
}

std::vector<Renamed> Form_lf::renamed_symbols() const {
  std::vector<Renamed> r = gb_t50010_2010::renamed_from_gbj10_89();
  r.push_back({"[w]", "w_lim"});
  return r;
}

void Form_lf::calculate_current() {
  const Sketch before = sketch_;
  sketch_.drawn = false;
  Sheet& sh = sheet();
  const Q n = lenient_q("txt_nl");
  const Q d = lenient_q("txt_dl");
  const Q b = lenient_q("txt_b"), bf = lenient_q("txt_bfl");
  const Q h = lenient_q("txt_h"), hf = lenient_q("txt_hfl");
  const Q c = lenient_q("cmb_bhc");
  // Typed in kN m: the moment in N mm stands in the formulas as 10^6 times it.
  const Q Mq = lenient_q("txt_ms") * 1000000;
  in_range(Mq, {"txt_ms"}, "准永久组合弯矩 Mq");
  const Q As = sh.let("A_s", 0.785 * n * square(d),
                      {.unit = "mm²", .note = "受拉钢筋面积", .source = &kArithmetic});
  in_range(As, {"txt_nl", "txt_dl"}, "受拉钢筋面积 As");

  if (grade_of("cmb_gj") != "受弯构件") {
    picked("cmb_gj");
    sh.note("本程序只计算受弯构件的裂缝宽度", &program::now::kFlexuralOnly);
    message("“" + text_of("cmb_gj") + "”的裂缝计算本程序暂未提供，目前只计算受弯构件。",
            "筑衡裂缝软件");
    ends_unfinished();
    sketch_ = before;
    return;
  }
  const Q alpha_cr = table_value("α_cr", gb_t50010_2010::kAlphaCr, "cmb_gj");
  const Q ftk = current_ftk();
  const Q Es = current_Es();
  const Q nu = table_value("ν", gb_t50010_2010::kNu, "cmb_bar");
  const bool two_rows = picked("cmb_gjpl") == 1;
  const Q a = bar_centroid_current(two_rows, c, d);

  depth_left(h.v(), a.v(), "受拉钢筋合力点到受拉边的距离", "cmb_bhc");
  bars_within(c, d, h);
  const Q h0 = sh.let("h_0", h - a, {.unit = "mm", .note = "截面有效高度", .source = &kArithmetic});
  const CrackedSection s = cracked_section(
      {.b = b, .h = h, .bf = bf, .hf = hf, .h0 = h0, .As = As, .Ms = Mq, .ftk = ftk}, "txt_ms");
  const Q cs = gb_t50010_2010::cover_of_bars(sh, c);
  const Q deq = gb_t50010_2010::equivalent_diameter(sh, n, d, nu);
  const Q w = gb_t50010_2010::crack_width(sh, alpha_cr, s.psi, s.sigma_s, Es, cs, deq, s.rho_te);
  in_range(w, {"txt_ms", "cmb_bhc", "txt_dl", "txt_b", "txt_h", "txt_bfl", "txt_hfl"},
           "裂缝宽度 w");
  const Q w_lim = table_value("w_lim", gb_t50010_2010::kCrackLimit, "cmb_env", {.unit = "mm"});
  const double w_shown = zh::whole(1000 * w.v()) / 1000;
  write("Text1", w_shown);
  write("txt_wlim", w_lim);
  const bool ok = gb_t50010_2010::check_crack_width(sh, w, w_lim);
  write("txt_check", ok ? "满足" : "不满足");
  write("txt_jss", current_limits());
  gb55008_2021::check_least_grade(sh, grade_of("cmb_concrete"));
  keep_sketch(b, h, bf, hf, c, a, d, n, two_rows, w_shown);
  sketch_.limits[0] = w_lim.v();
  sketch_.within[0] = ok;
  sketch_.limits_shown = 1;
  sketch_.limit_symbol = "w_lim";
}

// The bars' centroid from the tension face: the cover typed to the bars'
// edge and half a bar, two rows a clear 40 mm apart.
Q Form_lf::bar_centroid_current(bool two_rows, const Q& c, const Q& d) {
  if (two_rows)
    return sheet().let("a", c + (2 * d + 40) / 2,
                       {.unit = "mm",
                        .note = "受拉钢筋合力点到受拉边缘的距离：两排，排间净距 40 mm",
                        .source = &program::now::kRowsApart});
  return sheet().let("a", c + d / 2,
                     {.unit = "mm",
                      .note = "受拉钢筋合力点到受拉边缘的距离：保护层加半个钢筋直径",
                      .source = &program::now::kOneRow});
}

std::string Form_lf::current_limits() {
  const char* const lines[] = {
      "",
      "   最大裂缝宽度限值(钢筋混凝土构件)",
      "   GB/T 50010-2010 表3.4.5",
      "",
      "环境类别一:",
      "    w_lim=0.3mm",
      "",
      "环境类别二a、二b、三a、三b:",
      "    w_lim=0.2mm",
      "",
      "按荷载准永久组合并考虑长期作用影响计算",
  };
  std::string note = lines[0];
  for (std::size_t i = 1; i < std::size(lines); ++i) note += std::string("\r\n") + lines[i];
  return note;
}

}  // namespace zh
