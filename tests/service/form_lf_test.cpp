// The crack width window driven as a person drives it. Expected widths are
// worked by hand from w = αcr ψ (σs / Es) (2.7 c + 0.1 d / ρte) ν (the
// defaults: a = 37.5, As = 1471.875, h0 = 462.5, σs = 253.27, ψ = 0.9692,
// w = 0.27502 mm).
#include "service/form_lf.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "../support/day.hpp"
#include "../support/window.hpp"

namespace zh {
namespace {

// Opened on the day the serviceability tests count as today, with steps that
// must run to their end.
struct Window : test::Window<Form_lf> {
  explicit Window(const std::vector<std::string>& steps = {})
      : test::Window<Form_lf>(steps, test::kDay) {}
};

std::string golden(const std::string& name) {
  return test::golden("service", name);
}

TEST(Form_lf, CrackWidth) {
  const struct {
    const char* name;
    std::vector<std::string> steps;
    const char* w;
  } cases[] = {
      {"defaults", {}, ".275"},
      {"two rows: a = 45 + d", {"cmb_gjpl#1"}, ".298"},
      {"two rows typed", {"cmb_gjpl=双排"}, ".298"},
      {"grade I: Es 210000, nu 1.0", {"cmb_sl#0"}, ".374"},
      {"a cover of 30 enters only 2.7 c", {"cmb_bhc=30"}, ".299"},
      {"low moment: psi 0.119 raised to 0.4", {"txt_ms=20"}, ".015"},
      {"high moment on C10: psi 1.061 cut to 1", {"txt_ms=300", "Cmb_Hnt#0"}, ".567"},
      {"tension flange: Ate 70000", {"txt_bfl=400", "txt_hfl=100"}, ".318"},
      {"the flexural type typed", {"cmb_gj=受弯构件"}, ".275"},
      {"leading number of a loose text", {"txt_ms=150kN.m", "txt_b=200 mm"}, ".275"},
      // d = 22.3 held in single precision is 22.2999992…: w = 0.95100… where
      // the double diameter gives 0.95099….
      {"single-precision diameter", {"txt_dl=22.3", "txt_ms=189", "txt_nl=2", "txt_h=470"}, ".951"},
      // a = 25 + (2 × 16.9 + 40) / 2 = 61.9 in single is 61.900001…
      {"single-precision bar centroid",
       {"txt_dl=16.9", "txt_ms=160", "txt_nl=2", "cmb_gjpl#1", "txt_h=661"},
       "1.418"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(c.steps);
    w.press();
    EXPECT_EQ(w.get("Text1"), c.w);
    EXPECT_TRUE(w.form.messages().empty());
  }
}

TEST(Form_lf, NoteOfPermissibleWidthsFollowsEveryComputation) {
  Window w;
  const std::string banner = w.get("txt_jss");
  EXPECT_NE(banner, "");
  EXPECT_EQ(w.get("Text1"), "");
  w.press();
  const std::string note = golden("permissible_widths.txt");
  EXPECT_EQ(w.get("txt_jss"), note);
  EXPECT_NE(note, banner);
  w.run({"txt_jss=", "txt_ms=100", "Command1!"});
  EXPECT_EQ(w.get("txt_jss"), note);
}

// A member type the window does not compute: pressing 计算 tells so and
// ends the press; nothing closes and nothing changes, and the next flexural
// press computes again.
TEST(Form_lf, TypesNotComputedAreToldAndEndOnlyThePress) {
  const struct {
    const char* step;
    const char* type;
  } cases[] = {
      {"cmb_gj#0", "轴心受拉"},
      {"cmb_gj#1", "偏心受拉"},
      {"cmb_gj#3", "偏心受压"},
      {"cmb_gj=偏心受压", "偏心受压"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    for (const bool computed_before : {false, true}) {
      // Opened on the default day, not on the day the other tests here use.
      test::Window<Form_lf> w(test::kDay);
      if (computed_before) w.press();
      const std::string width = w.get("Text1"), note = w.get("txt_jss");
      w.run({c.step});
      EXPECT_TRUE(w.form.messages().empty());  // choosing alone says nothing
      w.press();
      ASSERT_EQ(w.form.messages().size(), 1u);
      EXPECT_EQ(w.form.messages()[0].title, "筑衡裂缝软件");
      EXPECT_NE(w.form.messages()[0].text.find(c.type), std::string::npos)
          << w.form.messages()[0].text;
      EXPECT_EQ(w.get("Text1"), width);
      EXPECT_EQ(w.get("txt_jss"), note);
      EXPECT_FALSE(w.form.last_stop());
      EXPECT_FALSE(w.form.closed());
      EXPECT_EQ(std::ranges::count(w.host.calls, "close"), 0);  // the host was not asked to close
      w.run({"cmb_gj#2", "txt_ms=100", "Command1!"});
      EXPECT_EQ(w.get("Text1"), ".17");  // 0.17097 at Ms = 100 kN m
      EXPECT_EQ(w.form.messages().size(), 1u);
    }
  }
}

TEST(Form_lf, UnusedInputsAreDisabledWithTheirLabel) {
  Window w;
  for (const char* name : {"cmb_sy", "txt_dy", "txt_ny", "txt_l", "txt_ns", "heading_compression"})
    EXPECT_FALSE(w.form.control(name).enabled) << name;
  for (const char* name :
       {"cmb_gj", "cmb_sl", "txt_dl", "txt_nl", "cmb_gjpl", "txt_ms", "Command1"})
    EXPECT_TRUE(w.form.control(name).enabled) << name;
  w.run({"txt_l=9000", "Command1!"});
  EXPECT_EQ(w.get("txt_l"), "3600");
}

// After a first press, each zero divisor stops the next on the input to
// change and empties the width; the note stays. A count, diameter or width
// no beam has is refused as it is read: the width stays, out of date.
TEST(Form_lf, ZeroDivisorsStopOnTheirInput) {
  const struct {
    std::vector<std::string> steps;
    const char* control;
    bool refused = false;
  } cases[] = {
      {{"txt_nl=0"}, "txt_nl", true},
      {{"txt_dl=0"}, "txt_dl", true},
      // A diameter that is 0 in single precision: no tension steel at all.
      {{"txt_dl=1e-200"}, "txt_dl"},
      {{"txt_ms=0"}, "txt_ms"},
      // h0 = 37.5 - 37.5, and a section below its bars.
      {{"txt_h=37.5"}, "txt_h"},
      {{"txt_h=20"}, "txt_h"},
      {{"txt_hfl=250"}, "txt_bfl"},
      {{"txt_b=0"}, "txt_b", true},
  };
  Window reference;
  reference.press();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps.back());
    Window w;
    w.press();
    w.run(c.steps);
    const Stop stop = w.stopped_press();
    EXPECT_EQ(stop.control, c.control);
    EXPECT_EQ(stop.cause, c.refused ? Stop::Cause::Read : Stop::Cause::Guard);
    EXPECT_EQ(w.get("Text1"), c.refused ? reference.get("Text1") : "");
    EXPECT_EQ(w.get("txt_jss"), golden("permissible_widths.txt"));
    EXPECT_FALSE(w.form.current());
  }
}

// The sentences of a refusal and of a section with no effective depth.
TEST(Form_lf, StopSentencesNameTheInput) {
  const struct {
    const char* step;
    const char* sentence;
  } cases[] = {
      {"txt_b=0", "“宽”应大于 0 mm，现为 0。"},
      {"txt_dl=-20", "“受拉钢筋直径”应大于 0 mm，现为 -20。"},
      {"txt_hfl=-100", "“受拉区翼缘厚”应不小于 0 mm，现为 -100。"},
      // It gave a crack width of -3.489 mm.
      {"txt_h=20",
       "截面高 h = 20 mm 不大于受拉钢筋合力点到受拉边的距离 37.5 mm，有效高度 h0 不为正，"
       "请加大“高”或减小“受拉钢筋直径”。"},
      // A cover no section can hold, which the deflection window refuses as well.
      {"cmb_bhc=600",
       "砼保护层厚度 c = 600 mm 加钢筋直径 d = 25 mm 不小于截面高 h = 500 mm，钢筋不在截面内，"
       "请减小“砼保护层厚度”或“受拉钢筋直径”，或加大“高”。"},
      {"txt_hfl=600",
       "受拉区翼缘厚 hf = 600 mm 大于截面高 h = 500 mm，请减小“受拉区翼缘厚”或加大“高”。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    Window w({c.step});
    EXPECT_EQ(w.stopped_press().sentence, c.sentence);
  }
}

}  // namespace
}  // namespace zh
