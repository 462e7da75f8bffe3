#include "core/journal.hpp"

namespace zh {

void Journal::note(Step step) {
  ++revision_;
  if (repeating_) {
    steps_.push_back(std::move(step));
    ++repeated_;
    return;
  }
  // An edit of the input whose last edit the repeated presses followed
  // replaces the edit and the presses; the presses come again after it.
  if (step.op == Step::Op::Type && repeated_ > 0 && steps_.size() > repeated_) {
    const Step& edit = steps_[steps_.size() - repeated_ - 1];
    if (edit.op == Step::Op::Type && edit.control == step.control)
      steps_.resize(steps_.size() - repeated_);
  }
  repeated_ = 0;
  if (step.op == Step::Op::Type && !steps_.empty() && steps_.back().op == Step::Op::Type &&
      steps_.back().control == step.control) {
    steps_.back().text = std::move(step.text);
    return;
  }
  steps_.push_back(std::move(step));
}

void Journal::forget_click(std::string_view button) {
  if (steps_.empty() || steps_.back().op != Step::Op::Click || steps_.back().control != button)
    return;
  steps_.pop_back();
  --revision_;  // back to the steps as they were before the click
}

}  // namespace zh
