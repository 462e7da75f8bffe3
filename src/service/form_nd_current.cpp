// The deflection window under the codes in force: GB/T 50010-2010 (2024 年版)
// for the stiffness, B = B_s/θ under the quasi-permanent moment M_q, and
// GB 55001-2021 for the combination and ψ_q.
#include "codes/gb55001_2021.hpp"
#include "codes/gb55008_2021.hpp"
#include "codes/gb_t50010_2010.hpp"
#include "codes/program_editions.hpp"
#include "core/numeric.hpp"
#include "service/form_nd.hpp"

namespace zh {
namespace {

// The floor uses of GB 55001-2021's live load table whose ψ_q a pick writes,
// and the rows they read; the opening text is the offices' (ψ_q 0.5, as the
// field opens).
struct Use {
  const char* item;
  const char* row;
};
const Use kUses[] = {
    {"住宅.宿舍.旅馆.医院病房.托儿所.幼儿园", "住宅"},
    {"办公楼.教室.医院门诊室", "办公楼"},
    {"食堂.餐厅.试验室.阅览室.会议室", "食堂"},
    {"礼堂.剧场.影院.有固定座位的看台", "礼堂"},
    {"商店.展览厅.车站.港口.机场大厅", "商店"},
    {"健身房.演出舞台", "健身房"},
    {"书库.档案库.储藏室", "书库"},
    {"通风机房.电梯机房", "机房"},
    {"汽车通道及客车停车库", "客车单向板"},
    {"餐厅厨房", "餐厅厨房"},
    {"上人屋面", "上人屋面"},
    {"不上人屋面", "不上人屋面"},
};

}  // namespace

const std::vector<std::string>& Form_nd::use_items() {
  static const std::vector<std::string> items = [] {
    std::vector<std::string> v;
    for (const Use& u : kUses) v.emplace_back(u.item);
    return v;
  }();
  return items;
}

// A use picked (or typed as an item) writes its ψ_q; a text that is no item
// leaves the coefficient as it stands.
void Form_nd::quasi_permanent_of_use() {
  const int i = control("cmb_use").index;
  if (i < 0) return;
  write("txt_vv", gb55001_2021::kQuasiPermanent.at(kUses[i].row));
}

// The long-term moment and the compression bars' grade take no part in the
// current rules.
void Form_nd::edition_changed() {
  show_edition_of_section({"Cmb_Hnt", "cmb_sl", "cmb_sy", "txt_ml"},
                          {"cmb_concrete", "cmb_bar", "cmb_use"});
}

std::vector<Renamed> Form_nd::renamed_symbols() const {
  return gb_t50010_2010::renamed_from_gbj10_89();
}

void Form_nd::calculate_current() {
  sketch_.drawn = false;
  Sheet& sh = sheet();
  const Section x = read_section(false);
  const Q Mq = quasi_permanent_moment();
  const Q ftk = current_ftk();
  const Q Ec = table_value("E_c", gb_t50010_2010::kEc, "cmb_concrete", {.unit = "N/mm²"});
  const Q Es = current_Es();

  depth_left(x.h.v(), x.a.v(), "保护层计算厚度", "cmb_bhc");
  const Q h0 =
      sh.let("h_0", x.h - x.a, {.unit = "mm", .note = "截面有效高度", .source = &kArithmetic});
  const Q alpha_E = gb_t50010_2010::modular_ratio(sh, Es, Ec);
  section_in_range(x, h0);
  const Q rho = gb_t50010_2010::bar_ratio(sh, "ρ", x.As, x.b, h0, "纵向受拉钢筋配筋率");
  const CrackedSection s = cracked_section(
      {.b = x.b, .h = x.h, .bf = x.bf, .hf = x.hf, .h0 = h0, .As = x.As, .Ms = Mq, .ftk = ftk},
      moment_cause());
  const Q B = long_term_stiffness_current(beam_of(x, h0, Es, alpha_E, rho), s.psi, x.bf, x.hf);
  // A uniform load: 5/48 at midspan of a simply supported member, 1/4 at a
  // cantilever's end (ql⁴/8B with M = ql²/2).
  const bool cantilever = two_way(picked("cmb_lzz")) == 1;
  const Q S = cantilever ? sh.let("S", 1 / Q(4),
                                  {.note = "悬臂构件自由端挠度系数（均布荷载）",
                                   .source = &gb_t50010_2010::kDeflection})
                         : sh.let("S", sh.input("5", 5, "5") / 48,
                                  {.note = "简支构件跨中挠度系数（均布荷载）",
                                   .source = &gb_t50010_2010::kDeflection});
  const Q f =
      sh.let("f", S * Mq * square(x.l0) / B,
             {.unit = "mm",
              .note = cantilever ? "悬臂端挠度 f = S·M_q·l²/B" : "跨中挠度 f = S·M_q·l_0²/B",
              .source = &gb_t50010_2010::kDeflection});
  moment_in_range(f.v(), "挠度 f");
  const double f_shown = zh::whole(f.v() * 10) / 10;
  write("Text1", f_shown);
  const std::string ratio = span_ratio(f, x.l0);
  deflection_limit_current(f, x.l0, cantilever);
  write("Text4", "");
  write("Text5", "");
  gb55008_2021::check_least_grade(sh, grade_of("cmb_concrete"));
  keep_sketch(x, f_shown, shown("Text1", f_shown), ratio);
}

// M_q typed, or of the uniform load g_k + ψ_q q_k over l₀: l₀²/8 simply
// supported, l₀²/2 at a cantilever's support.
Q Form_nd::quasi_permanent_moment() {
  if (!in_load_mode()) {
    // Typed in kN m: the moment in N mm stands in the formulas as 10^6 times it.
    const Q Mq = lenient_q("txt_ms") * 1000000;
    in_range(Mq, {"txt_ms"}, "准永久组合弯矩 Mq");
    return Mq;
  }
  Sheet& sh = sheet();
  const Q g = lenient_q("txt_g"), q = lenient_q("txt_q"), psi_q = lenient_q("txt_vv");
  const Q l0 = lenient_q("txt_l");
  const Q k = two_way(picked("cmb_lzz")) == 1 ? 2 : 8;
  const Q Mq =
      sh.let("M_q", gb55001_2021::quasi_permanent_combination(g, q, psi_q) * square(l0) / k,
             {.unit = "N·mm",
              .note = "作用的准永久组合弯矩（荷载以 kN/m 即 N/mm 计）",
              .source = &gb55001_2021::kQuasiPermanentCombination});
  in_range(Mq, {"txt_g", "txt_q", "txt_vv", "txt_l"}, "准永久组合弯矩 Mq");
  return Mq;
}

Q Form_nd::long_term_stiffness_current(const Beam& beam, const Q& psi, const Q& bf, const Q& hf) {
  Sheet& sh = sheet();
  const Q gamma_f = gb_t50010_2010::flange_ratio(sh, beam.bf_c, beam.b, beam.hf_c, beam.h0);
  nonzero(1 + 3.5 * gamma_f, compression_flange_cause(beam.bf_c.v(), beam.b.v()), "1+3.5γf'");
  const Q denominator = gb_t50010_2010::stiffness_denominator(psi, beam.alpha_E, beam.rho, gamma_f);
  nonzero(denominator, stiffness_cause(gamma_f.v(), beam.bf_c.v(), beam.b.v(), beam.h0.v()),
          "短期刚度 Bs 的分母");
  const Q Bs = gb_t50010_2010::short_term_stiffness(sh, beam.Es, beam.As, beam.h0, denominator);
  moment_in_range(Bs.v(), "短期刚度 Bs");
  const Q rho_c =
      gb_t50010_2010::bar_ratio(sh, "ρ'", beam.As_c, beam.b, beam.h0, "纵向受压钢筋配筋率");
  if (rho_c < beam.rho) nonzero(beam.rho, bars_cause(), "受拉配筋率 ρ");
  Q theta = gb_t50010_2010::creep_factor(sh, rho_c, beam.rho);
  // The clause names the inverted T; an I section's flange in tension is
  // taken the same way.
  if (sh.only_if({hf > 0, bf > beam.b})) {
    const bool both = beam.hf_c > 0 && beam.bf_c > beam.b;
    theta = gb_t50010_2010::tension_flange_creep(
        sh, theta, both ? &program::now::kFlangesBothSides : &gb_t50010_2010::kCreep);
  }
  const Q B = gb_t50010_2010::long_term_stiffness(sh, Bs, theta);
  moment_in_range(B.v(), "长期刚度 B");
  nonzero(B, "txt_h", "长期刚度 B");
  return B;
}

// The permissible deflection of table 3.4.3; a cantilever's l₀ is twice its
// length, and the window shows its limit over the length as typed.
void Form_nd::deflection_limit_current(const Q& f, const Q& l0, bool cantilever) {
  const bool stricter = two_way(picked("cmb_yq")) == 1;
  Sheet& sh = sheet();
  const Q span = cantilever ? sh.let("l_0,限", 2 * l0,
                                     {.unit = "mm",
                                      .note = "悬臂构件按其实际悬臂长度的 2 倍取计算跨度",
                                      .source = &gb_t50010_2010::kDeflectionLimit})
                            : l0;
  const gb_t50010_2010::DeflectionLimit limit =
      gb_t50010_2010::deflection_limit(sh, span, stricter);
  sketch_.limit = "1/" + shown("Text3", cantilever ? limit.n / 2 : limit.n);
  write("Text3", sketch_.limit);
  sketch_.allowed = limit.f_lim.v();
  // The window shows the limit and judges nothing: the sheet checks it (校核).
  sketch_.exceeded =
      !sh.check(f <= limit.f_lim, {.source = &gb_t50010_2010::kDeflectionLimit, .review = true});
}

}  // namespace zh
