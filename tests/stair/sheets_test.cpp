// The calculation sheet of the plate stair: for the default case and a case
// for each branch the rules take (and each override a person types), every
// line recomputes from its numbers, every plain-number result is a line's
// value, the deflection and the crack width stand against their limits, and
// a stopped press gives a sheet that says so. Recording changes no field.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/sheet_forms.hpp"
#include "core/step.hpp"
#include "stair/form_lt.hpp"
#include "support/sheet_check.hpp"

namespace zh {
namespace {

// The stair mixes its editions: loads and combinations of GB 50009-2001, the
// strength of the section of GB 50010-2002, the serviceability of GBJ 10-89,
// and the rules of its own.
const std::string kProgram = "本程序规定";
std::string loads(const std::string& what) {
  return "GB 50009-2001 " + what;
}
std::string gbj10(const std::string& what) {
  return "GBJ 10-89 " + what;
}
std::string gb10(const std::string& what) {
  return "GB 50010-2002 " + what;
}
const std::string kSlabSpacing = gb10(
    "板中受力钢筋的间距：板厚不大于 150 mm 时不宜大于 200 mm，大于 150 mm 时不宜大于 "
    "1.5h，且不宜大于 "
    "250 mm");

const std::vector<test::SheetCase>& cases() {
  static const std::vector<test::SheetCase> all = test::cases_of<form_lt>({
      // The window judges nothing; the sheet finds the deflection l0/138
      // against l0/200, and the slab within its least ratio, its balanced
      // depth, its shear and its bar spacing.
      {"default: the dead-load combination governs, grade I bars",
       {"command1!"},
       {.symbols = {"n_2", "a_1",  "L_s",    "l_0",  "h_计", "G_s", "G_t", "G_m", "G_p",
                    "G_f", "G",    "g",      "p_1",  "p_2",  "M",   "h_0", "ω",   "A_s",
                    "s",   "s_实", "A_s,实", "σ_ss", "ρ_te", "ψ",   "B_s", "B",   "n_f"},
        .values = {{"h", 80},
                   {"p", 12.59},
                   {"A_s", 434},
                   {"s", 180},
                   {"A_s,实", 436},
                   {"f", 14.44},
                   {"w_max", 0.148},
                   {"f_lim", 10}},
        .conditions = {"p_1 > p_2", "d < 12", "l_0 < 7000", "s_实 = s", "h ≤ 150"},
        .reviews = {{"f ≤ f_lim", false},
                    {"w_max ≤ w_lim", true},
                    {"ρ_全 ≥ ρ_min", true},
                    {"ξ ≤ ξ_b", true},
                    {"V ≤ V_c", true},
                    {"s_实 ≤ s_max", true}},
        .sources =
            {{"n_2", "算术"},
             {"h_计", kProgram},
             {"G_s", loads("常用材料和构件的自重（附录 A）")},
             {"G_m",
              "本程序规定；GB 50009-2001 要求：面层、底层按实际做法计算，材料自重按附录 A 取用"},
             {"g_f",
              "本程序规定；GB 50009-2001 要求：楼面面层按实际做法计算，材料自重按附录 A 取用"},
             {"q", loads("表 4.1.1")},
             {"ψ_q", loads("表 4.1.1")},
             {"g_r", "本程序规定；GB 50009-2001 要求：栏杆（栏板）按实际做法计算自重"},
             {"g", kProgram},
             {"p_1", loads("式 3.2.3-2")},
             {"p_2", loads("式 3.2.3-1")},
             {"p", loads("第 3.2.3 条")},
             {"k_M", kProgram},
             {"M", "算术"},
             {"f_c", "GB 50010-2002 表 4.1.4"},
             {"f_tk", gbj10("混凝土抗拉强度标准值 f_tk")},
             {"E_c", gbj10("混凝土弹性模量 E_c")},
             {"f_y", gbj10("钢筋强度设计值 f_y")},
             {"ν", gbj10("裂缝宽度：钢筋表面特征系数 ν")},
             {"h_0",
              "本程序规定；GB 50010-2002 要求：板的混凝土保护层厚度按环境类别和混凝土强度等级取用"},
             {"A_s", "GB 50010-2002 第 7.2.1 条"},
             {"M_s", loads("荷载效应的标准组合")},
             {"M_l", loads("荷载效应的准永久组合")},
             {"σ_ss", gbj10("受弯构件纵向受拉钢筋应力 σ_ss")},
             {"ρ_te", gbj10("有效受拉配筋率 ρ_te（小于 0.01 取 0.01）")},
             {"B", gbj10("考虑荷载长期效应组合影响的刚度 B")},
             {"f", "本程序规定；GBJ 10-89 要求：挠度按结构力学方法计算，计算简图应与求弯矩时相同"},
             {"w_max",
              "本程序规定；GBJ 10-89 要求：裂缝宽度公式中 c "
              "为最外层纵向受拉钢筋外边缘至受拉区底边的距离"},
             {"f ≤ f_lim", gbj10("受弯构件挠度限值")},
             {"w_max ≤ w_lim", gbj10("最大裂缝宽度允许值")},
             {"ρ_全 ≥ ρ_min", gb10("表 9.5.1")},
             {"ξ ≤ ξ_b", gb10("式 7.1.4-1")},
             {"V ≤ V_c", gb10("式 7.5.3-1")},
             {"β_h", gb10("式 7.5.3-2")},
             {"s_实 ≤ s_max", kSlabSpacing}},
        .basis = "GB 50009-2001《建筑结构荷载规范》，GB 50010-2002《混凝土结构设计规范》，"
                 "GBJ 10-89《混凝土结构设计规范》"}},
      {"the live-load combination governs",
       {"cmb_hhz#2", "command1!"},
       {.symbols = {"p_2"}, .values = {{"q", 3.5}, {"ψ_q", 0.3}}, .conditions = {"p_1 ≤ p_2"}}},
      {"simply supported, and C10 from the older code",
       {"cmb_kkm#0", "Cmb_Hnt#0", "command1!"},
       {.values = {{"k_M", 0.125}, {"f_c", 5}},
        .reviews = {{"ξ ≤ ξ_b", true}},
        .review_notes = {"无 C10 的混凝土抗拉强度"},
        .sources = {{"k_M", "算术"},
                    {"f_c", gbj10("混凝土轴心抗压强度设计值 f_c")},
                    {"f", gbj10("受弯构件挠度 f = S M_s l_0²/B")}}}},
      {"grade II bars from 12 mm",
       {"text10=12", "command1!"},
       {.values = {{"f_y", 310}, {"E_s", 200000}, {"ν", 0.7}, {"ξ_b", 0.8 / (1 + 310 / 660.0)}},
        .conditions = {"d ≥ 12"}}},
      {"landings folded in, a span of 7 to 9 m",
       {"text1=24", "text4=500", "text5=500", "command1!"},
       {.symbols = {"f_lim"}, .values = {{"l_0", 7000}}, .conditions = {"7000 ≤ l_0 ≤ 9000"}}},
      {"a span past 9 m",
       {"text1=40", "command1!"},
       {.values = {{"l_0", 10000}}, .conditions = {"l_0 > 9000"}}},
      {"a thickness typed recalculates on the computed geometry",
       {"command1!", "text11=100"},
       {.symbols = {"a_1"},
        .values = {{"h_计", 80}, {"h", 100}, {"s", 235}, {"f", 9.62}},
        .checks = {{"f ≤ f_lim", true}, {"w_max ≤ w_lim", true}}}},
      {"a spacing typed checks the bars at it",
       {"command1!", "Text14=150"},
       {.symbols = {"s"},
        .values = {{"s", 180}, {"s_实", 150}, {"A_s,实", 523}, {"f", 12.74}},
        .conditions = {"s_实 ≠ s"}}},
      // Bars 250 apart in a slab 80 thick: past 200 mm.
      {"a spacing past the largest",
       {"command1!", "Text14=250"},
       {.reviews = {{"s_实 ≤ s_max", false}}}},
      // Bars 30 apart: 3.27 % of the slab, over-reinforced (ξ = .954 > .614).
      {"a spacing so close the slab is over-reinforced",
       {"command1!", "Text14=30"},
       {.reviews = {{"ξ ≤ ξ_b", false}, {"ρ_全 ≥ ρ_min", true}}}},
      // A slab 200 thick: its bars 415 apart hold .0945 % of it.
      {"a thick slab below its least ratio and past its spacing",
       {"command1!", "text11=200"},
       {.conditions = {"h > 150"},
        .reviews = {{"ρ_全 ≥ ρ_min", false}, {"s_实 ≤ s_max", false}, {"V ≤ V_c", true}}}},
      {"a thickness and then a spacing typed: ψ held at its least",
       {"command1!", "text11=100", "Text14=150"},
       {.values = {{"h", 100}, {"s_实", 150}, {"ψ", 0.4}, {"f", 5.75}, {"w_max", 0.068}}}},
      {"a thickness typed after a spacing takes the computed spacing again",
       {"command1!", "Text14=150", "text11=100"},
       {.values = {{"s_实", 235}, {"A_s,实", 334}}}},
      {"an emptied thickness keeps the one in use",
       {"command1!", "text11=100", "text11="},
       {.values = {{"h", 100}}}},
      {"a tread count that is no number", {"text1=八", "command1!"}, {}, true},
      {"a thickness too thin for the moment",
       {"command1!", "text11=30"},
       {.values = {{"h", 30}}},
       true},
  });
  return all;
}

// A recalculation replaces what it computes again: no quantity or check twice.
void expect_each_once(const Form&, const SheetDocument& d) {
  std::set<std::string> symbols, checks;
  for (const SheetLine& l : d.lines) EXPECT_TRUE(symbols.insert(l.symbol).second) << l.symbol;
  for (const SheetCheck& k : d.checks) EXPECT_TRUE(checks.insert(k.what).second) << k.what;
}

TEST(StairSheet, EveryLineRecomputesAndEveryResultIsALine) {
  test::expect_sheets(cases(), {.sheet = expect_each_once});
}

// The sheet is a second document: every field, the 40-line report among
// them, reads as it does in a window that records nothing.
TEST(StairSheet, RecordingChangesNoField) {
  test::expect_recording_changes_nothing(cases());
}

}  // namespace
}  // namespace zh
