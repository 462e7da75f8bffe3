// Whether the results on screen belong to the inputs, and what a calculation
// that a guard stopped leaves behind.
#include <algorithm>

#include "core/form.hpp"

namespace zh {

namespace {

bool is_input(const Control& c) {
  return c.kind != Kind::Button && c.kind != Kind::Picture && !c.options.result &&
         !c.options.report;
}

bool is_emptied_result(const Control& c) {
  return c.options.result && !c.options.report &&
         (c.kind == Kind::Text || c.kind == Kind::TextArea || c.kind == Kind::List);
}

}  // namespace

bool Form::current() const {
  return std::find(stale_.begin(), stale_.end(), true) == stale_.end();
}

bool Form::current(std::string_view name) const {
  control(name);
  return !stale_[slot(name)];
}

// Marks the results `actor` computes (every one for none) current or stale;
// a calculation that ended unfinished makes current only what it wrote.
void Form::mark_results(const Control* actor, bool stale) {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const Control& c = controls_[i];
    if (!c.options.result && !c.options.report) continue;
    if (!actor || c.options.report || owned_by(actor, c))
      stale_[i] = stale && !(unfinished_ && written_[i]);
  }
}

// A calculation that ran to its end makes what it computes current; any
// other change of an input after a calculation leaves every result out of date.
void Form::after_run(const Control* actor) {
  if (!actor) return;
  const bool calculated =
      actor->options.calculates && (actor->kind == Kind::Button || input_changed_);
  if (calculated) {
    mark_results(actor, unfinished_);
    calculated_ = calculated_ || !unfinished_;
  } else if (input_changed_ && calculated_ && is_input(*actor)) {
    mark_results(nullptr, true);
  }
}

bool Form::owned_by(const Control* actor, const Control& result) const {
  const auto& computes = actor->options.computes;
  return computes.empty() ||
         std::find(computes.begin(), computes.end(), result.name) != computes.end();
}

// A guard stopped a calculation: the results it had not reached are emptied,
// so none of an earlier calculation stands beside the new ones, and the
// sentence says which were written.
void Form::after_stop(const Control* actor, Stop& stop) {
  if (actor && actor->options.calculates)
    mark_results(actor, true);
  else if (actor && calculated_)
    mark_results(nullptr, true);
  if (stop.cause != Stop::Cause::Guard || !actor || !actor->options.calculates) return;
  bool emptied = false;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    Control& c = controls_[i];
    if (&c == actor || written_[i] || !is_emptied_result(c) || !owned_by(actor, c)) continue;
    if (c.text.empty()) continue;
    c.text.clear();
    if (c.kind == Kind::List) c.index = -1;
    emptied = emptied || c.visible;
    changed(c);
  }
  const std::string written = written_results();
  if (!written.empty())
    stop.sentence += "只写入了" + written + (emptied ? "，其余结果已清空。" : "，其余结果未写入。");
  else if (emptied)
    stop.sentence += "此前的结果已清空。";
}

// The visible results the running action wrote a text into: "“甲”、“乙”".
std::string Form::written_results() const {
  std::string out;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const Control& c = controls_[i];
    if (!written_[i] || !is_emptied_result(c) || !c.visible || c.text.empty()) continue;
    out += (out.empty() ? "“" : "、“") + label_of(c.name) + "”";
  }
  return out;
}

}  // namespace zh
