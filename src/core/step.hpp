#pragma once
// One step of a person at a window, written as scripts write it:
// NAME=TEXT types TEXT (the first "=" splits, TEXT may be empty), NAME#K picks
// item K (from 0) of a list, NAME! clicks.

#include <string>

#include "core/form.hpp"

namespace zh {

// UsageError for a text that is none of the three forms.
Step parse_step(const std::string& s);

// The step written as parse_step reads it: "text1=10", "cmb_mc#1", "command1!".
std::string step_text(const Step& step);

// UsageError when the window could not take the step: no such control, a
// list item out of range, typing into a button, clicking a field.
void check_step(const Form& form, const Step& step);
// The same for a control already found: whether it takes `op` (item `index`).
void check_step(const Control& c, Step::Op op, int index = 0);

// The button a person presses to calculate: the first declared to calculate,
// whatever the window calls it (Command1, command1, cmd_js); when `usable`,
// the first of those a person can press now. nullptr for none.
const Control* calculate_button(const Form& form, bool usable = false);

// Applies the step to anything with the form's type / pick / click (a form, or
// the window that shows it); false when the action stopped early.
template <typename Target>
bool apply_step(Target& target, const Step& step) {
  switch (step.op) {
    case Step::Op::Type:
      return target.type(step.control, step.text);
    case Step::Op::Pick:
      return target.pick(step.control, step.index);
    case Step::Op::Click:
      return target.click(step.control);
  }
  return true;
}

}  // namespace zh
