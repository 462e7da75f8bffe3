// What the plate stair's picture draws from, as an action leaves it: the
// flight it read, the thickness in use and the bars the checks used, for the
// window's defaults and with both landings, a thickness and a spacing typed;
// nothing to draw before a press or after an action that stopped.
#include <gtest/gtest.h>

#include <vector>

#include "../support/picture_check.hpp"
#include "../support/window.hpp"
#include "core/numeric.hpp"
#include "stair/drawings/form_lt.hpp"
#include "stair/form_lt.hpp"

namespace zh {
namespace {

std::vector<double> flight(const form_lt::Sketch& s) {
  return {s.n1, s.n2, s.b1, s.a1, s.H, s.Ln, s.L2, s.L3, s.h, s.d, s.s};
}

TEST(StairSketch, DefaultFlight) {
  test::Window<form_lt> w;
  EXPECT_FALSE(w.form.sketch().drawn);
  w.press();
  const form_lt::Sketch& s = w.form.sketch();
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ(flight(s), (std::vector<double>{8, 9, 250, 166.6, 1500, 2000, 0, 0, 80, 10, 180}));
  for (const char* label : {"D10@180", "h=80", "8×250=2000", "1500"})
    EXPECT_TRUE(test::writes(picture_of(s, {540, 210}), label)) << label;
}

TEST(StairSketch, LandingsAndTypedValues) {
  test::Window<form_lt> w({"text4=600", "text5=900", "command1!"});
  const form_lt::Sketch& s = w.form.sketch();
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ(flight(s), (std::vector<double>{8, 9, 250, 166.6, 1500, 2000, 600, 900, 130, 10, 111}));
  // The landings folded into the span each have their length below.
  for (const char* label : {"900", "8×250=2000", "600", "h=130"})
    EXPECT_TRUE(test::writes(picture_of(s, {540, 210}), label)) << label;
  // A thickness typed draws the flight at it with the bars computed for it,
  // a spacing typed after that with the typed spacing.
  w.run({"text11=200"});
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ(s.h, 200);
  EXPECT_EQ(s.s, zh::strict(w.get("Text14")));
  w.run({"Text14=150"});
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ(s.h, 200);
  EXPECT_EQ(s.s, 150);
  // A spacing that stops leaves nothing to draw, and so does a press that stops.
  EXPECT_FALSE(w.step("Text14=0"));
  EXPECT_FALSE(s.drawn);
  w.press();
  EXPECT_TRUE(s.drawn);
  w.run({"text3=abc"});
  w.stopped_press();
  EXPECT_FALSE(s.drawn);
}

}  // namespace
}  // namespace zh
