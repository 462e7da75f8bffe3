// Inputs no real member can have, family by family: each is refused as it is
// read, naming the input, its range and what was typed; and the quantities a
// calculation derives that leave their physical range stop it, naming the
// input to change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
  form->open(Today{2003, 7, 15, "/"});
  for (const std::string& s : c.before) ASSERT_TRUE(apply_step(*form, parse_step(s))) << s;
  const Step step = parse_step(c.step);
  bool ran = apply_step(*form, step);
  if (ran && step.op != Step::Op::Click) {
    for (const Control& b : form->controls()) {
      if (b.kind != Kind::Button || !b.options.calculates) continue;
      ran = form->click(b.name);
      break;
    }
  }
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
      {"Form_lf", {}, "txt_nl=0", "txt_nl", "“条数”应不小于 1 根，现为 0。"},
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
  };
  for (const Refused& c : cases) expect_refused(c);
}

}  // namespace
}  // namespace zh
