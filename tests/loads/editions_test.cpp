// The floor loads under the codes in force (规范版本 item 1): the live loads
// of GB 55001-2021, the one basic combination 1.3D + 1.5L and ψ_q. Expected
// values are worked by hand: D is the window's own sum (4.4 kN/m² by
// default), P_d = 1.3D + 1.5L, P_q = D + ψ_q L, P = P_d/1.25.
#include <gtest/gtest.h>

#include "../support/day.hpp"
#include "../support/window.hpp"
#include "loads/form_lmhz.hpp"

namespace zh {
namespace {

struct Window : test::Window<form_lmhz> {
  explicit Window(const std::vector<std::string>& steps = {})
      : test::Window<form_lmhz>(steps, test::kDay) {}
};

TEST(form_lmhz, CurrentEditionLoads) {
  const struct {
    const char* name;
    std::vector<std::string> steps;
    std::map<int, std::string> lines;  // of the report, 1-based
  } cases[] = {
      // 1.3 × 4.4 + 1.5 × 2.0 = 8.72; 4.4 + 0.4 × 2.0 = 5.2; 8.72/1.25 = 6.976.
      {"homes",
       {},
       {{2, "    (依据 GB 55001-2021《工程结构通用规范》、GB 50009-2012《建筑结构荷载规范》)"},
        {13, "    活载[住宅.宿舍.旅馆.医院病房.托儿所.幼儿园(2.0)](标准值) = 2 kN/m2"},
        {14, "    活载准永久值系数ψq = 0.4"},
        {18, "    恒载+活载总设计值(1.3恒+1.5活) = 8.72 kN/m2"},
        {19, "    恒载+活载准永久值(恒+ψq活) = 5.2 kN/m2"},
        {20, "    (恒载+活载总设计值)/1.25（适用于TBSA） = 6.976 kN/m2"}}},
      // D = 4.9 with a 120 slab; canteens 3.0 now (2.5 before): 6.37 + 4.5 = 10.87.
      {"canteen, 120 slab",
       {"txt_h=120", "cmb_use#2"},
       {{14, "    活载准永久值系数ψq = 0.5"},
        {18, "    恒载+活载总设计值(1.3恒+1.5活) = 10.87 kN/m2"},
        {19, "    恒载+活载准永久值(恒+ψq活) = 6.4 kN/m2"},
        {20, "    (恒载+活载总设计值)/1.25（适用于TBSA） = 8.696 kN/m2"}}},
      // A use of the program's own has no ψ_q: 5.72 + 4.5 = 10.22, and no
      // quasi-permanent value.
      {"a use the table does not list",
       {"cmb_use#27"},
       {{14, "    活载准永久值系数ψq: 规范未列此用途，未给出"},
        {18, "    恒载+活载总设计值(1.3恒+1.5活) = 10.22 kN/m2"},
        {19, "    (恒载+活载总设计值)/1.25（适用于TBSA） = 8.176 kN/m2"}}},
      // A roof nobody walks on: ψ_q 0, P_q = D.
      {"a roof",
       {"cmb_use#24"},
       {{14, "    活载准永久值系数ψq = 0"},
        {18, "    恒载+活载总设计值(1.3恒+1.5活) = 6.47 kN/m2"},
        {19, "    恒载+活载准永久值(恒+ψq活) = 4.4 kN/m2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window w({"cmb_edition#1"});
    w.run(c.steps);
    w.press();
    const std::vector<std::string> lines = test::lines_of(w.report());
    for (const auto& [n, text] : c.lines) {
      ASSERT_LE(static_cast<std::size_t>(n), lines.size());
      EXPECT_EQ(lines[static_cast<std::size_t>(n) - 1], text) << "line " << n;
    }
  }
}

// The use carries over as the edition changes; the report values a batch
// row holds are the edition's.
TEST(form_lmhz, TheUseCarriesOverAndTheBatchValuesFollowTheEdition) {
  Window w({"cmb_hhz#2", "cmb_edition#1"});
  EXPECT_EQ(w.get("cmb_use"), "食堂.餐厅.试验室.阅览室.会议室.一般资料档案室(3.0)");
  EXPECT_FALSE(w.form.control("cmb_hhz").visible);
  w.press();
  const std::vector<Form::ReportValue> values = w.form.report_values();
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[1].text, "3");
  EXPECT_EQ(values[2].text, "8.176");  // (1.3 × 4.4 + 1.5 × 3.0)/1.25
  w.run({"cmb_use#10", "cmb_edition#0"});
  EXPECT_EQ(w.get("cmb_hhz"), "密集柜书库(12.0)");
}

}  // namespace
}  // namespace zh
