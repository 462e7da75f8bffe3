// What the bonded plate picture draws from, as a calculation leaves it: the
// beam and bars the press read and the plates it chose, for the window's
// defaults and for a beam that needs none; a width typed after the press
// redraws the soffit plate; nothing to draw after a press that stopped.
#include <gtest/gtest.h>

#include <vector>

#include "../support/picture_check.hpp"
#include "../support/window.hpp"
#include "strengthen/drawings/form_jg.hpp"
#include "strengthen/form_jg.hpp"

namespace zh {
namespace {

TEST(StrengthenSketches, BondedPlates) {
  test::Window<Form_jg> w;
  EXPECT_FALSE(w.form.sketch().drawn);
  w.press();
  const Form_jg::Sketch& s = w.form.sketch();
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ((std::vector<double>{s.b, s.h, s.a, s.d, s.n, s.d_top, s.n_top, s.t}),
            (std::vector<double>{250, 600, 35, 25, 3, 25, 2, 4}));
  EXPECT_FALSE(s.two_rows);
  EXPECT_EQ(s.bottom, 131);
  EXPECT_EQ(s.top, 87);
  EXPECT_TRUE(s.u);
  EXPECT_EQ((std::vector<double>{s.tU, s.bu, s.Lu, s.sU}), (std::vector<double>{3, 24, 150, 100}));
  const drawing::Size size{360, 230};
  EXPECT_EQ(test::bars_in(picture_of(s, size)), 3 + 2);
  for (const char* label : {"底板 4×131", "面板 4×87", "U板 3×24@100", "底筋 3D25", "面筋 2D25"})
    EXPECT_TRUE(test::writes(picture_of(s, size), label)) << label;
  // A width typed after the press is the soffit plate drawn.
  w.run({"Text9=200"});
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ(s.bottom, 200);
  // A beam that needs no plate, its bars in two rows.
  w.run({"Txt_dj(1)=1", "txt_mj(0)=1", "Txt_gj(0)=0.1", "cmb_gjpl#1", "Command1!"});
  EXPECT_TRUE(s.drawn);
  EXPECT_TRUE(s.two_rows);
  EXPECT_EQ(s.bottom, 0);
  EXPECT_EQ(s.top, 0);
  EXPECT_FALSE(s.u);
  // Two rows about a small centroid still stand inside the beam.
  EXPECT_EQ(test::bars_in(picture_of(s, size)), 3 + 2);
  EXPECT_FALSE(test::writes(picture_of(s, size), "底板 4×0"));
  // No effective depth under the cover.
  w.run({"Txt_lg(1)=30"});
  w.stopped_press();
  EXPECT_FALSE(s.drawn);
}

}  // namespace
}  // namespace zh
