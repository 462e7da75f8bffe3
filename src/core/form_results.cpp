// Whether the results on screen belong to the inputs, and what a calculation
// that a guard stopped leaves behind.
//
// A result depends on the inputs its calculation read (and, for a calculation
// that works on from another's values, the inputs that one read): a change of
// one of those makes it out of date, a change of any other input leaves it be.
#include <algorithm>
#include <utility>

#include "core/form.hpp"

namespace zh {

namespace {

bool is_emptied_result(const Control& c) {
  return c.options.result && !c.options.report &&
         (c.kind == Kind::Text || c.kind == Kind::TextArea || c.kind == Kind::List);
}

bool is_result(const Control& c) {
  return c.options.result || c.options.report;
}

}  // namespace

// An empty result shows nothing out of date; a report view always shows something.
bool Form::current() const {
  if (stopped_) return false;
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (track_[i].stale && (controls_[i].options.report || holds_text(i))) return false;
  return true;
}

bool Form::current(std::string_view name) const {
  const std::size_t i = slot(name);
  return !track_[i].stale || (!controls_[i].options.report && !holds_text(i));
}

std::vector<std::string> Form::left_from_earlier() const {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (track_[i].stale && track_[i].left) names.push_back(controls_[i].name);
  return names;
}

std::vector<std::string> Form::earlier_results() const {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (track_[i].stale && track_[i].earlier && !current(controls_[i].name))
      names.push_back(controls_[i].name);
  return names;
}

// What the running action read, and what the run it works on from read.
Form::Inputs Form::reads_of(const Control& actor) const {
  Inputs reads;
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (track_[i].read) reads.set(i);
  if (!actor.options.builds_on.empty()) {
    const std::size_t base = slot(actor.options.builds_on);
    if (base < last_reads_.size() && last_reads_[base]) reads |= *last_reads_[base];
  }
  return reads;
}

// Marks the results `actor` computes (every one for none) current or stale;
// a calculation that ended unfinished makes current only what it wrote, and
// leaves the rest as they were (an empty one has nothing out of date).
void Form::mark_results(const Control* actor, bool stale) {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const Control& c = controls_[i];
    if (!is_result(c)) continue;
    if (actor && !c.options.report && !owned_by(actor, c)) continue;
    Track& t = track_[i];
    t.earlier = false;
    if (!stale) {
      t.stale = t.left = false;
    } else if (unfinished_) {
      t.stale = !t.written && holds_text(i);
      t.left = t.stale;
    } else {
      t.stale = true;
      t.left = false;
    }
  }
}

// The results an action did not compute go out of date when it changed an
// input they depend on.
void Form::mark_dependents(const Control* actor, bool computed) {
  Inputs changed;
  for (std::size_t k = 0; k < controls_.size(); ++k)
    if (track_[k].changed) changed.set(k);
  if (changed.none()) return;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const Control& c = controls_[i];
    if (!is_result(c) || (computed && actor && owned_by(actor, c))) continue;
    Track& t = track_[i];
    if (!t.has_depends || (t.depends & changed).none()) continue;
    t.stale = true;
    t.left = t.earlier = false;
  }
}

// A calculation that ran to its end makes what it computes current and notes
// what it read; any other change of an input makes out of date what depends on it.
void Form::after_run(const Control* actor) {
  if (!actor) return;
  const bool calculated =
      actor->options.calculates && (actor->kind == Kind::Button || input_changed_);
  if (calculated) {
    const Inputs reads = reads_of(*actor);
    mark_results(actor, unfinished_);
    for (std::size_t i = 0; i < controls_.size(); ++i)
      if (is_result(controls_[i]) && (controls_[i].options.report || owned_by(actor, controls_[i])))
        track_[i].depends_on(reads);
    const std::size_t by = slot(actor->name);
    if (last_reads_.size() <= by) last_reads_.resize(by + 1);
    last_reads_[by] = reads;
    calculated_ = calculated_ || !unfinished_;
    stopped_ = false;
    if (actor->kind == Kind::Button) {
      // The presses that work on from this one's values come after it again,
      // so pressing them all over repeats them on its new values.
      std::vector<std::string> after;
      std::erase_if(presses_, [&](const std::string& p) {
        if (p == actor->name) return true;
        if (decls_->controls[slot(p)].options.builds_on != actor->name) return false;
        after.push_back(p);
        return true;
      });
      presses_.push_back(actor->name);
      presses_.insert(presses_.end(), after.begin(), after.end());
    }
  }
  if (calculated_) mark_dependents(actor, calculated);
}

bool Form::owned_by(const Control* actor, const Control& result) const {
  const auto& computes = actor->options.computes;
  return computes.empty() ||
         std::find(computes.begin(), computes.end(), result.name) != computes.end();
}

// A calculation that stopped: what it wrote belongs to the inputs, what it
// did not reach is out of date, left from an earlier calculation.
void Form::mark_stopped(const Control* actor) {
  const Inputs reads = reads_of(*actor);
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const Control& c = controls_[i];
    if (!is_result(c) || (!c.options.report && !owned_by(actor, c))) continue;
    Track& t = track_[i];
    t.left = false;
    // A result typed over (a thickness) is what the person put in.
    t.earlier = t.stale = &c != actor && !t.written && (c.options.report || holds_text(i));
    if (t.written) t.depends_on(reads);
  }
  stopped_ = true;
}

void Form::empty_results(const std::vector<std::size_t>& slots) {
  for (const std::size_t i : slots) {
    Control& c = controls_[i];
    track_[i].stale = track_[i].earlier = false;
    if (!holds_text(i)) continue;
    if (track_[i].deferred) compose(i);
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
  if (calculation) mark_stopped(actor);
  if (actor && calculated_) mark_dependents(actor, calculation);
  if (!calculation) return;
  std::vector<std::size_t> unreached;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const Control& c = controls_[i];
    if (&c == actor || track_[i].written || !is_emptied_result(c) || !owned_by(actor, c)) continue;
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
  if (sheet_state_ && sheet_state_->stopped) sheet_state_->stop = last_stop_->sentence;
  return true;
}

// The visible results the running action wrote a text into: "“甲”、“乙”".
std::string Form::written_results() const {
  std::string out;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const Control& c = controls_[i];
    if (!track_[i].written || !is_emptied_result(c) || !c.visible || !holds_text(i)) continue;
    out += (out.empty() ? "“" : "、“") + label_of(c.name) + "”";
  }
  return out;
}

}  // namespace zh
