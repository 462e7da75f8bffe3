// What each beam window's picture draws from, as a press leaves it: the
// sizes it read and the bars it wrote, for the window's defaults and for a
// case at an edge; nothing to draw before a press or after one that stopped.
// The picture made from it draws those bars and names what the results name.
#include <gtest/gtest.h>

#include "../support/picture_check.hpp"
#include "../support/window.hpp"
#include "beam/drawings/form_fjgj.hpp"
#include "beam/drawings/form_gjpl.hpp"
#include "beam/drawings/form_lpgl.hpp"
#include "beam/drawings/form_yj.hpp"
#include "beam/drawings/form_zjpl.hpp"
#include "beam/drawings/form_zlgj.hpp"
#include "beam/form_fjgj.hpp"
#include "beam/form_gjpl.hpp"
#include "beam/form_lpgl.hpp"
#include "beam/form_yj.hpp"
#include "beam/form_zjpl.hpp"
#include "beam/form_zlgj.hpp"

namespace zh {
namespace {

TEST(BeamSketches, BarsPerLayer) {
  test::Window<Form_zjpl> w;
  EXPECT_FALSE(w.form.sketch().drawn);
  w.press();
  const Form_zjpl::Sketch& s = w.form.sketch();
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ(s.d, 20);
  EXPECT_EQ(s.b, 200);
  EXPECT_EQ(s.c, 25);
  EXPECT_EQ(s.top, 3);
  EXPECT_EQ(s.bottom, 4);
  const drawing::Size size{300, 280};
  EXPECT_EQ(test::bars_in(picture_of(s, size)), 3 + 4);
  EXPECT_TRUE(test::writes(picture_of(s, size), "面筋 3D20"));
  EXPECT_TRUE(test::writes(picture_of(s, size), "底筋 4D20"));
  // The most bars of the window's cases, then a width that holds no cover.
  w.run({"Text2=1,000", "Command1!"});
  EXPECT_EQ(s.b, 1000);
  EXPECT_EQ(s.top, 19);
  EXPECT_EQ(s.bottom, 24);
  EXPECT_EQ(test::bars_in(picture_of(s, size)), 19 + 24);
  w.run({"Text2=20"});
  w.stopped_press();
  EXPECT_FALSE(s.drawn);
  EXPECT_EQ(test::texts_in(picture_of(s, size)),
            (std::vector<std::string>{"计算完成后在此绘出梁截面"}));
}

TEST(BeamSketches, BarSelection) {
  test::Window<Form_gjpl> w;
  w.press();
  const Form_gjpl::Sketch& s = w.form.sketch();
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ((std::vector<double>{s.d, s.b, s.h, s.c}), (std::vector<double>{20, 200, 500, 25}));
  const auto expect_face = [](const Form_gjpl::Sketch::Face& f, int layers, double n,
                              double per_layer, const std::string& bars, double As, double rho) {
    EXPECT_EQ(f.layers, layers);
    EXPECT_EQ(f.n, n);
    EXPECT_EQ(f.per_layer, per_layer);
    EXPECT_EQ(f.bars, bars);
    EXPECT_EQ(f.As, As);
    EXPECT_DOUBLE_EQ(f.rho, rho);
  };
  expect_face(s.bottom, 2, 6, 4, "6D20(2/4)", 1884, 1.8);
  expect_face(s.top, 2, 6, 3, "6D20(3/3)", 1884, 1.8);
  const drawing::Size size{310, 300};
  EXPECT_EQ(test::bars_in(picture_of(s, size)), 12);
  EXPECT_TRUE(test::writes(picture_of(s, size), "底筋 6D20(2/4)"));
  EXPECT_TRUE(test::writes(picture_of(s, size), "As=1884mm²  ρ=1.8%"));
  // Three layers at the bottom; the top cannot hold the bars in three.
  w.run({"Txt_asl=40", "Text2=300", "txt_h=700", "Command1!"});
  EXPECT_TRUE(s.drawn);
  expect_face(s.bottom, 3, 15, 6, "15D20(3/6/6)", 4710, 2.2);
  EXPECT_EQ(w.get("Text3"), "error");
  expect_face(s.top, 0, 15, 5, "", 0, 0);
  // The top face's bars are not drawn, and it says why.
  EXPECT_EQ(test::bars_in(picture_of(s, size)), 15);
  EXPECT_TRUE(test::writes(picture_of(s, size), "面筋：三排也放不下"));
}

TEST(BeamSketches, StirrupZones) {
  test::Window<Form_lpgl> w;
  w.press();
  const Form_lpgl::Sketch& s = w.form.sketch();
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ(s.s, 200);
  EXPECT_EQ(s.b, 250);
  EXPECT_EQ(s.legs, 2.0f);
  EXPECT_EQ(s.d, 10);
  // Each zone with its stirrups as the result names them.
  EXPECT_TRUE(test::writes(picture_of(s, {400, 220}), "10@100(2)"));
  EXPECT_TRUE(test::writes(picture_of(s, {400, 220}), "10@200(2)"));
  // The most legs; then a width that holds no cover stops the press.
  w.run({"cmb_ngj#3", "txt_lb=400", "Command1!"});
  EXPECT_EQ(w.get("Text4"), "10@100/200(8)构造");
  EXPECT_EQ(s.legs, 8.0f);
  EXPECT_EQ(s.b, 400);
  EXPECT_EQ(test::bars_in(picture_of(s, {400, 220})), 2 * 8);
  w.run({"txt_lb=50"});
  w.stopped_press();
  EXPECT_FALSE(s.drawn);
}

TEST(BeamSketches, StirrupsAndHangersUnderASecondaryBeam) {
  test::Window<Form_fjgj> w;
  w.press();
  const Form_fjgj::Sketch& s = w.form.sketch();
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ((std::vector<double>{s.F, s.b_c, s.h_c, s.h_m, s.d}),
            (std::vector<double>{200, 200, 400, 600, 8}));
  EXPECT_EQ(s.per_side, 3);
  EXPECT_EQ(s.stirrups, "3D8(I级2肢)");
  EXPECT_TRUE(s.hangers);
  EXPECT_EQ(s.alpha, 60);
  EXPECT_EQ(s.d_h, 12);
  EXPECT_EQ(s.hanger_bars, "2D12(II级)");
  for (const char* label : {"F=200kN", "每侧3D8(I级2肢)", "2D12(II级)", "60°"})
    EXPECT_TRUE(test::writes(picture_of(s, {440, 270}), label)) << label;
  // Below 100 kN the stirrups take the whole load: no hangers to draw.
  w.run({"txt_F=50", "Command1!"});
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ(s.per_side, 2);
  EXPECT_EQ(s.stirrups, "2D8(I级2肢)");
  EXPECT_FALSE(s.hangers);
  EXPECT_TRUE(test::writes(picture_of(s, {440, 270}), "不用配吊筋"));
}

TEST(BeamSketches, FoldedBeamCorner) {
  test::Window<Form_zlgj> w;
  w.press();
  const Form_zlgj::Sketch& s = w.form.sketch();
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ((std::vector<double>{s.hb, s.alpha, s.n_l, s.d_l, s.n_ly, s.d}),
            (std::vector<double>{600, 120, 3, 18, 0, 8}));
  EXPECT_EQ(s.per_side, 6);
  EXPECT_EQ(s.stirrups, "6D8(I级2肢)");
  EXPECT_NEAR(s.spread, 150, 1e-3);
  EXPECT_EQ(s.spacing, 29);
  for (const char* label : {"每侧6D8(I级2肢) @29", "受拉纵筋3D18", "120°", "150"})
    EXPECT_TRUE(test::writes(picture_of(s, {340, 300}), label)) << label;
  // One stirrup a side: its count is written, but the press stops before
  // a spacing, and there is nothing to draw.
  w.run({"txt_nl=1", "txt_dl=12"});
  w.stopped_press();
  EXPECT_EQ(w.get("Txt_gj"), "1D8(I级2肢)");
  EXPECT_FALSE(s.drawn);
}

TEST(BeamSketches, SideBars) {
  test::Window<Form_yj> w;
  w.press();
  const Form_yj::Sketch& s = w.form.sketch();
  EXPECT_TRUE(s.drawn);
  EXPECT_TRUE(s.needed);
  EXPECT_EQ((std::vector<double>{s.b, s.h, s.as, s.hf, s.hw}),
            (std::vector<double>{200, 600, 35, 100, 465}));
  EXPECT_EQ(s.n, 1);
  EXPECT_EQ(s.d, 12);
  EXPECT_EQ(s.bars, "1D12");
  EXPECT_EQ(s.As, 113);
  // The four bars in the stirrup's bends and one side bar on each face.
  EXPECT_EQ(test::bars_in(picture_of(s, {300, 330})), 4 + 2);
  EXPECT_TRUE(test::writes(picture_of(s, {300, 330}), "腰筋：每侧1D12（113mm²）"));
  // A web under 450 mm needs no side bars: the press ends at its notice,
  // and the picture says so.
  w.run({"txt_h=500", "Command1!"});
  EXPECT_TRUE(s.drawn);
  EXPECT_FALSE(s.needed);
  EXPECT_EQ(s.hw, 365);
}

}  // namespace
}  // namespace zh
