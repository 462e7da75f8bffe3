// What a sheet concludes from its checks: each check's use of its limit
// (the value over the limit, or the inverse where smaller is worse), the
// check that governs, and the member's verdict; and the conclusion in JSON.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/sheet_forms.hpp"

namespace zh {
namespace {

using Relation = Comparison::Relation;
using Verdict = Conclusion::Verdict;

// The caller states ok itself; nothing here derives it from value and limit, so each row must give
// a result that fits its relation. Parameters follow the reading order "value, relation, limit",
// while the initializers must follow the order SheetCheck declares its fields in.
SheetCheck check(const char* what, double value, Relation r, double limit, bool ok) {
  return {.what = what, .value = value, .limit = limit, .ok = ok, .relation = r};
}

TEST(Conclusion, EachCheckUsesItsLimitTheWayItIsMeasured) {
  const struct {
    const char* name;
    SheetCheck check;
    // Empty means that no ratio may be reported at all, which is not the same as a ratio of 0.
    std::optional<double> utilisation;
    // Expected even where there is no ratio: the direction follows from the relation alone, so
    // both AtLeast rows with a limit of 0 still want true.
    bool inverse;
  } cases[] = {
      {"at most: value over limit", check("w ≤ w_lim", 0.15, Relation::AtMost, 0.3, true), 0.5,
       false},
      {"below: value over limit", check("f < f_lim", 24, Relation::Less, 18, false), 24.0 / 18,
       false},
      {"at least: limit over value", check("ρ ≥ ρ_min", 0.131, Relation::AtLeast, 0.157, false),
       0.157 / 0.131, true},
      {"above: limit over value", check("h ≥ 450", 900, Relation::Greater, 450, true), 0.5, true},
      {"an equality has none", check("n = 2", 2, Relation::Equal, 2, true), std::nullopt, false},
      {"a limit of 0 divides nothing", check("x ≤ 0", -3, Relation::AtMost, 0, true), std::nullopt,
       false},
      {"a value below 0 against a least of 0", check("R ≥ 0", -1, Relation::AtLeast, 0, false),
       std::nullopt, true},
      {"a value above a least of 0 uses nothing of it",
       check("Ka ≥ 0", 0.1994, Relation::AtLeast, 0, true), std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SheetDocument d;
    // Without this the verdict would be unfinished whatever the check says.
    d.calculated = true;
    d.checks = {c.check};
    const Conclusion k = conclusion_of(d);
    ASSERT_EQ(k.items.size(), 1u);
    EXPECT_EQ(k.items[0].utilisation.has_value(), c.utilisation.has_value());
    if (c.utilisation) {
      EXPECT_DOUBLE_EQ(*k.items[0].utilisation, *c.utilisation);
    }
    EXPECT_EQ(k.items[0].inverse, c.inverse);
    // A lone check governs even when it has no ratio to rank it by.
    EXPECT_EQ(k.governing, 0);
    EXPECT_EQ(k.verdict, c.check.ok ? Verdict::met : Verdict::not_met);
  }
}

// The ratios to rank are 0.95 for near, 10/40 = 0.25 for far, 1.1 for failed_little and 2/1 = 2
// for failed_much; failed_unweighed, an equality, has none. Failing comes first, then having a
// ratio, then its size.
TEST(Conclusion, AFailureGovernsThenTheLargestUseOfALimit) {
  const SheetCheck near = check("a ≤ 1", 0.95, Relation::AtMost, 1, true);
  const SheetCheck far = check("b ≥ 10", 40, Relation::AtLeast, 10, true);
  const SheetCheck failed_little = check("c ≤ 1", 1.1, Relation::AtMost, 1, false);
  const SheetCheck failed_much = check("d ≥ 2", 1, Relation::AtLeast, 2, false);
  const SheetCheck failed_unweighed = check("e = 1", 2, Relation::Equal, 1, false);
  const struct {
    const char* name;
    std::vector<SheetCheck> checks;
    // Index into checks, or -1 when there are none. Every other row expects 1, so taking the first
    // check by default cannot pass.
    int governing;
    Verdict verdict;
  } cases[] = {
      {"no check", {}, -1, Verdict::met},
      {"all pass: the nearest its limit", {far, near}, 1, Verdict::met},
      {"a failure before a pass nearer", {near, failed_little}, 1, Verdict::not_met},
      {"of two failures the larger", {failed_little, failed_much}, 1, Verdict::not_met},
      {"a failure weighed before one that is not",
       {failed_unweighed, failed_little},
       1,
       Verdict::not_met},
      {"a failure that is not weighed still governs a pass",
       {near, failed_unweighed},
       1,
       Verdict::not_met},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SheetDocument d;
    d.calculated = true;
    d.checks = c.checks;
    const Conclusion k = conclusion_of(d);
    EXPECT_EQ(k.governing, c.governing);
    EXPECT_EQ(k.verdict, c.verdict);
  }
}

// Each row breaks one condition for a finished run, to show that any one of them is enough.
TEST(Conclusion, ACalculationNotRunToItsEndIsUnfinished) {
  const struct {
    const char* name;
    bool calculated, stopped, unfinished;
  } cases[] = {
      {"never calculated", false, false, false},
      {"stopped", true, true, false},
      {"ended early by the window's rules", true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SheetDocument d;
    d.calculated = c.calculated;
    d.stopped = c.stopped;
    d.unfinished = c.unfinished;
    // A failing check, which would give not_met after a full run: unfinished has to win over a
    // failure too.
    d.checks = {check("c ≤ 1", 1.1, Relation::AtMost, 1, false)};
    EXPECT_EQ(conclusion_of(d).verdict, Verdict::unfinished);
  }
}

TEST(Conclusion, TheMachineFormHoldsEveryItemAndTheVerdict) {
  SheetDocument d;
  d.calculated = true;
  d.checks = {check("a ≤ 1", 0.5, Relation::AtMost, 1, true),
              check("ρ ≥ ρ_min", 0.1, Relation::AtLeast, 0.2, false)};
  d.checks[1].review = true;
  d.checks[1].unit = "%";
  // conclusion_of returns its result, so it is stored here, once the checks are complete, for
  // sheet_json to write out.
  d.conclusion = conclusion_of(d);
  // Parsing the text back tests keys and values, not spacing or key order.
  const auto j = nlohmann::json::parse(sheet_json(d))["conclusion"];
  EXPECT_EQ(j["verdict"], "not_met");
  EXPECT_EQ(j["verdict_text"], "不满足");
  // The second check is the only failure, so it governs; positions count from 0.
  EXPECT_EQ(j["governing"], 1);
  ASSERT_EQ(j["items"].size(), 2u);
  EXPECT_EQ(j["items"][0]["utilisation_is"], "value/limit");
  EXPECT_EQ(j["items"][1]["utilisation_is"], "limit/value");
  // An at-least check: limit over value, 0.2 / 0.1 = 2.
  EXPECT_DOUBLE_EQ(j["items"][1]["utilisation"].get<double>(), 2);
  EXPECT_EQ(j["items"][1]["review"], true);
  EXPECT_EQ(j["items"][1]["unit"], "%");
  // The item points back to its check by position in d.checks.
  EXPECT_EQ(j["items"][1]["check"], 1);
}

}  // namespace
}  // namespace zh
