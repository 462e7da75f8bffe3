// Bars per layer, through the window as a person uses it.
#include "beam/form_zjpl.hpp"

#include <gtest/gtest.h>

#include "../support/window.hpp"

namespace zh {
namespace {

using Window = test::Window<Form_zjpl>;

// One width, diameter or both typed over the opening values; the expected counts are compared as
// text, top row first, then bottom.
struct Case {
  const char* name;
  std::vector<std::pair<const char*, const char*>> typed;
  const char* top;
  const char* bottom;
};

// With clear width w and diameter d, the top row leaves gaps of 1.5d and the bottom row gaps of d,
// so the counts are (w + 1.5d) / 2.5d and (w + d) / 2d, rounded down. At width 190, w = 190 - 2 x
// 25 = 140 and d = 20: 170 / 50 = 3.4 gives 3, and 160 / 40 is exactly 4.
TEST(Form_zjpl, CountsBarsThatFitInOneLayer) {
  const Case cases[] = {
      {"defaults", {}, "3", "4"},
      {"bottom row fits exactly", {{"Text2", "190"}}, "3", "4"},
      {"top row fits exactly", {{"Text2", "170"}}, "3", "3"},
      {"typed diameter outside the list", {{"Combo1", "40"}, {"Text2", "400"}}, "4", "4"},
      {"narrower than a bar", {{"Text2", "60"}}, "0", "0"},
      {"decimal width", {{"Text2", "250.5"}, {"Combo1", "25"}}, "3", "4"},
      {"thousands separator", {{"Text2", "1,000"}}, "19", "24"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    for (const auto& [name, text] : c.typed) w.form.type(name, text);
    w.press();
    EXPECT_EQ(w.get("Text3"), c.top);
    EXPECT_EQ(w.get("Text4"), c.bottom);
  }
}

// The diameter must come from the picked item's text, 14, not from its index 0.
TEST(Form_zjpl, PickingAnItemReadsItsText) {
  Window w;
  w.form.pick("Combo1", 0);  // 14
  w.form.click("Command1");
  EXPECT_EQ(w.get("Text3"), "4");  // (150 + 21) / 2.5 / 14 = 4.88
  EXPECT_EQ(w.get("Text4"), "5");  // (150 + 14) / 2 / 14 = 5.86
}

TEST(Form_zjpl, BadInputWritesNoResult) {
  const struct {
    const char* field;
    const char* text;
    const char* sentence;
  } cases[] = {
      {"Combo1", "0", "“钢筋直径”应大于 0 mm，现为 0。"},
      {"Text2", "-5", "“梁宽度”应大于 0 mm，现为 -5。"},
      {"Text5", "-1", "“梁每侧保护层厚度”应不小于 0 mm，现为 -1。"},
      // A width that cannot hold its covers has room for no bar at all.
      {"Text2", "20",
       "梁宽度 b = 20 mm 容不下两侧各 25 mm 的保护层，请加大“梁宽度”或减小“梁每侧保护层厚度”。"},
      {"Text2", "abc", "“梁宽度”中的“abc”不是有效的数值，计算未能完成。"},
      {"Text5", "", "“梁每侧保护层厚度”未填写数值，计算未能完成。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // A new window has no earlier results, so the empty fields below show that the stopped press
    // wrote nothing, not that it kept or cleared old counts.
    Window w;
    w.form.type(c.field, c.text);
    w.stopped_press();
    EXPECT_EQ(w.get("Text3"), "");
    EXPECT_EQ(w.get("Text4"), "");
    ASSERT_TRUE(w.form.last_stop());
    EXPECT_EQ(w.form.last_stop()->control, c.field);
    EXPECT_EQ(w.form.last_stop()->sentence, c.sentence);
  }
}

}  // namespace
}  // namespace zh
