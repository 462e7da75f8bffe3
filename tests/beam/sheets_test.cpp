// The calculation sheets of the beam windows: for the default case and a case
// for each branch the rules take, every line recomputes from its numbers,
// every plain-number result is a line's value, and the forms a person reads
// carry every line; a stopped press gives a sheet that says so.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "beam/form_fjgj.hpp"
#include "beam/form_gjpl.hpp"
#include "beam/form_kkl.hpp"
#include "beam/form_lpgl.hpp"
#include "beam/form_yj.hpp"
#include "beam/form_zjpl.hpp"
#include "beam/form_zlgj.hpp"
#include "core/sheet_forms.hpp"
#include "core/step.hpp"
#include "support/sheet_check.hpp"

namespace zh {
namespace {

// One row of the table: a window, the actions done to it and what its sheet must then show. It is
// filled by position, so a row that stops yet names no symbols still writes {} before true, while
// a row that ends early takes the defaults.
struct Case {
  std::string name;
  // A factory and not a finished window, so each run starts from the window's defaults and no case
  // sees another's edits. The base-class pointer lets one table hold different windows, and a row
  // holding a unique_ptr itself could not be copied out of the initializer list.
  std::function<std::unique_ptr<Form>()> make;
  // Applied in order, so edits stand before the press that reads them: NAME=TEXT types, NAME#K
  // picks item K counted from 0, NAME! clicks.
  std::vector<std::string> steps;
  // Symbols the branch records, and whether the last step stops.
  std::vector<std::string> symbols = {};
  bool stops = false;
};

const std::vector<Case>& cases() {
  // Built once, on the first call, and then shared by reference. The inputs are chosen to cross a
  // limit: two covers of 150 need 300 mm in a beam 200 wide, so that press stops; a height of 500
  // less 35 and 100 leaves a web of 365, under the 450 from which side bars are needed, where the
  // default 600 leaves 465.
  static const std::vector<Case> all = {
      {"zjpl default", test::maker<Form_zjpl>(), {"Command1!"}, {"m_面", "m_底"}},
      {"zjpl covers wider than the beam",
       test::maker<Form_zjpl>(),
       {"Text5=150", "Command1!"},
       {},
       true},
      {"gjpl two layers", test::maker<Form_gjpl>(), {"Command1!"}, {"n_底", "A_s,底", "ρ_面"}},
      {"gjpl one layer", test::maker<Form_gjpl>(), {"Txt_asl=5", "Command1!"}, {"A_s,面"}},
      {"gjpl three layers, none alone",
       test::maker<Form_gjpl>(),
       {"Txt_asl=25.5", "Command1!"},
       {"n_3底", "n_底"}},
      {"gjpl more than three layers hold", test::maker<Form_gjpl>(), {"Txt_asl=50", "Command1!"}},
      {"gjpl area no number", test::maker<Form_gjpl>(), {"Txt_asl=abc", "Command1!"}, {}, true},
      {"lpgl tbsa, diameter by the grade", test::maker<Form_lpgl>(), {"Command1!"}, {"d_min", "v"}},
      {"lpgl pkpm", test::maker<Form_lpgl>(), {"Option7!", "Command1!"}, {"q_d", "q_n"}},
      {"lpgl ordinary zone at the least ratio",
       test::maker<Form_lpgl>(),
       {"Option6!", "txt_g=0.1", "Command1!"},
       {"q_min", "q_n"}},
      {"lpgl calculated diameter, legs too far apart",
       test::maker<Form_lpgl>(),
       {"Option6!", "txt_mg=40", "txt_lb=600", "Command1!"},
       {"d_计", "s_肢"}},
      {"lpgl beam too narrow", test::maker<Form_lpgl>(), {"txt_lb=40", "Command1!"}, {}, true},
      {"fjgj stirrups and hangers",
       test::maker<Form_fjgj>(),
       {"Command1!"},
       {"F_gj", "d_吊", "h_吊"}},
      {"fjgj stirrups alone below 100 kN",
       test::maker<Form_fjgj>(),
       {"txt_F=80", "Command1!"},
       {"F_s", "n_可布"}},
      {"fjgj stirrups take all", test::maker<Form_fjgj>(), {"cmb_f1#6", "Command1!"}, {"R"}},
      {"fjgj a share, a steep hanger",
       test::maker<Form_fjgj>(),
       {"txt_F=900", "cmb_f1#3", "cmb_djj#0", "Command1!"},
       {"sinα", "F_dj"}},
      {"fjgj refused load", test::maker<Form_fjgj>(), {"txt_F=-5", "Command1!"}, {}, true},
      {"zlgj odd count made even", test::maker<Form_zlgj>(), {"Command1!"}, {"n_偶", "s"}},
      {"zlgj bars carried on",
       test::maker<Form_zlgj>(),
       {"txt_nly=1", "txt_nl=4", "Command1!"},
       {"A_s1", "N_s"}},
      {"zlgj one stirrup a side",
       test::maker<Form_zlgj>(),
       {"cmb_ngj#3", "cmb_dgj#5", "Command1!"},
       {"n_偶"},
       true},
      {"kkl middle third", test::maker<Form_kkl>(), {"cmd_js!"}, {"A_v,取", "A_sv,取", "d_0,max"}},
      {"kkl end third", test::maker<Form_kkl>(), {"cmb_kwz#1", "cmd_js!"}, {"l_端", "S_3,max"}},
      {"kkl small opening", test::maker<Form_kkl>(), {"txt_d0=50", "cmd_js!"}, {"β_V"}},
      {"kkl middling opening", test::maker<Form_kkl>(), {"txt_d0=100", "cmd_js!"}, {"h_c0/2"}},
      {"kkl section too small", test::maker<Form_kkl>(), {"txt_v=600", "cmd_js!"}, {"β_V"}},
      {"kkl chord stirrups too far apart", test::maker<Form_kkl>(), {"txt_gja=100", "cmd_js!"}},
      {"kkl opening deeper than the beam",
       test::maker<Form_kkl>(),
       {"txt_d0=600", "cmd_js!"},
       {},
       true},
      {"yj side bars", test::maker<Form_yj>(), {"Command1!"}, {"h_w", "A_规", "d_腰"}},
      {"yj web too low", test::maker<Form_yj>(), {"txt_h=500", "Command1!"}, {"h_w"}},
      {"yj torsion, spacing kept",
       test::maker<Form_yj>(),
       {"Chk_200!", "Text1=30", "chk_20!", "Command1!"},
       {"A_stl", "A_腰", "ΔA_s"}},
      {"yj refused width", test::maker<Form_yj>(), {"Txt_b=0", "Command1!"}, {}, true},
  };
  return all;
}

TEST(BeamSheets, EveryLineRecomputesAndEveryResultIsALine) {
  for (const Case& c : cases()) {
    // All rows share the assertions below, so a failure is told apart only by this name.
    SCOPED_TRACE(c.name);
    const std::unique_ptr<Form> form = c.make();
    // Has to come before the steps: recording is off by default, and a press made without it
    // leaves a sheet with no lines.
    form->record_sheet(true);
    test::run_steps(*form, c.steps, c.stops);
    test::expect_honest_sheet(*form);
    // Taken once after the last step, so the symbol check and the stop check judge the same sheet.
    const SheetDocument d = form->sheet_document();
    // A stopped case can name symbols too: with one stirrup a side, n_偶 is recorded before the
    // press stops.
    test::expect_lines(d, {.symbols = c.symbols});
    test::expect_stopped_as(*form, d, c.stops);
  }
}

// The sheet keeps the inputs it was computed from: an edit after the press
// marks it, and a new press starts it afresh.
TEST(BeamSheets, AnEditAfterThePressMarksTheSheetAndANewPressRenewsIt) {
  Form_zjpl form;
  form.record_sheet(true);
  // A fixed date keeps the run independent of the clock.
  form.open(Today{2003, 7, 15, "/"});
  // ASSERT ends the test here if the press stops, since the checks below index into the inputs it
  // recorded.
  ASSERT_TRUE(form.click("Command1"));
  ASSERT_TRUE(form.type("Text2", "300"));
  SheetDocument d = form.sheet_document();
  EXPECT_FALSE(d.current);
  // Text2 is the second input, after Combo1. The box now holds 300, but the lines were computed
  // from 200, so the sheet must go on showing 200.
  EXPECT_EQ(d.inputs[1].text, "200");
  EXPECT_NE(sheet_warning(d).find("已经改动"), std::string::npos);
  ASSERT_TRUE(form.click("Command1"));
  // The document is a copy, so it has to be fetched again to see the second press.
  d = form.sheet_document();
  EXPECT_TRUE(d.current);
  EXPECT_EQ(d.inputs[1].text, "300");
  EXPECT_EQ(sheet_warning(d), "");
  // One line each for m_面 and m_底; a press that added to the old sheet would give four.
  EXPECT_EQ(d.lines.size(), 2u);
}

// Nothing is recorded unless asked for: a window nobody reads the sheet of
// computes with plain numbers.
TEST(BeamSheets, NothingIsRecordedUnlessAsked) {
  Form_gjpl form;
  form.open(Today{2003, 7, 15, "/"});
  ASSERT_TRUE(form.click("Command1"));
  // Shows that the press ran through to its result, so the empty sheet below comes from recording
  // being off and not from a press that did nothing.
  EXPECT_EQ(form.text_of("Text4"), "6D20(2/4)");
  const SheetDocument d = form.sheet_document();
  EXPECT_TRUE(d.lines.empty());
  // Stays false after a successful press: it tells whether the sheet holds a calculation, not
  // whether the window made one.
  EXPECT_FALSE(d.calculated);
}

}  // namespace
}  // namespace zh
