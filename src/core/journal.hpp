#pragma once
// What a person did at a window: the steps that bring a freshly opened window
// to its state, a revision that tells a host of unsaved changes, and the
// calculate presses whose results are shown, which a change of an input
// repeats (the window's live recalculation).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/action.hpp"

namespace zh {

class Journal {
 public:
  // Every type, pick and click that acted, in order, with consecutive edits
  // of one field merged into the last text.
  const std::vector<Step>& steps() const { return steps_; }
  // Counts every change of the steps.
  std::size_t revision() const { return revision_; }
  // A step goes in before it runs: a step that stops is part of what the
  // person did too.
  void note(Step step);
  // The click of `button` noted last computed and changed nothing (save,
  // print): it is no part of the state a case brings back.
  void forget_click(std::string_view button);

  // The calculate buttons whose last press ran to its end, in the order of
  // those presses.
  const std::vector<std::string>& presses() const { return presses_; }
  // A press of `button` ran to its end; `builds_on(p)` tells the presses
  // that work on from its values, which come after it again.
  template <typename BuildsOn>
  void pressed(const std::string& button, BuildsOn builds_on);

  // While the presses are repeated, the clicks they make follow the change
  // that repeats them, and a further edit of the same input replaces both.
  void repeating(bool on) { repeating_ = on; }
  bool repeating() const { return repeating_; }

 private:
  std::vector<Step> steps_;
  std::size_t revision_ = 0;
  std::vector<std::string> presses_;
  bool repeating_ = false;
  std::size_t repeated_ = 0;  // the last steps the repeated presses made
};

template <typename BuildsOn>
void Journal::pressed(const std::string& button, BuildsOn builds_on) {
  std::vector<std::string> after;
  std::erase_if(presses_, [&](const std::string& p) {
    if (p == button) return true;
    if (!builds_on(p)) return false;
    after.push_back(p);
    return true;
  });
  presses_.push_back(button);
  presses_.insert(presses_.end(), after.begin(), after.end());
}

}  // namespace zh
