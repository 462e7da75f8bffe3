// The plate stair designer driven as a person drives it: typing, picking and
// clicking, then reading the fields and the report view.
#include "stair/form_lt.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../support/day.hpp"
#include "../support/window.hpp"
#include "core/maker.hpp"

namespace zh {
namespace {

using test::lines_of;

// The worked default report.
std::string golden(const std::string& name) {
  return test::golden("stair", name);
}

// Opened on the day the stair tests count as today, with steps that must run
// to their end.
struct Window : test::Window<form_lt> {
  explicit Window(const std::vector<std::string>& steps = {})
      : test::Window<form_lt>(steps, test::kDay) {}
};

const std::map<std::string, std::string> kDefaultFields = {
    {"text11", "80"},  {"text12", "I级 434"}, {"text13", "D10@180"},
    {"Text14", "180"}, {"Text15", "I级 436"}, {"Text17", "1/138"},
};

void expect_fields(const Window& w, const std::map<std::string, std::string>& expected) {
  for (const auto& [name, text] : expected) EXPECT_EQ(w.get(name), text) << name;
}

TEST(StairWindow, BeforeTheFirstCalculationOnlyTheDateIsSet) {
  Window w;
  EXPECT_EQ(w.get("Text6"), "07/15/2003");
  EXPECT_EQ(w.report(), maker::welcome_banner("计 算"));
  for (const char* name : {"text11", "text12", "text13", "Text14", "Text15", "Text17"})
    EXPECT_EQ(w.get(name), "") << name;
  // The overrides need a calculated stair: typing into them is ignored.
  for (const char* name : {"text11", "Text14"}) {
    EXPECT_FALSE(w.form.control(name).enabled) << name;
    w.run({std::string(name) + "=100"});
    EXPECT_EQ(w.get(name), "") << name;
  }
  EXPECT_TRUE(w.form.control("Command4").enabled);
  EXPECT_TRUE(w.form.control("Command5").enabled);
}

TEST(StairWindow, OverridesStayEnabledOnceCalculated) {
  Window w;
  w.press();
  // A later calculation that stops on a bad input leaves them usable.
  w.run({"text1=八"});
  w.stopped_press();
  for (const char* name : {"text11", "Text14"}) EXPECT_TRUE(w.form.control(name).enabled) << name;
  // The spacing is emptied before the geometry is read, the rest stays.
  EXPECT_EQ(w.get("Text14"), "");
  EXPECT_EQ(w.get("text12"), "I级 434");
}

TEST(StairWindow, DefaultCalculationGivesTheWorkedReport) {
  Window w;
  w.press();
  EXPECT_EQ(w.report(), golden("default_report.txt"));
  expect_fields(w, kDefaultFields);
  // What the checks leave behind: the governing combination, Mgk and Ms in
  // kN m, the live share of Ms and the long-term stiffness in single precision.
  expect_fields(w, {{"Text9", "1.35*g+1.4*0.7*q"},
                    {"txt_mgk", "3.152"},
                    {"txt_ms", "3.952"},
                    {"txt_kx", ".202"},
                    {"Text7", "1.424615E+11"}});
  EXPECT_EQ(w.get("Text8").substr(0, 4), "2676");
}

// A host that reads only the fields (a batch asking for them) spares the
// window composing its report; every field is as the window shows it.
TEST(StairWindow, TheReportIsComposedOnlyForAHostThatReadsIt) {
  struct FieldsOnly : FormHost {
    bool shows(std::string_view name) const override { return name != "RichTextBox1"; }
  } fields_only;
  form_lt form;
  form.set_host(&fields_only);
  form.open(test::kDay);
  ASSERT_TRUE(form.click("command1"));
  ASSERT_TRUE(form.type("Text14", "150"));
  EXPECT_EQ(form.text_of("RichTextBox1"), maker::welcome_banner("计 算"));
  Window shown;
  shown.run({"command1!", "Text14=150"});
  EXPECT_NE(shown.report(), maker::welcome_banner("计 算"));
  for (const Control& c : shown.form.controls()) {
    if (c.name == "RichTextBox1") continue;
    EXPECT_EQ(form.text_of(c.name), c.text) << c.name;
  }
}

// Sequences that end where the plain default calculation ends.
TEST(StairWindow, RecalculatingRestoresTheDefaultReport) {
  const struct Case {
    const char* name;
    std::vector<std::string> steps;
  } cases[] = {
      {"pressed twice", {"command1!", "command1!"}},
      {"after a spacing override", {"command1!", "Text14=150", "command1!"}},
      {"after a thickness override", {"command1!", "text11=100", "command1!"}},
      {"emptied thickness comes back", {"command1!", "text11="}},
      {"typed 80.0 is rewritten as 80", {"command1!", "text11=80.0"}},
  };
  const std::string expected = golden("default_report.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(c.steps);
    EXPECT_EQ(w.report(), expected);
    expect_fields(w, kDefaultFields);
  }
}

// Each case lists the report lines (1-based) that differ from the default
// report; every other line must stay as it is there.
TEST(StairWindow, ReportLinesFollowInputsAndOverrides) {
  const struct Case {
    const char* name;
    std::vector<std::string> steps;
    std::map<int, std::string> changed;
  } cases[] = {
      {"spacing of 150 typed",
       {"command1!", "Text14=150"},
       {{36, "    实际选用钢筋 : D10@150(I级 523)"},
        {37, "    计算挠度:12.74 mm 计算裂缝:0.11 mm"},
        {38, "    挠度/L = 1/156"}}},
      {"spacing emptied", {"command1!", "Text14="}, {{36, "    实际选用钢筋 : D10@(I级 436)"}}},
      {"thickness of 100 typed",
       {"command1!", "text11=100"},
       {{18, "    每米宽斜板重 = 25x100x2500 = 6.2kN"},
        {25, "    恒载总标准值 = 8.47 kN/m"},
        {28, "    总荷载(设计值) = 13.4 kN/m(控制组合方式:1.35*g+1.4*0.7*q)"},
        {33, "    实选斜板厚度 h = 100 mm "},
        {34, "    计算跨中弯矩 M = 5.36 kN.m"},
        {35, "    计算选用钢筋 : D10@235(I级 334)"},
        {36, "    实际选用钢筋 : D10@235(I级 334)"},
        {37, "    计算挠度:9.62 mm 计算裂缝:0.155 mm"},
        {38, "    挠度/L = 1/207"}}},
      // The plaster load reaches 1.2 kN and follows the line's literal 0.
      {"lower landing of 1200 mm",
       {"text5=1200", "command1!"},
       {{14, "    下折平台跨度 L3 = 1200 mm "},
        {18, "    每米宽斜板重 = 25x120x3700 = 11.1kN"},
        {21, "    20厚水泥沙浆面层 = 1.8 kN"},
        {22, "    20厚纸筋灰底层 = 01.2 kN"},
        {23, "    梯级面层(大理石)自重 = 5.2 kN"},
        {25, "    恒载总标准值 = 7.62 kN/m"},
        {28, "    总荷载(设计值) = 12.25 kN/m(控制组合方式:1.35*g+1.4*0.7*q)"},
        {32, "    计算斜板厚度 h = 120 mm "},
        {33, "    实选斜板厚度 h = 120 mm "},
        {34, "    计算跨中弯矩 M = 12.54 kN.m"},
        {35, "    计算选用钢筋 : D10@122(I级 642)"},
        {36, "    实际选用钢筋 : D10@122(I级 643)"},
        {37, "    计算挠度:21.69 mm 计算裂缝:0.151 mm"},
        {38, "    挠度/L = 1/147"}}},
      // A typed item is the item: the report prints the row the calculation used.
      {"wood finish typed",
       {"cmb_mc=木地板", "command1!"},
       {{23, "    梯级面层(木地板)自重 = 2.3 kN"},
        {25, "    恒载总标准值 = 7.08 kN/m"},
        {28, "    总荷载(设计值) = 11.51 kN/m(控制组合方式:1.35*g+1.4*0.7*q)"},
        {34, "    计算跨中弯矩 M = 4.6 kN.m"},
        {35, "    计算选用钢筋 : D10@199(I级 393)"},
        {36, "    实际选用钢筋 : D10@199(I级 394)"},
        {37, "    计算挠度:13.69 mm 计算裂缝:0.149 mm"},
        {38, "    挠度/L = 1/146"}}},
  };
  const std::vector<std::string> defaults = lines_of(golden("default_report.txt"));
  ASSERT_EQ(defaults.size(), 40u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(c.steps);
    test::expect_lines(w.report(), defaults, c.changed);
  }
}

TEST(StairWindow, ResultFieldsFollowInputs) {
  const struct Case {
    const char* name;
    std::vector<std::string> steps;
    std::map<std::string, std::string> expected;
  } cases[] = {
      {"a 12 mm bar is grade II",
       {"text10=12", "command1!"},
       {{"text12", "II级 299"},
        {"text13", "D12@378"},
        {"Text14", "378"},
        {"Text15", "II级 299"},
        {"Text17", "1/84"}}},
      {"C30 picked",
       {"Cmb_Hnt#4", "command1!"},
       {{"text12", "I级 421"}, {"text13", "D10@186"}, {"Text15", "I级 422"}, {"Text17", "1/170"}}},
      {"C30 typed is C30 picked",
       {"Cmb_Hnt=C30", "command1!"},
       {{"text12", "I级 421"}, {"text13", "D10@186"}, {"Text15", "I级 422"}, {"Text17", "1/170"}}},
      {"moment coefficient 1/8",
       {"cmb_kkm#0", "command1!"},
       {{"text12", "I级 555"}, {"text13", "D10@141"}, {"Text15", "I级 556"}, {"Text17", "1/150"}}},
      {"assembly hall live load makes 1.2g+1.4q govern",
       {"cmb_hhz#2", "command1!"},
       {{"Text9", "1.2*g+1.4*q"},
        {"text12", "I级 501"},
        {"Text15", "I级 503"},
        {"Text17", "1/131"}}},
      {"spacing override keeps the computed bars",
       {"command1!", "Text14=150"},
       {{"text11", "80"},
        {"text12", "I级 434"},
        {"text13", "D10@180"},
        {"Text14", "150"},
        {"Text15", "I级 523"},
        {"Text17", "1/156"}}},
      {"thickness override recomputes the bars",
       {"command1!", "text11=100"},
       {{"text11", "100"},
        {"text12", "I级 334"},
        {"text13", "D10@235"},
        {"Text14", "235"},
        {"Text15", "I级 334"},
        {"Text17", "1/207"}}},
      {"typed 90.0 is rewritten as 90",
       {"command1!", "text11=90.0"},
       {{"text11", "90"},
        {"text12", "I级 375"},
        {"text13", "D10@209"},
        {"Text15", "I级 375"},
        {"Text17", "1/175"}}},
      // The spacing step reads the diameter again (grade text, bar area,
      // crack formula) but keeps the effective depth and the steel of the
      // last stair calculation.
      {"diameter changed before a spacing override",
       {"command1!", "text10=12", "Text14=150"},
       {{"text12", "I级 434"}, {"text13", "D10@180"}, {"Text15", "II级 753"}, {"Text17", "1/197"}}},
      // 1000 / s first, then times the bar area: exactly 942, where the bar
      // area times 1000 over s gives 941.9999999999999.
      {"12 mm bars at 120 mm", {"text10=12", "command1!", "Text14=120"}, {{"Text15", "II级 942"}}},
      {"emptied spacing stays empty",
       {"command1!", "Text14="},
       {{"Text14", ""}, {"Text15", "I级 436"}, {"Text17", "1/138"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(c.steps);
    expect_fields(w, c.expected);
  }
}

// Lines where a formula's order of operations, a tie or a limit shows.
TEST(StairWindow, ReportLinesFollowTheFormulasAsWritten) {
  const struct Case {
    const char* name;
    std::vector<std::string> steps;
    int line;
    const char* expected;
  } cases[] = {
      {"dead load is G x 1000 / l0, not G / l0 x 1000",
       {"text1=10", "text3=1800", "command1!"},
       25,
       "    恒载总标准值 = 8.39 kN/m"},
      {"equal combinations report the live-load one",
       {"text2=300", "Txt_bt=1200", "cmb_mc#1", "cmb_lg#0", "cmb_hhz#1", "command1!"},
       28,
       "    总荷载(设计值) = 11.86 kN/m(控制组合方式:1.2*g+1.4*q)"},
      {"1.4 x 0.7 is formed in double, not written as 0.98",
       {"text2=300", "text3=1800", "Txt_bt=1800", "text5=300", "cmb_mc#1", "cmb_lg#1", "command1!",
        "text11=110"},
       28,
       "    总荷载(设计值) = 12.49 kN/m(控制组合方式:1.35*g+1.4*0.7*q)"},
      // The crack width is above 1 mm here and still follows the literal 0.
      {"psi is capped at 1 for widely spaced bars",
       {"command1!", "Text14=2000"},
       37,
       "    计算挠度:181.25 mm 计算裂缝:02.989 mm"},
      {"psi is raised to 0.4 for a thick slab with close bars",
       {"command1!", "text11=100", "Text14=100"},
       37,
       "    计算挠度:4.46 mm 计算裂缝:0.036 mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(c.steps);
    const std::vector<std::string> lines = lines_of(w.report());
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines[c.line - 1], c.expected);
  }
}

TEST(StairWindow, DiameterChangedBeforeASpacingOverrideShowsInTheReport) {
  Window w;
  w.run({"command1!", "text10=12", "Text14=150"});
  const std::vector<std::string> lines = lines_of(w.report());
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(lines[35], "    实际选用钢筋 : D12@150(II级 753)");
  EXPECT_EQ(lines[36], "    计算挠度:10.13 mm 计算裂缝:0.069 mm");
}

// A press empties the spacing before it reads anything, and that change of
// the spacing rebuilds the report of the design before it with the texts the
// fields hold then: a press that stops at a later read leaves that report,
// not the one before the typing.
TEST(StairWindow, APressThatStopsLeavesTheReportItsEmptiedSpacingWrote) {
  Window w({"text1=12", "command1!", "text1=9", "text3=12x"});
  EXPECT_FALSE(w.step("command1!"));
  const std::vector<std::string> lines = lines_of(w.report());
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(lines[7], "    水平步级数 n1 = 9 级");
  // The numbers are still the last design's, the spacing is empty.
  EXPECT_EQ(lines[8], "    垂直步级数 n2 = 13 级");
  EXPECT_EQ(lines[35].substr(0, lines[35].find('(')), "    实际选用钢筋 : D10@");
  EXPECT_TRUE(w.form.current("RichTextBox1"));
  EXPECT_FALSE(w.form.current("text13"));
}

// The fields downstream of every guarded divisor: none may be written from it.
// A guard empties them, a read that fails keeps them; the report is kept.
const char* const kDownstream[] = {"Text15", "Text17", "Text7", "Text8"};

TEST(StairWindow, ZeroDivisorsStopTheActionAndNameTheInput) {
  const struct Case {
    const char* name;
    std::vector<std::string> before;  // run to their end
    std::string failing;
    const char* control;   // the input the stop names
    const char* sentence;  // part of the sentence that says what came out zero
  } cases[] = {
      // Counts, sizes and landings no stair has are refused as they are read.
      {"minus one tread",
       {"text1=-1"},
       "command1!",
       "text1",
       "“水平步级数”应不小于 1 级，现为 -1。"},
      {"no treads", {"text1=0"}, "command1!", "text1", "“水平步级数”应不小于 1 级，现为 0。"},
      {"tread width 0", {"text2=0"}, "command1!", "text2", "“踏步宽”应大于 0 mm，现为 0。"},
      {"no clear height", {"text3=0"}, "command1!", "text3", "“梯段净高”应大于 0 mm，现为 0。"},
      // It said the slab was too thin and pointed at the thickness.
      {"negative upper landing",
       {"text4=-5000"},
       "command1!",
       "text4",
       "“上折平台跨”应不小于 0 mm，现为 -5000。"},
      {"lower landing that would cancel the flight",
       {"text5=-2000"},
       "command1!",
       "text5",
       "“下折平台跨”应不小于 0 mm，现为 -2000。"},
      {"flight width 0", {"Txt_bt=0"}, "command1!", "Txt_bt", "“梯跑宽度”应大于 0 mm，现为 0。"},
      // A railing share that cancels the dead and live load needs a negative width.
      {"railing share that would cancel dead and live load",
       {"Txt_bt=-43.75"},
       "command1!",
       "Txt_bt",
       "“梯跑宽度”应大于 0 mm，现为 -43.75。"},
      // It gave "D-10@216".
      {"negative diameter",
       {"text10=-10"},
       "command1!",
       "text10",
       "“选取的板筋直径”应大于 0 mm，现为 -10。"},
      // A refused tread count stops before the landings are read; a bad
      // landing stops before the span a huge count overflows is guarded.
      {"bad landing is read after a refused tread count",
       {"text1=-1", "text4=x"},
       "command1!",
       "text1",
       "“水平步级数”应不小于 1 级，现为 -1。"},
      {"bad landing is read before a huge tread count is used",
       {"text1=1e308", "text4=x"},
       "command1!",
       "text4",
       "不是有效的数值"},
      {"flight too short for a thickness",
       {"text1=1", "text2=200", "text3=150"},
       "command1!",
       "text11",
       "太薄"},
      {"slab too thin for its moment",
       {"command1!"},
       "text11=45",
       "text11",
       "斜板厚度 h = 45 mm 太薄"},
      {"bar too thick for the computed slab",
       {"text10=200"},
       "command1!",
       "text10",
       "有效高度 h0 = -34.99999 mm 不为正"},
      {"huge tread count overflows the span", {"text1=1e308"}, "command1!", "text1", "Ln"},
      {"huge clear height overflows the step", {"text3=1e308"}, "command1!", "text3", "a1"},
      {"steep flight needs under 1 mm2",
       {"text1=1", "text2=1", "text3=3000"},
       "command1!",
       "text10",
       "计算钢筋面积"},
      {"bar too thin for any spacing", {"text10=0.001"}, "command1!", "text10", "间距"},
      {"thickness leaving no effective depth", {"command1!"}, "text11=19.99999", "text11", "h0"},
      {"thickness 0", {"command1!"}, "text11=0", "text11", "“斜板厚度”应大于 0 mm，现为 0。"},
      {"negative thickness",
       {"command1!"},
       "text11=-80",
       "text11",
       "“斜板厚度”应大于 0 mm，现为 -80。"},
      {"thickness past the single range of B", {"command1!"}, "text11=1e16", "text11", "B"},
      {"thickness with no measurable deflection",
       {"command1!"},
       "text11=100000",
       "text11",
       "挠度 f"},
      {"spacing with its unit typed", {"command1!"}, "Text14=150mm", "Text14", "不是有效的数值"},
      {"thickness with its unit typed", {"command1!"}, "text11=100mm", "text11", "不是有效的数值"},
      {"spacing 0", {"command1!"}, "Text14=0", "Text14", "“实际选取钢筋间距”应大于 0 mm，现为 0。"},
      // It gave "I级 -785" and "1/-436".
      {"negative spacing",
       {"command1!"},
       "Text14=-100",
       "Text14",
       "“实际选取钢筋间距”应大于 0 mm，现为 -100。"},
      {"spacing wider than one bar a metre",
       {"command1!"},
       "Text14=100000",
       "Text14",
       "实配钢筋面积"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A thickness typed first empties the spacing, which rebuilds the report
    // of the last design with the spacing empty: that much is its own doing.
    std::vector<std::string> same = c.before;
    if (c.failing.starts_with("text11=")) same.push_back("Text14=");
    Window reference(same);
    Window w(c.before);

    EXPECT_FALSE(w.step(c.failing));
    ASSERT_TRUE(w.form.last_stop());
    EXPECT_EQ(w.form.last_stop()->control, c.control);
    EXPECT_NE(w.form.last_stop()->sentence.find(c.sentence), std::string::npos)
        << w.form.last_stop()->sentence;
    for (const char* name : kDownstream) {
      if (w.form.last_stop()->cause == Stop::Cause::Guard)
        EXPECT_TRUE(w.get(name).empty() || w.get(name) == reference.get(name)) << name;
      else
        EXPECT_EQ(w.get(name), reference.get(name)) << name;
    }
    EXPECT_EQ(w.report(), reference.report());
    EXPECT_FALSE(w.form.current());
  }
}

// A guarded spacing empties what the spacing step computes and leaves the
// thickness and the computed bars, which belong to the last calculation.
TEST(StairWindow, AZeroSpacingIsRefusedAndKeepsTheBarsOfTheLastSpacing) {
  Window w;
  w.press();
  EXPECT_FALSE(w.step("Text14=0"));
  ASSERT_TRUE(w.form.last_stop());
  EXPECT_EQ(w.form.last_stop()->sentence, "“实际选取钢筋间距”应大于 0 mm，现为 0。");
  expect_fields(w, {{"text11", "80"},
                    {"text12", "I级 434"},
                    {"text13", "D10@180"},
                    {"Text14", "0"},
                    {"Text15", "I级 436"},
                    {"Text17", "1/138"}});
  EXPECT_FALSE(w.form.current("Text15"));
  w.run({"Text14=150"});
  EXPECT_TRUE(w.form.current());
  expect_fields(w, {{"Text15", "I级 523"}, {"Text17", "1/156"}});
}

TEST(StairWindow, AListTextThatIsNoItemIsRefused) {
  Window w;
  w.run({"command1!", "cmb_mc=花岗岩"});
  EXPECT_FALSE(w.form.current());
  w.stopped_press();
  ASSERT_TRUE(w.form.last_stop());
  EXPECT_EQ(w.form.last_stop()->control, "cmb_mc");
  EXPECT_EQ(w.form.last_stop()->sentence, "“梯级面层材料”中的“花岗岩”不在列表中，请从列表中选择。");
  w.run({"cmb_mc=大理石", "command1!"});
  EXPECT_EQ(w.report(), golden("default_report.txt"));
  EXPECT_TRUE(w.form.current());
}

// A calculation that stopped before the bars were found leaves the spacing
// field enabled but nothing to check it against.
TEST(StairWindow, SpacingTypedAfterAnUnfinishedCalculationWritesNothing) {
  Window w;
  w.run({"Txt_bt=1500mm"});
  w.stopped_press();
  ASSERT_TRUE(w.form.last_stop());
  EXPECT_EQ(w.form.last_stop()->control, "Txt_bt");
  w.run({"Txt_bt=1500"});
  ASSERT_FALSE(w.step("Text14=150"));
  ASSERT_TRUE(w.form.last_stop());
  EXPECT_EQ(w.form.last_stop()->control, "command1");
  EXPECT_EQ(w.form.last_stop()->sentence, "尚未完成梯板计算，请先按“计 算”。");
  for (const char* name : {"Text15", "Text17"}) EXPECT_EQ(w.get(name), "") << name;
  EXPECT_EQ(w.report(), maker::welcome_banner("计 算"));
}

TEST(StairWindow, ReportButtonsAndExitGoToTheHost) {
  Window w;
  w.run({"Command4!", "Command5!", "Command2!"});
  EXPECT_EQ(w.host.calls,
            (std::vector<std::string>{"save RichTextBox1", "print RichTextBox1", "close"}));
  EXPECT_TRUE(w.form.closed());
}

}  // namespace
}  // namespace zh
