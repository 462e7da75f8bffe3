// Reinforcement round a circular web opening, through the window as a person
// uses it.
#include "beam/form_kkl.hpp"

#include <gtest/gtest.h>

#include "../support/window.hpp"

namespace zh {
namespace {

using test::texts;
using Window = test::Window<Form_kkl>;

const std::vector<std::string> kResults = {"txt_av",  "txt_c",    "txt_ad",
                                           "txt_asv", "txt_as23", "Text1"};
const std::string kAs12 = "构造选配2D12,但注意不得小于梁受压区纵向钢筋As1";
const std::string kS3 = "注意!!!：相邻圆孔间距S3必须小于";

struct Case {
  const char* name;
  std::vector<std::string> steps;
  std::vector<std::string> results;  // in the order of kResults
  std::string s3;                    // the spacing the closing message names
};

TEST(Form_kkl, CalculatesTheReinforcement) {
  const Case cases[] = {
      {"defaults: ratio .22",
       {},
       {"163mm2(间距宜同弦杆箍筋)", "275", "228.2mm2", "83mm2", kAs12, "园孔位置符合规范要求"},
       "300"},
      {"end third",
       {"cmb_kwz#1"},
       {"163mm2(间距宜同弦杆箍筋)", "275", "228.2mm2", "83mm2", kAs12,
        "园孔位置符合规范,但圆孔距梁端须大于825"},
       "450"},
      {"small shear: the detailing bars and stirrups",
       {"txt_v=50"},
       {"构造D10@50(I级)", "275", "构造2D12", "构造D6@50", kAs12, "园孔位置符合规范要求"},
       "300"},
      {"deep beam, d0 250",
       {"txt_d0=250", "txt_h=800", "Txt_hc=300", "txt_v=300"},
       {"250.8mm2(间距宜同弦杆箍筋)", "425", "351.2mm2", "73.2mm2",
        "构造选配2D14,但注意不得小于梁受压区纵向钢筋As1", "园孔位置符合规范要求"},
       "500"},
      {"ratio .2589 is cut to .25 and passes",
       {"txt_v=226.8"},
       {"189.4mm2(间距宜同弦杆箍筋)", "275", "265.2mm2", "98.7mm2", kAs12, "园孔位置符合规范要求"},
       "300"},
      // The stirrups' sin 45 uses pi as 3.14159, the chord's pi as 3.1415926:
      // these shears fall where swapping them changes a shown digit.
      {"stirrups' sine",
       {"txt_v=212.92"},
       {"175.8mm2(间距宜同弦杆箍筋)", "275", "246.1mm2", "90.6mm2", kAs12, "园孔位置符合规范要求"},
       "300"},
      {"chord's sine",
       {"txt_v=203.78"},
       {"166.7mm2(间距宜同弦杆箍筋)", "275", "233.5mm2", "85.2mm2", kAs12, "园孔位置符合规范要求"},
       "300"},
      {"the spacing is written in single precision",
       {"txt_v=50", "txt_gja=33.333333333"},
       {"构造D10@50(I级)", "275", "构造2D12", "构造D6@33.33333", kAs12, "园孔位置符合规范要求"},
       "300"},
      {"C30 typed selects its row",
       {"Cmb_Hnt=C30"},
       {"构造D10@50(I级)", "275", "构造2D12", "66.4mm2", kAs12, "园孔位置符合规范要求"},
       "300"},
      {"grade II stirrups, grade III inclined bars",
       {"cmb_sg#1", "cmb_sx#2"},
       {"构造D10@50(I级)", "275", "构造2D12", "58.1mm2", kAs12, "园孔位置符合规范要求"},
       "300"},
      {"middle third, d0 above 0.4h",
       {"txt_d0=230", "txt_v=100"},
       {"构造D10@50(I级)", "315", "构造2D12", "构造D6@50",
        "构造选配2D14,但注意不得小于梁受压区纵向钢筋As1", "园孔直径大于0.4h"},
       "460"},
      {"middle third, chord below 0.3h",
       {"Txt_hc=160"},
       {"163mm2(间距宜同弦杆箍筋)", "235", "228.2mm2", "124.3mm2", kAs12, "受压弦杆小于0.3h"},
       "300"},
      {"end third, d0 above 0.3h",
       {"cmb_kwz#1", "txt_d0=170", "txt_v=150"},
       {"构造D10@50(I级)", "285", "构造2D12", "构造D6@50", kAs12, "园孔直径大于0.3h"},
       "510"},
      {"end third, chord below 0.35h",
       {"cmb_kwz#1", "Txt_hc=190"},
       {"163mm2(间距宜同弦杆箍筋)", "265", "228.2mm2", "91.3mm2", kAs12, "受压弦杆小于0.35h"},
       "450"},
      {"d0 450 takes 2D16",
       {"txt_d0=450", "txt_h=1200", "Txt_hc=400", "txt_v=400"},
       {"339.8mm2(间距宜同弦杆箍筋)", "625", "475.7mm2", "68.6mm2",
        "构造选配2D16,但注意不得小于梁受压区纵向钢筋As1", "园孔位置符合规范要求"},
       "900"},
      {"d0 650 is too large for chord bars",
       {"txt_d0=650", "txt_h=1800", "Txt_hc=600", "txt_v=500"},
       {"405.6mm2(间距宜同弦杆箍筋)", "925", "567.9mm2", "构造D6@50", "d0太大,建议调整d0",
        "园孔位置符合规范要求"},
       "1300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(c.steps);
    w.press();
    EXPECT_EQ(texts(w.form, kResults), c.results);
    ASSERT_EQ(w.form.messages().size(), 1u);
    EXPECT_EQ(w.form.messages()[0].title, "筑衡结构");
    EXPECT_EQ(w.form.messages()[0].text, kS3 + c.s3);
  }
}

// The early endings leave the fields they do not name as they were, and show
// no spacing message.
TEST(Form_kkl, EarlyEndingsKeepTheOtherFields) {
  const std::vector<std::string> defaults = {
      "163mm2(间距宜同弦杆箍筋)", "275", "228.2mm2", "83mm2", kAs12, "园孔位置符合规范要求"};
  const struct {
    const char* name;
    std::vector<std::string> steps;
    std::vector<std::string> results;
    const char* message;  // empty: none
  } cases[] = {
      {"ratio .34", {"txt_v=300"}, defaults, "注意!!!：d0太大,请调整截面"},
      {"ratio .31", {"txt_d0=250"}, defaults, "注意!!!：d0太大,请调整截面"},
      // The spacing is read only after the ratio's message: this one is never read.
      {"spacing unread after the ratio message",
       {"txt_v=300", "txt_gja=1e999"},
       defaults,
       "注意!!!：d0太大,请调整截面"},
      {"spacing 90 >= 165 / 2", {"txt_gja=90"}, defaults, "注意!!!：箍筋间距太大,请调整"},
      {"d0 50: no bars",
       {"txt_d0=50"},
       {"无需配筋", "275", "无需配筋", "无需配筋", "无需配筋", "园孔位置符合规范要求"},
       ""},
      {"d0 100: detailing bars",
       {"txt_d0=100"},
       {"构造D10@50(I级)", "275", "构造2D12", "构造D6@50(I级)", "构造2D12", "园孔位置符合规范要求"},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.press();
    w.run(c.steps);
    w.press();
    EXPECT_EQ(texts(w.form, kResults), c.results);
    ASSERT_EQ(w.form.messages().size(), std::string(c.message).empty() ? 1u : 2u);
    EXPECT_EQ(w.form.messages().back().text,
              std::string(c.message).empty() ? kS3 + "300" : c.message);
  }
}

struct Stopped {
  std::vector<std::string> steps;
  const char* control;
  const char* sentence;
  std::vector<std::string> results;
};

// An opening no smaller than the effective depth, or a chord no deeper than
// its cover, stops the press before any result and empties the earlier ones.
// Sizes and ratios no beam has are refused as they are read: the earlier
// results stay, out of date.
TEST(Form_kkl, ZeroDivisorsStopAndEmptyWhatWasNotReached) {
  const std::vector<std::string> earlier = {
      "163mm2(间距宜同弦杆箍筋)", "275", "228.2mm2", "83mm2", kAs12, "园孔位置符合规范要求"};
  const std::vector<std::string> emptied = {"", "", "", "", "", ""};
  const Stopped cases[] = {
      {{"txt_b=0"}, "txt_b", "“宽”应大于 0 mm，现为 0。", earlier},
      // h0 = 550 - 35 = 515: the opening takes the whole effective depth.
      {{"txt_d0=515"},
       "txt_d0",
       "孔洞直径 d0 = 515 mm 不小于有效高度 h0 = 515 mm，请减小“直径”或“保护层厚度”，或加大“高”。"
       "此前的结果已清空。",
       emptied},
      {{"txt_d0=600"},
       "txt_d0",
       "孔洞直径 d0 = 600 mm 不小于有效高度 h0 = 515 mm，请减小“直径”或“保护层厚度”，或加大“高”。"
       "此前的结果已清空。",
       emptied},
      // A cover past the height: the cover is named, not the opening.
      {{"cmb_bhc=1e3"},
       "cmb_bhc",
       "保护层厚度 c = 1000 mm 不小于梁高 h = 550 mm，有效高度 h0 不为正，请减小“保护层厚度”或加大"
       "“高”。此前的结果已清空。",
       emptied},
      // hc + d0 = 640 reaches 90 mm below the 550 mm beam.
      {{"txt_d0=140", "Txt_hc=500"},
       "txt_d0",
       "孔洞下的受拉区弦杆高 hd = h - hc - d0 = -90 mm 不大于保护层厚度 35 "
       "mm，孔洞伸出梁底或切断受拉"
       "钢筋，请减小“直径”或“受压区弦杆高”，或加大“高”。此前的结果已清空。",
       emptied},
      // A tension chord of 35 mm holds no more than its cover.
      {{"txt_d0=315"},
       "txt_d0",
       "孔洞下的受拉区弦杆高 hd = h - hc - d0 = 35 mm 不大于保护层厚度 35 "
       "mm，孔洞伸出梁底或切断受拉"
       "钢筋，请减小“直径”或“受压区弦杆高”，或加大“高”。此前的结果已清空。",
       emptied},
      {{"txt_h=0"}, "txt_h", "“高”应大于 0 mm，现为 0。", earlier},
      {{"txt_jkb=-1.5"}, "txt_jkb", "“剪跨比”应大于 0，现为 -1.5。", earlier},
      // The chord is checked before the spacing is read, which would refuse -1.
      {{"Txt_hc=35", "txt_gja=-1"},
       "Txt_hc",
       "受压区弦杆高 hc = 35 mm 不大于保护层厚度 35 mm，请加大“受压区弦杆高”或减小“保护层厚度”。"
       "此前的结果已清空。",
       emptied},
      {{"txt_gja=-1"}, "txt_gja", "“附加箍筋间距”应大于 0 mm，现为 -1。", earlier},
      {{"txt_v=-200"}, "txt_v", "“孔洞中心处剪力”应不小于 0 kN，现为 -200。", earlier},
  };
  for (const Stopped& c : cases) {
    SCOPED_TRACE(c.steps.front());
    Window w;
    w.press();
    w.run(c.steps);
    w.stopped_press();
    test::expect_stopped(w.form, c.control, c.sentence);
    EXPECT_EQ(texts(w.form, kResults), c.results);
    EXPECT_EQ(w.form.messages().size(), 1u);  // only the first press's
    EXPECT_FALSE(w.form.current());
  }
}

TEST(Form_kkl, UnreadableInputsNameTheirCaption) {
  const struct {
    const char* field;
    const char* text;
    const char* sentence;
  } cases[] = {
      {"txt_jkb", "1e999", "“剪跨比”中的“1e999”超出数值范围，计算未能完成。"},
      {"Cmb_Hnt", "C33", "“砼强度”中的“C33”不在列表中，请从列表中选择。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    Window w;
    w.press();
    w.form.type(c.field, c.text);
    w.stopped_press();
    test::expect_stopped(w.form, c.field, c.sentence);
    EXPECT_EQ(w.get("txt_av"), "163mm2(间距宜同弦杆箍筋)");  // kept, out of date
    EXPECT_FALSE(w.form.current());
  }
}

// The shear span ratio's caption is a button that cannot be pressed; the
// stirrup list opens on its own text, which is no item, and means I级.
TEST(Form_kkl, OpensAsTheWindowStood) {
  Window w;
  EXPECT_EQ(w.form.control("Command1").caption, "剪跨比");
  EXPECT_FALSE(w.form.control("Command1").enabled);
  EXPECT_EQ(w.get("cmb_sg"), "I 级(HPB235)");
  EXPECT_EQ(w.form.control("cmb_sg").index, -1);
  EXPECT_EQ(w.form.control("Picture1").kind, Kind::Picture);
  EXPECT_EQ(w.form.control("Picture2").kind, Kind::Picture);
}

}  // namespace
}  // namespace zh
