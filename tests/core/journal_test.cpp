// The journal: the steps that bring a fresh opening to a window's state, and
// the presses a change of an input repeats.
#include "core/journal.hpp"

#include <gtest/gtest.h>

#include "core/step.hpp"

namespace zh {
namespace {

std::vector<std::string> texts(const Journal& j) {
  std::vector<std::string> out;
  for (const Step& s : j.steps()) out.push_back(step_text(s));
  return out;
}

Step typed(std::string control, std::string text) {
  return {Step::Op::Type, std::move(control), std::move(text)};
}

Step clicked(std::string control) {
  return {Step::Op::Click, std::move(control)};
}

// Typing a number key by key is one edit; the presses a live window repeats
// after each key follow it once, and an edit of another input keeps them.
TEST(Journal, KeepsOneEditAndOneRoundOfPressesPerInput) {
  Journal j;
  j.note(typed("a", "1"));
  j.note(typed("a", "16"));
  j.note(clicked("calc"));
  j.note(typed("b", "2"));
  EXPECT_EQ(texts(j), (std::vector<std::string>{"a=16", "calc!", "b=2"}));

  for (const char* key : {"20", "200"}) {
    j.note(typed("b", key));
    j.repeating(true);
    j.note(clicked("calc"));
    j.note(clicked("spacing"));
    j.repeating(false);
  }
  EXPECT_EQ(texts(j), (std::vector<std::string>{"a=16", "calc!", "b=200", "calc!", "spacing!"}));
  j.note(typed("c", "5"));
  j.note(typed("b", "250"));
  EXPECT_EQ(texts(j), (std::vector<std::string>{"a=16", "calc!", "b=200", "calc!", "spacing!",
                                                "c=5", "b=250"}));
  EXPECT_EQ(j.revision(), 12u);
}

// A click that computed and changed nothing leaves the journal, and its
// revision, as they were; only the click just noted is taken back.
TEST(Journal, ForgetsOnlyTheIdleClickJustNoted) {
  Journal j;
  j.note(clicked("save"));
  j.note(typed("a", "1"));
  const std::size_t before = j.revision();
  j.forget_click("save");
  EXPECT_EQ(texts(j), (std::vector<std::string>{"save!", "a=1"}));
  j.note(clicked("save"));
  j.forget_click("print");
  EXPECT_EQ(j.steps().size(), 3u);
  j.forget_click("save");
  EXPECT_EQ(texts(j), (std::vector<std::string>{"save!", "a=1"}));
  EXPECT_EQ(j.revision(), before);
}

// A press moves to the end, and the presses that work on from its values
// follow it again, in their order.
TEST(Journal, PressesWorkingOnFromAnotherFollowIt) {
  Journal j;
  const auto builds_on_calc = [](const std::string& p) { return p == "spacing" || p == "width"; };
  const auto none = [](const std::string&) { return false; };
  j.pressed("calc", none);
  j.pressed("spacing", none);
  j.pressed("other", none);
  j.pressed("width", none);
  EXPECT_EQ(j.presses(), (std::vector<std::string>{"calc", "spacing", "other", "width"}));
  j.pressed("calc", builds_on_calc);
  EXPECT_EQ(j.presses(), (std::vector<std::string>{"other", "calc", "spacing", "width"}));
  j.pressed("other", none);
  EXPECT_EQ(j.presses(), (std::vector<std::string>{"calc", "spacing", "width", "other"}));
}

}  // namespace
}  // namespace zh
