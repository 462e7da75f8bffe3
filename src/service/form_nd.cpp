#include "service/form_nd.hpp"

#include "codes/gbj10_89.hpp"
#include "codes/gbj9_87.hpp"
#include "codes/program.hpp"
#include "core/numeric.hpp"
#include "service/review.hpp"

namespace zh {

// The row of a two-item list: its opening text stands for the first item.
int Form_nd::two_way(int index) {
  return index == 1 ? 1 : 0;
}

namespace {

const char* const kLoadFields[] = {"txt_g", "txt_q", "txt_vv", "cmb_use"};
const char* const kMomentFields[] = {"txt_ms", "txt_ml"};

}  // namespace

Form_nd::Form_nd() : ServiceForm(kName, "受弯构件挠度计算", kTitle) {
  declare_inputs();
  declare_results();
}

void Form_nd::declare_inputs() {
  text("txt_l", "计算跨度：", "3600", field(positive("mm").usually(usual::kSpan), false, "l_0"));
  list("Cmb_Hnt", "砼强度：", "C20", {"C10", "C15", "C20", "C25", "C30", "C35", "C40"},
       {.same_row = true});
  current_concrete();
  list("cmb_bhc", "保护层计算厚度", "35", {"35", "60"},
       field(not_negative("mm").usually(usual::kCover), false, "a"));
  list("cmb_lzz", "梁支座", "简支", {"简支", "悬臂"}, {.same_row = true});
  web_row("截面参数:", "250", "400");
  // The flanges: the compression flange (T) enters γf', the tension flange (I) Ate.
  label("heading_t", "T形:");
  text("txt_hf", "受压区翼缘厚(hf')", "0",
       field(not_negative("mm").usually(usual::kSection), true, "h_f'"));
  text("txt_bf", "受压区翼缘宽(bf')", "0",
       field(not_negative("mm").usually(usual::kSection), true, "b_f'"));
  tension_flange_row("工形:");
  label("heading_bars", "选用钢筋：");
  bars_row(Bars::Tension, "20", "3");
  // The grade of the compression bars takes no part in the deflection.
  bars_row(Bars::Compression, "20", "0");

  // The option buttons carry no text; the label beside each is its caption,
  // and a click on it is a click on its button.
  label("heading_mode", "弯矩输入方式：");
  option("Option2", "mode", "", true).on_click = on(&Form_nd::moment_mode);
  label("Label21", "直接输入弯矩(kN/m2)", {.same_row = true}).on_click =
      on([](Form_nd& w) { w.click("Option2"); });
  option("Option1", "mode", "").on_click = on(&Form_nd::load_mode);
  label("Label20", "直接输入荷载由程序自动计算弯矩(kN/m)", {.same_row = true}).on_click =
      on([](Form_nd& w) { w.click("Option1"); });
  // Moments and loads are signed: they stay unbounded.
  ControlOptions moment = field(any_number("kN·m").usually(usual::kMoment), false, "M_s");
  moment.other_caption = "荷载准永久组合弯矩值";
  moment.other_symbol = "M_q";
  text("txt_ms", "荷载短期效应组合弯矩值", "150", moment);
  text("txt_ml", "荷载长期效应组合弯矩值", "100",
       field(any_number("kN·m").usually(usual::kMoment), true, "M_l"));
  ControlOptions dead = field(any_number("kN/m").usually(usual::kLineLoad), false, "g_k");
  ControlOptions live = field(any_number("kN/m").usually(usual::kLineLoad), true, "q_k");
  ControlOptions share = field(between(0, true, 1, true, ""), true, "ψ_q");
  dead.disabled = live.disabled = share.disabled = true;
  text("txt_g", "恒载标准值：", "10", dead);
  text("txt_q", "活载标准值：", "1.5", live);
  text("txt_vv", "活载准永久系数：", "0.5", share);
  list("cmb_yq", "构件对挠度要求：", "正常", {"正常", "高"});
  // The code in force gives ψ_q by use: a use picked writes its ψ_q.
  list("cmb_use", "楼面使用功能：", use_items()[1], use_items(),
       {.disabled = true, .hidden = true, .same_row = true, .chars = 10})
      .on_change = on([](Form_nd& w) { w.quasi_permanent_of_use(); });
}

void Form_nd::declare_results() {
  frame("Frame2", "输出结果");
  button("Command1", "计算", on(&Form_nd::calculate), {.calculates = true});
  edition_list(on(&Form_nd::edition_changed));
  const ControlOptions result = {.centred = true, .result = true};
  text("Text1", "计算挠度值(mm)", "", result.on_sheet_in("mm"));
  text("Text2", "挠度/梁跨度", "", result);
  text("Text3", "规范允许挠度值：", "", result);
  // The moments of the load mode, written and read back as text.
  text("Text4", "Ms", "", {.hidden = true, .result = true, .symbol = "M_s"});
  text("Text5", "Ml", "", {.hidden = true, .result = true, .symbol = "M_l"});
  frame("Frame3", "图示", {.column = 1});
  picture("Picture1");
}

// A disabled field keeps its text; only its use changes.
void Form_nd::load_mode() {
  for (const char* f : kLoadFields) enable(f);
  for (const char* f : kMomentFields) disable(f);
}

void Form_nd::moment_mode() {
  for (const char* f : kLoadFields) disable(f);
  for (const char* f : kMomentFields) enable(f);
}

bool Form_nd::in_load_mode() const {
  return control("txt_g").enabled;
}

void Form_nd::calculate() {
  if (edition() == 1) return calculate_current();
  sketch_.drawn = false;
  Sheet& sh = sheet();
  const Section x = read_section(true);
  const Moments m = moments();
  const Q ftk = table_value("f_tk", gbj10_89::kFtk, "Cmb_Hnt", {.unit = "N/mm²", .single = true});
  const Q Ec = table_value("E_c", gbj10_89::kEc, "Cmb_Hnt", {.unit = "N/mm²"});
  const Q Es = table_value("E_s", gbj10_89::kEs, "cmb_sl", {.unit = "N/mm²"});

  depth_left(x.h.v(), x.a.v(), "保护层计算厚度", "cmb_bhc");
  const Q h0 =
      sh.let("h_0", x.h - x.a, {.unit = "mm", .note = "截面有效高度", .source = &kArithmetic});
  const Q alpha_E = gbj10_89::modular_ratio(sh, Es, Ec);
  section_in_range(x, h0);
  const Q rho = gbj10_89::bar_ratio(sh, "ρ", x.As, x.b, h0, "纵向受拉钢筋配筋率");
  const CrackedSection s = cracked_section(
      {.b = x.b, .h = x.h, .bf = x.bf, .hf = x.hf, .h0 = h0, .As = x.As, .Ms = m.Ms, .ftk = ftk},
      moment_cause());
  review_steel_stress(sh, s.sigma_s, grade_of("cmb_sl"));

  const Q B = long_term_stiffness(beam_of(x, h0, Es, alpha_E, rho), s.psi, m);
  // The uniform-load factor 5/48 serves the cantilever too; it stands in the
  // formula as the fraction it is. The support is looked at, not read: the
  // limit reads it after the deflection is written.
  const bool cantilever = two_way(control("cmb_lzz").index) == 1;
  const Q f =
      sh.let("f", single(gbj10_89::uniform_load_factor(sh) * m.Ms * square(x.l0) / B),
             {.unit = "mm",
              .note = "跨中挠度：均布荷载，悬臂同此系数",
              .source = cantilever ? &program::kCantileverDeflection : &gbj10_89::kDeflection});
  moment_in_range(f.v(), "挠度 f");
  const float f_shown = zh::single(zh::whole(f.v() * 10) / 10);
  write("Text1", f_shown);
  const std::string ratio = span_ratio(f, x.l0);
  deflection_limit(f);
  // The limit's part of the sketch is filled where the limit is written.
  keep_sketch(x, f_shown, shown("Text1", f_shown), ratio);
}

Form_nd::Beam Form_nd::beam_of(const Section& x, const Q& h0, const Q& Es, const Q& alpha_E,
                               const Q& rho) {
  return {.b = x.b,
          .h0 = h0,
          .bf_c = x.bf_c,
          .hf_c = x.hf_c,
          .As = x.As,
          .As_c = x.As_c,
          .Es = Es,
          .alpha_E = alpha_E,
          .rho = rho};
}

Form_nd::Section Form_nd::read_section(bool single_cover) {
  Sheet& sh = sheet();
  Section x;
  x.n = lenient_q("txt_nl"), x.d = lenient_q("txt_dl");
  x.n_c = lenient_q("txt_ny"), x.d_c = lenient_q("txt_dy");
  x.b = lenient_q("txt_b"), x.bf_c = lenient_q("txt_bf"), x.bf = lenient_q("txt_bfl");
  x.h = lenient_q("txt_h"), x.hf_c = lenient_q("txt_hf"), x.hf = lenient_q("txt_hfl");
  x.l0 = lenient_q("txt_l");
  x.a = single_cover ? single(lenient_q("cmb_bhc")) : lenient_q("cmb_bhc");
  x.As = sh.let("A_s", 0.785 * x.n * square(x.d),
                {.unit = "mm²", .note = "受拉钢筋面积", .source = &kArithmetic});
  x.As_c = sh.let("A_s'", 0.785 * x.n_c * square(x.d_c),
                  {.unit = "mm²", .note = "受压钢筋面积", .source = &kArithmetic});
  in_range(x.As, {"txt_nl", "txt_dl"}, "受拉钢筋面积 As");
  in_range(x.As_c, {"txt_ny", "txt_dy"}, "受压钢筋面积 As'");
  return x;
}

void Form_nd::section_in_range(const Section& x, const Q& h0) const {
  in_range(x.b * h0, {"txt_b", "txt_h"}, "截面 b·h0");
  nonzero(x.b * h0, x.b.v() == 0 ? "txt_b" : "txt_h",
          x.b.v() == 0 ? QuantityName("截面宽度 b") : QuantityName("有效高度 h0"));
}

// "1/n" of the span over the deflection, as Text2 shows it.
std::string Form_nd::span_ratio(const Q& f, const Q& l0) {
  nonzero(f, "txt_l", "挠度 f");
  const std::string ratio =
      "1/" + shown("Text2", sheet().let("l_0/f", whole(l0 / f),
                                        {.note = "挠跨比的倒数", .source = &kArithmetic}));
  write("Text2", ratio);
  return ratio;
}

void Form_nd::keep_sketch(const Section& x, double f_shown, std::string f_text,
                          const std::string& ratio) {
  Sketch& v = sketch_;
  v.b = x.b.v();
  v.h = x.h.v();
  v.bf_c = x.bf_c.v();
  v.hf_c = x.hf_c.v();
  v.bf = x.bf.v();
  v.hf = x.hf.v();
  v.a = x.a.v();
  v.d = x.d.v();
  v.n = x.n.v();
  v.d_c = x.d_c.v();
  v.n_c = x.n_c.v();
  v.f = f_shown;
  v.f_text = std::move(f_text);
  v.ratio = ratio;
  v.drawn = true;
}

// The permissible deflection, as the window writes it (1/n) and as the
// sheet checks f against l0/n; the span band by l0 read afresh.
void Form_nd::deflection_limit(const Q& f) {
  const bool stricter = two_way(picked("cmb_yq")) == 1;
  const bool cantilever = two_way(picked("cmb_lzz")) == 1;
  const Q l0 = lenient_q("txt_l");
  const gbj10_89::DeflectionLimit limit =
      cantilever ? program::cantilever_deflection_limit(sheet(), l0, stricter)
                 : gbj10_89::deflection_limit(sheet(), l0, stricter);
  sketch_.limit = "1/" + shown("Text3", limit.n);
  write("Text3", sketch_.limit);
  sketch_.allowed = limit.f_lim.v();
  // The window compares nothing: the sheet checks the deflection (校核).
  sketch_.exceeded = !sheet().check(f <= limit.f_lim, {.source = limit.source, .review = true});
}

// Bs from ψ, the reinforcement ratio and the compression flange, then B
// for the creep factor θ of the compression bars.
Q Form_nd::long_term_stiffness(const Beam& beam, const Q& psi, const Moments& m) {
  Sheet& sh = sheet();
  const Q gamma_f = gbj10_89::flange_ratio(sh, beam.bf_c, beam.b, beam.hf_c, beam.h0);
  const Q flange = gbj10_89::flange_factor(gamma_f);
  nonzero(flange, compression_flange_cause(beam.bf_c.v(), beam.b.v()), "1+3.5γf'");
  const Q denominator = gbj10_89::stiffness_denominator(psi, beam.alpha_E, beam.rho, flange);
  nonzero(denominator, stiffness_cause(gamma_f.v(), beam.bf_c.v(), beam.b.v(), beam.h0.v()),
          "短期刚度 Bs 的分母");
  const Q Bs = gbj10_89::short_term_stiffness(sh, beam.Es, beam.As, beam.h0, denominator);
  moment_in_range(Bs.v(), "短期刚度 Bs");

  const Q rho_c = gbj10_89::bar_ratio(sh, "ρ'", beam.As_c, beam.b, beam.h0, "纵向受压钢筋配筋率");
  if (rho_c < beam.rho) nonzero(beam.rho, bars_cause(), "受拉配筋率 ρ");
  const Q theta = gbj10_89::creep_factor(sh, rho_c, beam.rho);
  const Q creep = gbj10_89::creep_divisor(m.Ms, m.Ml, theta);
  nonzero(creep, in_load_mode() ? "txt_vv" : "txt_ml", "Ml(θ-1)+Ms");
  const Q B = gbj10_89::long_term_stiffness(sh, Bs, m.Ms, creep);
  moment_in_range(B.v(), "长期刚度 B");
  nonzero(B, "txt_h", "长期刚度 B");
  return B;
}

// In load mode the moments of a uniform load g + q (kN/m, that is N/mm) over
// l0 (mm) go through the hidden fields and are read back from their text, so
// the values used are the ones written to 15 digits.
Form_nd::Moments Form_nd::moments() {
  if (!in_load_mode()) {
    // Typed in kN m: the moments in N mm stand in the formulas as 10^6 times them.
    const Moments m = {lenient_q("txt_ms") * 1000000, lenient_q("txt_ml") * 1000000};
    in_range(m.Ms, {"txt_ms"}, "短期弯矩 Ms");
    in_range(m.Ml, {"txt_ml"}, "长期弯矩 Ml");
    return m;
  }
  Sheet& sh = sheet();
  const Q g = lenient_q("txt_g"), q = lenient_q("txt_q"), psi_q = lenient_q("txt_vv");
  const Q l0 = lenient_q("txt_l");
  // ql²/8 or ql²/2.
  const Q k = two_way(picked("cmb_lzz")) == 1 ? 2 : 8;
  const Q Ms = gbj9_87::short_term_moment(sh, g, q, l0, k);
  const Q Ml = gbj9_87::long_term_moment(sh, g, q, psi_q, l0, k);
  in_range(Ms, {"txt_g", "txt_q", "txt_l"}, "短期弯矩 Ms");
  in_range(Ml, {"txt_g", "txt_q", "txt_vv", "txt_l"}, "长期弯矩 Ml");
  write("Text4", Ms);
  write("Text5", Ml);
  return {lenient_q("Text4"), lenient_q("Text5")};
}

// Ms is zero for a zero moment typed, or for loads over an empty span or
// summing to zero.
const char* Form_nd::moment_cause() const {
  if (!in_load_mode()) return "txt_ms";
  return lenient("txt_l") == 0 ? "txt_l" : "txt_g";
}

// A compression flange narrower than the web (a width left at 0) is the odd
// one; else its thickness.
const char* Form_nd::compression_flange_cause(double bf_c, double b) const {
  return bf_c < b ? "txt_bf" : "txt_hf";
}

// Without a compression flange the denominator of Bs vanishes only for a
// negative reinforcement ratio: a negative width, depth or bar count.
const char* Form_nd::stiffness_cause(double gamma_f, double bf_c, double b, double h0) const {
  if (gamma_f != 0) return compression_flange_cause(bf_c, b);
  if (b < 0) return "txt_b";
  return h0 < 0 ? "txt_h" : "txt_nl";
}

// An overflow is blamed on the largest of the inputs the present mode uses.
void Form_nd::moment_in_range(double value, QuantityName quantity) const {
  if (in_load_mode())
    in_range(value, {"txt_l", "txt_g", "txt_q", "txt_vv", "txt_h", "txt_nl", "txt_dl"}, quantity);
  else
    in_range(value, {"txt_l", "txt_ms", "txt_ml", "txt_h", "txt_nl", "txt_dl"}, quantity);
}

}  // namespace zh
