// The floor load window driven as a person drives it: ticking, typing,
// picking and pressing "计算", then reading the report view.
#include "loads/form_lmhz.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../support/window.hpp"
#include "core/maker.hpp"

namespace zh {
namespace {

using test::lines_of;

std::string golden(const std::string& name) {
  return test::golden("loads", name);
}

struct Window : test::Window<form_lmhz> {
  using test::Window<form_lmhz>::Window;
  bool visible(const char* name) const { return form.control(name).visible; }
};

const char* const kCoverFields[] = {"txt_ft", "txt_ftl"};
const char* const kSupplementFields[] = {"txt_cl", "txt_rz"};

TEST(FloorLoads, OpensWithTheBannerAndUsableReportButtons) {
  Window w;
  EXPECT_EQ(w.report(), maker::welcome_banner("计算"));
  for (const char* name : kCoverFields) EXPECT_FALSE(w.visible(name)) << name;
  for (const char* name : kSupplementFields) EXPECT_FALSE(w.visible(name)) << name;
  const Control& uses = w.form.control("cmb_hhz");
  ASSERT_EQ(uses.items.size(), 36u);
  EXPECT_EQ(uses.text, "住宅.宿舍.旅馆.办公楼.医院.幼儿园(2.0)");
  EXPECT_EQ(uses.index, -1);
  EXPECT_EQ(uses.items[35], "通风机平台（8号机）(8)");
  EXPECT_EQ(w.form.control("cmb_mc").items.size(), 6u);
  // Saving and printing work from the opening, before any calculation.
  w.run({"Command4!", "Command5!"});
  EXPECT_EQ(w.host.calls, (std::vector<std::string>{"save RichTextBox1", "print RichTextBox1"}));
}

TEST(FloorLoads, TheWorkedCasesGiveTheirReports) {
  const struct {
    const char* name;
    std::vector<std::string> steps;
    const char* report;
  } cases[] = {
      {"defaults", {"Command1!"}, "default_report.txt"},
      {"thicker slab, cover soil, services and fire engines",
       {"txt_h=120", "txt_mc=30", "txt_dc=15", "Check3!", "txt_ft=300", "txt_ftl=100", "Check1!",
        "cmb_hhz#24", "Command1!"},
       "covered_report.txt"},
      {"pressed twice", {"Command1!", "Command1!"}, "default_report.txt"},
      // Ticking and unticking hides the fields and drops the cover load.
      {"cover soil ticked and unticked again",
       {"Check3!", "txt_ft=300", "Check3!", "Command1!"},
       "default_report.txt"},
      {"typed item is the item",
       {"cmb_mc=大理石", "cmb_hhz#3", "cmb_hhz=住宅.宿舍.旅馆.办公楼.医院.幼儿园(2.0)",
        "Command1!"},
       "default_report.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(c.steps);
    EXPECT_EQ(w.report(), golden(c.report));
    EXPECT_TRUE(w.form.current());
  }
}

// Each case lists the report lines (1-based) that differ from the default
// report; every other line must stay as it is there.
TEST(FloorLoads, ReportLinesFollowTheInputs) {
  const struct {
    const char* name;
    std::vector<std::string> steps;
    std::map<int, std::string> changed;
  } cases[] = {
      // The single mortar load 0.11999999731779 enters the sum widened:
      // 2.9499999973 is cut to 2.94 (0.12 in double would give 2.95).
      {"mortar load summed in single precision",
       {"txt_h=60", "txt_mc=6", "txt_dc=10"},
       {{3, "60厚楼板荷载(除注明外，均为标准值):"},
        {5, "    60厚楼板自重 = 1.5 kN/m2"},
        {6, "    6厚水泥沙浆面层 = .12 kN/m2"},
        {7, "    10厚纸筋灰底层 = 0.17 kN/m2"},
        {10, "        恒载总标准值 = 2.94 kN/m2"},
        {17, "    (恒载+活载总设计值)/1.25（适用于TBSA） = 5.0624 kN/m2"}}},
      // 2.5 + 1.1699 + 0.4 + 0.34 = 4.4099, cut to 4.4; the list is ignored.
      {"supplementary finish replaces name and load",
       {"cmb_mc#5", "Check5!", "txt_rz=1.1699"},
       {{8, "    面层(塑料地板)自重 = 1.1699 kN/m2      "}}},
      {"supplementary finish with its defaults",
       {"Check5!"},
       {{8, "    面层(塑料地板)自重 = .7 kN/m2      "},
        {10, "        恒载总标准值 = 3.94 kN/m2"},
        {17, "    (恒载+活载总设计值)/1.25（适用于TBSA） = 6.0224 kN/m2"}}},
      {"insulating roof tiles",
       {"cmb_mc#5"},
       {{8, "    面层(屋面大介砖隔热层)自重 = 3 kN/m2      "},
        {10, "        恒载总标准值 = 6.24 kN/m2"},
        {17, "    (恒载+活载总设计值)/1.25（适用于TBSA） = 8.2304 kN/m2"}}},
      {"plaster above 1 kN/m2 keeps the literal 0",
       {"txt_dc=100"},
       {{7, "    100厚纸筋灰底层 = 01.7 kN/m2"},
        {10, "        恒载总标准值 = 5.76 kN/m2"},
        {17, "    (恒载+活载总设计值)/1.25（适用于TBSA） = 7.7696 kN/m2"}}},
      {"services only",
       {"Check1!"},
       {{8, "    面层(大理石)自重 = 1.16 kN/m2  设备吊管附加荷载：1kN/m2    "},
        {10, "        恒载总标准值 = 5.4 kN/m2"},
        {17, "    (恒载+活载总设计值)/1.25（适用于TBSA） = 7.424 kN/m2"}}},
      {"thin cover, numbers below 1 without their zero",
       {"Check3!", "txt_ft=10", "txt_ftl=.5"},
       {{8,
         "    面层(大理石)自重 = 1.16 kN/m2      板面覆土（其中覆土厚度10mm "
         "覆陶粒厚度.5mm）荷载=.2025kN/m2"},
        {10, "        恒载总标准值 = 4.6 kN/m2"},
        {17, "    (恒载+活载总设计值)/1.25（适用于TBSA） = 6.656 kN/m2"}}},
      {"typed use is the use",
       {"cmb_hhz=密集柜书库(12.0)"},
       {{12, "    活载[密集柜书库(12.0)](标准值) = 12 kN/m2"},
        {15, "        活载总标准值 = 12 kN/m2"},
        {17, "    (恒载+活载总设计值)/1.25（适用于TBSA） = 17.664 kN/m2"}}},
      {"slab thickness with a thousands separator",
       {"txt_h=1,000"},
       {{3, "1000厚楼板荷载(除注明外，均为标准值):"},
        {5, "    1000厚楼板自重 = 25 kN/m2"},
        {10, "        恒载总标准值 = 26.9 kN/m2"},
        {17, "    (恒载+活载总设计值)/1.25（适用于TBSA） = 28.064 kN/m2"}}},
  };
  const std::vector<std::string> defaults = lines_of(golden("default_report.txt"));
  ASSERT_EQ(defaults.size(), 17u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(c.steps);
    w.press();
    test::expect_lines(w.report(), defaults, c.changed);
  }
}

TEST(FloorLoads, CheckBoxesShowTheirFieldsAndHidingKeepsTheTexts) {
  Window w;
  w.run({"Check3!", "txt_ft=300", "Check5!", "txt_cl=地毯"});
  for (const char* name : kCoverFields) EXPECT_TRUE(w.visible(name)) << name;
  for (const char* name : kSupplementFields) EXPECT_TRUE(w.visible(name)) << name;
  w.run({"Check3!", "Check5!"});
  for (const char* name : kCoverFields) EXPECT_FALSE(w.visible(name)) << name;
  for (const char* name : kSupplementFields) EXPECT_FALSE(w.visible(name)) << name;
  w.run({"Check3!"});
  EXPECT_EQ(w.get("txt_ft"), "300");
  EXPECT_EQ(w.get("txt_cl"), "地毯");
}

// A field is read only while its box is ticked, so a bad text in a hidden
// field does no harm; a read that stops keeps the last report and the notes
// written before it.
TEST(FloorLoads, FieldsAreReadOnlyWhileTheirBoxIsTicked) {
  const struct {
    const char* name;
    std::vector<std::string> steps;
    const char* stopped_at;  // nullptr: the press runs to its end
    const char* finish_name = "大理石";
  } cases[] = {
      {"empty slab thickness", {"txt_h="}, "txt_h"},
      {"mortar with its unit", {"txt_mc=20mm"}, "txt_mc"},
      {"plaster of two numbers", {"txt_dc=1.2.3"}, "txt_dc"},
      {"bad soil, box unticked", {"Check3!", "txt_ft=厚", "Check3!"}, nullptr},
      {"bad soil, box ticked", {"Check3!", "txt_ft=厚"}, "txt_ft"},
      {"bad ceramsite, box ticked", {"Check3!", "txt_ftl="}, "txt_ftl"},
      {"bad finish load, box unticked", {"Check5!", "txt_rz=x", "Check5!"}, nullptr},
      {"bad finish load, box ticked", {"Check5!", "txt_rz=x"}, "txt_rz"},
      // The finish name is written before the cover is read.
      {"supplement written before bad soil",
       {"Check5!", "Check3!", "txt_ft=x"},
       "txt_ft",
       "塑料地板"},
      // With a supplementary finish the list is not read at all.
      {"foreign finish while supplemented", {"cmb_mc=花岗岩", "Check5!"}, nullptr, "塑料地板"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.press();
    w.run(c.steps);
    const bool ran = w.step("Command1!");
    EXPECT_EQ(ran, c.stopped_at == nullptr);
    EXPECT_EQ(w.get("Text4"), c.finish_name);
    if (!c.stopped_at) continue;
    ASSERT_TRUE(w.form.last_stop());
    EXPECT_EQ(w.form.last_stop()->control, c.stopped_at);
    EXPECT_EQ(w.report(), golden("default_report.txt"));
    EXPECT_FALSE(w.form.current());
  }
}

TEST(FloorLoads, AListTextThatIsNoItemIsRefused) {
  const struct {
    const char* list;
    const char* typed;
    const char* sentence;
  } cases[] = {
      {"cmb_mc", "花岗岩", "“面层”中的“花岗岩”不在列表中，请从列表中选择。"},
      {"cmb_hhz", "办公室", "“活载类型”中的“办公室”不在列表中，请从列表中选择。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    Window w;
    w.run({"Command1!", std::string(c.list) + "=" + c.typed});
    w.stopped_press();
    ASSERT_TRUE(w.form.last_stop());
    EXPECT_EQ(w.form.last_stop()->control, c.list);
    EXPECT_EQ(w.form.last_stop()->sentence, c.sentence);
    EXPECT_EQ(w.report(), golden("default_report.txt"));
  }
}

// A number so large that a load overflows stops the press and blames its
// input; the notes it had not reached are emptied, the report keeps its last
// content. A thickness no layer has is refused as it is read: the notes of
// the last press stay too.
TEST(FloorLoads, OverflowingLoadsNameTheirInput) {
  const std::string services = "设备吊管附加荷载：1kN/m2";
  const struct {
    std::vector<std::string> steps;
    const char* control;
    std::string services_note;              // written before the stop, kept, or emptied
    const char* sentence = "超出数值范围";  // part of it
  } cases[] = {
      {{"txt_h=1e308"}, "txt_h", ""},
      {{"txt_mc=4e38"}, "txt_mc", ""},  // past the single range
      {{"txt_dc=1e308"}, "txt_dc", ""},
      {{"txt_dc=-1e308"}, "txt_dc", services, "“纸筋灰底层厚度”应不小于 0 mm，现为 -1e308。"},
      // It gave a dead load of -2.5 kN/m².
      {{"txt_h=-100"}, "txt_h", services, "“楼板厚度”应大于 0 mm，现为 -100。"},
      {{"Check3!", "txt_ftl=1e308"}, "txt_ftl", ""},
      {{"Check5!", "txt_rz=1e307"}, "txt_rz", services},  // the sum times 100
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps.back());
    Window w;
    w.run({"Check1!", "Command1!"});
    w.run(c.steps);
    w.stopped_press();
    ASSERT_TRUE(w.form.last_stop());
    EXPECT_EQ(w.form.last_stop()->control, c.control);
    EXPECT_NE(w.form.last_stop()->sentence.find(c.sentence), std::string::npos)
        << w.form.last_stop()->sentence;
    EXPECT_EQ(w.get("Text1"), c.services_note);
    EXPECT_EQ(lines_of(w.report())[9], "        恒载总标准值 = 5.4 kN/m2");
    EXPECT_FALSE(w.form.current());
  }
}

}  // namespace
}  // namespace zh
