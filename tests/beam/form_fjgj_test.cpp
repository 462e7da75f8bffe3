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
      {"180 degrees: a tiny sine, a huge but finite bar",
       {"cmb_djj=180"},
       {"3D8(I级2肢)", "126.6kN", "2D38131.2935299098(II级)", "73.3kN", "合理(<=6条)",
        "超限,请加大角度或主次梁高差"}},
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

TEST(Form_fjgj, ZeroDivisorsStopAndEmptyWhatWasNotReached) {
  const Stopped cases[] = {
      {"no stirrup diameter",
       {"cmb_dgj=0"},
       "cmb_dgj",
       "按“箍筋直径”的输入“0”，箍筋直径 d 为零或超出范围，无法计算。此前的结果已清空。",
       {"", "", "", "", "", ""}},
      {"no legs",
       {"cmb_ngj=0"},
       "cmb_ngj",
       "按“箍筋肢数”的输入“0”，箍筋肢数 n 为零或超出范围，无法计算。此前的结果已清空。",
       {"", "", "", "", "", ""}},
      {"d = -50 stops the placement check after the stirrups",
       {"cmb_dgj=-50"},
       "cmb_dgj",
       "按“箍筋直径”的输入“-50”，箍筋直径加净距 d+50 为零或超出范围，无法计算。"
       "只写入了“集中力每侧箍筋条数”、“箍筋承受集中力”，其余结果已清空。",
       {"1D-50(I级2肢)", "1648.5kN", "", "", "", ""}},
      {"a sine of exactly 0 stops the hangers",
       {"cmb_djj=0"},
       "cmb_djj",
       "按“吊筋弯起角度”的输入“0”，吊筋弯起角度的正弦 sinα 为零或超出范围，无法计算。"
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

TEST(Form_fjgj, NoHangersNeedNoSine) {
  Window w;
  w.run({"txt_F=80", "cmb_djj=0", "Command1!"});
  EXPECT_EQ(w.get("txt_dj"), "不用配吊筋");
}

// A text that is no number, or no item, stops where it is read and keeps
// what the press had written.
TEST(Form_fjgj, UnreadableInputsKeepWhatWasWritten) {
  struct {
    const char* field;
    const char* text;
    const char* sentence;
    std::vector<std::string> results;
  } const cases[] = {
      {"txt_F",
       "2OO",
       "“集中力F”中的“2OO”不是有效的数值，计算未能完成。",
       {"3D8(I级2肢)", "126.6kN", "2D12(II级)", "117.4kN", "合理(<=6条)", "合理"}},
      {"cmb_sd",
       "IV级",
       "“吊筋级别”中的“IV级”不在列表中，请从列表中选择。",
       {"3D8(I级2肢)", "126.6kN", "2D12(II级)", "117.4kN", "合理(<=6条)", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    Window w;
    w.press();
    w.form.type(c.field, c.text);
    w.stopped_press();
    test::expect_stopped(w.form, c.field, c.sentence);
    EXPECT_EQ(texts(w.form, kResults), c.results);
    EXPECT_FALSE(w.form.current());
  }
}

}  // namespace
}  // namespace zh
