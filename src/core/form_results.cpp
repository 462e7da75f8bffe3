// Whether the results on screen belong to the inputs, and what a calculation
// that a guard stopped leaves behind.
//
// A result depends on the inputs its calculation read (and, for a calculation
// that works on from another's values, the inputs that one read): a change of
// one of those makes it out of date, a change of any other input leaves it be.
#include <algorithm>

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

bool Form::current() const {
  return std::none_of(track_.begin(), track_.end(), [](const Track& t) { return t.stale; });
}

bool Form::current(std::string_view name) const {
  return !track_[slot(name)].stale;
}

std::vector<std::string> Form::left_from_earlier() const {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (track_[i].stale && track_[i].left) names.push_back(controls_[i].name);
  return names;
}

// What the running action read, and what the run it works on from read.
std::vector<bool> Form::reads_of(const Control& actor) const {
  std::vector<bool> reads(controls_.size());
  for (std::size_t i = 0; i < controls_.size(); ++i) reads[i] = track_[i].read;
  if (!actor.options.builds_on.empty()) {
    const auto base = last_reads_.find(slot(actor.options.builds_on));
    if (base != last_reads_.end())
      for (std::size_t i = 0; i < reads.size(); ++i) reads[i] = reads[i] || base->second[i];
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
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const Control& c = controls_[i];
    if (!is_result(c) || (computed && actor && owned_by(actor, c))) continue;
    Track& t = track_[i];
    if (t.by == 0) continue;
    const std::vector<bool>& depends = last_reads_.at(t.by - 1u);
    for (std::size_t k = 0; k < depends.size(); ++k) {
      if (!depends[k] || !track_[k].changed) continue;
      t.stale = true;
      t.left = false;
      break;
    }
  }
}

// A calculation that ran to its end makes what it computes current and notes
// what it read; any other change of an input makes out of date what depends on it.
void Form::after_run(const Control* actor) {
  if (!actor || !keeping_.currency) return;
  const bool calculated =
      actor->options.calculates && (actor->kind == Kind::Button || input_changed_);
  if (calculated) {
    const std::size_t by = slot(actor->name);
    last_reads_[by] = reads_of(*actor);
    mark_results(actor, unfinished_);
    for (std::size_t i = 0; i < controls_.size(); ++i)
      if (is_result(controls_[i]) && (controls_[i].options.report || owned_by(actor, controls_[i])))
        track_[i].by = static_cast<std::uint16_t>(by + 1);
    calculated_ = calculated_ || !unfinished_;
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

// A guard stopped a calculation: the results it had not reached are emptied,
// so none of an earlier calculation stands beside the new ones, and the
// sentence says which were written.
void Form::after_stop(const Control* actor, Stop& stop) {
  if (keeping_.currency) {
    if (actor && actor->options.calculates) mark_results(actor, true);
    if (actor && calculated_) mark_dependents(actor, actor->options.calculates);
  }
  if (stop.cause != Stop::Cause::Guard || !actor || !actor->options.calculates) return;
  bool emptied = false;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    Control& c = controls_[i];
    if (&c == actor || track_[i].written || !is_emptied_result(c) || !owned_by(actor, c)) continue;
    if (!holds_text(i)) continue;
    if (track_[i].deferred) compose(i);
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
    if (!track_[i].written || !is_emptied_result(c) || !c.visible || !holds_text(i)) continue;
    out += (out.empty() ? "“" : "、“") + label_of(c.name) + "”";
  }
  return out;
}

}  // namespace zh
