#include "core/form.hpp"

#include <algorithm>
#include <cmath>

#include "core/numeric.hpp"
#include "core/step.hpp"

namespace zh {
namespace {

// A change handler that writes a field whose handler writes back can recurse;
// the toolkit would overflow its stack, we stop the action instead.
constexpr int kMaxHandlerDepth = 32;

}  // namespace

void Control::declared_apart(const Control& other) const {
  throw std::logic_error("控件 " + other.name + " 不是控件 " + name + " 的同一声明");
}

Form::Form(std::string name, std::string caption) : decls_(std::make_shared<Declarations>()) {
  decls_->window = std::move(name);
  decls_->caption = std::move(caption);
  controls_.reserve(kMostControls);
  track_.reserve(kMostControls);
}

const Control* Form::lookup(std::string_view name) const {
  const std::size_t at = decls_->by_name.find(name);
  if (at == std::string_view::npos) return nullptr;
  if (track_[at].deferred) compose(at);
  return &controls_[at];
}

bool Form::has(std::string_view name) const {
  return lookup(name) != nullptr;
}

void Form::unknown(std::string_view name) const {
  throw UsageError("窗口 " + decls_->window + " 没有控件 " + std::string(name));
}

// What a handler looks up it reads: the results it writes depend on it.
const Control& Form::control(std::string_view name) const {
  const std::size_t i = slot(name);
  if (acting_ > 0) track_[i].read = true;
  if (track_[i].deferred) compose(i);
  return controls_[i];
}

Control& Form::find(std::string_view name) {
  const std::size_t i = slot(name);
  if (track_[i].deferred) compose(i);
  return controls_[i];
}

void Form::input_changed(std::size_t i) {
  if (is_input(controls_[i])) track_[i].changed = true;
}

std::string Form::report_view() const {
  for (const Control& c : controls_)
    if (c.kind == Kind::TextArea && c.options.report) return c.name;
  return {};
}

// ---- declarations ---------------------------------------------------------

void Form::frame(std::string_view name, std::string_view caption, FrameOptions options) {
  decls_->frames.push_back({std::string(name), std::string(caption), std::move(options)});
}

Control& Form::declared(ControlDecl d) {
  if (decls_->by_name.find(d.name) != std::string_view::npos)
    throw UsageError("控件重复声明: " + d.name);
  if (controls_.size() == kMostControls)
    throw std::logic_error("窗口 " + decls_->window + " 声明的控件超过 " +
                           std::to_string(kMostControls) + " 个");
  if (!decls_->frames.empty()) d.frame = decls_->frames.back().name;
  decls_->controls.push_back(std::move(d));
  ControlDecl& decl = decls_->controls.back();
  decls_->by_name.add(decl.name);
  controls_.emplace_back(decl);
  track_.emplace_back();
  return controls_.back();
}

Control& Form::text(std::string_view name, std::string_view label, std::string_view initial,
                    ControlOptions options) {
  return declared(ControlDecl{.name = std::string(name),
                              .kind = Kind::Text,
                              .caption = std::string(label),
                              .initial = std::string(initial),
                              .options = std::move(options)});
}

Control& Form::area(std::string_view name, std::string_view initial, ControlOptions options) {
  return declared(ControlDecl{.name = std::string(name),
                              .kind = Kind::TextArea,
                              .initial = std::string(initial),
                              .options = std::move(options)});
}

Control& Form::list(std::string_view name, std::string_view label, std::string_view initial,
                    std::initializer_list<std::string_view> items, ControlOptions options) {
  return declared(ControlDecl{.name = std::string(name),
                              .kind = Kind::List,
                              .caption = std::string(label),
                              .initial = std::string(initial),
                              .items = std::vector<std::string>(items.begin(), items.end()),
                              .options = std::move(options)});
}

Control& Form::list(std::string_view name, std::string_view label, std::string_view initial,
                    const std::vector<std::string>& items, ControlOptions options) {
  return declared(ControlDecl{.name = std::string(name),
                              .kind = Kind::List,
                              .caption = std::string(label),
                              .initial = std::string(initial),
                              .items = items,
                              .options = std::move(options)});
}

Control& Form::check(std::string_view name, std::string_view caption, bool checked,
                     ControlOptions options) {
  return declared(ControlDecl{.name = std::string(name),
                              .kind = Kind::Check,
                              .caption = std::string(caption),
                              .checked = checked,
                              .options = std::move(options)});
}

Control& Form::option(std::string_view name, std::string_view group, std::string_view caption,
                      bool checked, ControlOptions options) {
  return declared(ControlDecl{.name = std::string(name),
                              .kind = Kind::Option,
                              .caption = std::string(caption),
                              .checked = checked,
                              .group = std::string(group),
                              .options = std::move(options)});
}

Control& Form::button(std::string_view name, std::string_view caption, Handler on_click,
                      ControlOptions options) {
  Control& c = declared(ControlDecl{.name = std::string(name),
                                    .kind = Kind::Button,
                                    .caption = std::string(caption),
                                    .options = std::move(options)});
  c.on_click = std::move(on_click);
  return c;
}

Control& Form::label(std::string_view name, std::string_view caption, ControlOptions options) {
  return declared(ControlDecl{.name = std::string(name),
                              .kind = Kind::Label,
                              .caption = std::string(caption),
                              .options = std::move(options)});
}

Control& Form::picture(std::string_view name, ControlOptions options) {
  return declared(
      ControlDecl{.name = std::string(name), .kind = Kind::Picture, .options = std::move(options)});
}

Handler Form::saves(std::string report_view) {
  return [view = std::move(report_view)](Form& f) { f.host().save_report(view); };
}

Handler Form::prints(std::string report_view) {
  return [view = std::move(report_view)](Form& f) { f.host().print_report(view); };
}

// ---- what a person does ---------------------------------------------------

bool Form::open(const Today& today) {
  today_ = today;
  return run(nullptr, [&] { on_open(today); });
}

bool Form::type(std::string_view name, std::string_view text) {
  if (closed_) throw UsageError("窗口 " + decls_->window + " 已关闭");
  const std::size_t i = slot(name);
  Control& c = controls_[i];
  if (acting_ > 0) track_[i].read = true;  // as control() notes a handler's reads
  if (track_[i].deferred) compose(i);
  check_step(c, Step::Op::Type);
  if (!c.enabled || !c.visible) return true;
  // The full-width digits, signs, point and blank of a Chinese input method
  // are a number's own: a numeric input holds them as ASCII ("２０" is "20").
  const std::string typed = c.options.domain.numeric ? ascii_forms(text) : std::string(text);
  if (keeping_.journal) note({Step::Op::Type, c.name, typed});
  return run(&c, [&] {
    const bool changed_text = c.text != typed;
    const int was = c.index;
    if (changed_text) c.text = typed;
    // Typing a list's item selects it, exactly as picking it would.
    const bool item = c.kind == Kind::List && select_typed_item(c);
    if (!changed_text && c.index == was) return;
    input_changed_ = true;
    input_changed(i);
    changed(c);
    if (changed_text) run_handler(c.on_change);
    if (item) run_handler(c.on_click);
  });
}

bool Form::pick(std::string_view name, int index) {
  if (closed_) throw UsageError("窗口 " + decls_->window + " 已关闭");
  const std::size_t i = slot(name);
  Control& c = controls_[i];
  if (acting_ > 0) track_[i].read = true;  // as control() notes a handler's reads
  check_step(c, Step::Op::Pick, index);
  if (!c.enabled || !c.visible) return true;
  if (keeping_.journal) note({Step::Op::Pick, c.name, {}, index});
  return run(&c, [&] {
    const bool changed_text = c.text != c.items[static_cast<std::size_t>(index)];
    input_changed_ = changed_text || c.index != index;
    if (input_changed_) input_changed(i);
    c.index = index;
    if (changed_text) c.text = c.items[static_cast<std::size_t>(index)];
    changed(c);
    if (changed_text) run_handler(c.on_change);
    run_handler(c.on_click);
  });
}

bool Form::click(std::string_view name) {
  if (closed_) throw UsageError("窗口 " + decls_->window + " 已关闭");
  const std::size_t i = slot(name);
  Control& c = controls_[i];
  if (acting_ > 0) track_[i].read = true;  // as control() notes a handler's reads
  check_step(c, Step::Op::Click);
  if (!c.enabled || !c.visible) return true;
  if (keeping_.journal) note({Step::Op::Click, c.name});
  return run(&c, [&] {
    if (c.kind == Kind::Check) {
      c.checked = !c.checked;
      input_changed_ = true;
      input_changed(i);
      changed(c);
    } else if (c.kind == Kind::Option && !c.checked) {
      for (std::size_t k = 0; k < controls_.size(); ++k) {
        Control& other = controls_[k];
        if (other.kind == Kind::Option && other.group == c.group && other.checked) {
          other.checked = false;
          input_changed(k);
          changed(other);
        }
      }
      c.checked = true;
      input_changed_ = true;
      input_changed(i);
      changed(c);
    } else if (c.kind == Kind::Label && c.on_click) {
      input_changed_ = true;
    }
    run_handler(c.on_click);
  });
}

// A step goes into the journal before it runs: a step that stops is part of
// what the person did too. Consecutive edits of one field keep the last text.
void Form::note(Step step) {
  ++journal_revision_;
  if (repeating_) {
    journal_.push_back(std::move(step));
    ++repeated_;
    return;
  }
  // An edit of the input whose last edit the repeated presses followed
  // replaces the edit and the presses; the presses come again after it.
  if (step.op == Step::Op::Type && repeated_ > 0 && journal_.size() > repeated_) {
    const Step& edit = journal_[journal_.size() - repeated_ - 1];
    if (edit.op == Step::Op::Type && edit.control == step.control)
      journal_.resize(journal_.size() - repeated_);
  }
  repeated_ = 0;
  if (step.op == Step::Op::Type && !journal_.empty() && journal_.back().op == Step::Op::Type &&
      journal_.back().control == step.control) {
    journal_.back().text = std::move(step.text);
    return;
  }
  journal_.push_back(std::move(step));
}

bool Form::repeat_presses() {
  const std::vector<std::string> again = presses_;
  notices_.clear();
  repeating_ = true;
  bool ran = true;
  try {
    for (const std::string& name : again) {
      const Control& c = control(name);
      if (!c.enabled || !c.visible) continue;
      if (!click(name)) {
        ran = false;
        break;
      }
    }
  } catch (...) {
    repeating_ = false;
    throw;
  }
  repeating_ = false;
  return ran;
}

bool Form::run(const Control* actor, Action action) {
  for (Track& t : track_) t.written = t.read = t.changed = false;
  kept_for_typing_.clear();
  input_changed_ = false;
  unfinished_ = false;
  changes_ = 0;
  messages_before_ = messages_.size();
  // The presses a change repeats tell what their reads noted together.
  if (!repeating_) notices_.clear();
  if (actor) sheet_begins(*actor);
  std::optional<Stop> stop;
  ++acting_;
  try {
    action();
  } catch (const StopAction& e) {
    stop = e.stop;
  } catch (...) {
    depth_ = 0;
    --acting_;
    throw;
  }
  depth_ = 0;
  --acting_;
  if (stop) {
    after_stop(actor, *stop);
    sheet_ends(actor, &*stop);
    last_stop_ = std::move(stop);
  } else {
    last_stop_.reset();
    after_run(actor);
    sheet_ends(actor, nullptr);
  }
  // What the action prepared reaches its fields once the form has judged it,
  // so a window composes it from the action as it ended.
  try {
    end_of_action();
  } catch (const StopAction&) {
  }
  depth_ = 0;
  // What it writes then is what this action wrote, though it stopped.
  for (Track& t : track_)
    if (t.written && t.earlier) t.stale = t.earlier = false;
  if (last_stop_) return false;
  // A button that computes nothing and changed nothing (save, print) is no
  // part of the state a case brings back.
  if (actor && actor->kind == Kind::Button && !actor->options.calculates && changes_ == 0 &&
      messages_before_ == messages_.size() && !journal_.empty() &&
      journal_.back().op == Step::Op::Click && journal_.back().control == actor->name) {
    journal_.pop_back();
    --journal_revision_;  // back to the journal as it was before the click
  }
  return true;
}

void Form::run_handler(const Handler& handler) {
  if (!handler) return;
  if (depth_ >= kMaxHandlerDepth) stop("", "字段的更改反复触发计算，已停止。");
  ++depth_;
  handler(*this);
  --depth_;
}

}  // namespace zh
