// The calculation sheet of the boundary element window: for the default case
// and a case for each branch the rules take, every line recomputes from its
// numbers, every plain-number result is a line's value, and the forms a
// person reads carry every line; a stopped press gives a sheet that says so.
// Recording changes no field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/day.hpp"
#include "core/sheet_forms.hpp"
#include "support/sheet_check.hpp"
#include "wall/form_ysgj.hpp"

namespace zh {
namespace {

// The boundary element follows GB 50011-2001 for its zone and demand,
// GB 50010-2002 for its materials and the volumetric ratio, and its own rules
// for the first segment, the cores and the leg counts.
const std::string kProgram = "本程序规定";
std::string seismic(const std::string& what) {
  return "GB 50011-2001 " + what;
}
const std::string kLeastBars =
    seismic("约束边缘构件阴影部分纵向钢筋的最少根数与直径：一级 6Φ16，二级 6Φ14");

const std::vector<test::SheetCase>& cases() {
  static const std::vector<test::SheetCase> all = test::cases_of<Form_ysgj>({
      {"plain end",
       {"Command1!"},
       {.symbols = {"k_lc",       "l_c",     "l_1",     "l_1cor",  "b_cor",      "A_cor",
                    "l_2cor",     "f_yv",    "A_sv1",   "ρ_v1",    "ρ_v2",       "ρ_v(n_L=3)",
                    "ρ_v(n_L=4)", "n_L",     "ρ_v1,规", "ρ_v1,实", "ρ_v(n_2=1)", "n_2",
                    "n_Lc",       "ρ_v2,规", "ρ_v2,实", "ρ_l,min", "n_纵",       "ρ_l"},
        .conditions = {"b_w ≤ 400", "d_v ≥ 12", "ρ_v(n_L=3) ≤ ρ_v1", "ρ_v(n_L=4) > ρ_v1"},
        .reviews = {{"ρ_v1,实 ≥ ρ_v1,规", true},
                    {"ρ_v2,实 ≥ ρ_v2,规", true},
                    {"l_1 ≥ l_c/2", true},
                    {"n_纵 ≥ n_min", true},
                    {"d_l ≥ d_l,min", true}},
        .sources =
            {{"k_lc", seismic("抗震墙约束边缘构件的范围 l_c 及纵向钢筋最小量")},
             {"l_c",
              seismic("约束边缘构件沿墙肢的长度 l_c：不小于表列值、1.5b_w 和 450 mm，有翼墙或"
                      "端柱时不小于翼墙厚度或端柱沿墙肢方向截面高度加 300 mm")},
             {"l_1",
              "本程序规定；GB 50011-2001 要求：阴影部分（第一段）的长度按规范图示确定，暗柱尚不"
              "应小于 l_c/2"},
             {"b_cor", kProgram},
             {"f_yv", "GB 50010-2002 表 4.2.3-1"},
             {"f_c", "GB 50010-2002 表 4.1.4"},
             {"ρ_v,min",
              "本程序规定；GB 50011-2001 要求：体积配箍率按配箍特征值 λ_v 确定：ρ_v ≥ λ_v "
              "f_c/f_yv"},
             {"ρ_v1",
              seismic("约束边缘构件的配箍特征值 λ_v：阴影部分 λ_v，其余部分 λ_v/2，ρ_v = λ_v "
                      "f_c/f_yv")},
             {"ρ_v(n_L=4)", "GB 50010-2002 箍筋的体积配筋率 ρ_v（箍筋体积与核心混凝土体积之比）"},
             {"n_L", kProgram},
             {"ρ_v1,实 ≥ ρ_v1,规",
              "GB 50010-2002 箍筋的体积配筋率 ρ_v（箍筋体积与核心混凝土体积之比）"},
             {"ρ_l,min", seismic("抗震墙约束边缘构件的范围 l_c 及纵向钢筋最小量")},
             {"ρ_l", "算术"},
             {"l_1 ≥ l_c/2", seismic("约束边缘构件阴影部分（暗柱）沿墙肢的长度不小于 b_w、l_c/2 和 "
                                     "400 mm")},
             {"n_纵 ≥ n_min", kLeastBars},
             {"d_l ≥ d_l,min", kLeastBars}},
        .basis = "GB 50011-2001《建筑抗震设计规范》，GB 50010-2002《混凝土结构设计规范》"}},
      // 1 % of 400 × 200 takes 3 bars of 20, not the 6 of 二级.
      {"short thin wall: 450 mm and 400 mm",
       {"Text1=200", "Text4=1000", "Command1!"},
       {.symbols = {"l_c"}, .values = {{"n_min", 6}}, .reviews = {{"n_纵 ≥ n_min", false}}}},
      // l_c = 0.2 × 5000 = 1000 mm: the first segment of 400 mm is short of its half.
      {"a long plain wall",
       {"Text4=5000", "Command1!"},
       {.values = {{"l_c/2", 500}}, .reviews = {{"l_1 ≥ l_c/2", false}}}},
      {"bars thinner than the grade's least",
       {"Text17=12", "cmb_kzdj#1", "Command1!"},
       {.values = {{"d_l,min", 16}}, .reviews = {{"d_l ≥ d_l,min", false}}}},
      {"an odd count made even",
       {"Text11=120", "Command1!"},
       {.symbols = {"n_L"}, .conditions = {"n_L,计/2 ≠ Int(n_L,计/2)"}}},
      {"10 mm stirrups: grade I, a second search past its start",
       {"Text2=10", "Command1!"},
       {.symbols = {"f_yv", "ρ_v(n_2=2)", "ρ_v(n_2=3)"},
        .values = {{"f_yv", 210}},
        .conditions = {"d_v < 12"},
        .reviews = {{"ρ_v2,实 ≥ ρ_v2,规", false}}}},
      {"thick long wall, grade one at 9 degrees",
       {"Text1=500", "Text4=6000", "cmb_kzdj#0", "Cmb_Hnt#8", "Text11=100", "Text2=14", "Text17=25",
        "Command1!"},
       {.symbols = {"l_1", "ρ_v,min"},
        .values = {{"k_lc", 0.25}, {"ρ_l,min", 0.012}},
        .conditions = {"b_w > 400"}}},
      {"T end with no legs added",
       {"cmb_qnx#1", "Text8=200", "Command1!"},
       {.symbols = {"l_1f", "l_fcor", "b_fcor", "l_cf", "ρ_v(n_f=3)", "n_f", "x_f", "n_fa", "n_wa",
                    "A_col"},
        .conditions = {"b_f < 300"},
        .reviews = {{"n_纵 ≥ n_min", true}, {"d_l ≥ d_l,min", true}}}},
      {"T end with legs added",
       {"cmb_qnx#1", "Text8=400", "Text4=6000", "cmb_kzdj#0", "Cmb_Hnt#8", "Text11=100",
        "Command1!"},
       {.symbols = {"n_fa", "n_wa"}, .conditions = {"b_f ≥ 300", "x_f > 0"}}},
      {"L corner",
       {"cmb_qnx#2", "Text8=200", "Command1!"},
       {.symbols = {"r", "n_w", "n_f", "l_cf"}}},
      {"L corner, thin web: no web legs added",
       {"cmb_qnx#2", "Text8=350", "Text1=250", "Text4=5000", "cmb_kzdj#1", "Cmb_Hnt#3", "Text2=10",
        "Command1!"},
       {.symbols = {"n_wa,计", "n_wa"}, .conditions = {"x_w > 0", "n_wa,计 < 0"}}},
      {"end column",
       {"cmb_qnx#3", "Text9=800", "Command1!"},
       {.symbols = {"l_1", "l_c", "l_1f"},
        .checks = {{"b_c ≥ 2b_w", true}},
        .sources = {{"b_c ≥ 2b_w", kProgram}},
        .basis = "GB 50011-2001《建筑抗震设计规范》"}},
      {"end column below 2 bw: the window's notice",
       {"cmb_qnx#3", "Text9=600", "Command1!"},
       {.checks = {{"b_c ≥ 2b_w", false}}}},
      {"T end without a flange: the window's notice",
       {"cmb_qnx#1", "Command1!"},
       {.symbols = {"l_1"}}},
      {"a search at its limit",
       {"Text11=1e300", "Command1!"},
       {.symbols = {"ρ_v(n_L=1000000)"}},
       true},
      {"bars of no area", {"Text17=1e-200", "Command1!"}, {.symbols = {"n_Lc"}}, true},
      {"no stirrup", {"Text2=0", "Command1!"}, {}, true},
  });
  return all;
}

TEST(WallSheets, EveryLineRecomputesAndEveryResultIsALine) {
  test::expect_sheets(cases());
}

// What the sketch draws, in a window that records and one that does not.
void expect_same_sketch(const Form& recorded, const Form& plain) {
  const auto& form = dynamic_cast<const Form_ysgj&>(recorded);
  const auto& other = dynamic_cast<const Form_ysgj&>(plain);
  EXPECT_EQ(form.sketch().nw, other.sketch().nw);
  EXPECT_EQ(form.sketch().lc, other.sketch().lc);
}

// Recording changes no text the window shows, nor what its sketch draws.
TEST(WallSheets, RecordingChangesNoField) {
  test::expect_recording_changes_nothing(cases(), {.beside_plain = expect_same_sketch});
}

// A leg search is told by its last count short of the required ratio and the
// first that passes it, not by every count it tried; the end column records
// none of the stirrups it does not use.
TEST(WallSheets, ALegSearchIsToldByItsLastTries) {
  Form_ysgj form;
  form.record_sheet(true);
  form.open(test::kDay);
  ASSERT_TRUE(form.click("Command1"));
  SheetDocument d = form.sheet_document();
  EXPECT_FALSE(test::sheet_line(d, "ρ_v(n_L=2)"));
  const SheetLine* at = test::sheet_line(d, "ρ_v(n_L=4)");
  ASSERT_TRUE(at);
  EXPECT_EQ(at->condition, "ρ_v(n_L=3) ≤ ρ_v1");
  EXPECT_EQ(test::sheet_line(d, "n_L,计")->condition, "ρ_v(n_L=4) > ρ_v1");
  EXPECT_EQ(at->values, "(4*351 + 2*326)*113.04/(150*114426)");
  // The ratios shown are checked against the required ones.
  const auto first = std::find_if(d.checks.begin(), d.checks.end(), [](const SheetCheck& k) {
    return k.what == "ρ_v1,实 ≥ ρ_v1,规";
  });
  ASSERT_NE(first, d.checks.end());
  EXPECT_TRUE(first->ok);

  ASSERT_TRUE(form.pick("cmb_qnx", 3));
  ASSERT_TRUE(form.type("Text9", "800"));
  ASSERT_TRUE(form.click("Command1"));
  d = form.sheet_document();
  for (const char* symbol : {"f_yv", "A_sv1", "ρ_v1", "n_L"})
    EXPECT_FALSE(test::sheet_line(d, symbol)) << symbol;
}

// The second segment shows one leg fewer than its search found, and the
// ratio of those: with 10 mm stirrups that is below the required ratio, and
// the sheet says so.
TEST(WallSheets, TheSecondSegmentsShownLegsAreCheckedAsShown) {
  Form_ysgj form;
  form.record_sheet(true);
  form.open(test::kDay);
  ASSERT_TRUE(form.type("Text2", "10"));
  ASSERT_TRUE(form.click("Command1"));
  const SheetDocument d = form.sheet_document();
  const auto second = std::find_if(d.checks.begin(), d.checks.end(), [](const SheetCheck& k) {
    return k.what == "ρ_v2,实 ≥ ρ_v2,规";
  });
  ASSERT_NE(second, d.checks.end());
  EXPECT_FALSE(second->ok);
  EXPECT_EQ(form.text_of("Text15"), ".868048910154173");
}

}  // namespace
}  // namespace zh
