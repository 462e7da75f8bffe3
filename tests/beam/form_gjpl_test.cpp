// Bar selection, through the window as a person uses it.
#include "beam/form_gjpl.hpp"

#include <gtest/gtest.h>

#include "../support/window.hpp"

namespace zh {
namespace {

using test::expect_stop;
using Window = test::Window<Form_gjpl>;

const char* const kResults[] = {"Text4", "txt_asd", "txt_pd", "Text3", "txt_asm", "txt_pm"};

struct Case {
  const char* name;
  std::vector<std::string> steps;
  // Bottom arrangement, area, ratio, then the same for the top.
  std::vector<std::string> expected;
  const char* cause = "";  // the input a stop names
};

// b = 200, h = 500, c = 25, d = 20 unless typed, so nd = 4 and nm = 3.
TEST(Form_gjpl, SelectsBarsForBothFaces) {
  const std::vector<std::string> errors(3, "error");
  const Case cases[] = {
      {"defaults", {}, {"6D20(2/4)", "1884", "1.8", "6D20(3/3)", "1884", "1.8"}},
      {"one layer, ratio below 1 %", {"Txt_asl=5"}, {"2D20", "628", ".6", "2D20", "628", ".6"}},
      {"an exact bar still gets one more",
       {"Txt_asl=3.14"},
       {"2D20", "628", ".6", "2D20", "628", ".6"}},
      {"no area is one bar", {"Txt_asl=0"}, {"1D20", "314", ".3", "1D20", "314", ".3"}},
      {"a second top layer of one bar",
       {"Txt_asl=10"},
       {"4D20", "1256", "1.2", "4D20(3/1)", "1256", "1.2"}},
      {"exactly four bars",
       {"Txt_asl=12.56"},
       {"5D20(1/4)", "1570", "1.5", "5D20(3/2)", "1570", "1.5"}},
      // The bottom raises n to 7; the top tests that 7 and takes three layers,
      // whose single third bar becomes two.
      {"top starts from the bottom's count",
       {"Txt_asl=18.5"},
       {"7D20(3/4)", "2198", "2.1", "8D20(3/3/2)", "2512", "2.5"}},
      {"top cannot take them",
       {"Txt_asl=22"},
       {"8D20(4/4)", "2512", "2.5", "error", "error", "error"}},
      {"a second layer past nd",
       {"Txt_asl=25"},
       {"9D20(5/4)", "2826", "2.8", "error", "error", "error"}},
      {"three bottom layers",
       {"Txt_asl=30"},
       {"11D20(3/4/4)", "3454", "3.4", "error", "error", "error"}},
      {"neither face", {"Txt_asl=40"}, {"error", "error", "error", "error", "error", "error"}},
      {"wider and deeper beam",
       {"Text2=250", "txt_h=600", "Text5=30"},
       {"6D20(1/5)", "1884", "1.2", "6D20(4/2)", "1884", "1.2"}},
      {"diameter printed as typed",
       {"Combo1=20.0"},
       {"6D20.0(2/4)", "1884", "1.8", "6D20.0(3/3)", "1884", "1.8"}},
      // nd = nm = 3; 4 bars of 1962.5 mm2 cut to 1962.
      {"25 picked", {"Combo1#5"}, {"4D25(1/3)", "1962", "1.9", "4D25(3/1)", "1962", "1.9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(c.steps);
    w.press();
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(w.get(kResults[k]), c.expected[k]) << kResults[k];
    EXPECT_TRUE(w.form.current());
  }
}

// The area is shown first but read after the geometry, so a bad geometry
// field is the one reported; a bad read keeps the last results, out of date.
TEST(Form_gjpl, BadTextStopsAtTheFirstFieldRead) {
  const struct {
    const char* name;
    std::vector<std::string> typed;
    const char* control;
  } cases[] = {
      {"area and cover bad", {"Txt_asl=x", "Text5=y"}, "Text5"},
      {"area and diameter bad", {"Txt_asl=", "Combo1=二十"}, "Combo1"},
      {"area bad", {"Txt_asl=16cm2"}, "Txt_asl"},
      {"height bad", {"txt_h=5 00"}, "txt_h"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.press();
    w.run(c.typed);
    w.stopped_press();
    expect_stop(w.form, c.control, "");
    EXPECT_EQ(w.get("Text4"), "6D20(2/4)");
    EXPECT_EQ(w.get("txt_pm"), "1.8");
    EXPECT_FALSE(w.form.current());
  }
}

// A diameter whose square is zero stops the press before any field is
// written; nothing of the earlier press stays beside it.
TEST(Form_gjpl, ZeroDivisorsStopWhereTheyAreReached) {
  Window w;
  w.press();
  w.run({"Combo1=1e-200"});
  w.stopped_press();
  expect_stop(w.form, "Combo1", "");
  for (const char* result : kResults) EXPECT_EQ(w.get(result), "") << result;
}

// Sizes no beam has are refused as they are read, like a text that is no
// number: the earlier press's results stay, out of date; a width that cannot
// hold its covers stops before any bar is placed.
TEST(Form_gjpl, SizesNoBeamHasAreRefused) {
  const struct {
    std::vector<std::string> steps;
    const char* control;
    const char* sentence;
  } cases[] = {
      {{"Combo1=0"}, "Combo1", "“钢筋直径”应大于 0 mm，现为 0。"},
      {{"txt_h=0"}, "txt_h", "“梁高度”应大于 0 mm，现为 0。"},
      {{"Txt_asl=-5"}, "Txt_asl", "“梁钢筋面积”应不小于 0 cm²，现为 -5。"},
      {{"Text5=-50"}, "Text5", "“梁每侧保护层厚度”应不小于 0 mm，现为 -50。"},
      {{"Text2=40"}, "Text2", "梁宽度 b = 40 mm 容不下两侧各 25 mm 的保护层"},
  };
  Window reference;
  reference.press();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sentence);
    Window w;
    w.press();
    w.run(c.steps);
    w.stopped_press();
    expect_stop(w.form, c.control, c.sentence);
    if (w.form.last_stop()->cause == Stop::Cause::Read) {
      for (const char* result : kResults) EXPECT_EQ(w.get(result), reference.get(result)) << result;
    }
    EXPECT_FALSE(w.form.current());
  }
}

TEST(Form_gjpl, HugeAreaIsRefusedByName) {
  Window w;
  w.form.type("Txt_asl", "1e307");
  w.stopped_press();
  expect_stop(w.form, "Txt_asl",
              "“梁钢筋面积”的输入“1e307”过大，钢筋面积 As 超出数值范围，无法计算。");
}

}  // namespace
}  // namespace zh
