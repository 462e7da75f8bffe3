// The calculation sheet of the bonded plate window: for the default case and
// a case for each branch the rules take, every line recomputes from its
// numbers, every plain-number result is a line's value, and the forms a
// person reads carry every line; a stopped action gives a sheet that says so.
// The window's report view shows the sheet after each button, for a host
// that reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/day.hpp"
#include "core/maker.hpp"
#include "core/sheet_forms.hpp"
#include "strengthen/form_jg.hpp"
#include "support/sheet_check.hpp"

namespace zh {
namespace {

// The plates follow CECS 25:90 with the plate steel of GBJ 17-88, the beam's
// materials and crack width GBJ 10-89.
std::string cecs(const std::string& what) {
  return "CECS 25:90 " + what;
}

const std::string kCrackLimit = "GBJ 10-89 最大裂缝宽度允许值";

const std::vector<test::SheetCase>& cases() {
  static const std::vector<test::SheetCase> all = test::cases_of<Form_jg>({
      // The plate's anchorage of 2·215·4/10 = 172 mm is far short of the
      // 200 t_a = 800 mm CECS 25:90 asks in the tension zone.
      {"plates, U plates and the crack check",
       {"Command1!"},
       {.symbols = {"f_y",     "f_tk", "f_a",  "f_yv", "h_0",  "A_s",  "A_s'", "A_sv", "A_底,需",
                    "A_sv,需", "W_底", "b_底", "l_a",  "W_面", "b_面", "L_u",  "b_u",  "b_u,取",
                    "A_a",     "A_te", "σ_ss", "ρ_te", "ψ",    "d_eq", "w_max"},
        .conditions = {"d_v < 12", "A_底,需 > A_s", "A_面,需 > A_s'", "A_sv,需 > A_sv"},
        .checks = {{"L_u ≤ h − 150", true}},
        .reviews = {{"b_底 ≤ b", true},
                    {"l_a ≥ l_a,min", false},
                    {"b_u ≤ s_U", true},
                    {"w_max ≤ [w]", true}},
        .sources = {{"f_y", "GBJ 10-89 钢筋强度设计值 f_y"},
                    {"f_c", "GBJ 10-89 混凝土轴心抗压强度设计值 f_c"},
                    {"f_cv", cecs("粘钢锚固区混凝土的强度 f_cv")},
                    {"f_a", "GBJ 17-88 钢材的强度设计值（厚度不大于 16 mm）"},
                    {"W_底", cecs("粘贴钢板补足受拉钢筋：0.9f_a t_a W = f_y ΔA_s")},
                    {"l_a", cecs("粘贴钢板的锚固长度")},
                    {"L_u", "本程序规定"},
                    {"b_u", cecs("梁侧 U 形钢板补足箍筋")},
                    {"σ_ss", "GBJ 10-89 受弯构件纵向受拉钢筋应力 σ_ss"},
                    {"ρ_te", cecs("加固后裂缝宽度：梁底钢板按 0.9 倍面积计入受拉钢筋")},
                    {"w_max",
                     "本程序规定；GBJ 10-89 要求：裂缝宽度公式中 c 为最外层纵向受拉钢筋外边缘至受拉"
                     "区底边的距离"},
                    {"b_底 ≤ b", "算术"},
                    {"l_a ≥ l_a,min", cecs("粘贴钢板的锚固长度：受拉区不得小于 200t_a，且不得小于 "
                                           "600 mm")},
                    {"l_a,min",
                     cecs("粘贴钢板的锚固长度：受拉区不得小于 200t_a，且不得小于 600 mm")},
                    {"w_max ≤ [w]", kCrackLimit}},
        .basis = "GBJ 10-89《混凝土结构设计规范》，CECS 25:90《混凝土结构加固技术规范》，GBJ "
                 "17-88《钢结构设计规范》"}},
      // 30 cm² asks a plate 612 mm wide of a beam 250 mm wide.
      {"a plate wider than the beam",
       {"Txt_dj(1)=30", "Command1!"},
       {.values = {{"b_底", 612}}, .reviews = {{"b_底 ≤ b", false}}}},
      // A thin plate's anchorage has its least at 600 mm.
      {"a thin plate",
       {"txt_hgb=2", "Command1!"},
       {.values = {{"l_a,min", 600}}, .reviews = {{"l_a ≥ l_a,min", false}}}},
      // U plates 3 mm thick at 50 mm carry the stirrups' lack in strips
      // wider than their spacing.
      {"U plates wider than their spacing",
       {"Txt_gj(0)=8", "txt_gba=50", "txt_du=2", "Command1!"},
       {.reviews = {{"b_u ≤ s_U", false}}}},
      {"no plate needed",
       {"Txt_dj(1)=14", "txt_mj(0)=9", "Txt_gj(0)=0.9", "Command1!"},
       {.symbols = {"b_面", "A_a", "w_max"},
        .conditions = {"A_底,需 ≤ A_s", "A_面,需 ≤ A_s'", "A_sv,需 ≤ A_sv"}}},
      {"a press without plates keeps the width of the press before",
       {"Command1!", "Txt_dj(1)=14", "txt_mj(0)=9", "Command1!"},
       {.symbols = {"b_选", "A_a"}}},
      {"redistribution",
       {"Check1!", "Command1!"},
       {.symbols = {"ΔA", "A_面,调", "A_底,调"},
        .conditions = {"勾选“梁面筋调幅”"},
        .sources = {{"ΔA", "本程序规定"}}}},
      {"U plates higher than h - 150",
       {"txt_gba=400", "Command1!"},
       {.symbols = {"L_u"}, .checks = {{"L_u ≤ h − 150", false}}}},
      {"12 mm stirrups, psi capped at 1",
       {"Txt_gj(1)=12", "txt_m=500", "Command1!"},
       {.symbols = {"f_yv", "ψ"}, .values = {{"f_yv", 310}}, .conditions = {"d_v ≥ 12"}}},
      {"width as written",
       {"txt_hgb=4.5", "Txt_dj(1)=17.331", "Command1!"},
       {.symbols = {"b_底"}, .sources = {{"b_底", "本程序规定"}}}},
      {"a typed width checks the crack again",
       {"Command1!", "Text9=150"},
       {.symbols = {"W_底", "b_选", "A_a"}, .reviews = {{"b_选 ≤ b", true}}}},
      {"a typed width wider than the beam",
       {"Command1!", "Text9=300"},
       {.reviews = {{"b_选 ≤ b", false}}}},
      {"U hoops",
       {"Command1!", "Check2!", "Text4=100", "Command2!"},
       {.symbols = {"N_r", "N_U", "n_U"},
        .checks = {{"l_a,实 ≥ l_a", false}},
        .sources = {{"n_U", cecs("钢板端部锚固区的 U 形箍板")}}}},
      {"U hoops at seven tenths",
       {"txt_lk(0)=200", "Cmb_Hnt#6", "Command1!", "Check2!", "Text4=50", "Command2!"},
       {.symbols = {"N_U", "n_U"}, .conditions = {"3.6b ≤ 2f_cv·L_u"}}},
      {"no hoops needed",
       {"Command1!", "Check2!", "Text4=200", "Command2!"},
       {.symbols = {"l_a"}, .checks = {{"l_a,实 ≥ l_a", true}}}},
      {"moment 0", {"txt_m=0", "Command1!"}, {.symbols = {"b_底", "A_te"}}, true},
      {"a width typed before any press", {"Text9=150"}, {}, true},
      {"hoops before any press", {"Check2!", "Text4=100", "Command2!"}, {}, true},
      {"a negative width typed after the press",
       {"Command1!", "Text9=-500"},
       {.symbols = {"W_底"}},
       true},
  });
  return all;
}

// A host that never reads the report view: a batch that asks for other fields.
struct Unread : FormHost {
  bool shows(std::string_view name) const override { return name != "RichTextBox1"; }
};

// The window records unasked, for its report view shows the sheet of the
// last calculation; a host that reads no report view keeps it from recording.
const test::TableChecks kReportView = {
    .sheet =
        [](const Form& form, const SheetDocument& d) {
          EXPECT_EQ(form.text_of("RichTextBox1"), gbk_safe(sheet_text(d)));
        },
    .records_unasked = true,
    .unrecorded =
        [](Form& plain) {
          static Unread host;
          plain.set_host(&host);
        },
    .shows_sheet = "RichTextBox1",
};

TEST(StrengthenSheets, EveryLineRecomputesAndEveryResultIsALine) {
  test::expect_sheets(cases(), kReportView);
}

// Recording changes no other text the window shows.
TEST(StrengthenSheets, RecordingChangesNoField) {
  test::expect_recording_changes_nothing(cases(), kReportView);
}

// A button that builds on the press adds to its sheet; each leaves the sheet
// in the report view as the calculation ended.
TEST(StrengthenSheets, TheReportViewFollowsEachButton) {
  Form_jg form;
  form.open(test::kDay);
  // The view holds the sheet as its GBK report is saved: mm^2, "-".
  const auto report = [&] { return form.text_of("RichTextBox1"); };
  ASSERT_TRUE(form.click("Command1"));
  const std::string pressed = report();
  EXPECT_NE(pressed.find("Aa = ta·W底 = 4×131.42 = 525.7 mm^2"), std::string::npos) << pressed;
  EXPECT_NE(pressed.find("加固后裂缝验算：0.038 mm"), std::string::npos);

  ASSERT_TRUE(form.type("Text9", "150"));
  const std::string typed = report();
  EXPECT_NE(typed.find("W底 = fy·(A底,需 - As)/(0.9fa·ta)"), std::string::npos);
  EXPECT_NE(typed.find("Aa = ta·b选 = 4×150 = 600 mm^2"), std::string::npos) << typed;
  EXPECT_NE(typed.find("加固后裂缝验算：0.036 mm"), std::string::npos);

  ASSERT_TRUE(form.click("Check2"));
  EXPECT_EQ(report(), typed);  // ticking a box calculates nothing
  ASSERT_TRUE(form.type("Text4", "100"));
  ASSERT_TRUE(form.click("Command2"));
  const std::string hoops = report();
  EXPECT_NE(hoops.find("la,实 ≥ la：100 ≥ 172，【不满足】"), std::string::npos) << hoops;
  EXPECT_NE(hoops.find("Nr = ta·b选·fa - 0.5fcv·b·la,实"), std::string::npos);
  EXPECT_NE(hoops.find("W底 = "), std::string::npos);
  EXPECT_EQ(hoops, gbk_safe(sheet_text(form.sheet_document())));

  // Pressed again, the hoops replace what their press before added: here
  // with a length that needs none, then with one refused as it is read.
  ASSERT_TRUE(form.type("Text4", "200"));
  ASSERT_TRUE(form.click("Command2"));
  EXPECT_NE(report().find("la,实 ≥ la：200 ≥ 172，满足"), std::string::npos);
  EXPECT_EQ(report().find("la,实 ≥ la：100"), std::string::npos);
  EXPECT_EQ(report().find("Nr = "), std::string::npos);
  ASSERT_TRUE(form.type("Text4", "-5"));
  ASSERT_FALSE(form.click("Command2"));
  EXPECT_NE(report().find("！！计算未完成"), std::string::npos);
  EXPECT_EQ(report().find("la,实 ≥ la"), std::string::npos);
  EXPECT_NE(report().find("W底 = "), std::string::npos);
}

TEST(StrengthenSheets, AHostThatDoesNotReadTheReportViewRecordsNothing) {
  {
    Unread host;
    Form_jg form;
    form.set_host(&host);
    form.open(test::kDay);
    ASSERT_TRUE(form.click("Command1"));
    EXPECT_EQ(form.text_of("Text7"), ".038");
    EXPECT_TRUE(form.sheet_document().lines.empty());
    EXPECT_EQ(form.text_of("RichTextBox1"), maker::welcome_banner("计算"));
  }
  {
    // Asked for the sheet itself (a batch writing sheets), it records it but
    // leaves the view nobody reads as it was.
    Unread host;
    Form_jg form;
    form.set_host(&host);
    form.record_sheet(true);
    form.open(test::kDay);
    ASSERT_TRUE(form.click("Command1"));
    EXPECT_FALSE(form.sheet_document().lines.empty());
    EXPECT_EQ(form.text_of("RichTextBox1"), maker::welcome_banner("计算"));
  }
}

}  // namespace
}  // namespace zh
