// The calculation sheet of the plate stair: for the default case and a case
// for each branch the rules take (and each override a person types), every
// line recomputes from its numbers, every plain-number result is a line's
// value, the deflection and the crack width stand against their limits, and
// a stopped press gives a sheet that says so. Recording changes no field.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/sheet_forms.hpp"
#include "core/step.hpp"
#include "stair/form_lt.hpp"
#include "support/sheet_check.hpp"

namespace zh {
namespace {

struct Case {
  std::string name;
  std::vector<std::string> steps;
  // Symbols the branch records, lines with their values, conditions that
  // chose a branch, checks with their verdicts, and whether the last step stops.
  std::vector<std::string> symbols = {};
  std::map<std::string, double> values = {};
  std::vector<std::string> conditions = {};
  std::map<std::string, bool> checks = {};
  bool stops = false;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"default: the dead-load combination governs, grade I bars",
       {"command1!"},
       {"n_2", "a_1",  "L_s",    "l_0", "h_计", "G_s", "G_t", "G_m", "G_p",
        "G_f", "G",    "g",      "p_1", "p_2",  "M",   "h_0", "ω",   "A_s",
        "s",   "s_实", "A_s,实", "σ_s", "ρ_te", "ψ",   "B_s", "B",   "n_f"},
       {{"h", 80},
        {"p", 12.59},
        {"A_s", 434},
        {"s", 180},
        {"A_s,实", 436},
        {"f", 14.44},
        {"w_max", 0.148},
        {"f_lim", 10}},
       {"p_1 > p_2", "d < 12 mm", "l_0 < 7 m"},
       {{"f ≤ f_lim", false}, {"w_max ≤ w_lim", true}}},
      {"the live-load combination governs",
       {"cmb_hhz#2", "command1!"},
       {"p_2"},
       {{"q", 3.5}},
       {"p_1 ≤ p_2"}},
      {"grade II bars from 12 mm", {"text10=12", "command1!"}, {}, {{"f_y", 310}}, {"d ≥ 12 mm"}},
      {"landings folded in, a span of 7 to 9 m",
       {"text1=24", "text4=500", "text5=500", "command1!"},
       {"f_lim"},
       {{"l_0", 7000}},
       {"7 m ≤ l_0 ≤ 9 m"}},
      {"a span past 9 m", {"text1=40", "command1!"}, {}, {{"l_0", 10000}}, {"l_0 > 9 m"}},
      {"a thickness typed recalculates on the computed geometry",
       {"command1!", "text11=100"},
       {"a_1"},
       {{"h_计", 80}, {"h", 100}, {"s", 235}, {"f", 9.62}},
       {"斜板厚度经人工干预"},
       {{"f ≤ f_lim", true}, {"w_max ≤ w_lim", true}}},
      {"a spacing typed checks the bars at it",
       {"command1!", "Text14=150"},
       {"s"},
       {{"s", 180}, {"s_实", 150}, {"A_s,实", 523}, {"f", 12.74}},
       {"输入的间距不同于 s"}},
      {"a thickness and then a spacing typed: ψ held at its least",
       {"command1!", "text11=100", "Text14=150"},
       {},
       {{"h", 100}, {"s_实", 150}, {"ψ", 0.4}, {"f", 5.75}, {"w_max", 0.068}}},
      {"a thickness typed after a spacing takes the computed spacing again",
       {"command1!", "Text14=150", "text11=100"},
       {},
       {{"s_实", 235}, {"A_s,实", 334}}},
      {"an emptied thickness keeps the one in use",
       {"command1!", "text11=100", "text11="},
       {},
       {{"h", 100}}},
      {"a tread count that is no number", {"text1=八", "command1!"}, {}, {}, {}, {}, true},
      {"a thickness too thin for the moment",
       {"command1!", "text11=30"},
       {},
       {{"h", 30}},
       {},
       {},
       true},
  };
  return all;
}

TEST(StairSheet, EveryLineRecomputesAndEveryResultIsALine) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    form_lt form;
    form.record_sheet(true);
    test::run_steps(form, c.steps, c.stops);
    test::expect_honest_sheet(form);
    const SheetDocument d = form.sheet_document();
    test::expect_lines(d, {c.symbols, c.values, c.conditions, c.checks});
    // A recalculation replaces what it computes again: no quantity or check twice.
    std::set<std::string> symbols, checks;
    for (const SheetLine& l : d.lines) EXPECT_TRUE(symbols.insert(l.symbol).second) << l.symbol;
    for (const SheetCheck& k : d.checks) EXPECT_TRUE(checks.insert(k.what).second) << k.what;
    test::expect_stopped_as(form, d, c.stops);
  }
}

// The sheet is a second document: every field, the 40-line report among
// them, reads as it does in a window that records nothing.
TEST(StairSheet, RecordingChangesNoField) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    form_lt recorded, plain;
    recorded.record_sheet(true);
    test::run_steps(recorded, c.steps, c.stops);
    test::run_steps(plain, c.steps, c.stops);
    test::expect_same_texts(recorded, plain);
    const SheetDocument none = plain.sheet_document();
    EXPECT_TRUE(none.lines.empty());
    EXPECT_TRUE(none.checks.empty());
    EXPECT_FALSE(none.calculated);
  }
}

}  // namespace
}  // namespace zh
