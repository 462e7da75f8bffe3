// The boundary element window driven as a person drives it. Expected texts
// were worked out from the formulas by hand and in a separate script, and
// agree with the worked figures of the wall types.
#include "wall/form_ysgj.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "../support/picture_check.hpp"
#include "../support/window.hpp"
#include "wall/drawings/form_ysgj.hpp"

namespace zh {
namespace {

using Fields = std::map<std::string, std::string>;

constexpr const char* kLegFields[] = {"Text3", "Text7", "Text12", "Text13", "Text15", "Text16"};
constexpr const char* kKeptFields[] = {"Text5", "Text6", "Text10", "Text14", "Text18", "Text19"};

using Window = test::Window<Form_ysgj>;

void expect_fields(const Window& w, const Fields& fields) {
  for (const auto& [name, text] : fields) EXPECT_EQ(w.get(name), text) << name;
}

// Every result field; a field not named here is expected empty.
Fields results(Fields given) {
  for (const char* name : kLegFields) given.try_emplace(name, "");
  for (const char* name : kKeptFields) given.try_emplace(name, "");
  return given;
}

const Fields kDefaults = results({
    {"Text5", "400"},
    {"Text6", "600"},
    {"Text10", "0(--字型)"},
    {"Text14", "(--字型)"},
    {"Text3", "L方向箍筋肢数=4  bw段箍筋肢数=2"},
    {"Text7", "Lc段另加箍拉筋肢数=1  bw段箍筋肢数=2"},
    {"Text18", "6D20"},
    {"Text19", "1.1775"},
    {"Text12", "1.27333333333333"},
    {"Text13", "1.35406428608883"},
    {"Text16", ".636666666666667"},
    {"Text15", "1.03286777183135"},
});

const Fields kTee200 = results({
    {"Text5", "500"},
    {"Text6", "600"},
    {"Text10", "1000(T型)"},
    {"Text14", "1200(T型)"},
    {"Text3", "翼缘bf段另加箍筋肢数=4 bw段箍筋肢数=1"},
    {"Text7", "翼缘区另加肢数=0  bw段另加肢数=0"},
    {"Text18", "11"},
    {"Text19", "1.07"},
    {"Text12", "1.27"},
    {"Text13", "1.75"},
    {"Text16", ".636666666666667"},
});

TEST(Form_ysgj, ComputesEachWallEnd) {
  const struct Case {
    const char* name;
    std::vector<std::string> steps;
    Fields expected;
  } cases[] = {
      {"defaults", {}, kDefaults},
      // 0.2 x 1000 and 1.5 x 200 are both below 450.
      {"short thin wall",
       {"Text1=200", "Text4=1000"},
       results({{"Text5", "400"},
                {"Text6", "450"},
                {"Text10", "0(--字型)"},
                {"Text14", "(--字型)"},
                {"Text3", "L方向箍筋肢数=2  bw段箍筋肢数=2"},
                {"Text7", "Lc段另加箍拉筋肢数=1  bw段箍筋肢数=2"},
                {"Text18", "3D20"},
                {"Text19", "1.1775"},
                {"Text12", "1.27333333333333"},
                {"Text13", "1.62559218559219"},
                {"Text16", ".636666666666667"},
                {"Text15", "4.56441102756892"}})},
      // Below 12 mm the stirrups are grade I: fyv 210.
      {"10 mm stirrups",
       {"Text2=10"},
       results({{"Text5", "400"},
                {"Text6", "600"},
                {"Text10", "0(--字型)"},
                {"Text14", "(--字型)"},
                {"Text3", "L方向箍筋肢数=10  bw段箍筋肢数=2"},
                {"Text7", "Lc段另加箍拉筋肢数=2  bw段箍筋肢数=2"},
                {"Text18", "6D20"},
                {"Text19", "1.1775"},
                {"Text12", "1.81904761904762"},
                {"Text13", "1.88069426660976"},
                {"Text16", ".90952380952381"},
                {"Text15", ".868048910154173"}})},
      // 一级(9度): klc 0.25 of a 6 m wall, and the least ratios take over.
      {"long wall, grade one at 9 degrees",
       {"Text1=500", "Text4=6000", "cmb_kzdj#0", "Cmb_Hnt#8", "Text11=100", "Text2=14",
        "Text17=25"},
       results({{"Text5", "500"},
                {"Text6", "1500"},
                {"Text10", "0(--字型)"},
                {"Text14", "(--字型)"},
                {"Text3", "L方向箍筋肢数=4  bw段箍筋肢数=2"},
                {"Text7", "Lc段另加箍拉筋肢数=1  bw段箍筋肢数=2"},
                {"Text18", "7D25"},
                {"Text19", "1.37375"},
                {"Text12", "1.54"},
                {"Text13", "2.14680025870204"},
                {"Text16", ".8"},
                {"Text15", ".676686405891005"}})},
      {"T end", {"cmb_qnx#1", "Text8=200"}, kTee200},
      // A typed item is the item.
      {"T end typed", {"cmb_qnx=T型", "Text8=200"}, kTee200},
      // Flange and web both need added legs.
      {"T end, wide flange",
       {"cmb_qnx#1", "Text8=400", "Text4=6000", "cmb_kzdj#0", "Cmb_Hnt#8", "Text11=100"},
       results({{"Text5", "700"},
                {"Text6", "1200"},
                {"Text10", "1200(T型)"},
                {"Text14", "2000(T型)"},
                {"Text3", "翼缘bf段另加箍筋肢数=4 bw段箍筋肢数=1"},
                {"Text7", "翼缘区另加肢数=1  bw段另加肢数=1"},
                {"Text18", "23"},
                {"Text19", "1.2"},
                {"Text12", "1.54"},
                {"Text13", "1.74"},
                {"Text16", ".8"}})},
      {"L corner",
       {"cmb_qnx#2", "Text8=200"},
       results({{"Text5", "600"},
                {"Text6", "600"},
                {"Text10", "700(L型)"},
                {"Text14", "700(L型)"},
                {"Text3", "翼缘bf段箍筋肢数=3  bw段箍筋肢数=4"},
                {"Text7", "翼缘bf段箍筋肢数=0  bw段箍筋肢数=0"},
                {"Text18", "10"},
                {"Text19", "1.04"},
                {"Text12", "1.27333333333333"},
                {"Text13", "1.63740973021116"}})},
      // A thin web: the flange legs run at 350/300 of the web legs.
      {"L corner, thin web",
       {"cmb_qnx#2", "Text8=350", "Text1=250", "Text4=5000", "cmb_kzdj#1", "Cmb_Hnt#3", "Text2=10"},
       results({{"Text5", "650"},
                {"Text6", "750"},
                {"Text10", "600(L型)"},
                {"Text14", "750(L型)"},
                {"Text3", "翼缘bf段箍筋肢数=5  bw段箍筋肢数=4"},
                {"Text7", "翼缘bf段箍筋肢数=1  bw段箍筋肢数=0"},
                {"Text18", "11"},
                {"Text19", "1.21"},
                {"Text12", "1.13333333333333"},
                {"Text13", "1.39781269254467"}})},
      {"end column",
       {"cmb_qnx#3", "Text9=800"},
       results({{"Text5", "1100"},
                {"Text6", "1100"},
                {"Text10", "800(带端柱)"},
                {"Text14", "(带端柱)"},
                {"Text3", "端柱按柱构造要求"}})},
      // Nothing of the column divides: stirrups, spacing and bars of no area
      // stop nothing, nor a spacing closer than the stirrups.
      {"end column without stirrups",
       {"cmb_qnx#3", "Text9=800", "Text2=1e-200", "Text11=1e-300", "Text17=1e-200"},
       results({{"Text5", "1100"},
                {"Text6", "1100"},
                {"Text10", "800(带端柱)"},
                {"Text14", "(带端柱)"},
                {"Text3", "端柱按柱构造要求"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(c.steps);
    w.press();
    expect_fields(w, c.expected);
    EXPECT_TRUE(w.form.messages().empty());
    EXPECT_TRUE(w.form.current());
  }
}

// Each press rewrites what its wall type produces and empties the rest.
TEST(Form_ysgj, ChangingTheWallTypeClearsWhatItDoesNotCompute) {
  Window w;
  w.run({"cmb_qnx#1", "Text8=200", "Command1!", "cmb_qnx#0", "Command1!"});
  expect_fields(w, kDefaults);
  w.run({"cmb_qnx#3", "Text9=800", "Command1!"});
  EXPECT_EQ(w.get("Text18"), "");
  EXPECT_EQ(w.get("Text19"), "");
  EXPECT_EQ(w.get("Text7"), "");
  w.run({"cmb_qnx#2", "Command1!"});
  EXPECT_EQ(w.get("Text16"), "");
  EXPECT_EQ(w.get("Text15"), "");
}

// The plan draws the bars the press found in the first segment, and what
// each segment holds, for every wall end.
TEST(Form_ysgj, ThePlanDrawsTheBarsAndLegsOfThePress) {
  struct Case {
    std::vector<std::string> steps;
    int bars;
    std::string first, second;
  } cases[] = {
      {{"Command1!"}, 6, "第一段：L方向4肢，bw段2肢，纵筋：6D20", "第二段：另加1肢，bw段2肢"},
      {{"cmb_qnx#1", "Text8=300", "Command1!"},
       14,
       "第一段：翼缘bf段4肢，bw段1肢，纵筋：14根",
       "第二段：翼缘区另加1肢，bw段另加0肢"},
      {{"cmb_qnx#3", "Text9=800", "Command1!"}, 0, "第一段：端柱按柱构造要求", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps.front());
    Window w;
    w.run(c.steps);
    const drawing::Picture p = picture_of(w.form.sketch(), {440, 430});
    EXPECT_EQ(test::bars_in(p), c.bars);
    EXPECT_TRUE(test::writes(p, c.first));
    EXPECT_EQ(test::writes(p, c.second), !c.second.empty());
  }
}

// After a notice (the window's own or a refusal's) the leg results are empty,
// the lengths and bars of the default press stay, and they are out of date.
void expect_notice(const Window& w, const std::string& notice) {
  ASSERT_EQ(w.form.messages().size(), 1u);
  EXPECT_EQ(w.form.messages().back().title, "筑衡结构");
  EXPECT_EQ(w.form.messages().back().text, notice);
  EXPECT_FALSE(w.form.current());
  for (const char* name : kLegFields) EXPECT_EQ(w.get(name), "") << name;
  for (const char* name : kKeptFields) EXPECT_EQ(w.get(name), kDefaults.at(name)) << name;
  EXPECT_FALSE(w.form.current("Text5"));
  EXPECT_EQ(w.form.sketch().nw, -1) << "the sketch shows no legs";
}

// A refusal also stops the press on the input named.
void expect_refused(const Window& w, const std::string& control, const std::string& notice) {
  expect_notice(w, notice);
  ASSERT_TRUE(w.form.last_stop());
  EXPECT_EQ(w.form.last_stop()->control, control);
  EXPECT_EQ(w.form.last_stop()->sentence, notice);
}

struct Refusal {
  const char* name;
  std::vector<std::string> steps;  // after a first press with the defaults
  const char* control;
  const char* notice;
};

// Each case is told at once: a search that never ended would hang here.
void expect_each_refused(const std::vector<Refusal>& cases) {
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.press();
    w.run(c.steps);
    const auto start = std::chrono::steady_clock::now();
    w.stopped_press();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    expect_refused(w, c.control, c.notice);
  }
}

// The window's own notices end the press: not an error, but the lengths and
// bars of the last press stay, out of date, and the leg results are emptied.
TEST(Form_ysgj, NoticesAMissingFlangeOrASmallEndColumn) {
  const struct Case {
    const char* name;
    std::vector<std::string> steps;
    const char* notice;
  } cases[] = {
      {"T end at the opening flange of 0",
       {"cmb_qnx#1"},
       "注意!!!：翼缘bf必须大于等于0,请调整后输入"},
      {"L corner at the opening flange of 0",
       {"cmb_qnx#2"},
       "注意!!!：翼缘bf必须大于等于0,请调整后输入"},
      {"end column below 2 bw",
       {"cmb_qnx#3", "Text9=600"},
       "注意!!!：端柱bc必须大于等于2*bw,请调整后输入"},
      // The flange's notice is the first check: it comes before the stirrups'.
      {"missing flange and stirrups closer than their diameter",
       {"cmb_qnx#1", "Text11=5"},
       "注意!!!：翼缘bf必须大于等于0,请调整后输入"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.press();
    w.run(c.steps);
    w.press();
    EXPECT_FALSE(w.form.last_stop());
    expect_notice(w, c.notice);
  }
}

// Inputs that would keep a leg search counting for ever, or divide by zero
// before it, are refused at once, and no leg count is written. (A stirrup,
// spacing or flange no wall has is refused as it is read, below.)
TEST(Form_ysgj, RefusesWhatWouldKeepALegSearchRunning) {
  constexpr const char* kThinWall = "注意!!!：墙厚bw必须大于2*(箍筋直径+25),请调整后输入";
  constexpr const char* kThinFlange = "注意!!!：翼缘bf必须大于2*(箍筋直径+25),请调整后输入";
  constexpr const char* kEndless =
      "注意!!!：箍筋肢数增至1000000仍达不到规范体积配箍率,请减小“箍筋间距”或加大“箍筋直径”后输入";
  expect_each_refused({
      {"wall thinner than its covers", {"Text1=70"}, "Text1", kThinWall},
      {"web thinner than its covers, T end",
       {"cmb_qnx#1", "Text8=200", "Text1=74"},
       "Text1",
       kThinWall},
      {"flange thinner than its covers, L corner", {"cmb_qnx#2", "Text8=60"}, "Text8", kThinFlange},
      // 1e20 + 600 is 1e20 in a double: the flange's core length is lost.
      {"web so thick the flange core rounds away, T end",
       {"cmb_qnx#1", "Text8=200", "Text1=1e20"},
       "Text1",
       "注意!!!：暗柱箍筋核心尺寸必须大于0,请调整墙厚或箍筋直径后输入"},
      // The second segment's core: 450 - 400 - 50.
      {"stirrup as thick as the second segment",
       {"Text1=200", "Text4=1000", "Text2=50"},
       "Text2",
       "注意!!!：箍筋直径必须小于暗柱长度lc与暗柱第一段长度之差,请调整后输入"},
      {"huge spacing", {"Text11=1e300"}, "Text11", kEndless},
      {"huge spacing, T end", {"cmb_qnx#1", "Text8=200", "Text11=1e300"}, "Text11", kEndless},
      {"huge spacing, L corner", {"cmb_qnx#2", "Text8=200", "Text11=1e300"}, "Text11", kEndless},
      // A leg of no area: 0.785 x (1e-200)^2 is 0.
      {"vanishing stirrup", {"Text2=1e-200"}, "Text11", kEndless},
  });
}

// The second segment's search also ends at its limit; the first segment's
// results of the same press are emptied with it. With C10 both segments need
// the least ratio 0.006, and a 4 m confined length makes the second segment's
// legs the longer, so it needs about two legs more than the first.
TEST(Form_ysgj, ASecondSearchAtItsLimitEmptiesTheFirst) {
  Window w;
  w.run({"Command1!", "Cmb_Hnt#0", "Text4=20000", "Text11=57791440"});
  w.stopped_press();
  expect_refused(
      w, "Text11",
      "注意!!!：箍筋肢数增至1000000仍达不到规范体积配箍率,请减小“箍筋间距”或加大“箍筋直径”后输入");
}

// A list text that is no item names the list; what was shown stays.
TEST(Form_ysgj, AWallTypeThatIsNoItemIsRefused) {
  Window w;
  w.run({"Command1!", "cmb_qnx=Z型"});
  w.stopped_press();
  ASSERT_TRUE(w.form.last_stop());
  EXPECT_EQ(w.form.last_stop()->control, "cmb_qnx");
  EXPECT_EQ(w.form.last_stop()->sentence, "“墙体类型”中的“Z型”不在列表中，请从列表中选择。");
  expect_fields(w, kDefaults);
  EXPECT_FALSE(w.form.current());
}

// A count the search reaches, however large, is kept: the limit itself too.
TEST(Form_ysgj, KeepsALargeCountTheSearchReaches) {
  Window w;
  w.run({"Text11=1e6", "Command1!"});
  EXPECT_EQ(w.get("Text3"), "L方向箍筋肢数=36722  bw段箍筋肢数=2");
  w.run({"Cmb_Hnt#0", "Text11=57791470", "Command1!"});
  EXPECT_EQ(w.get("Text3"), "L方向箍筋肢数=1000000  bw段箍筋肢数=2");
  EXPECT_EQ(w.get("Text7"), "Lc段另加箍拉筋肢数=999997  bw段箍筋肢数=2");
}

TEST(Form_ysgj, StopsOnANumberItCannotUse) {
  const struct Case {
    const char* name;
    std::vector<std::string> steps;
    const char* control;
    const char* sentence;
    std::vector<const char*> written;  // the press's results that stay
  } cases[] = {
      // The bars come after the legs: those stay, the lengths are emptied.
      // The square of the bar diameter is 0.
      {"bars of no area",
       {"Text17=1e-200"},
       "Text17",
       "按“暗柱第一段纵筋直径”的输入“1e-200”，纵筋面积 0.785*dl^2 为零或超出范围，无法计算。"
       "只写入了“暗柱第一段箍筋肢数”、“暗柱第二段箍筋（拉筋）肢数”、“加强区规范计算体积配箍率”、"
       "“加强区实配体积配箍率”、“非加强区规范算体积配箍率”、“非加强区实配体积配箍率”，其余结果已清"
       "空。",
       {"Text3", "Text7", "Text12", "Text13", "Text16", "Text15"}},
      {"bars of no area, T end",
       {"cmb_qnx#1", "Text8=200", "Text17=1e-200"},
       "Text17",
       nullptr,
       {"Text3", "Text7", "Text12", "Text13", "Text16"}},
      {"wall too thick to square", {"Text1=1e200"}, "Text1", nullptr, {}},
      // Stirrups closer than their diameter: a spacing so small that the
      // provided ratio overflowed, and one of 1e-9 mm that gave 1.3·10¹¹ %.
      {"spacing too small to divide by",
       {"Text11=1e-320"},
       "Text11",
       "箍筋间距 s = 9.99988867182683E-321 mm 小于箍筋直径 dv = 12 "
       "mm，请加大“箍筋间距”或减小“箍筋直径”。"
       "此前的结果已清空。",
       {}},
      {"spacing next to nothing",
       {"Text11=1e-9"},
       "Text11",
       "箍筋间距 s = 1E-09 mm 小于箍筋直径 dv = 12 "
       "mm，请加大“箍筋间距”或减小“箍筋直径”。此前的结果已清空。",
       {}},
      {"spacing closer than the stirrups",
       {"Text11=10"},
       "Text11",
       "箍筋间距 s = 10 mm 小于箍筋直径 dv = 12 "
       "mm，请加大“箍筋间距”或减小“箍筋直径”。此前的结果已清空。",
       {}},
      {"spacing closer than the stirrups, L corner",
       {"cmb_qnx#2", "Text8=200", "Text11=10"},
       "Text11",
       nullptr,
       {}},
      {"flange beyond range", {"cmb_qnx#1", "Text8=1e308"}, "Text8", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.press();
    w.run(c.steps);
    w.stopped_press();
    ASSERT_TRUE(w.form.last_stop());
    EXPECT_EQ(w.form.last_stop()->control, c.control);
    if (c.sentence) {
      EXPECT_EQ(w.form.last_stop()->sentence, c.sentence);
    }
    EXPECT_TRUE(w.form.messages().empty());
    for (const char* name : kKeptFields) EXPECT_EQ(w.get(name), "") << name;
    for (const char* name : c.written) EXPECT_NE(w.get(name), "") << name;
  }
}

// Sizes no wall has are refused as they are read, before the window's own
// notices, like a text that is no number: no box, and the last press's
// results and sketch stay, out of date.
TEST(Form_ysgj, RefusesSizesNoWallHasAsTheyAreRead) {
  const struct Case {
    const char* name;
    std::vector<std::string> steps;  // after a first press with the defaults
    const char* control;
    const char* sentence;
  } cases[] = {
      {"no stirrup", {"Text2=0"}, "Text2", "“箍筋直径”应大于 0 mm，现为 0。"},
      {"negative stirrup", {"Text2=-12"}, "Text2", "“箍筋直径”应大于 0 mm，现为 -12。"},
      {"empty stirrup field, T end",
       {"cmb_qnx#1", "Text8=200", "Text2="},
       "Text2",
       "“箍筋直径”未填写，应大于 0 mm。"},
      // The flange's notice would come later.
      {"no stirrup, T end at the opening flange of 0",
       {"cmb_qnx#1", "Text2=0"},
       "Text2",
       "“箍筋直径”应大于 0 mm，现为 0。"},
      {"no spacing", {"Text11=0"}, "Text11", "“箍筋间距”应大于 0 mm，现为 0。"},
      {"negative spacing, L corner",
       {"cmb_qnx#2", "Text8=200", "Text11=-150"},
       "Text11",
       "“箍筋间距”应大于 0 mm，现为 -150。"},
      {"negative flange, T end",
       {"cmb_qnx#1", "Text8=-200"},
       "Text8",
       "“翼墙厚”应不小于 0 mm，现为 -200。"},
      // The wall is read first.
      {"end column without stirrups on a negative wall",
       {"cmb_qnx#3", "Text9=800", "Text2=0", "Text11=0", "Text17=0", "Text1=-5"},
       "Text1",
       "“墙厚”应大于 0 mm，现为 -5。"},
      {"no bar diameter", {"Text17="}, "Text17", "“暗柱第一段纵筋直径”未填写，应大于 0 mm。"},
      {"bar diameter 0, T end",
       {"cmb_qnx#1", "Text8=200", "Text17=0"},
       "Text17",
       "“暗柱第一段纵筋直径”应大于 0 mm，现为 0。"},
      {"no wall length", {"Text4=0"}, "Text4", "“墙长度”应大于 0 mm，现为 0。"},
  };
  Window reference;
  reference.press();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.press();
    w.run(c.steps);
    w.stopped_press();
    ASSERT_TRUE(w.form.last_stop());
    EXPECT_EQ(w.form.last_stop()->control, c.control);
    EXPECT_EQ(w.form.last_stop()->sentence, c.sentence);
    EXPECT_EQ(w.form.last_stop()->cause, Stop::Cause::Read);
    EXPECT_TRUE(w.form.messages().empty());
    expect_fields(w, kDefaults);
    EXPECT_FALSE(w.form.current());
    EXPECT_TRUE(w.form.sketch().drawn);
    EXPECT_EQ(w.form.sketch().nw, reference.form.sketch().nw);
  }
}

}  // namespace
}  // namespace zh
