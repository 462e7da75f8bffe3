// Which results belong to the inputs: the currency on its own, over a window
// of plain controls, each action marked as the form marks it.
#include "core/currency.hpp"

#include <gtest/gtest.h>

#include <deque>

namespace zh {
namespace {

using Names = std::vector<std::string>;
constexpr std::size_t kNoCalculation = std::string::npos;  // a calculation ran on no earlier one

struct Window final : Currency::Opening {
  std::deque<ControlDecl> decls;
  std::vector<Control> controls;
  Currency currency;

  std::size_t add(ControlDecl d) {
    decls.push_back(std::move(d));
    controls.emplace_back(decls.back());
    currency.add();
    return controls.size() - 1;
  }
  std::size_t input(std::string name) { return add({.name = std::move(name)}); }
  std::size_t result(std::string name) {
    return add({.name = std::move(name), .options = {.result = true}});
  }
  std::size_t calculation(std::string name, ControlOptions o = {}) {
    o.calculates = true;
    return add({.name = std::move(name), .kind = Kind::Button, .options = std::move(o)});
  }
  std::span<const Control> judged() const override { return controls; }
  bool holds_text(std::size_t slot) const override { return !controls[slot].text.empty(); }

  // An action that read, wrote and changed these controls.
  void act(std::initializer_list<std::size_t> read, std::initializer_list<std::size_t> wrote,
           std::initializer_list<std::size_t> changed = {}) {
    currency.begin_action();
    for (const std::size_t i : read) currency[i].read = true;
    for (const std::size_t i : wrote) {
      currency[i].written = true;
      controls[i].text = "1";
    }
    for (const std::size_t i : changed) currency[i].changed = true;
  }
  void type(std::size_t input) {
    act({}, {}, {input});
    currency.mark_dependents(*this, input, false);
  }
  void ran(std::size_t by, std::size_t base = kNoCalculation, bool unfinished = false) {
    currency.ran(*this, by, base, unfinished);
    currency.mark_dependents(*this, by, true);
  }
};

// A result depends on the inputs its calculation read, wherever they stand
// among the controls (past the first 256, and declared after it first ran).
TEST(Currency, AResultGoesOutOfDateOnlyWithAnInputItsCalculationRead) {
  Window w;
  std::vector<std::size_t> inputs;
  for (int i = 0; i < 270; ++i) inputs.push_back(w.input("in" + std::to_string(i)));
  const std::size_t area = w.result("area");
  const std::size_t calc = w.calculation("calc", {.computes = {"area"}});
  EXPECT_TRUE(w.currency.current(w));
  for (const std::size_t read : {inputs[3], inputs[200], inputs[268]}) {
    w.act({read}, {area});
    w.ran(calc);
    w.type(inputs[4]);
    EXPECT_TRUE(w.currency.current(w));
    w.type(read);
    EXPECT_FALSE(w.currency.current(w, area));
  }

  w.act({inputs[268]}, {area});
  w.ran(calc);
  for (int i = 0; i < 70; ++i) w.input("late" + std::to_string(i));
  const std::size_t late = w.input("late");
  const std::size_t count = w.result("count");
  const std::size_t press = w.calculation("press", {.computes = {"count"}});
  w.act({late}, {count});
  w.ran(press);
  EXPECT_TRUE(w.currency.current(w));
  w.type(inputs[268]);
  EXPECT_FALSE(w.currency.current(w, area));
  EXPECT_TRUE(w.currency.current(w, count));
  w.type(late);
  EXPECT_FALSE(w.currency.current(w, count));
}

// A calculation that works on from another's values (a spacing typed after
// the press) depends on what that one read as well, in a window of any size.
TEST(Currency, WorkingOnFromAnotherDependsOnItsReadsToo) {
  Window w;
  const std::size_t b = w.input("b"), other = w.input("other");
  const std::size_t area = w.result("area"), count = w.result("count");
  const std::size_t calc = w.calculation("calc", {.computes = {"area"}});
  const std::size_t spacing =
      w.calculation("spacing", {.computes = {"count"}, .builds_on = "calc"});
  w.act({b}, {area});
  w.ran(calc);
  for (int i = 0; i < 300; ++i) w.input("late" + std::to_string(i));
  for (int again = 0; again < 2; ++again) {
    w.act({}, {count});
    w.ran(spacing, calc);
  }
  w.type(other);
  EXPECT_TRUE(w.currency.current(w));
  w.type(b);
  EXPECT_FALSE(w.currency.current(w, count));
  EXPECT_FALSE(w.currency.current(w, area));
}

// What a calculation did not write stays from an earlier one: as its rules
// end it early (left), or because it stopped (earlier, and nothing current).
TEST(Currency, WhatACalculationDidNotWriteIsLeftFromAnEarlierOne) {
  Window w;
  const std::size_t b = w.input("b");
  const std::size_t area = w.result("area"), count = w.result("count"), empty = w.result("none");
  const std::size_t calc = w.calculation("calc", {.computes = {"area", "count", "none"}});
  w.act({b}, {area, count});
  w.ran(calc);
  ASSERT_TRUE(w.currency.current(w));

  w.act({b}, {area});
  w.ran(calc, kNoCalculation, /*unfinished=*/true);
  EXPECT_EQ(w.currency.left_from_earlier(w), Names{"count"});
  EXPECT_TRUE(w.currency.current(w, area));
  EXPECT_TRUE(w.currency.current(w, empty));

  w.act({b}, {area});
  w.currency.stopped(w, calc, kNoCalculation);
  EXPECT_EQ(w.currency.earlier_results(w), Names{"count"});
  EXPECT_TRUE(w.currency.left_from_earlier(w).empty());
  EXPECT_TRUE(w.currency.current(w, area));
  EXPECT_FALSE(w.currency.current(w));
  w.currency.emptied(count);
  w.controls[count].text.clear();
  EXPECT_TRUE(w.currency.earlier_results(w).empty());
}

}  // namespace
}  // namespace zh
