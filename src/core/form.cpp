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

Form::Form(std::string name, std::string caption, std::string title)
    : Declarations(std::move(name), std::move(caption), std::move(title)) {}

Form::~Form() = default;

void Form::add_control(const ControlDecl& decl) {
  controls_.emplace_back(decl);
  currency_.add();
}

const Control* Form::lookup(std::string_view name) const {
  const std::size_t at = find_slot(name);
  if (at == NameTable::npos) return nullptr;
  if (deferred_.waits(at)) compose(at);
  return &controls_[at];
}

bool Form::has(std::string_view name) const {
  return lookup(name) != nullptr;
}

// What a handler looks up it reads: the results it writes depend on it.
const Control& Form::control(std::string_view name) const {
  const std::size_t i = slot(name);
  if (acting_ > 0) currency_[i].read = true;
  if (deferred_.waits(i)) compose(i);
  return controls_[i];
}

Control& Form::find(std::string_view name) {
  const std::size_t i = slot(name);
  if (deferred_.waits(i)) compose(i);
  return controls_[i];
}

void Form::input_changed(std::size_t i) {
  if (is_input(controls_[i])) currency_[i].changed = true;
}

std::string Form::report_view() const {
  for (const Control& c : controls_)
    if (c.kind == Kind::TextArea && c.options.report) return c.name;
  return {};
}

Handler Form::saves(std::string report_view) {
  // The host is asked for at the press, from the form passed in, so a copied window saves through
  // its own host and not that of the form it was copied from.
  return [view = std::move(report_view)](Form& f) { f.host().save_report(view); };
}

Handler Form::prints(std::string report_view) {
  return [view = std::move(report_view)](Form& f) { f.host().print_report(view); };
}

// ---- what a person does ---------------------------------------------------

bool Form::open(const Today& today) {
  today_ = today;
  // No actor: the opening events begin no sheet and leave no journal step.
  return run(nullptr, [&] { on_open(today); });
}

bool Form::type(std::string_view name, std::string_view text) {
  if (closed_) throw UsageError("窗口 " + this->name() + " 已关闭");
  const std::size_t i = slot(name);
  Control& c = controls_[i];
  if (acting_ > 0) currency_[i].read = true;  // as control() notes a handler's reads
  if (deferred_.waits(i)) compose(i);
  check_step(c, Step::Op::Type);
  if (!c.enabled || !c.visible) return true;
  // The full-width digits, signs, point and blank of a Chinese input method
  // are a number's own: a numeric input holds them as ASCII ("２０" is "20").
  const std::string typed = c.options.domain.numeric ? ascii_forms(text) : std::string(text);
  if (keeping_.journal) journal_.note({Step::Op::Type, c.name, typed});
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
  if (closed_) throw UsageError("窗口 " + this->name() + " 已关闭");
  const std::size_t i = slot(name);
  Control& c = controls_[i];
  if (acting_ > 0) currency_[i].read = true;  // as control() notes a handler's reads
  check_step(c, Step::Op::Pick, index);
  if (!c.enabled || !c.visible) return true;
  if (keeping_.journal) journal_.note({Step::Op::Pick, c.name, {}, index});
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
  if (closed_) throw UsageError("窗口 " + this->name() + " 已关闭");
  const std::size_t i = slot(name);
  Control& c = controls_[i];
  if (acting_ > 0) currency_[i].read = true;  // as control() notes a handler's reads
  check_step(c, Step::Op::Click);
  if (!c.enabled || !c.visible) return true;
  if (keeping_.journal) journal_.note({Step::Op::Click, c.name});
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

bool Form::repeat_presses() {
  const std::vector<std::string> again = journal_.presses();
  notices_.clear();
  journal_.repeating(true);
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
    journal_.repeating(false);
    throw;
  }
  journal_.repeating(false);
  return ran;
}

bool Form::run(const Control* actor, ActionRef action) {
  seal();
  currency_.begin_action();
  kept_for_typing_.clear();
  input_changed_ = false;
  unfinished_ = false;
  changes_ = 0;
  messages_before_ = messages_.size();
  // The presses a change repeats tell what their reads noted together.
  if (!journal_.repeating()) notices_.clear();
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
  currency_.rewritten();
  if (last_stop_) return false;
  // A button that computes nothing and changed nothing (save, print) is no
  // part of the state a case brings back.
  if (actor && actor->kind == Kind::Button && !actor->options.calculates && changes_ == 0 &&
      messages_before_ == messages_.size())
    journal_.forget_click(actor->name);
  return true;
}

void Form::run_handler(const Handler& handler) {
  if (!handler) return;
  // With 32 handlers nested, the next one is refused; stop throws, which unwinds them all to run.
  if (depth_ >= kMaxHandlerDepth) stop("", "字段的更改反复触发计算，已停止。");
  ++depth_;
  handler(*this);
  --depth_;
}

}  // namespace zh
