// Additional stirrups and hanger bars at a concentrated load, through the
// window as a person uses it.
#include "beam/form_fjgj.hpp"

#include <gtest/gtest.h>

#include "../support/window.hpp"

namespace zh {
namespace {

using test::texts;
using Window = test::Window<Form_fjgj>;

const std::vector<std::string> kResults = {"Txt_gj",  "txt_fgj",  "txt_dj",
                                           "txt_fdj", "Txt_gjfw", "txt_djfw"};

struct Case {
  const char* name;
  std::vector<std::string> steps;
  std::vector<std::string> results;  // in the order of kResults
};

// Each case follows a press with the defaults, so a field the case empties
// cannot pass by never having been written.
TEST(Form_fjgj, DesignsStirrupsAndHangers) {
  const Case cases[] = {
      {"defaults: d_req 9.49 gives 12, rise 792.8 >= 600",
       {},
       {"3D8(I级2肢)", "126.6kN", "2D12(II级)", "117.4kN", "合理(<=6条)", "合理"}},
      {"45 degrees: rise 500 < 600",
       {"cmb_djj#0"},
       {"3D8(I级2肢)", "126.6kN", "2D12(II级)", "95.9kN", "合理(<=6条)",
        "超限,请加大角度或主次梁高差"}},
      {"below 100 kN the stirrups take it all, whatever the share list holds",
       {"txt_F=80", "cmb_f1=abc"},
       {"2D8(I级2肢)", "84.4kN", "不用配吊筋", "", "合理(<=6条)", ""}},
      {"share 100 kN of 500",
       {"txt_F=500"},
       {"3D8(I级2肢)", "126.6kN", "2D22(II级)", "394.8kN", "合理(<=6条)", "合理"}},
      {"share 50% of 500",
       {"txt_F=500", "cmb_f1#5"},
       {"6D8(I级2肢)", "253.2kN", "2D18(II级)", "264.3kN", "合理(<=6条)", "合理"}},
      {"stirrups take 100%: nothing left for hangers",
       {"txt_F=300", "cmb_f1#6"},
       {"8D8(I级2肢)", "337.6kN", "", "", "超限,请重选箍筋", ""}},
      {"d_req past the largest size is used as it is",
       {"txt_F=1500", "cmb_f1#1"},
       {"4D8(I级2肢)", "168.8kN", "2D40.3953048046243(II级)", "1331.1kN", "合理(<=6条)", "合理"}},
      {"beam sizes left empty read as 0",
       {"txt_bcl=", "txt_hcl=", "txt_hzl="},
       {"3D8(I级2肢)", "126.6kN", "2D12(II级)", "117.4kN", "超限,请重选箍筋", "合理"}},
      {"grade III hangers",
       {"cmb_sd#2"},
       {"3D8(I级2肢)", "126.6kN", "2D12(III级)", "140.9kN", "合理(<=6条)", "合理"}},
      {"typed texts are copied as they stand; a typed item is that item",
       {"txt_F=400", "cmb_f1#4", "cmb_dgj= 8 ", "cmb_ngj=4", "cmb_sg=II级"},
       {"2D 8 (II级4肢)", "241.1kN", "4D12(II级)", "234.9kN", "合理(<=6条)", "合理"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.press();
    w.run(c.steps);
    w.press();
    EXPECT_EQ(texts(w.form, kResults), c.results);
    EXPECT_TRUE(w.form.current());
  }
}

struct Stopped {
  const char* name;
  std::vector<std::string> steps;
  const char* control;
  const char* sentence;
  std::vector<std::string> results;
};

// Every diameter, count and angle in its range divides; only an angle so
// small that its radians are 0 reaches the sine's guard.
TEST(Form_fjgj, ZeroDivisorsStopAndEmptyWhatWasNotReached) {
  const Stopped cases[] = {
      {"a sine of exactly 0 stops the hangers",
       {"cmb_djj=5e-324"},
       "cmb_djj",
       "按“吊筋弯起角度”的输入“5e-324”，吊筋弯起角度的正弦 sinα 为零或超出范围，无法计算。"
       "只写入了“集中力每侧箍筋条数”、“箍筋承受集中力”、“每侧箍筋范围”，其余结果已清空。",
       {"3D8(I级2肢)", "126.6kN", "", "", "合理(<=6条)", ""}},
  };
  for (const Stopped& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.press();
    w.run(c.steps);
    w.stopped_press();
    test::expect_stopped(w.form, c.control, c.sentence);
    EXPECT_EQ(texts(w.form, kResults), c.results);
    EXPECT_FALSE(w.form.current());
  }
}

// Below 100 kN no hanger is designed, so an angle whose sine is 0 does not
// stop the press; an angle no hanger has is refused all the same, as it is
// read before the force is compared.
TEST(Form_fjgj, NoHangersNeedNoSine) {
  Window w;
  w.run({"txt_F=80", "cmb_djj=5e-324", "Command1!"});
  EXPECT_EQ(w.get("txt_dj"), "不用配吊筋");
  EXPECT_TRUE(w.form.current());
  w.run({"cmb_djj=0"});
  w.stopped_press();
  test::expect_stopped(w.form, "cmb_djj", "“吊筋弯起角度”应大于 0° 且小于 90°，现为 0。");
  EXPECT_EQ(w.get("txt_dj"), "不用配吊筋");
}

// A text that is no number, a number no member has, or no item, stops where
// it is read and keeps what the press had written.
TEST(Form_fjgj, UnreadableInputsKeepWhatWasWritten) {
  const std::vector<std::string> defaults = {"3D8(I级2肢)", "126.6kN",     "2D12(II级)",
                                             "117.4kN",     "合理(<=6条)", "合理"};
  struct {
    const char* field;
    const char* text;
    const char* sentence;
    std::vector<std::string> results;
  } const cases[] = {
      {"txt_F", "2OO", "“集中力F”中的“2OO”不是有效的数值，计算未能完成。", defaults},
      {"cmb_sd",
       "IV级",
       "“吊筋级别”中的“IV级”不在列表中，请从列表中选择。",
       {"3D8(I级2肢)", "126.6kN", "2D12(II级)", "117.4kN", "合理(<=6条)", ""}},
      // It gave "-4D8(I级2肢)" and "-168.9kN".
      {"txt_F", "-200", "“集中力F”应大于 0 kN，现为 -200。", defaults},
      {"cmb_dgj", "0", "“箍筋直径”应大于 0 mm，现为 0。", defaults},
      // It gave "1D-50(I级2肢)" before the placement check stopped on d+50.
      {"cmb_dgj", "-50", "“箍筋直径”应大于 0 mm，现为 -50。", defaults},
      {"cmb_ngj", "0", "“箍筋肢数”应不小于 1 肢，现为 0。", defaults},
      {"cmb_djj", "0", "“吊筋弯起角度”应大于 0° 且小于 90°，现为 0。", defaults},
      // It gave "2D38131.2935299098(II级)" from the tiny sine of 180 degrees.
      {"cmb_djj", "180", "“吊筋弯起角度”应大于 0° 且小于 90°，现为 180。", defaults},
      // The sizes of the placement check are read after the stirrups are written.
      {"txt_bcl", "-200", "“次梁宽”应不小于 0 mm，现为 -200。", defaults},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + "=" + c.text);
    Window w;
    w.press();
    w.form.type(c.field, c.text);
    w.stopped_press();
    test::expect_stopped(w.form, c.field, c.sentence);
    ASSERT_TRUE(w.form.last_stop());
    EXPECT_EQ(w.form.last_stop()->cause, Stop::Cause::Read);
    EXPECT_EQ(texts(w.form, kResults), c.results);
    EXPECT_FALSE(w.form.current());
  }
}

}  // namespace
}  // namespace zh
