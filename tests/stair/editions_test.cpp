// The plate stair under the codes in force (规范版本 item 1). Expected values
// are worked by an independent model from the codes' formulas and the
// window's own rules that stay (thickness, moment coefficient, the railing's
// share 120/b_t, 15 mm cover, HPB300 below 12 mm and HRB400 from 12 mm):
// the defaults give G = 15.2 kN, g = 7.88 kN/m, p = Int(100(1.3g + 1.5q))/100
// = 13.24, M = 5.296e6 N·mm; C25 (f_c 11.9, f_tk 1.78, E_c 28000), HPB300
// (f_y 270, E_s 210000, ν 0.7): A_s = 350, s = 224; under the
// quasi-permanent load g + 0.4q: ψ = 0.49118, B = B_s/2, f = 14.04,
// w = 0.12861 cut to 0.128.
#include <gtest/gtest.h>

#include "../support/day.hpp"
#include "../support/window.hpp"
#include "stair/form_lt.hpp"

namespace zh {
namespace {

struct Window : test::Window<form_lt> {
  explicit Window(const std::vector<std::string>& steps = {})
      : test::Window<form_lt>(steps, test::kDay) {}
};

TEST(form_lt, CurrentEditionStair) {
  const struct {
    const char* name;
    std::vector<std::string> steps;
    std::map<std::string, std::string> fields;
    std::string design_load, checks;  // report lines 30 and 39
  } cases[] = {
      {"defaults",
       {"command1!"},
       {{"text11", "80"},
        {"text13", "D10@224"},
        {"text12", "HPB300 350"},
        {"Text15", "HPB300 350"},
        {"Text17", "1/142"},
        {"Text9", "1.3*g+1.5*q"}},
       "    总荷载(设计值) = 13.24 kN/m(控制组合方式:1.3*g+1.5*q)",
       "    计算挠度:14.04 mm 计算裂缝:0.128 mm"},
      {"ten steps 1650 high: h = 90, M = 8.14375e6",
       {"text1=10", "text3=1650", "command1!"},
       {{"text11", "90"}, {"text13", "D10@168"}, {"Text15", "HPB300 467"}, {"Text17", "1/128"}},
       "    总荷载(设计值) = 13.03 kN/m(控制组合方式:1.3*g+1.5*q)",
       "    计算挠度:19.48 mm 计算裂缝:0.126 mm"},
      {"a spacing of 150 typed: A_s 523",
       {"command1!", "Text14=150"},
       {{"text13", "D10@224"}, {"Text15", "HPB300 523"}, {"Text17", "1/207"}},
       "    总荷载(设计值) = 13.24 kN/m(控制组合方式:1.3*g+1.5*q)",
       "    计算挠度:9.66 mm 计算裂缝:0.058 mm"},
      // 3.5 kN/m² and 1.2 kN/m on the railing: q_k = 3.5 + 1.2 × 120/1500 = 3.596.
      {"a canteen's stair",
       {"cmb_building#2", "command1!"},
       {{"text13", "D10@187"}, {"text12", "HPB300 419"}, {"Text17", "1/169"}},
       "    总荷载(设计值) = 15.63 kN/m(控制组合方式:1.3*g+1.5*q)",
       "    计算挠度:11.83 mm 计算裂缝:0.092 mm"},
      {"12 mm bars: HRB400, f_y 360",
       {"text10=12", "command1!"},
       {{"text13", "D12@423"}, {"text12", "HRB400 267"}, {"Text17", "1/90"}},
       "    总荷载(设计值) = 13.24 kN/m(控制组合方式:1.3*g+1.5*q)",
       "    计算挠度:22.05 mm 计算裂缝:0.207 mm"},
      {"C30 simply supported: M = pl²/8",
       {"cmb_concrete#1", "cmb_kkm#0", "command1!"},
       {{"text13", "D10@179"}, {"text12", "HPB300 438"}, {"Text17", "1/174"}},
       "    总荷载(设计值) = 13.24 kN/m(控制组合方式:1.3*g+1.5*q)",
       "    计算挠度:11.45 mm 计算裂缝:0.115 mm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w({"cmb_edition#1"});
    w.run(c.steps);
    test::expect_texts(w.form, c.fields);
    const std::vector<std::string> lines = test::lines_of(w.report());
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines[4], "    依据:GB/T 50010-2010(2024年版)、GB 55001-2021、GB 55008-2021");
    EXPECT_EQ(lines[29], c.design_load);
    EXPECT_EQ(lines[38], c.checks);
  }
}

// The stair's live load goes by building, with the railing's vertical load
// where the building has one; an older list's use carries over.
TEST(form_lt, TheBuildingCarriesOverAndTheSheetChecksItsLimits) {
  Window w({"cmb_hhz#2", "cmb_edition#1"});
  EXPECT_EQ(w.get("cmb_building"), "食堂.剧场.电影院.车站.礼堂.展览馆.体育场(3.5)");
  EXPECT_EQ(w.get("cmb_concrete"), "C25");  // C20 is below the least grade
  w.form.record_sheet(true);
  w.run({"cmb_env#1", "command1!"});
  const SheetDocument d = w.form.sheet_document();
  // f = 11.83 mm against l0/200 = 10; w = 0.092 against 0.2 (二a); C25 ≥ C25.
  ASSERT_EQ(d.checks.size(), 3u);
  EXPECT_FALSE(d.checks[0].ok);
  EXPECT_DOUBLE_EQ(d.checks[0].limit, 10);
  EXPECT_TRUE(d.checks[1].ok);
  EXPECT_DOUBLE_EQ(d.checks[1].limit, 0.2);
  EXPECT_TRUE(d.checks[2].ok);
}

}  // namespace
}  // namespace zh
