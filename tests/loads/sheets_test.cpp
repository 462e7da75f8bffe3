// The calculation sheets of the floor-load and earth-pressure windows: for the
// default case and a case for each branch the rules take, every line
// recomputes from its numbers, every plain-number result is a line's value,
// and a stopped press gives a sheet that says so. Recording changes no field.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/sheet_forms.hpp"
#include "core/step.hpp"
#include "loads/form_lmhz.hpp"
#include "loads/form_tyl.hpp"
#include "support/sheet_check.hpp"

namespace zh {
namespace {

// The floor loads follow GB 50009-2001 with additions and weights of their
// own; the earth pressure GBJ 7-89's formula.
std::string loads(const std::string& what) {
  return "GB 50009-2001 " + what;
}
const std::string kFormula = "GBJ 7-89 式 6.4.4";

const std::vector<test::SheetCase>& cases() {
  static const std::vector<test::SheetCase> all = {
      {"lmhz default: slab, marble, mortar and plaster",
       test::maker<form_lmhz>(),
       {"Command1!"},
       {.symbols = {"g_板", "g_面", "g_浆", "g_底", "L", "L_t"},
        .values = {{"D", 4.4}, {"P", 6.464}},
        .reviews = {{"p_2 ≥ p_1", true}},
        .sources =
            {{"g_板", loads("常用材料和构件的自重（附录 A）")},
             {"g_面",
              "本程序规定；GB 50009-2001 要求：楼面面层按实际做法计算，材料自重按附录 A 取用"},
             {"D", "算术"},
             {"L", loads("表 4.1.1")},
             {"P",
              "本程序规定；GB 50009-2001 要求：基本组合取由可变荷载效应控制（式 3.2.3-1）与由"
              "永久荷载效应控制（式 3.2.3-2）的组合中的不利值"},
             {"p_1", loads("式 3.2.3-2")},
             {"p_2", loads("式 3.2.3-1")},
             {"p_2 ≥ p_1", loads("第 3.2.3 条")}},
        .basis = "GB 50009-2001《建筑结构荷载规范》"}},
      // 350 mm of soil and 118 mm of ceramsite: D = 11.99, L = 2.5 of a
      // canteen, and 1.35D + 1.4×0.7L = 18.64 governs over 1.2D + 1.4L = 17.89.
      {"lmhz a soil cover where the permanent load governs",
       test::maker<form_lmhz>(),
       {"Check3!", "txt_ft=350", "txt_ftl=118", "cmb_hhz#2", "Command1!"},
       {.values = {{"D", 11.99},
                   {"p_1", 1.35 * 11.99 + 1.4 * 0.7 * 2.5},
                   {"p_2", 1.2 * 11.99 + 1.4 * 2.5},
                   {"P_1", (1.35 * 11.99 + 1.4 * 0.7 * 2.5) / 1.25}},
        .reviews = {{"p_2 ≥ p_1", false}}}},
      {"lmhz cover soil, services and fire engines",
       test::maker<form_lmhz>(),
       {"txt_h=120", "txt_mc=30", "txt_dc=15", "Check3!", "txt_ft=300", "txt_ftl=100", "Check1!",
        "cmb_hhz#24", "Command1!"},
       {.values = {{"g_覆", 6.5}, {"g_吊", 1}, {"D", 12.51}, {"L", 35}},
        .conditions = {"勾选“考虑板面覆土荷载”", "勾选“考虑设备吊管荷载”"},
        .sources =
            {{"g_覆",
              "本程序规定；GB 50009-2001 要求：覆土、陶粒按实际材料与湿度取用自重（附录 A）"},
             {"g_吊", "本程序规定"},
             {"L", loads("表 4.1.1")}}}},
      {"lmhz a roof and a use the load code does not list",
       test::maker<form_lmhz>(),
       {"cmb_hhz#21", "Command1!"},
       {.values = {{"L", 0.5}}, .sources = {{"L", loads("表 4.3.1")}}}},
      {"lmhz a use the load code does not list",
       test::maker<form_lmhz>(),
       {"cmb_hhz#34", "Command1!"},
       {.values = {{"L", 6}},
        .sources = {{"L",
                     "本程序规定；GB 50009-2001 要求：规范表 4.1.1 "
                     "未列的用途，楼面活荷载按实际情况确定"}}}},
      {"lmhz a supplementary finish",
       test::maker<form_lmhz>(),
       {"Check5!", "txt_rz=1.2", "Command1!"},
       {.values = {{"g_面", 1.2}}, .conditions = {"勾选“补充输入面层”"}}},
      {"lmhz a slab thickness that is no number",
       test::maker<form_lmhz>(),
       {"txt_h=abc", "Command1!"},
       {},
       true},
      {"tyl default: cohesive fill on an inclined back",
       test::maker<Form_tyl>(),
       {"Command1!"},
       {.symbols = {"α_r", "β_r", "ψ_r", "δ_r", "γh", "sin(α+β)", "K_q", "η", "sinα",
                    "sin(α+β−ψ−δ)", "R_1", "R_2", "K_a", "E_a"},
        .values = {{"K_a,取", 0.199}, {"E_a,取", 44.85}},
        .checks = {{"R_1·R_2 ≥ 0", true}},
        .reviews = {{"K_a ≥ 0", true}},
        .sources = {{"γh", "算术"},
                    {"K_q", kFormula},
                    {"K_a", kFormula},
                    {"E_a", "GBJ 7-89 主动土压力 E_a = K_a γ h²/2（每米墙长）"},
                    {"R_1·R_2 ≥ 0", "算术"},
                    {"K_a ≥ 0", kFormula}},
        .basis = "GBJ 7-89《建筑地基基础设计规范》"}},
      {"tyl a large surcharge: Ka past 1",
       test::maker<Form_tyl>(),
       {"txt_q=100", "Command1!"},
       {.values = {{"K_a,取", 1.421}, {"E_a,取", 319.94}}}},
      {"tyl strong cohesion: Ka below 0",
       test::maker<Form_tyl>(),
       {"txt_c=30", "Command1!"},
       {.values = {{"K_a,取", -0.177}, {"E_a,取", -39.82}}, .reviews = {{"K_a ≥ 0", false}}}},
      {"tyl a negative root has no solution",
       test::maker<Form_tyl>(),
       {"txt_B=40", "txt_c=0", "Command1!"},
       {.symbols = {"R_1", "R_2"}, .checks = {{"R_1·R_2 ≥ 0", false}}},
       true},
      {"tyl fill sloping back against the back",
       test::maker<Form_tyl>(),
       {"txt_a=15", "txt_B=-15", "Command1!"},
       {.symbols = {"γh", "sin(α+β)"}},
       true},
  };
  return all;
}

TEST(LoadSheets, EveryLineRecomputesAndEveryResultIsALine) {
  test::expect_sheets(cases());
}

// A negative Ka is no pressure: the sheet says the fill stands by its
// cohesion over the wall's height and the wall takes none, and never that the
// pressure has a solution.
TEST(LoadSheets, ANegativeCoefficientMeansNoPressure) {
  Form_tyl form;
  form.record_sheet(true);
  test::run_steps(form, {"txt_c=30", "Command1!"}, false);
  const std::string text = sheet_text(form.sheet_document());
  EXPECT_NE(
      text.find("Ka ≥ 0：(−0.177) ≥ 0，【不满足】（Ka < 0：粘聚力抵消了墙高 h 范围内的主动土压力，"
                "填土在此高度内可以自立，墙背不受主动土压力，应取 Ea = 0"),
      std::string::npos)
      << text;
  EXPECT_EQ(text.find("有解"), std::string::npos);
}

// The sheet is a second document: every field, the floor loads' report
// among them, reads as it does in a window that records nothing.
TEST(LoadSheets, RecordingChangesNoField) {
  test::expect_recording_changes_nothing(cases());
}

}  // namespace
}  // namespace zh
