// Inputs no real member can have, family by family: each is refused as it is
// read, naming the input, its range and what was typed; and the quantities a
// calculation derives that leave their physical range stop it, naming the
// input to change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/day.hpp"
#include "../support/window.hpp"
#include "core/step.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

struct Refused {
  const char* window;
  std::vector<std::string> before;  // run to their end first
  std::string step;                 // the step that stops
  const char* control;
  const char* sentence;  // the whole sentence, or how it begins
};

// Opens the window, runs the steps before, then the failing one (and, for a
// typed value, the window's first calculate button).
void expect_refused(const Refused& c) {
  SCOPED_TRACE(std::string(c.window) + " " + c.step);
  test::RecordingHost host;
  std::unique_ptr<Form> form = make_form(c.window);
  form->set_host(&host);
  form->open(test::kDay);
  for (const std::string& s : c.before) ASSERT_TRUE(apply_step(*form, parse_step(s))) << s;
  const Step step = parse_step(c.step);
  bool ran = apply_step(*form, step);
  if (ran && step.op != Step::Op::Click)
    if (const Control* button = calculate_button(*form)) ran = form->click(button->name);
  EXPECT_FALSE(ran);
  test::expect_stop(*form, c.control, c.sentence);
  EXPECT_FALSE(form->current() && !c.before.empty());
}

TEST(RefusedInputs, Beams) {
  const Refused cases[] = {
      {"Form_gjpl", {}, "Txt_asl=-5", "Txt_asl", "“梁钢筋面积”应不小于 0 cm²，现为 -5。"},
      {"Form_fjgj", {}, "txt_F=-200", "txt_F", "“集中力F”应大于 0 kN，现为 -200。"},
      {"Form_fjgj", {}, "cmb_djj=180", "cmb_djj", "“吊筋弯起角度”应大于 0° 且小于 90°，现为 180。"},
      {"Form_yj", {}, "Txt_b=0", "Txt_b", "“梁宽度”应大于 0 mm，现为 0。"},
      {"Form_zjpl", {}, "Combo1=-20", "Combo1", "“钢筋直径”应大于 0 mm，现为 -20。"},
      {"Form_lpgl", {}, "cmb_ngj=1", "cmb_ngj", "“箍筋肢数”应不小于 2 肢，现为 1。"},
      {"Form_lpgl", {}, "Txt_sg=-100", "Txt_sg", "“非加密区间距”应大于 0 mm，现为 -100。"},
      {"Form_zlgj", {}, "txt_jj=180", "txt_jj", "“折梁夹角”应大于 0° 且小于 180°，现为 180。"},
      {"Form_zlgj", {}, "txt_nl=0", "txt_nl", "“受拉纵筋条数”应不小于 1 根，现为 0。"},
      {"Form_kkl", {}, "txt_d0=-1", "txt_d0", "“直径”应大于 0 mm，现为 -1。"},
      {"Form_kkl", {}, "txt_jkb=", "txt_jkb", "“剪跨比”未填写，应大于 0。"},
  };
  for (const Refused& c : cases) expect_refused(c);
}

TEST(RefusedInputs, StairAndServiceability) {
  const Refused cases[] = {
      {"form_lt",
       {"command1!"},
       "Text14=-100",
       "Text14",
       "“实际选取钢筋间距”应大于 0 mm，现为 -100。"},
      {"form_lt", {}, "text10=-10", "text10", "“选取的板筋直径”应大于 0 mm，现为 -10。"},
      // Blamed on the landing typed, not on the slab it would make too thin.
      {"form_lt", {}, "text5=-5000", "text5", "“下折平台跨”应不小于 0 mm，现为 -5000。"},
      {"form_lt", {}, "text1=0", "text1", "“水平步级数”应不小于 1 级，现为 0。"},
      {"Form_nd", {}, "txt_l=0", "txt_l", "“计算跨度”应大于 0 mm，现为 0。"},
      {"Form_nd",
       {"Label20!"},
       "txt_vv=1.5",
       "txt_vv",
       "“活载准永久系数”应不小于 0 且不大于 1，现为 1.5。"},
      {"Form_lf", {}, "txt_nl=0", "txt_nl", "“受拉钢筋条数”应不小于 1 根，现为 0。"},
  };
  for (const Refused& c : cases) expect_refused(c);
}

TEST(RefusedInputs, WallStrengtheningAndLoads) {
  const Refused cases[] = {
      {"Form_ysgj", {}, "Text2=0", "Text2", "“箍筋直径”应大于 0 mm，现为 0。"},
      {"Form_ysgj", {}, "Text8=-300", "Text8", "“翼墙厚”应不小于 0 mm，现为 -300。"},
      {"Form_jg", {}, "txt_hgb=0", "txt_hgb", "“选用钢板厚度”应大于 0 mm，现为 0。"},
      {"Form_jg",
       {"Check1!"},
       "Text8=150",
       "Text8",
       "“调幅幅度”应大于 0% 且不大于 100%，现为 150。"},
      {"form_lmhz", {}, "txt_h=-100", "txt_h", "“楼板厚度”应大于 0 mm，现为 -100。"},
      // Blamed on the back's angle itself, not on the slope of the fill.
      {"Form_tyl",
       {},
       "txt_a=180",
       "txt_a",
       "“挡土墙的墙背倾角α”应大于 0° 且小于 180°，现为 180。"},
      {"Form_tyl", {}, "txt_r=0", "txt_r", "“填土重度γ”应大于 0 kN/m³，现为 0。"},
  };
  for (const Refused& c : cases) expect_refused(c);
}

// What a calculation derives from inputs each in range can still be
// impossible; the stop names the input to change.
TEST(RefusedInputs, DerivedQuantitiesNameTheInputToChange) {
  const Refused cases[] = {
      {"Form_zjpl", {}, "Text2=20", "Text2", "梁宽度 b = 20 mm 容不下两侧各 25 mm 的保护层"},
      {"Form_gjpl", {}, "Text5=100", "Text2", "梁宽度 b = 200 mm 容不下两侧各 100 mm 的保护层"},
      {"Form_lpgl", {}, "txt_lb=40", "txt_lb", "梁宽度 b = 40 mm 容不下两侧共 50 mm 的保护层"},
      {"Form_nd",
       {},
       "txt_h=30",
       "txt_h",
       "截面高 h = 30 mm 不大于保护层计算厚度 35 mm，有效高度 h0 不为正"},
      {"Form_lf",
       {},
       "txt_h=20",
       "txt_h",
       "截面高 h = 20 mm 不大于受拉钢筋合力点到受拉边的距离 37.5 mm，有效高度 h0 不为正"},
      {"Form_kkl", {}, "txt_d0=600", "txt_d0", "孔洞直径 d0 = 600 mm 不小于有效高度 h0 = 515 mm"},
      {"Form_kkl", {}, "Txt_hc=30", "Txt_hc", "受压区弦杆高 hc = 30 mm 不大于保护层厚度 35 mm"},
      {"Form_ysgj", {}, "Text11=1e-9", "Text11", "箍筋间距 s = "},
      {"Form_zlgj", {}, "txt_nly=5", "txt_nly", "伸入受压区的 5 根多于受拉纵筋的 3 根"},
      {"Form_jg", {}, "Txt_lg(1)=30", "Txt_lg(1)", "梁高 h = 30 mm 不大于保护层 35 mm"},
      {"form_lt", {"command1!"}, "text11=40", "text11", "斜板厚度 h = 40 mm 太薄"},
      // Four layers of 20 mm bars, 25 mm apart, and two covers need 205 mm:
      // it gave 6D20 in three layers at a ratio of 94.2 %, and drew bars
      // outside a 40 mm section.
      {"Form_gjpl",
       {},
       "txt_h=10",
       "txt_h",
       "梁高度 h = 10 mm 放不下上下共 4 排 20 mm 钢筋（连同上下各 25 mm 保护层、排间净距 25 mm，"
       "至少需 205 mm），请加大“梁高度”，或减小“梁每侧保护层厚度”、“钢筋直径”、“梁钢筋面积”。"},
      {"Form_gjpl", {}, "txt_h=204", "txt_h", "梁高度 h = 204 mm 放不下上下共 4 排"},
  };
  for (const Refused& c : cases) expect_refused(c);
}

// A count of bars, legs or steps is a whole number, also where the window
// reads its field the forgiving way (an old case holding 2.5 is refused too).
TEST(RefusedInputs, CountsAreWholeNumbers) {
  const Refused cases[] = {
      {"Form_fjgj", {}, "cmb_ngj=2.5", "cmb_ngj", "“箍筋肢数”应为整数，现为 2.5。"},
      {"form_lt", {}, "text1=2.5", "text1", "“水平步级数”应为整数，现为 2.5。"},
      {"Form_lpgl", {}, "cmb_ngj=2.5", "cmb_ngj", "“箍筋肢数”应为整数，现为 2.5。"},
      {"Form_zlgj", {}, "txt_nl=2.5", "txt_nl", "“受拉纵筋条数”应为整数，现为 2.5。"},
      {"Form_zlgj", {}, "txt_nly=0.5", "txt_nly", "“受拉纵筋伸入受压区条数”应为整数，现为 0.5。"},
      {"Form_nd", {}, "txt_nl=2.5", "txt_nl", "“受拉钢筋条数”应为整数，现为 2.5。"},
      {"Form_lf", {}, "txt_nl=3.5abc", "txt_nl", "“受拉钢筋条数”应为整数，现为 3.5abc。"},
      {"Form_jg", {}, "txt_nd=2.5", "txt_nd", "“梁底钢筋条数”应为整数，现为 2.5。"},
      {"Form_jg", {}, "cmb_ngj=1.5", "cmb_ngj", "“梁端箍筋肢数”应为整数，现为 1.5。"},
      // Below the bound is said first.
      {"Form_lpgl", {}, "cmb_ngj=1.5", "cmb_ngj", "“箍筋肢数”应不小于 2 肢，现为 1.5。"},
  };
  for (const Refused& c : cases) expect_refused(c);
  // A whole number written with a point, or in full-width digits, is a count.
  for (const char* typed : {"3.0", "３", " 3 "}) {
    SCOPED_TRACE(typed);
    const std::unique_ptr<Form> form = make_form("Form_zlgj");
    form->open(test::kDay);
    EXPECT_TRUE(form->type("txt_nl", typed));
    EXPECT_TRUE(form->click("Command1"));
  }
}

// A number past the range of numbers is said in words in a stop, and the
// input that made it is named, not one that took no part (it gave "M = Inf
// kN.m" blamed on the slab, "Inf mm", and 剪压比 blamed on the height).
TEST(RefusedInputs, NoInfinityInASentenceAndTheChangedInputNamed) {
  const Refused cases[] = {
      {"form_lt",
       {},
       "Txt_bt=1e-300",
       "Txt_bt",
       "“梯跑宽度”的输入“1e-300”过小，跨中弯矩 M 超出数值范围，无法计算。"},
      {"Form_nd",
       {},
       "cmb_bhc=1e50",
       "cmb_bhc",
       "截面高 h = 400 mm 不大于保护层计算厚度（过大），有效高度 h0 不为正，请加大“高”或减小"
       "“保护层计算厚度”。"},
      {"Form_kkl",
       {},
       "txt_b=5e-324",
       "txt_b",
       "“宽”的输入“5e-324”过小，截面剪压比 超出数值范围，无法计算。"},
      {"Form_kkl",
       {},
       "cmb_bhc=1e3",
       "cmb_bhc",
       "保护层厚度 c = 1000 mm 不小于梁高 h = 550 mm，有效高度 h0 不为正"},
      // Both angles make sin(α+β) negative, and both are named.
      {"Form_tyl",
       {},
       "txt_a=179.999",
       "txt_B",
       "按“土的坡度β”的输入“15”、“挡土墙的墙背倾角α”的输入“179.999”，式中根号下的数值为负"},
      {"form_lt",
       {},
       "text1=1000",
       "text1",
       "斜板厚度 h = 8330 mm 太薄，承受不了跨中弯矩 M = 1787937.5 kN.m（有效高度 h0 = "
       "8310.00001 mm），因“水平步级数”的输入“1000”过大，请修改，或在“斜板厚度”中加大厚度。"},
      {"form_lt",
       {},
       "text2=.001",
       "text2",
       "“踏步宽”的输入“.001”过小，计算钢筋面积 As 为零或超出范围，无法计算。"},
  };
  for (const Refused& c : cases) expect_refused(c);
}

}  // namespace
}  // namespace zh
