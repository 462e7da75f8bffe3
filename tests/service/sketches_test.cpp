// What the deflection and crack width pictures draw from, as a press leaves
// it: the section and bars it read, the result and the limits it wrote, for
// the window's defaults and for a case at an edge; nothing to draw before a
// press or after one that stopped.
#include <gtest/gtest.h>

#include <vector>

#include "../support/picture_check.hpp"
#include "../support/window.hpp"
#include "service/drawings/form_lf.hpp"
#include "service/drawings/form_nd.hpp"
#include "service/form_lf.hpp"
#include "service/form_nd.hpp"

namespace zh {
namespace {

TEST(ServiceSketches, Deflection) {
  test::Window<Form_nd> w;
  EXPECT_FALSE(w.form.sketch().drawn);
  w.press();
  const Form_nd::Sketch& s = w.form.sketch();
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ((std::vector<double>{s.b, s.h, s.bf_c, s.hf_c, s.bf, s.hf, s.a}),
            (std::vector<double>{250, 400, 0, 0, 0, 0, 35}));
  EXPECT_EQ((std::vector<double>{s.d, s.n, s.d_c, s.n_c}), (std::vector<double>{20, 3, 20, 0}));
  EXPECT_EQ(s.f_text, "24.6");
  EXPECT_EQ(s.ratio, "1/146");
  EXPECT_EQ(s.limit, "1/200");
  EXPECT_DOUBLE_EQ(s.allowed, 18);
  EXPECT_TRUE(s.exceeded);
  const drawing::Size size{330, 300};
  EXPECT_EQ(test::bars_in(picture_of(s, size)), 3);
  for (const char* label : {"f=24.6mm", "f/l0=1/146", "1/200", "超过允许挠度"})
    EXPECT_TRUE(test::writes(picture_of(s, size), label)) << label;
  // An I section with compression bars, within its limit.
  w.run({"txt_hf=100", "txt_bf=600", "txt_hfl=120", "txt_bfl=400", "txt_ny=2", "txt_ms=50",
         "txt_ml=30", "Command1!"});
  EXPECT_EQ((std::vector<double>{s.bf_c, s.hf_c, s.bf, s.hf, s.n_c}),
            (std::vector<double>{600, 100, 400, 120, 2}));
  EXPECT_EQ(s.f_text, "4.6");
  EXPECT_EQ(s.ratio, "1/782");
  EXPECT_FALSE(s.exceeded);
  EXPECT_EQ(test::bars_in(picture_of(s, size)), 3 + 2);
  EXPECT_TRUE(test::writes(picture_of(s, size), "满足允许挠度"));
  // No effective depth left under the cover.
  w.run({"txt_h=20"});
  w.stopped_press();
  EXPECT_FALSE(s.drawn);
}

TEST(ServiceSketches, CrackWidth) {
  test::Window<Form_lf> w;
  EXPECT_FALSE(w.form.sketch().drawn);
  w.press();
  const Form_lf::Sketch& s = w.form.sketch();
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ((std::vector<double>{s.b, s.h, s.bf, s.hf, s.c, s.a, s.d, s.n}),
            (std::vector<double>{200, 500, 0, 0, 25, 37.5, 25, 3}));
  EXPECT_FALSE(s.two_rows);
  EXPECT_EQ(s.w_text, ".275");
  EXPECT_EQ((std::vector<double>(std::begin(s.limits), std::end(s.limits))),
            (std::vector<double>{0.2, 0.3, 0.4}));
  EXPECT_EQ((std::vector<bool>(std::begin(s.within), std::end(s.within))),
            (std::vector<bool>{false, true, true}));
  const drawing::Size size{300, 250};
  EXPECT_EQ(test::bars_in(picture_of(s, size)), 3);
  for (const char* label : {"3D25", "w=.275mm", "[w]=.2", "超过[w]=.2"})
    EXPECT_TRUE(test::writes(picture_of(s, size), label)) << label;
  // Five bars in two rows: the centroid 25 + d + 20 from the tension face.
  w.run({"cmb_gjpl#1", "txt_nl=5", "Command1!"});
  EXPECT_TRUE(s.two_rows);
  EXPECT_EQ(s.a, 70);
  EXPECT_EQ(s.w_text, ".139");
  EXPECT_EQ((std::vector<bool>(std::begin(s.within), std::end(s.within))),
            (std::vector<bool>{true, true, true}));
  EXPECT_EQ(test::bars_in(picture_of(s, size)), 5);
  EXPECT_TRUE(test::writes(picture_of(s, size), "5D25(双排)"));
  EXPECT_TRUE(test::writes(picture_of(s, size), "满足各允许值"));
  // A member the window does not compute leaves the picture as the result.
  w.run({"cmb_gj#0", "Command1!"});
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ(s.w_text, ".139");
  w.run({"cmb_gj#2", "txt_h=30"});
  w.stopped_press();
  EXPECT_FALSE(s.drawn);
}

}  // namespace
}  // namespace zh
