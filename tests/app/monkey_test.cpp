// A monkey at every registered window: seeded random steps (hostile and
// ordinary numbers typed, items picked, buttons and boxes clicked, in any
// order from the moment the window opens), and after each one no number that
// is not finite on the window and no exception out of an action a person
// could take. ZH_MONKEY_STEPS sets the steps per window (scripts/monkey.sh
// makes the long runs); the seed comes from the window's name, so a failure
// repeats and adding a window changes no other window's run.
#include "monkey.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/case_file.hpp"
#include "core/step.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

std::size_t steps_per_window() {
  const char* n = std::getenv("ZH_MONKEY_STEPS");
  return n && *n ? std::strtoull(n, nullptr, 10) : 10000;
}

// By the window's name, which the test's name shows.
std::vector<std::string> window_names() {
  std::vector<std::string> names;
  for (const WindowEntry& w : windows()) names.push_back(w.name);
  return names;
}

class EveryWindow : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryWindow, SeededStepsLeaveNoFault) {
  const std::string& name = GetParam();
  const WindowEntry* window = find_window(name);
  monkey::SeededChoices choices(monkey::seed_for(name));
  monkey::Monkey m(*window, choices);
  const std::size_t n = steps_per_window();
  for (std::size_t i = 0; i < n; ++i) {
    if (const auto fault = m.step()) {
      FAIL() << name << " step " << i + 1 << ": " << *fault << "\nreplay with --case:\n"
             << case_bytes(name, m.form().journal());
    }
  }
  std::printf("%s: %zu steps, %zu stopped on their input, window opened again %zu times\n",
              name.c_str(), m.steps(), m.stopped(), m.reopened());
}

// What a window shows, control by control, with its messages and its stop.
std::string shown(const Form& f) {
  std::string out;
  for (const Control& c : f.controls())
    out += c.name + "=" + c.text + "#" + std::to_string(c.index) + (c.checked ? "x" : "") +
           (c.enabled ? "" : "-") + (c.visible ? "" : "~") + "\n";
  for (const Message& m : f.messages()) out += "message " + m.text + "\n";
  if (f.last_stop()) out += "stop " + f.last_stop()->control + " " + f.last_stop()->sentence;
  return out;
}

// A batch row's window: reopened in place rather than made, keeping no
// journal and no text nobody read. It shows at every moment
// what a window made afresh shows after the same steps, checked every few
// steps so that texts left unread stay so across actions.
TEST_P(EveryWindow, AWindowKeptForNobodyShowsTheSame) {
  const std::string& name = GetParam();
  const WindowEntry* window = find_window(name);
  monkey::SeededChoices choices(monkey::seed_for(name) + 1);
  monkey::Monkey m(*window, choices);
  std::unique_ptr<Form> kept = window->make();
  const auto reopen = [&] {
    window->reopen(*kept);
    kept->keep({.journal = false, .texts = false});
    kept->open(monkey::kMonkeyToday);
  };
  reopen();
  std::size_t reopened = 0;
  for (std::size_t i = 0; i < 3000; ++i) {
    ASSERT_EQ(m.step(), std::nullopt);
    if (m.reopened() != reopened) {
      reopened = m.reopened();
      reopen();
    }
    apply_step(*kept, parse_step(m.last_step()));
    if (i % 5 == 4) {
      ASSERT_EQ(shown(*kept), shown(m.form())) << "after step " << i + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Monkey, EveryWindow, ::testing::ValuesIn(window_names()));

}  // namespace
}  // namespace zh
