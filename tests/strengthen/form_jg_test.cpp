// The bonded steel plate window driven as a person drives it, with steps
// written as on the command line (so names like Txt_gj(1) go through the
// same step forms a script uses).
#include "strengthen/form_jg.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../support/window.hpp"
#include "core/maker.hpp"
#include "core/sheet_forms.hpp"

namespace zh {
namespace {

using Window = test::Window<Form_jg>;

using Fields = std::map<std::string, std::string>;

void expect_fields(const Window& w, const Fields& expected) {
  for (const auto& [name, text] : expected) EXPECT_EQ(w.get(name), text) << name;
}

// The worked default press: As_b = 1471.875, W_b = 310 x 328.125 / 774 =
// 131.42, W_t = 87.61, la = 2 x 215 x 4 / 10, bu = 23.54 at Lu = 150, and
// wmax = 0.0388 with psi raised to 0.4.
const Fields kDefaults = {
    {"Text3", "A3号钢:4(厚)X131(宽)"},
    {"Text9", "131"},
    {"Text1", "A3号钢:4(厚)X87(宽)"},
    {"Text11", "87"},
    {"Text2", "172mm"},
    {"Text6", "3(厚)X24(宽bu)X150(高Lu)@100"},
    {"Text7", ".038"},
};

const std::vector<std::string> kResults = {"Text3", "Text9", "Text1", "Text11",
                                           "Text6", "Text7", "Text2"};

// The report view opens with the banner and is read (its sheet may be longer
// than it is high); saving and printing stay out of reach.
TEST(Form_jg, OpensWithTheBannerAndNoSavingOrPrinting) {
  Window w;
  EXPECT_EQ(w.form.caption(), "vadidu1.0");
  EXPECT_EQ(w.form.report_view(), "RichTextBox1");
  EXPECT_EQ(w.get("RichTextBox1"), maker::welcome_banner("计算"));
  EXPECT_TRUE(w.form.control("RichTextBox1").enabled);
  for (const char* name : {"Command4", "Command5"})
    EXPECT_FALSE(w.form.control(name).enabled) << name;
  // Nobody can press them; their actions still go to the host's report view.
  w.run({"Command4!", "Command5!"});
  EXPECT_TRUE(w.host.calls.empty());
  w.form.control("Command4").on_click(w.form);
  w.form.control("Command5").on_click(w.form);
  EXPECT_EQ(w.host.calls, (std::vector<std::string>{"save RichTextBox1", "print RichTextBox1"}));

  for (const char* name : {"Label21", "Text8", "Label22", "Text4", "Command2", "Text5"})
    EXPECT_FALSE(w.form.control(name).visible) << name;
  for (const std::string& name : kResults) EXPECT_EQ(w.get(name), "") << name;
  // The press writes its calculation sheet there.
  w.press();
  EXPECT_EQ(w.get("RichTextBox1"), gbk_safe(sheet_text(w.form.sheet_document())));
  EXPECT_EQ(w.get("RichTextBox1").rfind("vadidu1.0 计算书\n", 0), 0u);
}

TEST(Form_jg, PressComputesThePlates) {
  const struct Case {
    const char* name;
    std::vector<std::string> steps;
    Fields expected;
  } cases[] = {
      {"defaults", {}, kDefaults},
      // Without plates the crack check is that of the beam as built (Aa = 0),
      // and the width and anchorage keep what they held.
      {"no plate needed",
       {"Txt_dj(1)=14", "txt_mj(0)=9", "Txt_gj(0)=0.9"},
       {{"Text3", "梁底无需加固"},
        {"Text1", "梁面无需加固"},
        {"Text11", "0"},
        {"Text6", "梁箍筋无需加固"},
        {"Text7", ".058"},
        {"Text9", ""},
        {"Text2", ""}}},
      // 300 mm2 of the 1200 move to the bottom: the top keeps 900 < 981.25.
      {"redistribution of 75 %",
       {"Check1!"},
       {{"Text3", "A3号钢:4(厚)X251(宽)"},
        {"Text9", "251"},
        {"Text1", "梁面无需加固"},
        {"Text11", "0"},
        {"Text7", ".029"}}},
      {"redistribution of 100 % moves nothing", {"Check1!", "Text8=100"}, kDefaults},
      {"percentage is read only while ticked", {"Check1!", "Text8=50", "Check1!"}, kDefaults},
      {"U plates higher than h - 150", {"txt_gba=400"}, {{"Text6", "Lu太大，请加密箍板间距"}}},
      {"U plates as high as h - 150", {"txt_gba=300"}, {{"Text6", "3(厚)X24(宽bu)X450(高Lu)@300"}}},
      // fyv is 210 below a 12 mm stirrup and 310 from 12 mm on.
      {"11.9 mm stirrups",
       {"Txt_gj(1)=11.9", "Txt_gj(0)=3"},
       {{"Text6", "3(厚)X94(宽bu)X150(高Lu)@100"}}},
      {"12 mm stirrups",
       {"Txt_gj(1)=12", "Txt_gj(0)=3"},
       {{"Text6", "3(厚)X132(宽bu)X150(高Lu)@100"}}},
      {"16Mn plates",
       {"cmb_gb#1"},
       {{"Text3", "16Mn钢:4(厚)X89(宽)"},
        {"Text1", "16Mn钢:4(厚)X59(宽)"},
        {"Text2", "252mm"},
        {"Text6", "3(厚)X16(宽bu)X150(高Lu)@100"},
        {"Text7", ".043"}}},
      {"16Mn typed is 16Mn picked", {"cmb_gb=16Mn钢"}, {{"Text3", "16Mn钢:4(厚)X89(宽)"}}},
      {"grade I bottom bars", {"cmb_sl#0"}, {{"Text3", "A3号钢:4(厚)X89(宽)"}, {"Text7", ".059"}}},
      {"grade I top bars",
       {"cmb_sm#0"},
       {{"Text1", "A3号钢:4(厚)X59(宽)"}, {"Text3", "A3号钢:4(厚)X131(宽)"}}},
      // C10: la = 1720 / 5, and psi = 0.657 stands between its limits.
      {"C10 concrete", {"Cmb_Hnt#0"}, {{"Text2", "344mm"}, {"Text7", ".063"}}},
      {"C40 typed", {"Cmb_Hnt=C40"}, {{"Text2", "88.2051282051282mm"}, {"Text7", ".038"}}},
      {"60 mm cover", {"cmb_bhc#1"}, {{"Text7", ".051"}}},
      {"psi capped at 1", {"txt_m=500"}, {{"Text7", ".971"}}},
      {"negative moment is cut toward minus infinity", {"txt_m=-50"}, {{"Text7", "-.098"}}},
      {"an 8 mm plate is not refused",
       {"txt_hgb=8"},
       {{"Text3", "A3号钢:8(厚)X65(宽)"}, {"Text1", "A3号钢:8(厚)X43(宽)"}, {"Text2", "344mm"}}},
      // W_b = 92.99999999999997 is written 93, and its whole part is that of the text.
      {"width as written",
       {"txt_hgb=4.5", "Txt_dj(1)=17.331"},
       {{"Text3", "A3号钢:4.5(厚)X93(宽)"}, {"Text9", "93"}}},
      // Bottom bars of no area (the square of their diameter is 0) and W_b =
      // 0.80: the chosen width 0 leaves no area for the check that follows
      // Text9, but the press's own check with the unrounded width goes
      // through and every result is written.
      {"check of the chosen width fails, the press's does not",
       {"txt_dd=1e-200", "Txt_dj(1)=0.02"},
       {{"Text3", "A3号钢:4(厚)X0(宽)"},
        {"Text9", "0"},
        {"Text1", "A3号钢:4(厚)X87(宽)"},
        {"Text6", "3(厚)X24(宽bu)X150(高Lu)@100"},
        {"Text7", "471.552"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(c.steps);
    w.press();
    expect_fields(w, c.expected);
    EXPECT_TRUE(w.form.current());
  }
}

TEST(Form_jg, TypedWidthRechecksTheCrackAtOnce) {
  Window w;
  w.run({"Command1!", "Text9=150"});
  expect_fields(w, {{"Text7", ".036"}, {"Text3", "A3号钢:4(厚)X131(宽)"}, {"Text9", "150"}});
  // An emptied width is no plate: the beam as built.
  w.run({"Text9="});
  EXPECT_EQ(w.get("Text7"), ".058");
  EXPECT_TRUE(w.form.current());
}

TEST(Form_jg, UHoopsAtAShortAnchorage) {
  const struct Case {
    const char* name;
    std::vector<std::string> steps;  // after ticking Check2
    const char* hoops;
  } cases[] = {
      // Nr = 4 x 131 x 215 - 0.5 x 1.75 x 250 x 100 = 90785; 900 > 525, so
      // each hoop carries 3.6 x 250 x 23.54.
      {"100 mm", {"Text4=100"}, "4个3(厚)X24(宽bu)X150(高Lu)@100"},
      {"171.9 mm", {"Text4=171.9"}, "3个3(厚)X24(宽bu)X150(高Lu)@100"},
      {"172 mm", {"Text4=172"}, "无需加箍"},
      {"longer than la", {"Text4=500"}, "无需加箍"},
      {"chosen width read now", {"Text9=150", "Text4=100"}, "5个3(厚)X24(宽bu)X150(高Lu)@100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.run({"Command1!", "Check2!"});
    EXPECT_EQ(w.get("Text4"), "172");
    for (const char* name : {"Text4", "Command2", "Text5"})
      EXPECT_TRUE(w.form.control(name).visible) << name;
    w.run(c.steps);
    w.run({"Command2!"});
    EXPECT_EQ(w.get("Text5"), c.hoops);
  }
}

// 3.6 x 200 = 720 <= 2 x 2.6 x 150: a hoop counts at 0.7, Nr = 99660 gives 8.
// After a press of 计算 that follows 计算U型箍板, the hoops no longer belong
// to the inputs until 计算U型箍板 is pressed again; then the window, and its
// sheet, are current. Pressing again what produced the results (the live
// recalculation) presses the plates before the hoops that build on them,
// whatever order the last presses came in.
TEST(Form_jg, HoopsAfterThePlatesAreCurrentAgain) {
  Window w({"Command1!", "Check2!", "Text4=155", "Command2!", "txt_m=250", "Command1!"});
  EXPECT_FALSE(w.form.current("Text5"));
  w.run({"Command2!"});
  EXPECT_TRUE(w.form.current());
  EXPECT_TRUE(w.form.sheet_document().current);
  EXPECT_EQ(w.form.presses(), (std::vector<std::string>{"Command1", "Command2"}));

  // The plates pressed last: a thicker plate typed and pressed again as the
  // live recalculation does gives the hoops of a fresh window.
  Window live({"Command1!", "Check2!", "Text4=100", "Command2!", "txt_hgb=5", "Command1!"});
  EXPECT_EQ(live.form.presses(), (std::vector<std::string>{"Command1", "Command2"}));
  live.run({"txt_hgb=6"});
  ASSERT_TRUE(live.form.repeat_presses());
  const Window fresh({"txt_hgb=6", "Command1!", "Check2!", "Text4=100", "Command2!"});
  EXPECT_EQ(live.get("Text5"), fresh.get("Text5"));
  EXPECT_TRUE(live.form.current());
}

TEST(Form_jg, UHoopsCountAtSevenTenthsWhereTheConcreteIsStrong) {
  Window w;
  w.run({"txt_lk(0)=200", "Cmb_Hnt#6", "Command1!", "Check2!", "Text4=50", "Command2!"});
  EXPECT_EQ(w.get("Text5"), "8个3(厚)X24(宽bu)X150(高Lu)@100");
}

TEST(Form_jg, TickingCheck2PutsLaIntoText4) {
  Window w;
  w.run({"Command1!", "Check2!", "Text4=100", "Check2!"});
  for (const char* name : {"Text4", "Command2", "Text5"})
    EXPECT_FALSE(w.form.control(name).visible) << name;
  w.run({"Check2!"});
  EXPECT_EQ(w.get("Text4"), "172");
}

TEST(Form_jg, KeepsTheValuesOfTheLastPressThatNeededThem) {
  {
    SCOPED_TRACE("a press without plates keeps the width and la");
    Window w;
    w.run({"Command1!", "Txt_dj(1)=14", "txt_mj(0)=9", "Command1!", "Check2!"});
    expect_fields(w, {{"Text3", "梁底无需加固"},
                      {"Text9", "131"},
                      {"Text2", "172mm"},
                      {"Text4", "172"},
                      {"Text7", ".058"}});
  }
  {
    // The second press takes Lu = 600 and sU = 400 but sizes no plate: its
    // thickness of 5 is not read, the hoops use bu and tU of the first press.
    SCOPED_TRACE("Lu too large keeps bu and tU");
    Window w;
    w.run(
        {"Command1!", "txt_gba=400", "txt_du=5", "Command1!", "Check2!", "Text4=100", "Command2!"});
    EXPECT_EQ(w.get("Text6"), "Lu太大，请加密箍板间距");
    // 900 <= 2 x 1.75 x 600: 90785 / (0.7 x 900 x 23.54) = 6.1.
    EXPECT_EQ(w.get("Text5"), "6个3(厚)X24(宽bu)X600(高Lu)@400");
  }
  {
    SCOPED_TRACE("no side plates needed keeps Lu, bu, tU and sU");
    Window w;
    w.run({"Command1!", "Txt_gj(0)=0.9", "txt_gba=50", "Command1!", "Check2!", "Text4=100",
           "Command2!"});
    EXPECT_EQ(w.get("Text6"), "梁箍筋无需加固");
    EXPECT_EQ(w.get("Text5"), "4个3(厚)X24(宽bu)X150(高Lu)@100");
  }
}

// An action that stops: on which input, with a sentence holding `part`,
// leaving the results in `standing` as they were and emptying `empty`.
struct StopCase {
  const char* name;
  std::vector<std::string> before;  // steps that may stop themselves
  std::string failing;
  const char* control;
  const char* part;
  Fields standing;
  std::vector<std::string> empty;
};

void expect_stops(const std::vector<StopCase>& cases) {
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    for (const std::string& s : c.before) w.step(s);
    EXPECT_FALSE(w.step(c.failing));
    ASSERT_TRUE(w.form.last_stop());
    EXPECT_EQ(w.form.last_stop()->control, c.control);
    EXPECT_NE(w.form.last_stop()->sentence.find(c.part), std::string::npos)
        << w.form.last_stop()->sentence;
    expect_fields(w, c.standing);
    for (const std::string& name : c.empty) EXPECT_EQ(w.get(name), "") << name;
    EXPECT_FALSE(w.form.current());
  }
}

TEST(Form_jg, EventsBeforeTheValuesExistSayWhy) {
  expect_stops({
      {"width typed before any press", {}, "Text9=150", "Command1", "请先按“计算”", {}, {"Text7"}},
      {"hoops before any press",
       {"Check2!", "Text4=100"},
       "Command2!",
       "Command1",
       "计算锚固长度",
       {},
       {"Text5"}},
      {"hoops after a press without plates",
       {"Txt_dj(1)=14", "txt_mj(0)=9", "Command1!", "Check2!", "Text4=100"},
       "Command2!",
       "Command1",
       "计算锚固长度",
       {},
       {"Text5"}},
      {"hoops after a press without side plates",
       {"Txt_gj(0)=0.9", "Command1!", "Check2!", "Text4=100"},
       "Command2!",
       "Command1",
       "梁侧U型钢板",
       {},
       {"Text5"}},
      {"hoops after side plates that were never sized",
       {"txt_gba=400", "Command1!", "Check2!", "Text4=100"},
       "Command2!",
       "txt_gba",
       "Lu太大",
       {},
       {"Text5"}},
  });
}

// "无需加箍" needs only la: it comes without any side plates.
TEST(Form_jg, NoHoopsNeedsOnlyTheAnchorageLength) {
  Window w;
  w.run({"Txt_gj(0)=0.9", "Command1!", "Check2!", "Text4=200", "Command2!"});
  EXPECT_EQ(w.get("Text5"), "无需加箍");
}

TEST(Form_jg, GuardsNameTheInputAndKeepWhatWasWritten) {
  const Fields plates = {{"Text3", "A3号钢:4(厚)X131(宽)"},
                         {"Text9", "131"},
                         {"Text1", "A3号钢:4(厚)X87(宽)"},
                         {"Text11", "87"},
                         {"Text2", "172mm"}};
  Fields plates_and_u = plates;
  plates_and_u["Text6"] = "3(厚)X24(宽bu)X150(高Lu)@100";
  Fields around_typed_width = plates_and_u;
  around_typed_width.erase("Text9");
  // The check that followed Text9 (Aa = 4 x 131) had written the crack width
  // before the U plates stopped the press.
  Fields plates_and_checked_width = plates;
  plates_and_checked_width["Text7"] = ".038";
  expect_stops({
      {"stirrup spacing next to nothing",
       {"txt_gja=1e-320"},
       "Command1!",
       "txt_gja",
       "每米箍筋面积超出数值范围",
       {},
       kResults},
      // The crack check fails both after Text9 is written and at the end;
      // neither takes the plates away.
      {"moment 0", {"txt_m=0"}, "Command1!", "txt_m", "ρte·σs", plates_and_u, {"Text7"}},
      {"height equal to the cover", {"Txt_lg(1)=35"}, "Command1!", "Txt_lg(1)", "h0", {}, kResults},
      {"huge bottom requirement",
       {"Txt_dj(1)=1e307"},
       "Command1!",
       "Txt_dj(1)",
       "过大",
       {},
       kResults},
      {"plate thickness too small to divide by",
       {"txt_hgb=1e-320"},
       "Command1!",
       "txt_hgb",
       "钢板宽度",
       {},
       kResults},
      {"huge chosen width",
       {"Command1!"},
       "Text9=1e308",
       "Text9",
       "过大",
       around_typed_width,
       {"Text7"}},
  });
}

// Sizes, counts and spacings no beam or plate has are refused as they are
// read, like a text that is no number: what the action wrote before stays,
// and so do the results of the press before, out of date.
TEST(Form_jg, SizesNoBeamHasAreRefusedAsTheyAreRead) {
  const Fields plates_and_checked_width = {{"Text3", "A3号钢:4(厚)X131(宽)"},
                                           {"Text9", "131"},
                                           {"Text1", "A3号钢:4(厚)X87(宽)"},
                                           {"Text11", "87"},
                                           {"Text2", "172mm"},
                                           {"Text7", ".038"}};
  Fields around_typed_width = kDefaults;
  around_typed_width.erase("Text9");
  expect_stops({
      {"plate thickness 0",
       {"Command1!", "txt_hgb=0"},
       "Command1!",
       "txt_hgb",
       "“选用钢板厚度”应大于 0 mm，现为 0。",
       kDefaults,
       {}},
      {"stirrup spacing 0",
       {"Command1!", "txt_gja=0"},
       "Command1!",
       "txt_gja",
       "“梁端箍筋间距”应大于 0 mm，现为 0。",
       kDefaults,
       {}},
      // The U plates are sized after the bottom and top plates are written.
      {"U plate thickness 0",
       {"txt_du=0"},
       "Command1!",
       "txt_du",
       "“钢板厚度”应大于 0 mm，现为 0。",
       plates_and_checked_width,
       {"Text6"}},
      // A press that needs no bottom plate leaves the width and la standing,
      // and the U plates of the press before.
      {"U plate thickness 0 after a press with plates",
       {"Command1!", "Txt_dj(1)=14", "txt_du=0"},
       "Command1!",
       "txt_du",
       "“钢板厚度”应大于 0 mm，现为 0。",
       {{"Text3", "梁底无需加固"},
        {"Text9", "131"},
        {"Text2", "172mm"},
        {"Text6", "3(厚)X24(宽bu)X150(高Lu)@100"}},
       {}},
      {"U plate spacing 0",
       {"txt_gba=0"},
       "Command1!",
       "txt_gba",
       "“箍板间距”应大于 0 mm，现为 0。",
       plates_and_checked_width,
       {"Text6"}},
      {"beam width 0",
       {"Command1!", "txt_lk(0)=0"},
       "Command1!",
       "txt_lk(0)",
       "“梁宽”应大于 0 mm，现为 0。",
       kDefaults,
       {}},
      {"beam height 0",
       {"Command1!", "Txt_lg(1)=0"},
       "Command1!",
       "Txt_lg(1)",
       "“梁高”应大于 0 mm，现为 0。",
       kDefaults,
       {}},
      {"no bottom bars and no plate",
       {"txt_nd=0", "Txt_dj(1)=0"},
       "Command1!",
       "txt_nd",
       "“梁底钢筋条数”应不小于 1 根，现为 0。",
       {},
       kResults},
      {"bottom bars of 0 mm and no plate",
       {"txt_dd=0", "Txt_dj(1)=0"},
       "Command1!",
       "txt_dd",
       "“梁底钢筋直径”应大于 0 mm，现为 0。",
       {},
       kResults},
      {"negative requirement",
       {"Command1!", "Txt_dj(1)=-18"},
       "Command1!",
       "Txt_dj(1)",
       "“梁底筋”应不小于 0 cm²，现为 -18。",
       kDefaults,
       {}},
      // The typed width is refused before the crack check reads it.
      {"negative chosen width",
       {"Command1!"},
       "Text9=-500",
       "Text9",
       "“梁底钢板实选宽度”应不小于 0 mm，现为 -500。",
       around_typed_width,
       {}},
      {"chosen width that would cancel the bars",
       {"Command1!"},
       "Text9=-367.96875",
       "Text9",
       "“梁底钢板实选宽度”应不小于 0 mm，现为 -367.96875。",
       around_typed_width,
       {}},
      // A press refused for the width leaves no anchorage length to count
      // hoops with.
      {"beam width 0 in the hoop count",
       {"txt_lk(0)=0", "Command1!", "Check2!", "Text4=100"},
       "Command2!",
       "Command1",
       "计算锚固长度",
       {},
       {"Text5", "Text7"}},
  });
}

}  // namespace
}  // namespace zh
