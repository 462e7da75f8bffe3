// Side bars, through the window as a person uses it.
#include "beam/form_yj.hpp"

#include <gtest/gtest.h>

#include "../support/window.hpp"
#include "beam/detailing.hpp"

namespace zh {
namespace {

using test::expect_stop;
using test::expect_texts;
using Window = test::Window<Form_yj>;

constexpr const char* kNoSideBars = "注意!!!：hw<450,本梁不需要配腰筋";

// Opening: b = 200, h = 600, as = 35, hb = 100, both boxes unticked.
TEST(Form_yj, ChoosesSideBars) {
  const struct Case {
    const char* name;
    std::vector<std::string> steps;
    const char* bars;
    const char* code_area;
    const char* provided;
    const char* hw;
    const char* torsion_share = "0";
  } cases[] = {
      // d_req = 10.88 goes up to 11, then to the even 12.
      {"defaults", {}, "1D12", "93", "113", "465"},
      {"web of exactly 450", {"txt_h=585"}, "1D12", "90", "113", "450"},
      {"two bars", {"txt_h=800"}, "2D10", "133", "157", "665"},
      {"one more bar ticked", {"txt_h=800", "chk_20!"}, "3D8", "133", "150", "665"},
      {"wider and deeper", {"Txt_b=300", "txt_h=1000"}, "3D12", "259", "339", "865"},
      // A third of Ast = 1000 mm2 governs; the code area is shown as it was.
      {"torsion steel governs", {"Chk_200!"}, "1D22", "93", "379", "465", "166"},
      {"torsion steel just governs", {"Chk_200!", "Text1=3"}, "1D12", "93", "113", "465", "50"},
      // A_side = 94.2 x 480 / 100 = 452.16 and d_req = 24 exactly.
      {"exactly 24 gives 25", {"Txt_b=942", "txt_h=615"}, "1D25", "452", "490", "480"},
      // A_side = 456, d_req = 24.10: 25, then the even 26.
      {"just over 24 gives 26", {"Txt_b=950", "txt_h=615"}, "1D26", "456", "530", "480"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(c.steps);
    w.press();
    expect_texts(w.form, {{"Text3", c.bars},
                          {"Text4", c.code_area},
                          {"Text7", c.provided},
                          {"Text8", c.hw},
                          {"Text2", c.torsion_share}});
    EXPECT_TRUE(w.form.messages().empty());
  }
}

TEST(Form_yj, DiameterIsTheNextEvenOneBut24) {
  const struct {
    double d_req, d;
  } cases[] = {{10, 10},   {10.2, 12}, {11, 12},    {11.5, 12},
               {23.9, 24}, {24, 25},   {24.01, 26}, {25, 26}};
  Sheet sheet;
  for (const auto& c : cases) EXPECT_EQ(side_bar_diameter(sheet, c.d_req).v(), c.d) << c.d_req;
}

// A web under 450 mm needs no side bars: the message ends the press and the
// fields keep what the last press showed.
TEST(Form_yj, ShallowWebEndsThePress) {
  Window w;
  w.press();
  w.form.type("txt_h", "500");
  w.press();
  ASSERT_EQ(w.form.messages().size(), 1u);
  EXPECT_EQ(w.form.messages()[0].text, kNoSideBars);
  EXPECT_EQ(w.form.messages()[0].title, "筑衡结构");
  expect_texts(w.form, {{"Text3", "1D12"}, {"Text8", "465"}});
}

// The torsion area is read only while its box is ticked, after the message.
TEST(Form_yj, TorsionAreaIsReadOnlyWhenTicked) {
  Window w;
  w.run({"Chk_200!", "Text1=x", "Chk_200!"});
  w.press();
  w.form.click("Chk_200");
  w.form.type("txt_h", "500");
  w.press();
  EXPECT_EQ(w.form.messages().size(), 1u);
  w.form.type("txt_h", "600");
  w.stopped_press();
  expect_stop(w.form, "Text1", "“输入实际计算抗扭纵筋面积”中的“x”不是有效的数值，计算未能完成。");
}

TEST(Form_yj, TorsionBoxShowsAndHidesItsFields) {
  Window w;
  const char* const torsion[] = {"Text1", "Text2"};
  for (const char* name : torsion) EXPECT_FALSE(w.form.control(name).visible) << name;
  w.form.click("Chk_200");
  for (const char* name : torsion) EXPECT_TRUE(w.form.control(name).visible) << name;
  w.run({"Text1=3", "Command1!", "Chk_200!"});
  for (const char* name : torsion) EXPECT_FALSE(w.form.control(name).visible) << name;
  expect_texts(w.form, {{"Text1", "3"}, {"Text2", "50"}});
  // A hidden field takes no typing.
  w.form.type("Text1", "9");
  EXPECT_EQ(w.get("Text1"), "3");
}

// The one-more-bar box has no handler: it counts at the next press.
TEST(Form_yj, OneMoreBarIsReadAtThePress) {
  Window w;
  w.run({"txt_h=800", "Command1!", "chk_20!"});
  EXPECT_EQ(w.get("Text3"), "2D10");
  EXPECT_FALSE(w.form.current());
  w.press();
  EXPECT_EQ(w.get("Text3"), "3D8");
}

// A text that is no number, and a size no beam has, are refused as they are
// read; a guard stops where a result leaves the range. No result is written.
TEST(Form_yj, BadInputNamesTheField) {
  const struct {
    const char* name;
    std::vector<std::string> typed;
    const char* control;
    const char* sentence;
  } cases[] = {
      // Read in the order b, h, hb, as.
      {"slab read before cover",
       {"txt_as=a", "txt_hb=b"},
       "txt_hb",
       "“板厚度”中的“b”不是有效的数值，计算未能完成。"},
      {"negative width", {"Txt_b=-200"}, "Txt_b", "“梁宽度”应大于 0 mm，现为 -200。"},
      // The torsion third no longer lifts a negative code area to a real one.
      {"negative width, torsion ticked",
       {"Txt_b=-200", "Chk_200!"},
       "Txt_b",
       "“梁宽度”应大于 0 mm，现为 -200。"},
      {"zero height", {"txt_h=0"}, "txt_h", "“梁高度”应大于 0 mm，现为 0。"},
      {"negative slab", {"txt_hb=-100"}, "txt_hb", "“板厚度”应不小于 0 mm，现为 -100。"},
      {"negative torsion area",
       {"Chk_200!", "Text1=-10"},
       "Text1",
       "“输入实际计算抗扭纵筋面积”应不小于 0 cm²，现为 -10。"},
      // The cover is read last, after the height that would have overflowed.
      {"huge height",
       {"txt_h=1e308", "txt_as=-1e308"},
       "txt_as",
       "“梁保护层厚度”应不小于 0 mm，现为 -1e308。"},
      // It said 本梁不需要配腰筋 for a cover below the beam.
      {"cover as deep as the beam",
       {"txt_as=700"},
       "txt_as",
       "梁保护层厚度 as = 700 mm 不小于梁高度 h = 600 mm，有效高度不为正，请减小“梁保护层厚度”或"
       "加大“梁高度”。"},
      // Both share the blame, and both are named.
      {"huge width and height",
       {"Txt_b=1e308", "txt_h=1e308"},
       "Txt_b",
       "“梁宽度”的输入“1e308”过大、“梁高度”的输入“1e308”过大，单侧腰筋面积 A "
       "超出数值范围，无法计算。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(c.typed);
    w.stopped_press();
    expect_stop(w.form, c.control, c.sentence);
    EXPECT_EQ(w.get("Text3"), "");
  }
}

// A size no beam has is refused as a text that is no number would be: what
// the last press wrote stays, out of date.
TEST(Form_yj, RefusedSizeKeepsTheLastResults) {
  Window reference;
  reference.press();
  for (const char* typed : {"Txt_b=-200", "txt_h=0", "txt_as=-35"}) {
    SCOPED_TRACE(typed);
    Window w;
    w.press();
    w.run({typed});
    w.stopped_press();
    ASSERT_TRUE(w.form.last_stop());
    EXPECT_EQ(w.form.last_stop()->cause, Stop::Cause::Read);
    for (const char* result : {"Text3", "Text7", "Text4", "Text8", "Text2"})
      EXPECT_EQ(w.get(result), reference.get(result)) << result;
    EXPECT_FALSE(w.form.current());
  }
}

}  // namespace
}  // namespace zh
