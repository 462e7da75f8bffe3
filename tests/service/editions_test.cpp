// The crack width and deflection windows under the codes in force (规范版本
// item 1). Expected values are worked from GB/T 50010-2010's formulas by an
// independent model, not by the program:
//   w_max = 1.9ψσ_sq/E_s (1.9c_s + 0.08d_eq/ρ_te), σ_sq = M_q/(0.87h₀A_s),
//   ψ = 1.1 − 0.65f_tk/(ρ_te σ_sq) in [0.2, 1], ρ_te = max(A_s/A_te, 0.01),
//   c_s in [20, 65], d_eq = d/ν;
//   B_s = E_sA_sh₀²/(1.15ψ + 0.2 + 6α_Eρ/(1 + 3.5γ_f')), B = B_s/θ,
//   θ = 2 − 0.4ρ'/ρ (1.6 for ρ' ≥ ρ, 20 % more for a tension flange),
//   f = S M_q l₀²/B with S = 5/48, or 1/4 at a cantilever's end.
// The crack width defaults (C20 f_tk 1.54, HRB335, c = 25, 3Φ25, 200×500,
// M_q = 150 kN·m): h₀ = 462.5, σ_sq = 253.27, ψ = 0.96574, w = 0.26825 mm.
#include <gtest/gtest.h>

#include "../support/day.hpp"
#include "../support/window.hpp"
#include "service/form_lf.hpp"
#include "service/form_nd.hpp"

namespace zh {
namespace {

template <typename F>
struct Window : test::Window<F> {
  explicit Window(const std::vector<std::string>& steps = {})
      : test::Window<F>(steps, test::kDay) {}
};

TEST(Form_lf, CurrentEditionCrackWidth) {
  const struct {
    const char* name;
    std::vector<std::string> steps;
    const char* w;
    const char* w_lim;
    const char* verdict;
  } cases[] = {
      {"defaults: w = 0.26825", {}, ".268", ".3", "满足"},
      // The worked example of the verification dossier: w = 0.18799 cut to .187.
      {"C30, 4Φ16 HRB400, c 33, Mq 64.29",
       {"cmb_concrete#2", "cmb_bar#2", "cmb_bhc=33", "txt_dl=16", "txt_nl=4", "txt_ms=64.29"},
       ".187",
       ".3",
       "满足"},
      {"two rows: a = c + d + 20, h0 = 430, w = 0.29134", {"cmb_gjpl#1"}, ".291", ".3", "满足"},
      {"HPB300: Es 210000, d_eq = 25/0.7, w = 0.31991", {"cmb_bar#0"}, ".319", ".3", "不满足"},
      {"cover 15: c_s raised to 20, h0 = 472.5, w = 0.24024", {"cmb_bhc=15"}, ".24", ".3", "满足"},
      {"cover 70: c_s cut to 65, w = 0.40550", {"cmb_bhc=70", "txt_h=600"}, ".405", ".3", "不满足"},
      {"low moment: ψ raised to 0.2, w = 0.0074070", {"txt_ms=20"}, ".007", ".3", "满足"},
      {"few bars: ρ_te raised to 0.01, w = 0.26551",
       {"txt_b=300", "txt_h=600", "txt_nl=2", "txt_dl=12", "txt_ms=30"},
       ".265",
       ".3",
       "满足"},
      {"high moment on C50: ψ cut to 1, w = 0.74070",
       {"txt_ms=400", "cmb_concrete#6"},
       ".74",
       ".3",
       "不满足"},
      {"environment 二a: w_lim 0.2", {"cmb_env#1"}, ".268", ".2", "不满足"},
      {"tension flange: A_te 70000, w = 0.31297",
       {"txt_bfl=400", "txt_hfl=100"},
       ".312",
       ".3",
       "不满足"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window<Form_lf> w({"cmb_edition#1"});
    w.run(c.steps);
    w.press();
    test::expect_texts(w.form, {{"Text1", c.w}, {"txt_wlim", c.w_lim}, {"txt_check", c.verdict}});
    EXPECT_EQ(w.get("txt_jss"), Form_lf::current_limits());
  }
}

TEST(Form_nd, CurrentEditionDeflection) {
  const struct {
    const char* name;
    std::vector<std::string> steps;
    const char* f;
    const char* ratio;
    const char* limit;
  } cases[] = {
      // Mq 150 kN·m, C20 (f_tk 1.54, E_c 25500), HRB335: ψ = 0.99404, B = 6.8617e12.
      {"defaults: f = 29.511", {}, "29.5", "1/121", "1/200"},
      // (10 + 0.5 × 1.5) × 3600²/8 = 17.415e6: ψ raised to 0.2.
      {"load mode, simply supported: f = 1.7156", {"Option1!"}, "1.7", "1/2098", "1/200"},
      // (10 + 0.75) × 3600²/2, S = 1/4; l0 = 2 × 3600 = 7200 in the band 7–9 m: 2l/250.
      {"load mode, cantilever: f = 30.365", {"Option1!", "cmb_lzz#1"}, "30.3", "1/118", "1/125"},
      {"a cantilever's typed moment: f = 70.828", {"cmb_lzz#1"}, "70.8", "1/50", "1/125"},
      {"ρ' = ρ: θ = 1.6, f = 23.609", {"txt_ny=3"}, "23.6", "1/152", "1/200"},
      {"inverted T: θ = 2.4, f = 33.762", {"txt_bfl=600", "txt_hfl=100"}, "33.7", "1/106", "1/200"},
      {"I section: γ_f' = 0.30137, θ = 2.4, f = 28.371",
       {"txt_bfl=600", "txt_hfl=100", "txt_bf=600", "txt_hf=100"},
       "28.3",
       "1/126",
       "1/200"},
      // A home's ψ_q of 0.4 written by the use picked: Mq = 10.6 × 3600²/8.
      {"the use's ψ_q: f = 1.6917", {"Option1!", "cmb_use#0"}, "1.6", "1/2128", "1/200"},
      {"span 7000: the middle band, f = 111.58", {"txt_l=7000"}, "111.5", "1/62", "1/250"},
      {"span 9000.5: above 9 m, f = 184.47", {"txt_l=9000.5"}, "184.4", "1/48", "1/300"},
      {"a stricter use", {"cmb_yq#1"}, "29.5", "1/121", "1/250"},
      {"C40, HRB400, Mq 100: f = 16.808",
       {"cmb_concrete#4", "cmb_bar#2", "txt_ms=100"},
       "16.8",
       "1/214",
       "1/200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window<Form_nd> w({"cmb_edition#1"});
    w.run(c.steps);
    w.press();
    test::expect_texts(w.form, {{"Text1", c.f}, {"Text2", c.ratio}, {"Text3", c.limit}});
    EXPECT_EQ(w.get("Text4"), "");
    EXPECT_EQ(w.get("Text5"), "");
  }
}

// The edition chosen shows its own controls in place of the other's, names
// the moment as it is, and keeps the member: the grades carry over.
TEST(ServiceEditions, TheListSwapsControlsAndCarriesTheGrades) {
  Window<Form_nd> w({"Cmb_Hnt#4", "cmb_sl#0"});
  const auto visible = [&](const char* name) { return w.form.control(name).visible; };
  EXPECT_EQ(w.form.label_of("txt_ms"), "荷载短期效应组合弯矩值");
  EXPECT_TRUE(visible("Cmb_Hnt") && visible("cmb_sl") && visible("txt_ml") && visible("cmb_sy"));
  EXPECT_FALSE(visible("cmb_concrete") || visible("cmb_bar") || visible("cmb_use"));
  w.run({"cmb_edition#1"});
  EXPECT_EQ(w.form.label_of("txt_ms"), "荷载准永久组合弯矩值");
  EXPECT_FALSE(visible("Cmb_Hnt") || visible("cmb_sl") || visible("txt_ml") || visible("cmb_sy"));
  EXPECT_TRUE(visible("cmb_concrete") && visible("cmb_bar") && visible("cmb_use"));
  test::expect_texts(w.form, {{"cmb_concrete", "C30"}, {"cmb_bar", "HPB300"}});
  // A grade only the current tables have stays where the older list has none.
  w.run({"cmb_concrete#6", "cmb_bar#1", "cmb_edition#0"});
  test::expect_texts(w.form, {{"Cmb_Hnt", "C30"}, {"cmb_sl", "II级"}});
  EXPECT_EQ(w.form.label_of("txt_ms"), "荷载短期效应组合弯矩值");
}

// Back to its own rules, a window computes as it always has: the same texts
// as one that never left them.
TEST(ServiceEditions, BackToTheOwnRulesNothingIsLeftOfTheOther) {
  Window<Form_lf> plain({"txt_ms=120"});
  plain.press();
  Window<Form_lf> back({"txt_ms=120", "cmb_edition#1", "Command1!", "cmb_edition#0"});
  back.press();
  for (const char* name : {"Text1", "txt_jss", "Cmb_Hnt", "cmb_sl"})
    EXPECT_EQ(back.get(name), plain.get(name)) << name;
  EXPECT_EQ(plain.form.sketch().limits_shown, 3u);
  EXPECT_EQ(back.form.sketch().limits_shown, 3u);
}

}  // namespace
}  // namespace zh
