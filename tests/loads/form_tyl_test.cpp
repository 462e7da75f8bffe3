// Active earth pressure through the window as a person uses it, and the
// formula's factors on their own.
#include "loads/form_tyl.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/window.hpp"

namespace zh {
namespace {

using Window = test::Window<Form_tyl>;

// The worked cases of formula 6.4.4; both results are cut, never rounded.
TEST(Form_tyl, ShowsKaAndEaCutAfterALiteralZero) {
  const struct {
    const char* name;
    std::vector<std::string> steps;
    const char* Ka;
    const char* Ea;
  } cases[] = {
      {"defaults: Ka 0.19937, Ea 44.858", {}, "0.199", "44.85"},
      {"no cohesion: 0.61748, 138.933", {"txt_c=0"}, "0.617", "138.93"},
      {"surcharge of 10: 0.31902, 71.780", {"txt_q=10"}, "0.319", "71.78"},
      // With pi as 3.1415926 Rankine's 1/3 comes out 0.33333335, and Ea 75.000004.
      {"vertical smooth back, level fill",
       {"txt_a=90", "txt_B=0", "txt_d=0", "txt_c=0"},
       "0.333",
       "75"},
      {"wall of 10 m: 0.39904, 359.136", {"txt_h=10"}, "0.399", "359.13"},
      {"large surcharge: Ka 1.42197 keeps its 0", {"txt_q=100"}, "01.421", "319.94"},
      {"strong cohesion: Ka -0.17696 cut downward", {"txt_c=30"}, "0-.177", "-39.82"},
      // The angle sum of 180 degrees has sine 5.4e-8 with this pi, not 0: Kq
      // is about 1.04e6 and Ka stays finite.
      {"angle sum of 180 degrees", {"txt_a=165", "txt_q=10"}, "0.302", "68.17"},
      {"lenient reads: units and words after the number",
       {"txt_c=15 kN/m2", "txt_r=18kN", "txt_q=无"},
       "0.199",
       "44.85"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(c.steps);
    w.press();
    EXPECT_EQ(w.get("txt_Ka"), c.Ka);
    EXPECT_EQ(w.get("txt_Ea"), c.Ea);
  }
}

// The worked figures, given to five decimals.
TEST(Form_tyl, FactorsOfTheFormula) {
  const struct {
    const char* name;
    gbj7_89::EarthPressureInput in;
    double Kq, eta, Ka, Ea;
  } cases[] = {
      {"defaults", {18, 5, 0, 15, 30, 70, 15, 15}, 1, 0.33333, 0.19937, 44.858},
      {"surcharge of 10", {18, 5, 10, 15, 30, 70, 15, 15}, 1.20248, 0.33333, 0.31902, 71.780},
      {"large surcharge", {18, 5, 100, 15, 30, 70, 15, 15}, 3.02476, 0.33333, 1.42197, 319.944},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const gbj7_89::EarthPressure r = gbj7_89::active_earth_pressure(c.in);
    EXPECT_EQ(r.fault, gbj7_89::EarthPressure::Fault::None);
    EXPECT_NEAR(r.Kq.v(), c.Kq, 1e-5);
    EXPECT_NEAR(r.eta.v(), c.eta, 1e-5);
    EXPECT_NEAR(r.Ka.v(), c.Ka, 1e-5);
    EXPECT_NEAR(r.Ea.v(), c.Ea, 1e-3);
  }
  // Rankine's value, off by the constant's missing digits.
  const gbj7_89::EarthPressure rankine =
      gbj7_89::active_earth_pressure({18, 5, 0, 0, 30, 90, 0, 0});
  EXPECT_NEAR(rankine.Ka.v(), 0.33333335, 5e-9);
  EXPECT_GT(rankine.Ka.v(), 1.0 / 3 + 1e-8);
}

// A press that cannot take a step of the formula names the input to change
// and leaves no result of an earlier press standing.
TEST(Form_tyl, ZeroDivisorsAndANegativeRootWriteNoResult) {
  const struct {
    const char* name;
    std::vector<std::string> steps;
    const char* control;
    const char* sentence;
  } cases[] = {
      // γh is 0 only where the product of the two underflows.
      {"unit weight times height of 0",
       {"txt_r=5e-324", "txt_h=0.1"},
       "txt_r",
       "按“填土重度γ”的输入“5e-324”，重度与墙高之积 γh 为零"},
      {"fill sloping back against the back", {"txt_a=15", "txt_B=-15"}, "txt_B", "sin(α+β) 为零"},
      // The radians of the back's angle are 0.
      {"back whose sine is 0", {"txt_a=5e-324"}, "txt_a", "sinα 为零"},
      {"angles summing to zero", {"txt_a=30"}, "txt_d", "sin(α+β-ψ-δ) 为零"},
      {"fill steeper than its friction, no cohesion",
       {"txt_B=40", "txt_c=0"},
       "txt_B",
       "按“土的坡度β”的输入“40”、“墙背填土内摩擦角ψ”的输入“30”，式中根号下的数值为负，"
       "主动土压力无解，请修改这些输入。"},
      {"wall friction past the back's inclination",
       {"txt_d=80", "txt_c=0"},
       "txt_d",
       "根号下的数值为负"},
      {"wall of no height to speak of", {"txt_h=1e-320"}, "txt_h", "γh 过小"},
      {"surcharge past the range", {"txt_q=1e308"}, "txt_q", "超载系数 Kq 超出数值范围"},
      {"wall too high for the range", {"txt_h=1e200"}, "txt_h", "主动土压力 Ea 超出数值范围"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.press();
    w.run(c.steps);
    w.stopped_press();
    ASSERT_TRUE(w.form.last_stop());
    EXPECT_EQ(w.form.last_stop()->control, c.control);
    EXPECT_NE(w.form.last_stop()->sentence.find(c.sentence), std::string::npos)
        << w.form.last_stop()->sentence;
    EXPECT_EQ(w.get("txt_Ka"), "");
    EXPECT_EQ(w.get("txt_Ea"), "");
    EXPECT_FALSE(w.form.current());
  }
}

// Weights, heights and angles no wall or fill has are refused as they are
// read, on the input itself: the earlier results stay, out of date.
TEST(Form_tyl, InputsNoWallHasAreRefusedAsTheyAreRead) {
  const struct {
    const char* name;
    std::vector<std::string> steps;
    const char* control;
    const char* sentence;
  } cases[] = {
      {"no unit weight", {"txt_r=0"}, "txt_r", "“填土重度γ”应大于 0 kN/m³，现为 0。"},
      // A text that is no number reads as 0 here.
      {"no wall", {"txt_h=abc"}, "txt_h", "“挡土墙的高度h”应大于 0 m，现为 abc。"},
      {"horizontal back and level fill",
       {"txt_a=0", "txt_B=0"},
       "txt_a",
       "“挡土墙的墙背倾角α”应大于 0° 且小于 180°，现为 0。"},
      // It blamed the slope β.
      {"fill sloping back against a back leaning the other way",
       {"txt_a=-15"},
       "txt_a",
       "“挡土墙的墙背倾角α”应大于 0° 且小于 180°，现为 -15。"},
      {"horizontal back",
       {"txt_a=0"},
       "txt_a",
       "“挡土墙的墙背倾角α”应大于 0° 且小于 180°，现为 0。"},
      // It blamed the slope β too.
      {"back lying over the wall",
       {"txt_a=180"},
       "txt_a",
       "“挡土墙的墙背倾角α”应大于 0° 且小于 180°，现为 180。"},
      {"fill standing upright",
       {"txt_B=90"},
       "txt_B",
       "“土的坡度β”应大于 -90° 且小于 90°，现为 90。"},
      {"negative cohesion", {"txt_c=-15"}, "txt_c", "“土的粘聚力c”应不小于 0 kN/m²，现为 -15。"},
      {"negative surcharge", {"txt_q=-10"}, "txt_q", "“地表均布荷载q”应不小于 0 kN/m²，现为 -10。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.press();
    w.run(c.steps);
    w.stopped_press();
    test::expect_stopped(w.form, c.control, c.sentence);
    EXPECT_EQ(w.form.last_stop()->cause, Stop::Cause::Read);
    EXPECT_EQ(w.get("txt_Ka"), "0.199");
    EXPECT_EQ(w.get("txt_Ea"), "44.85");
    EXPECT_FALSE(w.form.current());
  }
}

}  // namespace
}  // namespace zh
