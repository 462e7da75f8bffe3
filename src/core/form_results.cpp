// What a calculation that ran or stopped does to the results on screen: the
// currency judges which belong to the inputs (core/currency), the form says
// so, and empties those a guard's stop did not reach.
#include <algorithm>
#include <utility>

#include "core/form.hpp"

namespace zh {

struct Form::Judged final : Currency::Opening {
  explicit Judged(const Form& f) : form(f) {}
  std::span<const Control> judged() const override { return form.controls_; }
  bool holds_text(std::size_t slot) const override { return form.holds_text(slot); }
  const Form& form;
};

bool Form::current() const {
  return currency_.current(Judged{*this});
}

bool Form::current(std::string_view name) const {
  return currency_.current(Judged{*this}, slot(name));
}

std::vector<std::string> Form::left_from_earlier() const {
  return currency_.left_from_earlier(Judged{*this});
}

std::vector<std::string> Form::earlier_results() const {
  return currency_.earlier_results(Judged{*this});
}

// A calculation that ran to its end makes what it computes current and notes
// what it read; any other change of an input makes out of date what depends on it.
void Form::after_run(const Control* actor) {
  if (!actor) return;
  const bool calculated =
      actor->options.calculates && (actor->kind == Kind::Button || input_changed_);
  const std::size_t by = slot(*actor);
  if (calculated) {
    currency_.ran(Judged{*this}, by, base_of(*actor), unfinished_);
    // The presses that work on from this one's values come after it again,
    // so pressing them all over repeats them on its new values.
    if (actor->kind == Kind::Button)
      journal_.pressed(actor->name, [&](const std::string& p) {
        return controls_[slot(p)].options.builds_on == actor->name;
      });
  }
  currency_.mark_dependents(Judged{*this}, by, calculated);
}

void Form::empty_results(const std::vector<std::size_t>& slots) {
  for (const std::size_t i : slots) {
    Control& c = controls_[i];
    currency_.emptied(i);
    if (!holds_text(i)) continue;
    if (deferred_.waits(i)) compose(i);
    c.text.clear();
    if (c.kind == Kind::List) c.index = -1;
    changed(c);
  }
}

// What a stopped calculation did to the results, said the same way whatever
// stopped it: those it wrote, and those it emptied or left from before.
std::string Form::outcome_of_stop(bool emptied) const {
  const std::string written = written_results();
  std::string earlier;
  for (const std::string& name : earlier_results()) {
    const Control& c = control(name);
    if (!c.visible || !is_emptied_result(c)) continue;
    earlier += (earlier.empty() ? "“" : "、“") + label_of(name) + "”";
  }
  const std::string wrote = written.empty() ? "" : "只写入了" + written + "，";
  if (!earlier.empty()) return wrote + earlier + "仍是此前一次计算的结果。";
  if (emptied) return written.empty() ? "此前的结果已清空。" : wrote + "其余结果已清空。";
  return written.empty() ? "" : wrote + "其余结果未写入。";
}

// A guard stopped a calculation: the results it had not reached are emptied,
// so none of an earlier calculation stands beside the new ones, and the
// sentence says which were written. A read that stopped keeps them, as the
// windows' rules do, and so does a guard while the person is still typing.
void Form::after_stop(const Control* actor, Stop& stop) {
  const bool calculation = actor && actor->options.calculates;
  if (calculation) currency_.stopped(Judged{*this}, slot(*actor), base_of(*actor));
  if (actor) currency_.mark_dependents(Judged{*this}, slot(*actor), calculation);
  if (!calculation) return;
  std::vector<std::size_t> unreached;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const Control& c = controls_[i];
    if (&c == actor || currency_[i].written || !is_emptied_result(c) || !computes(*actor, c))
      continue;
    if (holds_text(i)) unreached.push_back(i);
  }
  const bool guard = stop.cause == Stop::Cause::Guard;
  if (guard && typing_ && !unreached.empty()) {
    kept_for_typing_ = unreached;
    kept_sentence_ = stop.sentence;
  } else if (guard) {
    empty_results(unreached);
  }
  const bool emptied = guard && !typing_ &&
                       std::any_of(unreached.begin(), unreached.end(),
                                   [&](std::size_t i) { return controls_[i].visible; });
  stop.outcome = outcome_of_stop(emptied);
  if (guard && !typing_) stop.sentence = stop.told();
}

// A window's own notice may end without a stop ("…,请调整后输入").
std::string Stop::told() const {
  if (outcome.empty() || sentence.ends_with(outcome)) return sentence;
  const bool ended = sentence.empty() || sentence.ends_with("。") || sentence.ends_with("！") ||
                     sentence.ends_with("？") || sentence.ends_with(".") || sentence.ends_with("!");
  return sentence + (ended ? "" : "。") + outcome;
}

bool Form::typing_done() {
  typing_ = false;
  if (kept_for_typing_.empty() || !last_stop_) return false;
  const std::vector<std::size_t> kept = std::exchange(kept_for_typing_, {});
  empty_results(kept);
  const bool shown =
      std::any_of(kept.begin(), kept.end(), [&](std::size_t i) { return controls_[i].visible; });
  last_stop_->outcome = outcome_of_stop(shown);
  last_stop_->sentence = kept_sentence_;
  last_stop_->sentence = last_stop_->told();
  if (record_.shown && record_.shown->stopped) record_.shown->stop = last_stop_->sentence;
  return true;
}

// The visible results the running action wrote a text into: "“甲”、“乙”".
std::string Form::written_results() const {
  std::string out;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const Control& c = controls_[i];
    if (!currency_[i].written || !is_emptied_result(c) || !c.visible || !holds_text(i)) continue;
    out += (out.empty() ? "“" : "、“") + label_of(c.name) + "”";
  }
  return out;
}

}  // namespace zh
