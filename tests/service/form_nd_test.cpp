// The deflection window driven as a person drives it. Expected figures are
// worked by hand from the stiffness formulas (the defaults: As = 942,
// h0 = 365, σs = 501.45, ψ = 0.9968, θ = 2.0, f = 24.635 mm).
#include "service/form_nd.hpp"

#include <gtest/gtest.h>

#include "../support/day.hpp"
#include "../support/window.hpp"

namespace zh {
namespace {

// Opened on the day the serviceability tests count as today, with steps that
// must run to their end.
struct Window : test::Window<Form_nd> {
  explicit Window(const std::vector<std::string>& steps = {})
      : test::Window<Form_nd>(steps, test::kDay) {}
};

struct Case {
  const char* name;
  std::vector<std::string> steps;
  const char* f;      // Text1
  const char* ratio;  // Text2
  const char* limit;  // Text3
};

TEST(Form_nd, DeflectionRatioAndLimit) {
  const Case cases[] = {
      {"defaults, moment mode", {}, "24.6", "1/146", "1/200"},
      {"load mode: psi 0.269 raised to 0.4", {"Option1!"}, "2.2", "1/1620", "1/200"},
      {"load mode by its label, cantilever moment ql2/2",
       {"Label20!", "cmb_lzz#1"},
       "13.2",
       "1/271",
       "1/100"},
      {"cantilever in moment mode keeps 5/48", {"cmb_lzz#1"}, "24.6", "1/146", "1/100"},
      {"back to moment mode by its label", {"Option1!", "Label21!"}, "24.6", "1/146", "1/200"},
      {"compression bars equal to tension bars: theta 1.6", {"txt_ny=3"}, "20.6", "1/173", "1/200"},
      {"compression flange: gamma_f 0.3836",
       {"txt_bf=600", "txt_hf=100"},
       "20.8",
       "1/172",
       "1/200"},
      {"tension flange enlarges Ate to 85000",
       {"txt_bfl=600", "txt_hfl=100"},
       "23.5",
       "1/153",
       "1/200"},
      {"grade I bars and a typed C30", {"cmb_sl#0", "Cmb_Hnt=C30"}, "22.2", "1/161", "1/200"},
      {"typed C25 is the item C25", {"Cmb_Hnt=C25"}, "23.7", "1/151", "1/200"},
      {"below 1 mm without a leading zero", {"txt_l=700"}, ".9", "1/751", "1/200"},
      {"leading numbers of loose texts",
       {"txt_b=250mm", "txt_ny=", "txt_ms=150kN.m"},
       "24.6",
       "1/146",
       "1/200"},
      // a = 37.9 held in single precision is 37.900001525…, which moves f
      // from 112.69… in double to 112.70… (C10, 7169 mm).
      {"single-precision cover a",
       {"cmb_bhc=37.9", "Cmb_Hnt#0", "txt_ms=139", "txt_ml=113", "txt_l=7169"},
       "112.7",
       "1/63",
       "1/250"},
      // f = 69.1000… in double is 69.0999… in single, cut to 69.
      {"single-precision deflection f",
       {"Cmb_Hnt#0", "txt_ms=210", "txt_ml=12", "txt_l=6037"},
       "69",
       "1/87",
       "1/200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(c.steps);
    w.press();
    EXPECT_EQ(w.get("Text1"), c.f);
    EXPECT_EQ(w.get("Text2"), c.ratio);
    EXPECT_EQ(w.get("Text3"), c.limit);
    EXPECT_TRUE(w.form.current());
  }
}

// Ms = (10 + 1.5) 3600² / 8 and Ml = (10 + 0.5 × 1.5) 3600² / 8, four times
// as much over a cantilever; moment mode writes nothing there.
TEST(Form_nd, LoadModeMomentsStandInTheHiddenFields) {
  const struct {
    std::vector<std::string> steps;
    const char* Ms;
    const char* Ml;
  } cases[] = {
      {{"Option1!"}, "18630000", "17415000"},
      {{"Option1!", "cmb_lzz=悬臂"}, "74520000", "69660000"},
      {{}, "", ""},
  };
  for (const auto& c : cases) {
    Window w(c.steps);
    w.press();
    EXPECT_EQ(w.get("Text4"), c.Ms);
    EXPECT_EQ(w.get("Text5"), c.Ml);
    EXPECT_FALSE(w.form.control("Text4").visible);
  }
}

TEST(Form_nd, PermissibleRatioBySpanBandSupportAndRequirement) {
  const struct {
    std::vector<std::string> steps;
    const char* limit;
  } cases[] = {
      {{"txt_l=6999.5"}, "1/200"},
      {{"txt_l=7000"}, "1/250"},
      {{"txt_l=9000"}, "1/250"},
      {{"txt_l=9000.5"}, "1/300"},
      {{"cmb_lzz#1", "txt_l=8000"}, "1/125"},
      {{"cmb_lzz#1", "txt_l=9500"}, "1/150"},
      {{"cmb_yq#1"}, "1/250"},
      {{"cmb_yq=高", "txt_l=8000"}, "1/300"},
      {{"cmb_yq#1", "txt_l=10000"}, "1/400"},
      {{"cmb_yq#1", "cmb_lzz#1"}, "1/125"},
      {{"cmb_yq#1", "cmb_lzz#1", "txt_l=7000"}, "1/150"},
      {{"cmb_yq#1", "cmb_lzz#1", "txt_l=9500"}, "1/200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps.back());
    Window w(c.steps);
    w.press();
    EXPECT_EQ(w.get("Text3"), c.limit);
  }
}

// Option1 is the load mode (its label Label20), Option2 the moment mode
// (Label21); switching keeps every text.
TEST(Form_nd, OptionsAndTheirLabelsSwitchTheMode) {
  const struct {
    const char* name;
    std::vector<std::string> steps;
    bool load;
  } cases[] = {
      {"opening", {}, false},
      {"Option1", {"Option1!"}, true},
      {"Label20", {"Label20!"}, true},
      {"Label20 twice", {"Label20!", "Label20!"}, true},
      {"Option1 then Option2", {"Option1!", "Option2!"}, false},
      {"Label20 then Label21", {"Label20!", "Label21!"}, false},
      {"Label20 then Option2 then Label20", {"Label20!", "Option2!", "Label20!"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w({"txt_ms=200"});
    w.run(c.steps);
    EXPECT_EQ(w.form.control("Option1").checked, c.load);
    EXPECT_EQ(w.form.control("Option2").checked, !c.load);
    for (const char* f : {"txt_g", "txt_q", "txt_vv"})
      EXPECT_EQ(w.form.control(f).enabled, c.load) << f;
    for (const char* f : {"txt_ms", "txt_ml"}) EXPECT_EQ(w.form.control(f).enabled, !c.load) << f;
    EXPECT_EQ(w.get("txt_ms"), "200");
    EXPECT_EQ(w.get("txt_g"), "10");
  }
}

TEST(Form_nd, SwitchingTheModeLeavesTheResultsOutOfDate) {
  Window w;
  w.press();
  w.run({"Label20!"});
  EXPECT_FALSE(w.form.current());
  EXPECT_EQ(w.get("Text1"), "24.6");
  w.press();
  EXPECT_TRUE(w.form.current());
  EXPECT_EQ(w.get("Text1"), "2.2");
}

// Each zero divisor stops the press on the input to change, after a first
// press filled the results: the ones it had not reached are emptied. A size,
// count or span no beam has is refused as it is read: the results of the
// first press stay, out of date.
TEST(Form_nd, ZeroDivisorsStopOnTheirInput) {
  const struct {
    const char* name;
    std::vector<std::string> steps;
    const char* control;
    const char* f;  // Text1 after a guard's stop; nullptr: refused as read
  } cases[] = {
      {"no width", {"txt_b=0"}, "txt_b", nullptr},
      // h0 = 35 - 35.
      {"no effective depth", {"txt_h=35"}, "txt_h", ""},
      {"a section below its cover", {"txt_h=30"}, "txt_h", ""},
      {"no tension bars", {"txt_nl=0"}, "txt_nl", nullptr},
      {"tension bars of no diameter", {"txt_dl=0"}, "txt_dl", nullptr},
      // The square of the diameter is 0: no tension steel at all.
      {"tension bars whose area is 0", {"txt_dl=1e-200"}, "txt_dl", ""},
      {"no moment", {"txt_ms=0"}, "txt_ms", ""},
      {"1 + 3.5 gamma_f is zero", {"txt_h=385", "txt_hf=100"}, "txt_bf", ""},
      {"tension flange cancels half the web", {"txt_hfl=200"}, "txt_bfl", ""},
      {"Ml (theta - 1) + Ms is zero", {"txt_ml=-150"}, "txt_ml", ""},
      {"loads summing to zero", {"Option1!", "txt_g=-1.5"}, "txt_g", ""},
      {"loads over an empty span", {"Option1!", "txt_l=0"}, "txt_l", nullptr},
      {"an empty span", {"txt_l=0"}, "txt_l", nullptr},
      // The square of the span is 0: f = 0 is written, l0/f is not.
      {"a span whose square is 0: f = 0 is written, l0/f is not", {"txt_l=1e-200"}, "txt_l", "0"},
  };
  Window reference;
  reference.press();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.press();
    w.run(c.steps);
    const Stop stop = w.stopped_press();
    EXPECT_EQ(stop.control, c.control);
    EXPECT_EQ(stop.cause, c.f ? Stop::Cause::Guard : Stop::Cause::Read);
    for (const char* result : {"Text1", "Text2", "Text3"}) {
      const std::string kept = reference.get(result);
      const std::string emptied = std::string(result) == "Text1" && c.f ? c.f : "";
      EXPECT_EQ(w.get(result), c.f ? emptied : kept) << result;
    }
    EXPECT_FALSE(w.form.current());
  }
}

TEST(Form_nd, StopSentencesNameTheInput) {
  const struct {
    std::vector<std::string> steps;
    const char* sentence;
  } cases[] = {
      {{"txt_b=0"}, "“宽”应大于 0 mm，现为 0。"},
      {{"txt_h=30"},
       "截面高 h = 30 mm 不大于保护层计算厚度 35 mm，有效高度 h0 不为正，请加大“高”或减小"
       "“保护层计算厚度”。"},
      // A cover past the single range is too large, and is named.
      {{"cmb_bhc=1e50"},
       "截面高 h = 400 mm 不大于保护层计算厚度（过大），有效高度 h0 不为正，请加大“高”或减小"
       "“保护层计算厚度”。"},
      {{"txt_hfl=500"},
       "受拉区翼缘厚 hf = 500 mm 大于截面高 h = 400 mm，请减小“受拉区翼缘厚”或加大“高”。"},
      {{"txt_nl=0"}, "“受拉钢筋条数”应不小于 1 根，现为 0。"},
      {{"txt_l="}, "“计算跨度”未填写，应大于 0 mm。"},
      {{"txt_h=385", "txt_hf=100"},
       "按“受压区翼缘宽”的输入“0”，1+3.5γf' 为零或超出范围，无法计算。"},
      {{"txt_ms=1e303"},
       "“荷载短期效应组合弯矩值”的输入“1e303”过大，短期弯矩 Ms 超出数值范围，无法计算。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps.front());
    Window w(c.steps);
    EXPECT_EQ(w.stopped_press().sentence, c.sentence);
  }
}

// A grade that is no item has no row: the press stops there and keeps the
// moments it had already written, out of date.
TEST(Form_nd, ATypedGradeThatIsNoItemStopsAfterTheMoments) {
  Window w;
  w.press();
  w.run({"Option1!", "Cmb_Hnt=C60"});
  const Stop stop = w.stopped_press();
  EXPECT_EQ(stop.control, "Cmb_Hnt");
  EXPECT_EQ(stop.sentence, "“砼强度”中的“C60”不在列表中，请从列表中选择。");
  EXPECT_EQ(w.get("Text4"), "18630000");
  EXPECT_EQ(w.get("Text1"), "24.6");
  EXPECT_FALSE(w.form.current());
}

}  // namespace
}  // namespace zh
