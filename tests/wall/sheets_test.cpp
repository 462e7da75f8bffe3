// The calculation sheet of the boundary element window: for the default case
// and a case for each branch the rules take, every line recomputes from its
// numbers, every plain-number result is a line's value, and the forms a
// person reads carry every line; a stopped press gives a sheet that says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/sheet_forms.hpp"
#include "support/sheet_check.hpp"
#include "wall/form_ysgj.hpp"

namespace zh {
namespace {

struct Case {
  std::string name;
  std::vector<std::string> steps;
  // Symbols the branch records, and whether the last step stops.
  std::vector<std::string> symbols = {};
  bool stops = false;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"plain end",
       {"Command1!"},
       {"k_lc",       "l_c",  "l_1",  "l_1cor",     "b_cor",      "A_cor",   "l_2cor",  "f_yv",
        "A_sv1",      "ρ_v1", "ρ_v2", "ρ_v(n_L=3)", "ρ_v(n_L=4)", "n_L",     "ρ_v1,规", "ρ_v1,实",
        "ρ_v(n_2=1)", "n_2",  "n_Lc", "ρ_v2,规",    "ρ_v2,实",    "ρ_l,min", "n_纵",    "ρ_l"}},
      {"short thin wall: 450 mm and 400 mm", {"Text1=200", "Text4=1000", "Command1!"}, {"l_c"}},
      {"an odd count made even", {"Text11=120", "Command1!"}, {"n_L"}},
      {"10 mm stirrups: grade I, a second search past its start",
       {"Text2=10", "Command1!"},
       {"f_yv", "ρ_v(n_2=2)", "ρ_v(n_2=3)"}},
      {"thick long wall, grade one at 9 degrees",
       {"Text1=500", "Text4=6000", "cmb_kzdj#0", "Cmb_Hnt#8", "Text11=100", "Text2=14", "Text17=25",
        "Command1!"},
       {"l_1", "ρ_v1,min"}},
      {"T end with no legs added",
       {"cmb_qnx#1", "Text8=200", "Command1!"},
       {"l_1f", "l_fcor", "b_fcor", "l_cf", "ρ_v(n_f=3)", "n_f", "x_f", "n_fa", "n_wa", "A_col"}},
      {"T end with legs added",
       {"cmb_qnx#1", "Text8=400", "Text4=6000", "cmb_kzdj#0", "Cmb_Hnt#8", "Text11=100",
        "Command1!"},
       {"n_fa", "n_wa"}},
      {"L corner", {"cmb_qnx#2", "Text8=200", "Command1!"}, {"r", "n_w", "n_f", "l_cf"}},
      {"L corner, thin web: no web legs added",
       {"cmb_qnx#2", "Text8=350", "Text1=250", "Text4=5000", "cmb_kzdj#1", "Cmb_Hnt#3", "Text2=10",
        "Command1!"},
       {"n_wa,计", "n_wa"}},
      {"end column", {"cmb_qnx#3", "Text9=800", "Command1!"}, {"l_1", "l_c", "l_1f"}},
      {"end column below 2 bw: the window's notice", {"cmb_qnx#3", "Text9=600", "Command1!"}},
      {"T end without a flange: the window's notice", {"cmb_qnx#1", "Command1!"}, {"l_1"}},
      {"a search at its limit", {"Text11=1e300", "Command1!"}, {"ρ_v(n_L=1000000)"}, true},
      {"bars of no area", {"Text17=1e-200", "Command1!"}, {"n_Lc"}, true},
      {"no stirrup", {"Text2=0", "Command1!"}, {}, true},
  };
  return all;
}

TEST(WallSheets, EveryLineRecomputesAndEveryResultIsALine) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Form_ysgj form;
    form.record_sheet(true);
    test::run_steps(form, c.steps, c.stops);
    test::expect_honest_sheet(form);
    // Recording changes no text the window shows, nor what its sketch draws.
    Form_ysgj plain;
    test::run_steps(plain, c.steps, c.stops);
    test::expect_same_texts(form, plain);
    EXPECT_EQ(form.sketch().nw, plain.sketch().nw);
    EXPECT_EQ(form.sketch().lc, plain.sketch().lc);
    const SheetDocument d = form.sheet_document();
    test::expect_lines(d, {.symbols = c.symbols});
    test::expect_stopped_as(form, d, c.stops);
  }
}

// A leg search is told by its last count short of the required ratio and the
// first that passes it, not by every count it tried; the end column records
// none of the stirrups it does not use.
TEST(WallSheets, ALegSearchIsToldByItsLastTries) {
  Form_ysgj form;
  form.record_sheet(true);
  form.open(Today{2003, 7, 15, "/"});
  ASSERT_TRUE(form.click("Command1"));
  SheetDocument d = form.sheet_document();
  EXPECT_FALSE(test::sheet_line(d, "ρ_v(n_L=2)"));
  const SheetLine* at = test::sheet_line(d, "ρ_v(n_L=4)");
  ASSERT_TRUE(at);
  EXPECT_EQ(at->condition, "ρ_v(n_L=4) > ρ_v1");
  EXPECT_EQ(at->values, "(4*351 + 2*326)*113.04/(150*114426)");
  // The ratios shown are checked against the required ones.
  ASSERT_EQ(d.checks.size(), 2u);
  EXPECT_TRUE(d.checks[0].ok);

  ASSERT_TRUE(form.pick("cmb_qnx", 3));
  ASSERT_TRUE(form.type("Text9", "800"));
  ASSERT_TRUE(form.click("Command1"));
  d = form.sheet_document();
  for (const char* symbol : {"f_yv", "A_sv1", "ρ_v1", "n_L"})
    EXPECT_FALSE(test::sheet_line(d, symbol)) << symbol;
}

// The second segment shows one leg fewer than its search found, and the
// ratio of those: with 10 mm stirrups that is below the required ratio, and
// the sheet says so.
TEST(WallSheets, TheSecondSegmentsShownLegsAreCheckedAsShown) {
  Form_ysgj form;
  form.record_sheet(true);
  form.open(Today{2003, 7, 15, "/"});
  ASSERT_TRUE(form.type("Text2", "10"));
  ASSERT_TRUE(form.click("Command1"));
  const SheetDocument d = form.sheet_document();
  ASSERT_EQ(d.checks.size(), 2u);
  EXPECT_EQ(d.checks[1].what, "ρ_v2,实 ≥ ρ_v2,规");
  EXPECT_FALSE(d.checks[1].ok);
  EXPECT_EQ(form.text_of("Text15"), ".868048910154173");
}

}  // namespace
}  // namespace zh
