// The calculation sheets of the serviceability windows: for the default case
// and a case for each branch the rules take, every line recomputes from its
// numbers, every plain-number result is a line's value, and the forms a
// person reads carry every line; a stopped press gives a sheet that says so.
// Recording changes no field.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "core/sheet_forms.hpp"
#include "service/form_lf.hpp"
#include "service/form_nd.hpp"
#include "support/sheet_check.hpp"

namespace zh {
namespace {

// Where the lines come from: the 1989 concrete code and its load code, and
// the window's own rules marked as such.
const std::string kConcrete = "GBJ 10-89《混凝土结构设计规范》";
const std::string kLoads = "GBJ 9-87《建筑结构荷载规范》";
std::string gbj10(const std::string& subject) {
  return "GBJ 10-89 " + subject;
}

const std::vector<test::SheetCase>& cases() {
  static const std::vector<test::SheetCase> all = {
      // 150 kN·m on three bars of 20 stresses them to 501 N/mm² against f_y
      // = 310 (grade II of GBJ 10-89), and bends the beam 3600/146 against 3600/200.
      {"nd moment mode, psi within its bounds",
       test::maker<Form_nd>(),
       {"Command1!"},
       {.symbols = {"A_s", "h_0", "α_E", "ρ", "A_te", "σ_ss", "ρ_te", "ψ", "γ_f'", "B_s", "θ", "B",
                    "f", "l_0/f", "f_lim"},
        .conditions = {"0.4 ≤ ψ_计 ≤ 1", "构件对挠度要求为“正常”，梁支座为“简支”，l_0 < 7000"},
        .reviews = {{"σ_ss ≤ f_y", false}, {"f ≤ f_lim", false}},
        .sources = {{"A_s", "算术"},
                    {"f_tk", gbj10("混凝土抗拉强度标准值 f_tk")},
                    {"E_c", gbj10("混凝土弹性模量 E_c")},
                    {"E_s", gbj10("钢筋弹性模量 E_s")},
                    {"h_0", "算术"},
                    {"α_E", gbj10("短期刚度：钢筋与混凝土弹性模量比 α_E")},
                    {"A_te", gbj10("裂缝宽度：有效受拉混凝土截面面积 A_te")},
                    {"σ_ss", gbj10("受弯构件纵向受拉钢筋应力 σ_ss")},
                    {"ρ_te", gbj10("有效受拉配筋率 ρ_te")},
                    {"ψ", gbj10("钢筋应变不均匀系数 ψ（0.4 ≤ ψ ≤ 1.0）")},
                    {"B_s", gbj10("受弯构件短期刚度 B_s")},
                    {"θ", gbj10("荷载长期效应对挠度增大的影响系数 θ")},
                    {"B", gbj10("考虑荷载长期效应组合影响的刚度 B")},
                    {"f", gbj10("受弯构件挠度 f = S M_s l_0²/B")},
                    {"l_0/f", "算术"},
                    {"f ≤ f_lim", gbj10("受弯构件挠度限值")},
                    {"σ_ss ≤ f_y", gbj10("钢筋强度设计值 f_y")}},
        .basis = kConcrete}},
      {"nd load mode, psi raised to 0.4",
       test::maker<Form_nd>(),
       {"Option1!", "Command1!"},
       {.symbols = {"M_s", "M_l", "ψ_计"},
        .conditions = {"梁支座为“简支”", "ψ_计 < 0.4"},
        .reviews = {{"σ_ss ≤ f_y", true}, {"f ≤ f_lim", true}},
        .sources = {{"M_s", "GBJ 9-87 荷载短期效应组合"},
                    {"M_l", "GBJ 9-87 荷载长期效应组合（可变荷载取准永久值 ψ_q q）"}},
        .basis = kLoads + "，" + kConcrete}},
      {"nd load mode over a cantilever",
       test::maker<Form_nd>(),
       {"Label20!", "cmb_lzz#1", "Command1!"},
       {.symbols = {"M_s", "M_l"},
        .conditions = {"梁支座为“悬臂”"},
        .sources = {{"f",
                     "本程序规定；GBJ 10-89 要求：悬臂构件自由端挠度 f = M_s l_0²/(4B)，系数 S "
                     "取 1/4"},
                    {"f_lim",
                     "本程序规定；GBJ 10-89 要求：悬臂构件以其悬臂长度的 2 倍作为计算跨度 "
                     "l_0，按其确定跨度分档与挠度限值"}}}},
      {"nd compression bars equal to the tension bars: theta 1.6",
       test::maker<Form_nd>(),
       {"txt_ny=3", "Command1!"},
       {.symbols = {"A_s'", "ρ'", "θ"}, .conditions = {"ρ' ≥ ρ"}}},
      {"nd compression and tension flanges",
       test::maker<Form_nd>(),
       {"txt_bf=600", "txt_hf=100", "txt_bfl=600", "txt_hfl=100", "Command1!"},
       {.symbols = {"γ_f'", "A_te"}}},
      {"nd psi capped at 1",
       test::maker<Form_nd>(),
       {"Cmb_Hnt#0", "txt_ms=300", "Command1!"},
       {.symbols = {"ψ"}, .conditions = {"ψ_计 > 1"}}},
      // Grade I bars: f_y = 210.
      {"nd grade I bars",
       test::maker<Form_nd>(),
       {"cmb_sl#0", "txt_ms=50", "txt_ml=30", "Command1!"},
       {.values = {{"f_y", 210}},
        .reviews = {{"σ_ss ≤ f_y", true}},
        .sources = {{"σ_ss ≤ f_y", gbj10("钢筋强度设计值 f_y")}}}},
      {"nd single-precision cover and a long span",
       test::maker<Form_nd>(),
       {"cmb_bhc=37.9", "Cmb_Hnt#0", "txt_ms=139", "txt_ml=113", "txt_l=7169", "Command1!"},
       {.symbols = {"h_0", "f"},
        .conditions = {"构件对挠度要求为“正常”，梁支座为“简支”，7000 ≤ l_0 ≤ 9000"}}},
      {"nd section below its cover", test::maker<Form_nd>(), {"txt_h=30", "Command1!"}, {}, true},
      {"nd refused width", test::maker<Form_nd>(), {"txt_b=0", "Command1!"}, {}, true},
      {"lf one row",
       test::maker<Form_lf>(),
       {"Command1!"},
       {.symbols = {"A_s", "α_cr", "ν", "a", "h_0", "σ_ss", "ρ_te", "ψ", "w_max"},
        .conditions = {"钢筋排列为“单排”"},
        .reviews = {{"σ_ss ≤ f_y", true}},
        .sources = {{"α_cr", gbj10("裂缝宽度：构件受力特征系数 α_cr")},
                    {"f_tk", gbj10("混凝土抗拉强度标准值 f_tk")},
                    {"ν", gbj10("裂缝宽度：钢筋表面特征系数 ν")},
                    {"a",
                     "本程序规定；规范要求：受拉钢筋合力点至受拉边缘的距离按保护层厚度加钢筋半"
                     "径（双排另加排距之半）确定"},
                    {"w_max", gbj10("最大裂缝宽度 w_max = α_cr ψ σ_ss/E_s (2.7c + 0.1d/ρ_te) ν")},
                    {"w_max ≤ [w]", gbj10("最大裂缝宽度允许值")}},
        .basis = kConcrete}},
      {"lf two rows",
       test::maker<Form_lf>(),
       {"cmb_gjpl#1", "Command1!"},
       {.symbols = {"a"}, .conditions = {"钢筋排列为“双排”"}}},
      {"lf psi raised to 0.4",
       test::maker<Form_lf>(),
       {"txt_ms=20", "Command1!"},
       {.symbols = {"ψ_计", "ψ"}}},
      // 300 kN·m stresses three bars of 25 to 507 N/mm².
      {"lf psi capped at 1",
       test::maker<Form_lf>(),
       {"txt_ms=300", "Cmb_Hnt#0", "Command1!"},
       {.symbols = {"ψ"}, .reviews = {{"σ_ss ≤ f_y", false}}}},
      {"lf tension flange, grade I bars",
       test::maker<Form_lf>(),
       {"txt_bfl=400", "txt_hfl=100", "cmb_sl#0", "Command1!"},
       {.symbols = {"A_te", "E_s"}}},
      {"lf a member type not computed",
       test::maker<Form_lf>(),
       {"cmb_gj#0", "Command1!"},
       {.symbols = {"A_s"}}},
      {"lf section below its bars", test::maker<Form_lf>(), {"txt_h=20", "Command1!"}, {}, true},
      {"lf no moment",
       test::maker<Form_lf>(),
       {"txt_ms=0", "Command1!"},
       {.symbols = {"A_te"}},
       true},
  };
  return all;
}

TEST(ServiceSheets, EveryLineRecomputesAndEveryResultIsALine) {
  test::expect_sheets(cases());
}

// Recording changes no text the window shows.
TEST(ServiceSheets, RecordingChangesNoField) {
  test::expect_recording_changes_nothing(cases());
}

SheetDocument sheet_after(Form& form, const std::vector<std::string>& steps) {
  form.record_sheet(true);
  test::run_steps(form, steps, false);
  return form.sheet_document();
}

// The deflection stands against l0/n of its span band, support and
// requirement: 24.6 mm against 3600/200, 2.2 mm of the load mode within it,
// 24.6 (9500/3600)² mm over a 9.5 m cantilever against 9500/200.
TEST(ServiceSheets, TheDeflectionStandsAgainstItsLimit) {
  const struct {
    std::vector<std::string> steps;
    double f, limit;
    bool ok;
  } cases[] = {
      {{"Command1!"}, 24.635, 18, false},
      {{"Option1!", "Command1!"}, 2.2209, 18, true},
      {{"cmb_yq#1", "cmb_lzz#1", "txt_l=9500", "Command1!"}, 171.55, 47.5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps.front());
    Form_nd form;
    const SheetDocument d = sheet_after(form, c.steps);
    const auto f = std::find_if(d.checks.begin(), d.checks.end(),
                                [](const SheetCheck& k) { return k.what == "f ≤ f_lim"; });
    ASSERT_NE(f, d.checks.end());
    EXPECT_NEAR(f->value, c.f, 5e-4 * c.f);
    EXPECT_DOUBLE_EQ(f->limit, c.limit);
    EXPECT_EQ(f->ok, c.ok);
  }
}

// The window leaves the environment to the person: the width stands against
// each permissible width its note lists.
TEST(ServiceSheets, TheCrackWidthStandsAgainstEachPermissibleWidth) {
  Form_lf form;
  const SheetDocument d = sheet_after(form, {"Command1!"});
  std::vector<SheetCheck> widths;
  std::copy_if(d.checks.begin(), d.checks.end(), std::back_inserter(widths),
               [](const SheetCheck& k) { return k.what == "w_max ≤ [w]"; });
  ASSERT_EQ(widths.size(), 3u);
  const double limits[] = {0.2, 0.3, 0.4};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(widths[i].limit, limits[i]);
    EXPECT_EQ(widths[i].ok, i > 0) << limits[i];
    EXPECT_NEAR(widths[i].value, 0.27502, 1e-5);
    EXPECT_TRUE(widths[i].review);
  }
  EXPECT_NE(
      sheet_text(d).find("校核　wmax ≤ [w]：0.275 ≤ 0.2，【不满足】（露天或室内高湿度环境的构件"),
      std::string::npos);
}

}  // namespace
}  // namespace zh
