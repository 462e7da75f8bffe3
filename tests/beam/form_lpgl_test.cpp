// Stirrups along the beam, through the window as a person uses it.
#include "beam/form_lpgl.hpp"

#include <gtest/gtest.h>

#include "../support/window.hpp"

namespace zh {
namespace {

using test::expect_stop;
using test::expect_texts;
using Window = test::Window<Form_lpgl>;

constexpr const char* kLegMessage = "注意!!!：箍筋净距大于规范要求，请加大箍筋肢数";

// Opening: the first grade in force, "tbsa" and C25, HPB235, s = 200,
// b = 250, two legs, unless a step changes them.
TEST(Form_lpgl, ChoosesTheStirrup) {
  const struct Case {
    const char* name;
    std::vector<std::string> steps;
    const char* stirrup;
    const char* provided;
    const char* q_min;
    const char* rho_min;
    bool leg_message = false;
  } cases[] = {
      // d_n = 8, d_d = 6, raised to the grade's 10 mm.
      {"defaults", {}, "10@100/200(2)构造", "1570/785", "249", ".199%"},
      {"pkpm example", {"Option7!"}, "10@100/200(2)计算", "1570/785", "249", ".199%"},
      {"non-seismic", {"Option6!"}, "8@100/200(2)计算", "1004/502", "181", ".145%"},
      {"grade two", {"Option3!"}, "8@100/200(2)计算", "1004/502", "211", ".169%"},
      {"larger ordinary zone governs",
       {"Option6!", "txt_mg=10", "txt_g=8"},
       "12@100/200(2)计算",
       "2260/1130",
       "181",
       ".145%"},
      {"four legs picked",
       {"Option6!", "txt_mg=10", "txt_g=8", "txt_lb=400", "cmb_ngj#1"},
       "8@100/200(4)计算",
       "2009/1004",
       "290",
       ".145%"},
      {"legs too far apart, the press goes on",
       {"Option4!", "txt_lb=600"},
       "8@100/200(2)计算",
       "1004/502",
       "471",
       ".157%",
       true},
      {"spacing 150", {"Txt_sg=150"}, "10@75/150(2)构造", "2093/1046", "332", ".199%"},
      {"spacing 175", {"Txt_sg=175"}, "10@87.5/175(2)构造", "1794/897", "285", ".199%"},
      // q_n = 100 is raised to q_min = 181.4, which makes the ordinary zone 6 mm.
      {"ordinary area raised to the minimum",
       {"Option6!", "txt_mg=1", "txt_g=1"},
       "6@100/200(2)计算",
       "565/282",
       "181",
       ".145%"},
      // ft 1.43: rho_min = 0.2247 %, q_min = 280.9.
      {"C30 typed is C30", {"Cmb_Hnt=C30"}, "10@100/200(2)构造", "1570/785", "280", ".224%"},
      // fyv 300: rho_min = 0.1397 %, q_min = 174.6.
      {"HRB335 picked", {"cmb_sg#1"}, "10@100/200(2)构造", "1570/785", "174", ".139%"},
      // A count typed that is no item: three legs.
      {"typed legs", {"cmb_ngj=3"}, "10@100/200(3)构造", "2355/1177", "249", ".199%"},
      // Back to the first grade after another one.
      {"grade clicked back",
       {"Option6!", "Option1!"},
       "10@100/200(2)构造",
       "1570/785",
       "249",
       ".199%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(c.steps);
    w.press();
    expect_texts(
        w.form,
        {{"Text4", c.stirrup}, {"Text5", c.provided}, {"Text7", c.q_min}, {"Text6", c.rho_min}});
    ASSERT_EQ(w.form.messages().size(), c.leg_message ? 1u : 0u);
    if (c.leg_message) {
      EXPECT_EQ(w.form.messages()[0].text, kLegMessage);
      EXPECT_EQ(w.form.messages()[0].title, "筑衡结构");
    }
  }
}

TEST(Form_lpgl, OpensOnTheFirstGradeAndTbsa) {
  Window w;
  EXPECT_TRUE(w.form.control("Option1").checked);
  EXPECT_TRUE(w.form.control("Option8").checked);
  EXPECT_FALSE(w.form.control("Option7").checked);
  // "tbsa" is selected without its Click: the opening texts stand.
  expect_texts(w.form, {{"txt_mg", "5.6"}, {"txt_g", "5.0"}});
  // The program group is its own: choosing one leaves the grade selected.
  w.form.click("Option7");
  expect_texts(w.form, {{"txt_mg", "1.2"}, {"txt_g", "1"}});
  EXPECT_TRUE(w.form.control("Option1").checked);
  EXPECT_FALSE(w.form.control("Option8").checked);
  w.form.type("txt_g", "3");
  w.form.click("Option8");
  expect_texts(w.form, {{"txt_mg", "5.6"}, {"txt_g", "5"}});
}

// The leg message comes before the areas are read: a bad area fails after it.
TEST(Form_lpgl, BadAreaIsReadAfterTheLegMessage) {
  Window w;
  w.run({"txt_lb=600", "txt_mg=5.6cm2"});
  w.stopped_press();
  ASSERT_EQ(w.form.messages().size(), 1u);
  EXPECT_EQ(w.form.messages()[0].text, kLegMessage);
  expect_stop(w.form, "txt_mg", "");
  EXPECT_EQ(w.get("Text4"), "");
}

// Every divisor and every root of steps 7 and 8 that an input a beam can
// have reaches: the press stops at it, names the input and leaves no result
// of an earlier press. Legs, spacings, widths and areas no beam has are
// refused as they are read, like a grade not in the list: the last results
// stay, out of date.
TEST(Form_lpgl, ZeroDivisorsAndNegativeRootsNameTheirInput) {
  constexpr auto kRead = Stop::Cause::Read;
  constexpr auto kGuard = Stop::Cause::Guard;
  const struct {
    const char* name;
    std::vector<std::string> steps;
    const char* control;
    const char* sentence;
    Stop::Cause cause;
  } cases[] = {
      {"one leg", {"cmb_ngj=1"}, "cmb_ngj", "“箍筋肢数”应不小于 2 肢，现为 1。", kRead},
      {"no legs", {"cmb_ngj=0"}, "cmb_ngj", "“箍筋肢数”应不小于 2 肢，现为 0。", kRead},
      {"legs past the single range",
       {"cmb_ngj=4e38"},
       "cmb_ngj",
       "“箍筋肢数”的输入“4e38”过大，箍筋肢数减一 n-1 为零或超出范围，无法计算。",
       kGuard},
      {"spacing 0, tbsa", {"Txt_sg=0"}, "Txt_sg", "“非加密区间距”应大于 0 mm，现为 0。", kRead},
      {"spacing 0, pkpm",
       {"Option7!", "Txt_sg=0"},
       "Txt_sg",
       "“非加密区间距”应大于 0 mm，现为 0。",
       kRead},
      // The least spacing there is: its half is 0.
      {"spacing whose half is 0, pkpm",
       {"Option7!", "Txt_sg=5e-324"},
       "Txt_sg",
       "按“非加密区间距”的输入“5e-324”，加密区间距 s/2 为零或超出范围，无法计算。",
       kGuard},
      // The minimum per metre overflows: the spacing is to blame, not the width.
      {"spacing next to nothing",
       {"Txt_sg=1e-320"},
       "Txt_sg",
       "“非加密区间距”的输入“1e-320”过小，最低配箍值 q_min 超出数值范围，无法计算。",
       kGuard},
      {"negative legs", {"cmb_ngj=-2"}, "cmb_ngj", "“箍筋肢数”应不小于 2 肢，现为 -2。", kRead},
      {"negative spacing",
       {"Txt_sg=-200"},
       "Txt_sg",
       "“非加密区间距”应大于 0 mm，现为 -200。",
       kRead},
      {"negative dense area",
       {"txt_mg=-5.6"},
       "txt_mg",
       "“加密区”应不小于 0 cm²，现为 -5.6。",
       kRead},
      // The width is read before the ordinary area.
      {"negative width",
       {"txt_lb=-250", "txt_g=-5"},
       "txt_lb",
       "“梁宽度”应大于 0 mm，现为 -250。",
       kRead},
      {"negative ordinary area",
       {"txt_g=-5"},
       "txt_g",
       "“非加密区”应不小于 0 cm²，现为 -5。",
       kRead},
      // The legs stand across the width less 50 mm of cover.
      {"width within the covers",
       {"txt_lb=50"},
       "txt_lb",
       "梁宽度 b = 50 mm 容不下两侧共 50 mm 的保护层，请加大“梁宽度”。",
       kGuard},
      {"concrete grade not in the list",
       {"Cmb_Hnt=C60"},
       "Cmb_Hnt",
       "“砼强度等级”中的“C60”不在列表中，请从列表中选择。",
       kRead},
  };
  Window reference;
  reference.press();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.press();
    w.run(c.steps);
    w.stopped_press();
    expect_stop(w.form, c.control, c.sentence);
    EXPECT_FALSE(w.form.current());
    // A read keeps the last results, out of date; a guard empties them.
    ASSERT_TRUE(w.form.last_stop());
    EXPECT_EQ(w.form.last_stop()->cause, c.cause);
    const bool read = c.cause == Stop::Cause::Read;
    EXPECT_EQ(w.get("Text4"), read ? "10@100/200(2)构造" : "");
    EXPECT_EQ(w.get("Text6"), read ? ".199%" : "");
    if (read) {
      for (const char* result : {"Text4", "Text5", "Text7", "Text6"})
        EXPECT_EQ(w.get(result), reference.get(result)) << result;
    }
  }
}

}  // namespace
}  // namespace zh
