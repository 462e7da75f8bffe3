#include "service/form_lf.hpp"

#include <iterator>

#include "codes/gbj10_89.hpp"
#include "codes/program.hpp"
#include "core/maker.hpp"
#include "core/numeric.hpp"
#include "service/review.hpp"

namespace zh {
namespace {

// The one member type the window computes; the others end the press.
constexpr std::string_view kFlexural = "受弯构件";

std::string welcome_banner() {
  return std::string("欢迎使用筑衡裂缝软件！\r\n") +
         "填好输入条件后按“计算”，这里列出各类构件裂缝宽度的允许值，\r\n" +
         "可与“计算裂缝宽度”对照。\r\n" + "网址：" + maker::kWebAddress;
}

}  // namespace

Form_lf::Form_lf() : ServiceForm(kName, "构件裂缝计算", kTitle) {
  declare_inputs();
  declare_results();
}

void Form_lf::declare_inputs() {
  // Span, axial force and compression bars take no part in the crack width:
  // they stand disabled, with their labels, for good.
  const ControlOptions unused = {.centred = true, .disabled = true};
  list("cmb_gj", "构件受力类型：", "受弯构件", {"轴心受拉", "偏心受拉", "受弯构件", "偏心受压"});
  list("cmb_env", "环境类别", "一", {"一", "二a", "二b", "三a", "三b"},
       {.hidden = true, .same_row = true});
  list("Cmb_Hnt", "砼强度：", "C20", {"C10", "C15", "C20", "C25", "C30", "C35", "C40"});
  current_concrete();
  list("cmb_bhc", "砼保护层厚度", "25", {"25"},
       field(not_negative("mm").usually(usual::kCover), true, "c"));
  web_row("截面参数：", "200", "500");
  tension_flange_row("工形截面参数:");
  label("heading_bars", "选用钢筋：");
  bars_row(Bars::Tension, "25", "3");
  list("cmb_gjpl", "钢筋排列", "单排", {"单排", "双排"});
  bars_row(Bars::Compression, "20", "0", true);
  text("txt_l", "计算跨度：", "3600", unused);
  label("heading_forces", "内力输入：");
  ControlOptions moment = field(any_number("kN·m").usually(usual::kMoment), false, "M_s");
  moment.other_caption = "荷载准永久组合弯矩值(kN.m)";
  moment.other_symbol = "M_q";
  text("txt_ms", "荷载短期效应组合弯矩值(kN.m)", "150", moment);
  text("txt_ns", "荷载短期效应组合轴力值", "150", unused);
}

void Form_lf::declare_results() {
  frame("Frame2", "输出结果");
  button("Command1", "计算", on(&Form_lf::calculate), {.calculates = true});
  edition_list(on(&Form_lf::edition_changed));
  text("Text1", "计算裂缝宽度(mm)", "",
       {.centred = true, .same_row = true, .result = true, .sheet_unit = "mm"});
  // The current edition checks the width against the one limit of its environment.
  text("txt_wlim", "限值(mm)", "", {.centred = true, .hidden = true, .result = true, .chars = 6});
  text("txt_check", "验算结论", "",
       {.centred = true, .hidden = true, .same_row = true, .result = true, .chars = 6});
  frame("Frame3", " 计算书 ", {.column = 1});
  area("txt_jss", welcome_banner(), {.lines = 14, .chars = 16});
  frame("Frame4", "图示", {.column = 1});
  picture("Picture1");
}

void Form_lf::calculate() {
  if (edition() == 1) return calculate_current();
  // A press the window ends early leaves the picture of the one before, as
  // it leaves the result.
  const Sketch before = sketch_;
  sketch_.drawn = false;
  Sheet& sh = sheet();
  const Q n = lenient_q("txt_nl");
  const Q d = single(lenient_q("txt_dl"));
  const Q b = lenient_q("txt_b"), bf = lenient_q("txt_bfl");
  const Q h = lenient_q("txt_h"), hf = lenient_q("txt_hfl");
  const Q c = lenient_q("cmb_bhc");
  // Typed in kN m: the moment in N mm stands in the formulas as 10^6 times it.
  const Q Ms = lenient_q("txt_ms") * 1000000;
  in_range(Ms, {"txt_ms"}, "短期弯矩 Ms");
  const Q As = sh.let("A_s", 0.785 * n * square(d),
                      {.unit = "mm²", .note = "受拉钢筋面积", .source = &kArithmetic});
  in_range(As, {"txt_nl", "txt_dl"}, "受拉钢筋面积 As");

  if (grade_of("cmb_gj") != kFlexural) {
    // The press ends here; the window and the program stay open and the
    // result and the note stay as they were.
    picked("cmb_gj");
    sh.note("本程序只计算受弯构件的裂缝宽度", &program::kFlexuralOnly);
    message("“" + text_of("cmb_gj") + "”的裂缝计算本程序暂未提供，目前只计算受弯构件。",
            "筑衡裂缝软件");
    ends_unfinished();
    sketch_ = before;
    return;
  }
  const Q alpha_cr = table_value("α_cr", gbj10_89::kAlphaCr, "cmb_gj");
  const Q ftk = table_value("f_tk", gbj10_89::kFtk, "Cmb_Hnt", {.unit = "N/mm²"});
  const Q Es = table_value("E_s", gbj10_89::kEs, "cmb_sl", {.unit = "N/mm²"});
  const Q nu = table_value("ν", gbj10_89::kNu, "cmb_sl");
  const bool two_rows = picked("cmb_gjpl") == 1;
  const Q a = bar_centroid(two_rows, d);

  depth_left(h.v(), a.v(), "受拉钢筋合力点到受拉边的距离", "txt_dl");
  // The centroid above takes a fixed 25 mm, not c.
  bars_within(c, d, h);
  const Q h0 = sh.let("h_0", h - a, {.unit = "mm", .note = "截面有效高度", .source = &kArithmetic});
  const CrackedSection s = cracked_section(
      {.b = b, .h = h, .bf = bf, .hf = hf, .h0 = h0, .As = As, .Ms = Ms, .ftk = ftk}, "txt_ms");
  review_steel_stress(sh, s.sigma_s, grade_of("cmb_sl"));
  const Q w = gbj10_89::crack_width(sh, alpha_cr, s.psi, s.sigma_s, Es, c, d, s.rho_te, nu);
  in_range(w, {"txt_ms", "cmb_bhc", "txt_dl", "txt_b", "txt_h", "txt_bfl", "txt_hfl"},
           "裂缝宽度 w");
  const double w_shown = zh::whole(1000 * w.v()) / 1000;
  write("Text1", w_shown);
  write("txt_jss", permissible_widths());
  gbj10_89::check_crack_width(sh, w);
  keep_sketch(b, h, bf, hf, c, a, d, n, two_rows, w_shown);
  const auto limits = gbj10_89::crack_limits();
  for (std::size_t k = 0; k < std::size(sketch_.limits) && k < limits.size(); ++k) {
    sketch_.limits[k] = limits[k].w;
    sketch_.within[k] = w.v() <= limits[k].w;
  }
  sketch_.limits_shown = std::size(sketch_.limits);
  sketch_.limit_symbol = "[w]";
}

void Form_lf::keep_sketch(const Q& b, const Q& h, const Q& bf, const Q& hf, const Q& c, const Q& a,
                          const Q& d, const Q& n, bool two_rows, double w_shown) {
  Sketch& v = sketch_;
  v.b = b.v();
  v.h = h.v();
  v.bf = bf.v();
  v.hf = hf.v();
  v.c = c.v();
  v.a = a.v();
  v.d = d.v();
  v.n = n.v();
  v.two_rows = two_rows;
  v.w = w_shown;
  v.w_text = shown("Text1", w_shown);
  v.drawn = true;
}

// The bars lie within the section: their cover and their diameter leave
// some of the height.
void Form_lf::bars_within(const Q& c, const Q& d, const Q& h) const {
  if (c + d >= h)
    stop(blamed({"cmb_bhc", "txt_h", "txt_dl"}).front().name,
         "砼保护层厚度 c = " + zh::text(c.v()) + " mm 加钢筋直径 d = " + zh::text(d.v()) +
             " mm 不小于截面高 h = " + zh::text(h.v()) + " mm，钢筋不在截面内，请减小“" +
             label_of("cmb_bhc") + "”或“" + label_of("txt_dl") + "”，或加大“" + label_of("txt_h") +
             "”。");
}

// Distance from the tension face to the bars' centroid for bars of diameter d
// in one row, or in two rows 40 mm apart (45 + d). The 25 is fixed: the cover
// field enters only the term 2.7 c.
Q Form_lf::bar_centroid(bool two_rows, const Q& d) {
  const LineDetails details = {
      .unit = "mm", .note = "受拉钢筋合力点到受拉边缘的距离", .source = &program::kBarCentroid};
  if (two_rows) return sheet().let("a", single(25 + (2 * d + 40) / 2), details);
  return sheet().let("a", single(25 + d / 2), details);
}

std::string Form_lf::permissible_widths() {
  const char* const lines[] = {
      "",
      "         裂缝宽度允许值",
      "",
      "允许值[W]=0.2mm:",
      "    1.露天或室内高湿度环境的构件",
      "    2.室内正常环境的屋架.托架和重级工作制的吊车梁",
      "",
      "允许值[W]=0.3mm:",
      "    室内正常环境的一般构件.屋面梁.托梁.中级工作制的吊车梁",
      "",
      "允许值[W]=0.4mm:",
      "    年平均相对湿度小于60%的地区，且可变荷载标准值与恒载标准值之比大于0.5的受弯构件",
  };
  std::string note = lines[0];
  for (std::size_t i = 1; i < std::size(lines); ++i) note += std::string("\r\n") + lines[i];
  return note;
}

}  // namespace zh
