// Additional stirrups of a folded beam, through the window as a person uses it.
#include "beam/form_zlgj.hpp"

#include <gtest/gtest.h>

#include "../support/window.hpp"

namespace zh {
namespace {

using test::texts;
using Window = test::Window<Form_zlgj>;

TEST(Form_zlgj, CountsStirrupsAndTheirSpacing) {
  const struct {
    const char* name;
    std::vector<std::string> steps;
    const char* count;
    const char* spacing;
  } cases[] = {
      // r is 149.99998…, just under 150: the order of operations gives 29.
      {"defaults: 11 raised to 12", {}, "6D8(I级2肢)", "@29"},
      {"one bar into the compression zone", {"txt_nly=1"}, "5D8(I级2肢)", "@37"},
      {"all bars into the compression zone", {"txt_nly=3"}, "2D8(I级2肢)", "@149"},
      {"150 degrees", {"txt_jj=150"}, "3D8(I级2肢)", "@185"},
      {"90 degrees: the spread length is negative", {"txt_jj=90"}, "8D8(I级2肢)", "@-2"},
      {"the angle is read leniently", {"txt_jj=120度"}, "6D8(I级2肢)", "@29"},
      {"four D10 legs for four D25",
       {"txt_dl=25", "cmb_dgj#2", "cmb_ngj#1", "txt_nl=4"},
       "5D10(I级4肢)",
       "@37"},
      {"grade II stirrups", {"cmb_sg#1"}, "4D8(II级2肢)", "@49"},
      {"grade III bars", {"cmb_sl#2"}, "7D8(I级2肢)", "@24"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(c.steps);
    w.press();
    EXPECT_EQ(texts(w.form, {"Txt_gj", "Txt_gjfw"}),
              (std::vector<std::string>{c.count, c.spacing}));
  }
}

// One stirrup per side leaves no spacing: the count stays, the earlier
// spacing goes, and the status says why.
TEST(Form_zlgj, OneStirrupPerSideShowsNoSpacing) {
  Window w;
  w.run({"Command1!", "txt_nl=1", "txt_dl=12"});
  w.stopped_press();
  EXPECT_EQ(w.get("Txt_gj"), "1D8(I级2肢)");
  EXPECT_EQ(w.get("Txt_gjfw"), "");
  test::expect_stopped(w.form, "cmb_dgj",
                       "每侧只需一条附加箍筋，没有箍筋间距可算，如需间距可减小“选配箍筋直径”或"
                       "“选配箍筋肢数”（条数由“折梁夹角”、“受拉纵筋条数”、“受拉纵筋直径”、"
                       "“受拉纵筋伸入受压区条数”定出的纵筋合力与“选配箍筋肢数”、“选配箍筋直径”"
                       "定出）。只写入了“每侧箍筋条数”，其余结果已清空。");
}

// Only a half angle that is 0 in radians still divides by zero: the stop
// comes before any result and empties the earlier ones. Counts, diameters
// and angles no folded beam has are refused as they are read, before any
// result is written: the earlier results stay, out of date.
TEST(Form_zlgj, ZeroDivisorsStopBeforeAnyResult) {
  const std::vector<std::string> earlier = {"6D8(I级2肢)", "@29"};
  const std::vector<std::string> emptied = {"", ""};
  const struct {
    const char* field;
    const char* text;
    const char* sentence;
    const std::vector<std::string>& results;
  } cases[] = {
      {"txt_jj", "5e-324",
       "按“折梁夹角”的输入“5e-324”，折梁半角的正弦 sinθ 为零或超出范围，无法计算。"
       "此前的结果已清空。",
       emptied},
      {"txt_jj", "0", "“折梁夹角”应大于 0° 且小于 180°，现为 0。", earlier},
      // A straight beam has no corner to pull out.
      {"txt_jj", "180", "“折梁夹角”应大于 0° 且小于 180°，现为 180。", earlier},
      {"cmb_ngj", "0", "“选配箍筋肢数”应不小于 1 肢，现为 0。", earlier},
      {"cmb_dgj", "0", "“选配箍筋直径”应大于 0 mm，现为 0。", earlier},
      {"txt_hb", "-600", "“梁高”应大于 0 mm，现为 -600。", earlier},
      {"txt_nl", "0", "“受拉纵筋条数”应不小于 1 根，现为 0。", earlier},
      {"txt_nly", "-1", "“受拉纵筋伸入受压区条数”应不小于 0 根，现为 -1。", earlier},
      {"txt_nly", "4",
       "伸入受压区的 4 根多于受拉纵筋的 3 根，请修改“受拉纵筋伸入受压区条数”。"
       "此前的结果已清空。",
       emptied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + "=" + c.text);
    Window w;
    w.press();
    w.form.type(c.field, c.text);
    w.stopped_press();
    test::expect_stopped(w.form, c.field, c.sentence);
    EXPECT_EQ(texts(w.form, {"Txt_gj", "Txt_gjfw"}), c.results);
    EXPECT_FALSE(w.form.current());
  }
}

// The fields are read in the order hb, n_l, d_l, n_ly, d, n_leg, not in the
// order they stand; a stop there keeps the earlier results, out of date.
TEST(Form_zlgj, StrictReadsFollowTheirOrder) {
  const struct {
    std::vector<std::string> bad;
    const char* stops_at;
  } cases[] = {
      {{"cmb_ngj=x", "txt_nl=y"}, "txt_nl"},
      {{"cmb_dgj=x", "txt_nly=y"}, "txt_nly"},
      {{"cmb_ngj=x", "cmb_dgj=y"}, "cmb_dgj"},
      {{"txt_dl=x", "txt_hb=y"}, "txt_hb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stops_at);
    Window w;
    w.press();
    w.run(c.bad);
    w.stopped_press();
    ASSERT_TRUE(w.form.last_stop());
    EXPECT_EQ(w.form.last_stop()->control, c.stops_at);
    EXPECT_EQ(texts(w.form, {"Txt_gj", "Txt_gjfw"}),
              (std::vector<std::string>{"6D8(I级2肢)", "@29"}));
    EXPECT_FALSE(w.form.current());
  }
}

}  // namespace
}  // namespace zh
