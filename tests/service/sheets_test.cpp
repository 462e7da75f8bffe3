// The calculation sheets of the serviceability windows: for the default case
// and a case for each branch the rules take, every line recomputes from its
// numbers, every plain-number result is a line's value, and the forms a
// person reads carry every line; a stopped press gives a sheet that says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "core/sheet_forms.hpp"
#include "service/form_lf.hpp"
#include "service/form_nd.hpp"
#include "support/sheet_check.hpp"

namespace zh {
namespace {

struct Case {
  std::string name;
  std::function<std::unique_ptr<Form>()> make;
  std::vector<std::string> steps;
  // Symbols the branch records, and whether the last step stops.
  std::vector<std::string> symbols = {};
  bool stops = false;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"nd moment mode, psi within its bounds",
       test::maker<Form_nd>(),
       {"Command1!"},
       {"A_s", "h_0", "α_E", "ρ", "A_te", "σ_sk", "ρ_te", "ψ", "γ_f'", "B_s", "θ", "B", "f",
        "l_0/f"}},
      {"nd load mode, psi raised to 0.4",
       test::maker<Form_nd>(),
       {"Option1!", "Command1!"},
       {"M_s", "M_l", "ψ_计"}},
      {"nd load mode over a cantilever",
       test::maker<Form_nd>(),
       {"Label20!", "cmb_lzz#1", "Command1!"},
       {"M_s", "M_l"}},
      {"nd compression bars equal to the tension bars: theta 1.6",
       test::maker<Form_nd>(),
       {"txt_ny=3", "Command1!"},
       {"A_s'", "ρ'", "θ"}},
      {"nd compression and tension flanges",
       test::maker<Form_nd>(),
       {"txt_bf=600", "txt_hf=100", "txt_bfl=600", "txt_hfl=100", "Command1!"},
       {"γ_f'", "A_te"}},
      {"nd psi capped at 1",
       test::maker<Form_nd>(),
       {"Cmb_Hnt#0", "txt_ms=300", "Command1!"},
       {"ψ"}},
      {"nd single-precision cover and a long span",
       test::maker<Form_nd>(),
       {"cmb_bhc=37.9", "Cmb_Hnt#0", "txt_ms=139", "txt_ml=113", "txt_l=7169", "Command1!"},
       {"h_0", "f"}},
      {"nd section below its cover", test::maker<Form_nd>(), {"txt_h=30", "Command1!"}, {}, true},
      {"nd refused width", test::maker<Form_nd>(), {"txt_b=0", "Command1!"}, {}, true},
      {"lf one row",
       test::maker<Form_lf>(),
       {"Command1!"},
       {"A_s", "α_cr", "ν", "a", "h_0", "σ_sk", "ρ_te", "ψ", "w_max"}},
      {"lf two rows", test::maker<Form_lf>(), {"cmb_gjpl#1", "Command1!"}, {"a"}},
      {"lf psi raised to 0.4", test::maker<Form_lf>(), {"txt_ms=20", "Command1!"}, {"ψ_计", "ψ"}},
      {"lf psi capped at 1",
       test::maker<Form_lf>(),
       {"txt_ms=300", "Cmb_Hnt#0", "Command1!"},
       {"ψ"}},
      {"lf tension flange, grade I bars",
       test::maker<Form_lf>(),
       {"txt_bfl=400", "txt_hfl=100", "cmb_sl#0", "Command1!"},
       {"A_te", "E_s"}},
      {"lf a member type not computed", test::maker<Form_lf>(), {"cmb_gj#0", "Command1!"}, {"A_s"}},
      {"lf section below its bars", test::maker<Form_lf>(), {"txt_h=20", "Command1!"}, {}, true},
      {"lf no moment", test::maker<Form_lf>(), {"txt_ms=0", "Command1!"}, {"A_te"}, true},
  };
  return all;
}

TEST(ServiceSheets, EveryLineRecomputesAndEveryResultIsALine) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<Form> form = c.make();
    form->record_sheet(true);
    test::run_steps(*form, c.steps, c.stops);
    test::expect_honest_sheet(*form);
    // Recording changes no text the window shows.
    const std::unique_ptr<Form> plain = c.make();
    test::run_steps(*plain, c.steps, c.stops);
    test::expect_same_texts(*form, *plain);
    const SheetDocument d = form->sheet_document();
    test::expect_lines(d, {.symbols = c.symbols});
    test::expect_stopped_as(*form, d, c.stops);
  }
}

SheetDocument sheet_after(Form& form, const std::vector<std::string>& steps) {
  form.record_sheet(true);
  test::run_steps(form, steps, false);
  return form.sheet_document();
}

// The deflection stands against l0/n of its span band, support and
// requirement: 24.6 mm against 3600/200, 2.2 mm of the load mode within it,
// 24.6 (9500/3600)² mm over a 9.5 m cantilever against 9500/200.
TEST(ServiceSheets, TheDeflectionStandsAgainstItsLimit) {
  const struct {
    std::vector<std::string> steps;
    double f, limit;
    bool ok;
  } cases[] = {
      {{"Command1!"}, 24.635, 18, false},
      {{"Option1!", "Command1!"}, 2.2209, 18, true},
      {{"cmb_yq#1", "cmb_lzz#1", "txt_l=9500", "Command1!"}, 171.55, 47.5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps.front());
    Form_nd form;
    const SheetDocument d = sheet_after(form, c.steps);
    ASSERT_EQ(d.checks.size(), 1u);
    EXPECT_NEAR(d.checks[0].value, c.f, 5e-4 * c.f);
    EXPECT_DOUBLE_EQ(d.checks[0].limit, c.limit);
    EXPECT_EQ(d.checks[0].ok, c.ok);
  }
}

// The window leaves the environment to the person: the width stands against
// each permissible width its note lists.
TEST(ServiceSheets, TheCrackWidthStandsAgainstEachPermissibleWidth) {
  Form_lf form;
  const SheetDocument d = sheet_after(form, {"Command1!"});
  ASSERT_EQ(d.checks.size(), 3u);
  const double limits[] = {0.2, 0.3, 0.4};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(d.checks[i].limit, limits[i]);
    EXPECT_EQ(d.checks[i].ok, i > 0) << limits[i];
    EXPECT_NEAR(d.checks[i].value, 0.27502, 1e-5);
  }
  EXPECT_NE(sheet_text(d).find("wmax ≤ [w]：.275 ≤ .2，不满足（露天或室内高湿度环境的构件"),
            std::string::npos);
}

}  // namespace
}  // namespace zh
