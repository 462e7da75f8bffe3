// What the floor loads picture draws from, as a press leaves it: the
// thicknesses it read, the finish as the report names it and the services,
// for the window's defaults and with the cover, a layer of 0 mm and the
// supplementary finish; nothing to draw before a press or after one that
// stopped.
#include <gtest/gtest.h>

#include <vector>

#include "../support/picture_check.hpp"
#include "../support/window.hpp"
#include "loads/drawings/form_lmhz.hpp"
#include "loads/form_lmhz.hpp"

namespace zh {
namespace {

std::vector<double> thicknesses(const form_lmhz::Sketch& s) {
  return {s.hs, s.hc, s.tm, s.t, s.tp};
}

TEST(FloorSketch, DefaultFloor) {
  test::Window<form_lmhz> w;
  EXPECT_FALSE(w.form.sketch().drawn);
  w.press();
  const form_lmhz::Sketch& s = w.form.sketch();
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ(thicknesses(s), (std::vector<double>{0, 0, 20, 100, 20}));
  EXPECT_EQ(s.finish, "大理石");
  EXPECT_FALSE(s.equipment);
  for (const char* label : {"大理石", "水泥砂浆面层", "楼板", "纸筋灰底层", "100"})
    EXPECT_TRUE(test::writes(picture_of(s, {300, 190}), label)) << label;
}

TEST(FloorSketch, CoveredFloorWithItsOwnFinish) {
  test::Window<form_lmhz> w(
      {"Check3!", "txt_ft=600", "txt_mc=0", "Check1!", "Check5!", "txt_cl=地砖", "Command1!"});
  const form_lmhz::Sketch& s = w.form.sketch();
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ(thicknesses(s), (std::vector<double>{600, 0, 0, 100, 20}));
  EXPECT_EQ(s.finish, "地砖");
  EXPECT_TRUE(s.equipment);
  for (const char* label : {"覆土", "地砖", "设备吊管", "600"})
    EXPECT_TRUE(test::writes(picture_of(s, {300, 190}), label)) << label;
  // The cover unticked keeps its fields' texts but is not drawn.
  w.run({"Check3!", "Command1!"});
  EXPECT_EQ(thicknesses(s), (std::vector<double>{0, 0, 0, 100, 20}));
  w.run({"txt_h=0"});
  w.stopped_press();
  EXPECT_FALSE(s.drawn);
}

}  // namespace
}  // namespace zh
