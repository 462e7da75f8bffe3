// The calculation sheets of the beam windows: for the default case and a case
// for each branch the rules take, every line recomputes from its numbers,
// every plain-number result is a line's value, and the forms a person reads
// carry every line; a stopped press gives a sheet that says so.
// Recording changes no field.
#include <gtest/gtest.h>

#include "../support/day.hpp"
#include "beam/form_fjgj.hpp"
#include "beam/form_gjpl.hpp"
#include "beam/form_kkl.hpp"
#include "beam/form_lpgl.hpp"
#include "beam/form_yj.hpp"
#include "beam/form_zjpl.hpp"
#include "beam/form_zlgj.hpp"
#include "core/sheet_forms.hpp"
#include "core/step.hpp"
#include "support/sheet_check.hpp"

namespace zh {
namespace {

// The beam windows follow GB 50010-2002, the seismic grades of GB 50011-2001
// and JGJ 3-2002, and rules of their own that the sheets mark as such.
const std::string kConcrete = "GB 50010-2002《混凝土结构设计规范》";
const std::string kProgram = "本程序规定";
std::string gb10(const std::string& what) {
  return "GB 50010-2002 " + what;
}
std::string program(const std::string& code_rule) {
  return "本程序规定；GB 50010-2002 要求：" + code_rule;
}

// The code's checks the windows' rules leave out (校核) cite these.
const std::string kSeismic = "GB 50011-2001《建筑抗震设计规范》";
const std::string kTopSpacing = gb10("梁上部纵向钢筋水平方向的净间距不应小于 30 mm 和 1.5d");
const std::string kBottomSpacing = gb10("梁下部纵向钢筋水平方向的净间距不应小于 25 mm 和 d");
const std::string kWholeLoad =
    gb10("位于梁下部或梁截面高度范围内的集中荷载，应全部由附加横向钢筋（箍筋、吊筋）承担");

const std::vector<test::SheetCase>& cases() {
  static const std::vector<test::SheetCase> all = {
      // 3 bars 45 mm apart on top; 4 bars 23.3 mm apart at the bottom, less than 25 mm.
      {"zjpl default",
       test::maker<Form_zjpl>(),
       {"Command1!"},
       {.symbols = {"m_面", "m_底"},
        .values = {{"s_底", 70.0 / 3}},
        .reviews = {{"s_面 ≥ s_min,面", true}, {"s_底 ≥ s_min,底", false}},
        .sources = {{"m_面", program("梁上部纵向钢筋水平方向的净间距不应小于 30 mm 和 1.5d")},
                    {"m_底", program("梁下部纵向钢筋水平方向的净间距不应小于 25 mm 和 d")},
                    {"s_面 ≥ s_min,面", kTopSpacing},
                    {"s_底 ≥ s_min,底", kBottomSpacing},
                    {"s_min,底", kBottomSpacing}},
        .basis = kConcrete}},
      // A single bar has no spacing to check.
      {"zjpl one bar a layer",
       test::maker<Form_zjpl>(),
       {"Text2=70", "Command1!"},
       {.values = {{"m_面", 1}, {"m_底", 1}}}},
      {"zjpl no bar fits",
       test::maker<Form_zjpl>(),
       {"Text2=60", "Command1!"},
       {.conditions = {"m_面 < 1"}, .review_notes = {"面层一根钢筋也放不下"}}},
      {"zjpl covers wider than the beam",
       test::maker<Form_zjpl>(),
       {"Text5=150", "Command1!"},
       {},
       true},
      // Bottom 6D20(2/4): 1.8 % of b·h, but 2.09 % of b·h0, past the 2 % that
      // asks for thicker stirrups.
      {"gjpl two layers",
       test::maker<Form_gjpl>(),
       {"Command1!"},
       {.symbols = {"n_底", "A_s,底", "ρ_面", "s_排", "a_s,底", "h_0,底"},
        .conditions = {"m_底 < n ≤ 2m_底", "m_面 < n_底 ≤ 2m_面", "ρ_0,底 > ρ_2%"},
        .reviews = {{"s_底 ≥ s_min,底", false},
                    {"ρ_底 ≥ ρ_min", true},
                    {"ρ_0,底 ≤ ρ_max", true},
                    {"ρ_面 ≥ ρ_min", true}},
        .review_notes = {"箍筋的最小直径应增大 2 mm", "需要混凝土强度等级和钢筋级别"},
        .sources = {{"A_s", "算术"},
                    {"n", kProgram},
                    {"n_底", program("多排钢筋时按钢筋合力点的实际位置确定截面有效高度")},
                    {"ρ_底", "算术"},
                    {"ρ_底 ≥ ρ_min", gb10("表 9.5.1")},
                    {"ρ_0,底 ≤ ρ_max", "GB 50011-2001 梁端纵向受拉钢筋的配筋率不应大于 2.5%"}},
        .basis = kConcrete + "，" + kSeismic}},
      {"gjpl one layer",
       test::maker<Form_gjpl>(),
       {"Txt_asl=5", "Command1!"},
       {.symbols = {"A_s,面"},
        .conditions = {"ρ_0,面 ≤ ρ_2%"},
        .reviews = {{"ρ_面 ≥ ρ_min", true}, {"ρ_0,面 ≤ ρ_max", true}},
        .review_notes = {"不必因纵筋配筋率增大"}}},
      {"gjpl three layers, none alone",
       test::maker<Form_gjpl>(),
       {"Txt_asl=25.5", "Command1!"},
       {.symbols = {"n_3底", "n_底"},
        .conditions = {"2m_底 < n ≤ 2m_底 + Int(m_底/2)", "n_3底 − 2m_底 = 1", "ρ_0,底 > ρ_2%"},
        .sources = {{"ρ_底", "算术"}},
        .basis = kConcrete + "，" + kSeismic}},
      // 11D20(3/4/4) holds 3.45 % of b·h0 at a seismic beam end, past 2.5 %.
      {"gjpl more than a beam end takes",
       test::maker<Form_gjpl>(),
       {"Txt_asl=30", "Command1!"},
       {.reviews = {{"ρ_0,底 ≤ ρ_max", false}}}},
      // One bar of 20 is 0.098 % of 400 × 800, shown as 0.
      {"gjpl below the least ratio",
       test::maker<Form_gjpl>(),
       {"Txt_asl=0", "Text2=400", "txt_h=800", "Command1!"},
       {.reviews = {{"ρ_底 ≥ ρ_min", false}, {"ρ_面 ≥ ρ_min", false}}}},
      // Its second layer holds 5 bars where a layer takes 4: 20 mm apart.
      {"gjpl a second layer past a full one",
       test::maker<Form_gjpl>(),
       {"Txt_asl=25", "Command1!"},
       {.values = {{"n_排,底", 5}}, .reviews = {{"s_底 ≥ s_min,底", false}}}},
      {"gjpl more than three layers hold",
       test::maker<Form_gjpl>(),
       {"Txt_asl=50", "Command1!"},
       {.basis = kConcrete}},
      {"gjpl area no number", test::maker<Form_gjpl>(), {"Txt_asl=abc", "Command1!"}, {}, true},
      {"lpgl tbsa, diameter by the grade",
       test::maker<Form_lpgl>(),
       {"Command1!"},
       {.symbols = {"d_min", "v"},
        // 特一级's least ratio is its dense zone's: 10@100.
        .values = {{"ρ_sv", 100 * (2 * (0.785 * 100)) / (250 * (200.0 / 2))}},
        .conditions = {"选择“特一级”", "d_计 < d_min"},
        .reviews = {{"ρ_sv ≥ ρ_sv,min", true}},
        .review_notes = {"梁端加密区箍筋的最大间距需要梁高 h_b"},
        .sources =
            {{"f_t", gb10("表 4.1.4")},
             {"f_yv", gb10("表 4.2.3-1")},
             {"k", "JGJ 3-2002 特一级框架梁箍筋最小面积配筋率（一级的 1.1 倍）"},
             {"ρ_sv,min", gb10("箍筋最小面积配筋率 ρ_sv,min = k f_t/f_yv")},
             {"q_min", program("箍筋面积配筋率 ρ_sv = A_sv/(b s) 不小于 ρ_sv,min")},
             {"d_min", "GB 50011-2001 梁端箍筋加密区的箍筋最小直径"},
             {"s_肢 ≤ s_肢,max",
              "本程序规定；GB 50011-2001 要求：梁端加密区箍筋肢距，一级不宜大于 200 mm 和 "
              "20 倍箍筋直径的较大值，二、三级不宜大于 250 mm 和 20 倍箍筋直径的较大值，四级不"
              "宜大于 300 mm"},
             {"ρ_sv ≥ ρ_sv,min", "JGJ 3-2002 特一级框架梁箍筋最小面积配筋率（一级的 1.1 倍）"}},
        .basis = kConcrete + "，" + kSeismic + "，JGJ 3-2002《高层建筑混凝土结构技术规程》"}},
      {"lpgl pkpm",
       test::maker<Form_lpgl>(),
       {"Option7!", "Command1!"},
       {.symbols = {"q_d", "q_n"}, .conditions = {"选择“pkpm”"}}},
      // 10@200 of two legs on a beam 600 wide: 0.131 % against 0.157 % (三级).
      {"lpgl pkpm, a wide beam below the least ratio",
       test::maker<Form_lpgl>(),
       {"Option4!", "Option7!", "txt_lb=600", "Command1!"},
       {.values = {{"ρ_sv", 100 * (2 * (0.785 * 100)) / (600.0 * 200)}},
        .reviews = {{"ρ_sv ≥ ρ_sv,min", false}},
        .sources = {{"ρ_sv ≥ ρ_sv,min", gb10("框架梁沿梁全长箍筋的面积配筋率（抗震）")}}}},
      // Raised to the window's least area, which at s = 200 is half the
      // code's: 6@200 gives 0.113 % against 0.145 %.
      {"lpgl ordinary zone at the least ratio",
       test::maker<Form_lpgl>(),
       {"Option6!", "txt_g=0.1", "Command1!"},
       {.symbols = {"q_min", "q_n"},
        .conditions = {"q_n < q_min"},
        .reviews = {{"ρ_sv ≥ ρ_sv,min", false}},
        .review_notes = {"需要梁高 h 与剪力设计值 V"},
        .sources = {{"k", gb10("梁箍筋的最小面积配筋率 0.24f_t/f_yv")},
                    {"d_min", gb10("梁箍筋最小直径（梁高不大于 800 mm）")},
                    {"ρ_sv ≥ ρ_sv,min", gb10("梁箍筋的最小面积配筋率 0.24f_t/f_yv")}},
        .basis = kConcrete}},
      {"lpgl calculated diameter, legs too far apart",
       test::maker<Form_lpgl>(),
       {"Option6!", "txt_mg=40", "txt_lb=600", "Command1!"},
       {.symbols = {"d_计", "s_肢"},
        .conditions = {"d_计 ≥ d_min"},
        .checks = {{"s_肢 ≤ s_肢,max", false}}}},
      {"lpgl beam too narrow", test::maker<Form_lpgl>(), {"txt_lb=40", "Command1!"}, {}, true},
      {"fjgj stirrups and hangers",
       test::maker<Form_fjgj>(),
       {"Command1!"},
       {.symbols = {"F_gj", "d_吊", "h_吊"},
        .conditions = {"F ≥ 100"},
        .checks = {{"n_侧 ≤ n_可布", true}, {"h_主 ≤ h_吊", true}},
        .reviews = {{"F_gj + F_dj ≥ F", true}},
        .sources = {{"F_s",
                     program(
                         "集中荷载应全部由附加横向钢筋（箍筋、吊筋）承担，附加横向钢筋宜采用箍筋")},
                    {"A_sv", gb10("附加横向钢筋 A_sv ≥ F/(f_yv sinα)")},
                    {"A_sb", gb10("附加横向钢筋 A_sv ≥ F/(f_yv sinα)")},
                    {"f_y", gb10("表 4.2.3-1")},
                    {"n_侧 ≤ n_可布", program("附加横向钢筋应布置在长度 s = 2h_1 + 3b 的范围内")},
                    {"h_主 ≤ h_吊", kProgram},
                    {"F_gj + F_dj ≥ F", kWholeLoad}},
        .basis = kConcrete}},
      {"fjgj stirrups alone below 100 kN",
       test::maker<Form_fjgj>(),
       {"txt_F=80", "Command1!"},
       {.symbols = {"F_s", "n_可布"},
        .conditions = {"F < 100"},
        .reviews = {{"F_gj ≥ F", true}},
        .sources = {{"F_gj ≥ F", kWholeLoad}}}},
      {"fjgj stirrups take all",
       test::maker<Form_fjgj>(),
       {"cmb_f1#6", "Command1!"},
       {.symbols = {"R"}, .reviews = {{"F_gj ≥ F", true}}}},
      {"fjgj a share, a steep hanger",
       test::maker<Form_fjgj>(),
       {"txt_F=900", "cmb_f1#3", "cmb_djj#0", "Command1!"},
       {.symbols = {"sinα", "F_dj"}, .values = {{"F_s", 270}}}},
      // Past the largest size the hangers take the diameter computed, and
      // their load cut to 0.1 kN leaves 0.1 kN of F uncarried.
      {"fjgj hangers past the largest size",
       test::maker<Form_fjgj>(),
       {"txt_F=1500", "cmb_f1#1", "Command1!"},
       {.reviews = {{"F_gj + F_dj ≥ F", false}}}},
      {"fjgj refused load", test::maker<Form_fjgj>(), {"txt_F=-5", "Command1!"}, {}, true},
      {"zlgj odd count made even",
       test::maker<Form_zlgj>(),
       {"Command1!"},
       {.symbols = {"n_偶", "s"},
        .reviews = {{"s_布 > 0", true}},
        .sources = {{"N_s",
                     program("附加箍筋承受未在受压区锚固的纵向受拉钢筋的合力 2f_y A_s1 cos(α/2) "
                             "与全部纵向受拉钢筋合力的 35%（0.7f_y A_s cos(α/2)）中的较大者")},
                    {"s_布", program("附加箍筋应布置在长度 s = h tan(3α/8) 的范围内")},
                    {"A_sv", gb10("折梁内折角处的附加箍筋")},
                    {"s_布 > 0",
                     gb10("折梁内折角处的附加箍筋应布置在长度 s = h tan(3α/8) 的范围内")}},
        .basis = kConcrete}},
      // At 90° the window's spread is negative and its spacing "@-2" none.
      {"zlgj a right angle",
       test::maker<Form_zlgj>(),
       {"txt_jj=90", "Command1!"},
       {.symbols = {"s_规"},
        .reviews = {{"s_布 > 0", false}},
        .review_notes = {"不是间距，不能采用"}}},
      {"zlgj bars carried on",
       test::maker<Form_zlgj>(),
       {"txt_nly=1", "txt_nl=4", "Command1!"},
       {.symbols = {"A_s1", "N_s"}}},
      {"zlgj one stirrup a side",
       test::maker<Form_zlgj>(),
       {"cmb_ngj#3", "cmb_dgj#5", "Command1!"},
       {.symbols = {"n_偶"}},
       true},
      {"kkl middle third",
       test::maker<Form_kkl>(),
       {"cmd_js!"},
       {.symbols = {"A_v,取", "A_sv,取", "d_0,max"},
        .conditions = {"孔洞位置为“梁跨中1/3区域”"},
        .checks = {{"d_0 ≤ d_0,max", true}, {"h_c ≥ h_c,min", true}},
        .reviews = {{"V ≤ V_max", true}},
        .sources = {{"f_c", gb10("表 4.1.4")},
                    {"V_c", kProgram},
                    {"d_0 ≤ d_0,max", kProgram},
                    {"V ≤ V_max", gb10("第 7.5.1 条")}},
        .basis = kConcrete}},
      {"kkl end third",
       test::maker<Form_kkl>(),
       {"cmb_kwz#1", "cmd_js!"},
       {.symbols = {"l_端", "S_3,max"}, .values = {{"d_0,max", 165}}}},
      {"kkl C10 from the older code",
       test::maker<Form_kkl>(),
       {"Cmb_Hnt#0", "cmd_js!"},
       {.values = {{"f_c", 5}},
        .sources = {{"f_c", "GBJ 10-89 混凝土轴心抗压强度设计值 f_c"}},
        .basis = "GBJ 10-89《混凝土结构设计规范》，" + kConcrete}},
      {"kkl small opening",
       test::maker<Form_kkl>(),
       {"txt_d0=50", "cmd_js!"},
       {.symbols = {"β_V"}}},
      {"kkl middling opening",
       test::maker<Form_kkl>(),
       {"txt_d0=100", "cmd_js!"},
       {.symbols = {"h_c0/2"}}},
      // 600 kN is past 0.25 fc b h0 = 309 kN of the beam itself, too.
      {"kkl section too small",
       test::maker<Form_kkl>(),
       {"txt_v=600", "cmd_js!"},
       {.symbols = {"β_V"}, .checks = {{"β_V ≤ 0.25", false}}, .reviews = {{"V ≤ V_max", false}}}},
      {"kkl chord stirrups too far apart",
       test::maker<Form_kkl>(),
       {"txt_gja=100", "cmd_js!"},
       {.checks = {{"s_c < h_c0/2", false}}}},
      {"kkl opening deeper than the beam",
       test::maker<Form_kkl>(),
       {"txt_d0=600", "cmd_js!"},
       {},
       true},
      // One bar on each side of a web 465 mm high: 232.5 mm apart.
      {"yj side bars",
       test::maker<Form_yj>(),
       {"Command1!"},
       {.symbols = {"h_w", "A_规", "d_腰"},
        .values = {{"s_腰", 232.5}},
        .reviews = {{"s_腰 ≤ s_腰,max", false}},
        .sources = {{"A_规",
                     gb10("梁侧纵向构造钢筋：腹板高度 h_w ≥ 450 mm 时每侧面积不小于 0.1% b·h_w")},
                    {"h_w ≥ 450",
                     gb10("梁侧纵向构造钢筋：腹板高度 h_w ≥ 450 mm 时每侧面积不小于 0.1% b·h_w")},
                    {"n_腰", program("每侧纵向构造钢筋的间距不宜大于 200 mm")},
                    {"d_腰", kProgram},
                    {"s_腰 ≤ s_腰,max", gb10("梁侧纵向构造钢筋的间距不宜大于 200 mm")}},
        .basis = kConcrete}},
      {"yj web too low",
       test::maker<Form_yj>(),
       {"txt_h=500", "Command1!"},
       {.symbols = {"h_w"}, .checks = {{"h_w ≥ 450", false}}}},
      {"yj torsion, spacing kept",
       test::maker<Form_yj>(),
       {"Chk_200!", "Text1=30", "chk_20!", "Command1!"},
       {.symbols = {"A_stl", "A_腰", "ΔA_s"},
        .conditions = {"A_规 ≤ A_stl/3"},
        .reviews = {{"s_腰 ≤ s_腰,max", true}}}},
      {"yj refused width", test::maker<Form_yj>(), {"Txt_b=0", "Command1!"}, {}, true},
  };
  return all;
}

TEST(BeamSheets, EveryLineRecomputesAndEveryResultIsALine) {
  test::expect_sheets(cases());
}

// The sheet is a second document: every field reads as it does in a window
// that records nothing.
TEST(BeamSheets, RecordingChangesNoField) {
  test::expect_recording_changes_nothing(cases());
}

// The sheet keeps the inputs it was computed from: an edit after the press
// marks it, and a new press starts it afresh.
TEST(BeamSheets, AnEditAfterThePressMarksTheSheetAndANewPressRenewsIt) {
  Form_zjpl form;
  form.record_sheet(true);
  form.open(test::kDay);
  ASSERT_TRUE(form.click("Command1"));
  const std::size_t lines = form.sheet_document().lines.size();
  ASSERT_TRUE(form.type("Text2", "300"));
  SheetDocument d = form.sheet_document();
  EXPECT_FALSE(d.current);
  EXPECT_EQ(d.inputs[1].text, "200");
  EXPECT_NE(sheet_warning(d).find("已经改动"), std::string::npos);
  ASSERT_TRUE(form.click("Command1"));
  d = form.sheet_document();
  EXPECT_TRUE(d.current);
  EXPECT_EQ(d.inputs[1].text, "300");
  EXPECT_EQ(sheet_warning(d), "");
  EXPECT_EQ(d.lines.size(), lines);
}

// Nothing is recorded unless asked for: a window nobody reads the sheet of
// computes with plain numbers.
TEST(BeamSheets, NothingIsRecordedUnlessAsked) {
  Form_gjpl form;
  form.open(test::kDay);
  ASSERT_TRUE(form.click("Command1"));
  EXPECT_EQ(form.text_of("Text4"), "6D20(2/4)");
  const SheetDocument d = form.sheet_document();
  EXPECT_TRUE(d.lines.empty());
  EXPECT_FALSE(d.calculated);
}

}  // namespace
}  // namespace zh
