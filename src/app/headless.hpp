#pragma once
// A window run without a person: opened as the GUI opens it, then each step
// applied as a person would, with what stopped and what could do nothing
// written down. The command line, case files and batch runs all use it.

#include <memory>
#include <string>
#include <vector>

#include "core/form.hpp"
#include "core/step.hpp"

namespace zh {

// An action that stopped: the step (0 for the opening events, then 1, 2, …
// in the order given), the control it names and the sentence.
struct StepError {
  std::size_t step = 0;
  std::string control;
  std::string text;
};

// A step that could do nothing: its control was disabled or hidden, or the
// window had closed.
struct IgnoredStep {
  std::size_t step = 0;
  std::string control;
  std::string why;
};

struct HeadlessRun {
  std::unique_ptr<Form> form;
  std::vector<StepError> errors;
  std::vector<IgnoredStep> ignored;
  std::size_t steps = 0;  // steps applied so far, to number the next ones

  // Applies steps after those already applied; each is checked first (a usage
  // error names a control or item the window does not have) unless the
  // caller has checked them against this window already.
  void apply(const std::vector<Step>& more, bool checked = false);
  // One step more, given by its parts and checked already (a batch row's
  // cells, which are no steps of their own).
  void apply(Step::Op op, std::string_view control, std::string_view text, int index);
};

// Opens `form` with `today` (its opening events run) through a host that
// acknowledges messages and cancels dialogs, and reads every control.
HeadlessRun open_headless(std::unique_ptr<Form> form, const Today& today);

// The same through a host of the caller's (one that reads only some
// controls), which must outlive the run.
HeadlessRun open_headless(std::unique_ptr<Form> form, const Today& today, FormHost& host);

// Opens the run's window again after its caller made it a fresh opening
// (WindowEntry::reopen), as open_headless() opens one: the steps, stops and
// ignored steps before are forgotten. How a batch runs its rows in one window.
void open_again(HeadlessRun& run, const Today& today, FormHost& host);

// The name of a control's kind as scripts see it: "text", "list", "button" …
const char* kind_name(Kind kind);

// What a script reads of a control: its text, a button's or label's caption,
// "true" or "false" for a box or option.
std::string control_text(const Control& c);

}  // namespace zh
