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

constexpr const char* kOutOfRange =
    "超出数值范围（绝对值不能超过 1.79769313486232E+308），计算未能完成。";

// A typed text quoted in a sentence keeps its first 20 characters.
constexpr std::size_t kQuotedChars = 20;

bool ends_with(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A caption as a sentence names it: "水平步级数:" is "水平步级数",
// "填土重度γ=" is "填土重度γ", and "梯砼等级(C20~C40):" is "梯砼等级" (the
// bracket holds a range or a unit).
std::string sentence_label(std::string s) {
  for (const std::string_view colon : {":", "：", "=", "＝"})
    if (ends_with(s, colon)) s.erase(s.size() - colon.size());
  for (const auto& [open, close] : {std::pair{"(", ")"}, std::pair{"（", "）"}}) {
    if (!ends_with(s, close)) continue;
    const auto at = s.rfind(open);
    if (at != std::string::npos && at > 0) s.erase(at);
  }
  return s;
}

// Long texts are quoted by their first characters and "…", so a sentence
// never grows with what was pasted.
std::string shortened(const std::string& s) {
  std::size_t chars = 0, at = 0;
  for (; at < s.size(); ++at) {
    if ((static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) continue;
    if (chars == kQuotedChars) break;
    ++chars;
  }
  return at < s.size() ? s.substr(0, at) + "…" : s;
}

}  // namespace

Form::Form(std::string name, std::string caption)
    : name_(std::move(name)), caption_(std::move(caption)) {}

const Control* Form::lookup(std::string_view name) const {
  const auto at = by_name_.find(name);
  return at == by_name_.end() ? nullptr : &controls_[at->second];
}

bool Form::has(std::string_view name) const {
  return lookup(name) != nullptr;
}

std::size_t Form::slot(std::string_view name) const {
  const auto at = by_name_.find(name);
  if (at == by_name_.end()) throw UsageError("窗口 " + name_ + " 没有控件 " + std::string(name));
  return at->second;
}

const Control& Form::control(std::string_view name) const {
  return controls_[slot(name)];
}

Control& Form::find(std::string_view name) {
  return const_cast<Control&>(control(name));
}

std::string Form::report_view() const {
  for (const Control& c : controls_)
    if (c.kind == Kind::TextArea && c.options.report) return c.name;
  return {};
}

// ---- declarations ---------------------------------------------------------

void Form::frame(std::string name, std::string caption, FrameOptions options) {
  frames_.push_back({std::move(name), std::move(caption), options});
}

Control& Form::declare(Control c) {
  if (has(c.name)) throw UsageError("控件重复声明: " + c.name);
  if (!frames_.empty()) c.frame = frames_.back().name;
  c.enabled = !c.options.disabled;
  c.visible = !c.options.hidden;
  c.initial = c.text;
  controls_.push_back(std::move(c));
  by_name_.emplace(controls_.back().name, controls_.size() - 1);
  written_.push_back(false);
  stale_.push_back(false);
  return controls_.back();
}

Control& Form::text(std::string name, std::string label, std::string initial,
                    ControlOptions options) {
  return declare({.name = std::move(name),
                  .kind = Kind::Text,
                  .caption = std::move(label),
                  .text = std::move(initial),
                  .options = std::move(options)});
}

Control& Form::area(std::string name, std::string initial, ControlOptions options) {
  return declare({.name = std::move(name),
                  .kind = Kind::TextArea,
                  .text = std::move(initial),
                  .options = std::move(options)});
}

Control& Form::list(std::string name, std::string label, std::string initial,
                    std::vector<std::string> items, ControlOptions options) {
  return declare({.name = std::move(name),
                  .kind = Kind::List,
                  .caption = std::move(label),
                  .text = std::move(initial),
                  .items = std::move(items),
                  .options = std::move(options)});
}

Control& Form::check(std::string name, std::string caption, bool checked, ControlOptions options) {
  return declare({.name = std::move(name),
                  .kind = Kind::Check,
                  .caption = std::move(caption),
                  .checked = checked,
                  .options = std::move(options)});
}

Control& Form::option(std::string name, std::string group, std::string caption, bool checked,
                      ControlOptions options) {
  return declare({.name = std::move(name),
                  .kind = Kind::Option,
                  .caption = std::move(caption),
                  .checked = checked,
                  .group = std::move(group),
                  .options = std::move(options)});
}

Control& Form::button(std::string name, std::string caption, std::function<void()> on_click,
                      ControlOptions options) {
  return declare({.name = std::move(name),
                  .kind = Kind::Button,
                  .caption = std::move(caption),
                  .options = std::move(options),
                  .on_click = std::move(on_click)});
}

Control& Form::label(std::string name, std::string caption, ControlOptions options) {
  return declare({.name = std::move(name),
                  .kind = Kind::Label,
                  .caption = std::move(caption),
                  .options = std::move(options)});
}

Control& Form::picture(std::string name, ControlOptions options) {
  return declare({.name = std::move(name), .kind = Kind::Picture, .options = std::move(options)});
}

// ---- what a person does ---------------------------------------------------

bool Form::open(const Today& today) {
  return run(nullptr, [&] { on_open(today); });
}

bool Form::type(std::string_view name, std::string_view text) {
  if (closed_) throw UsageError("窗口 " + name_ + " 已关闭");
  check_step(*this, {Step::Op::Type, std::string(name)});
  Control& c = find(name);
  if (!c.enabled || !c.visible) return true;
  note({Step::Op::Type, c.name, std::string(text)});
  return run(&c, [&] {
    const bool changed_text = c.text != text;
    const int was = c.index;
    c.text = std::string(text);
    // Typing a list's item selects it, exactly as picking it would.
    const bool item = c.kind == Kind::List && select_typed_item(c);
    if (!changed_text && c.index == was) return;
    input_changed_ = true;
    changed(c);
    if (changed_text) run_handler(c.on_change);
    if (item) run_handler(c.on_click);
  });
}

bool Form::pick(std::string_view name, int index) {
  if (closed_) throw UsageError("窗口 " + name_ + " 已关闭");
  check_step(*this, {Step::Op::Pick, std::string(name), {}, index});
  Control& c = find(name);
  if (!c.enabled || !c.visible) return true;
  note({Step::Op::Pick, c.name, {}, index});
  return run(&c, [&] {
    const bool changed_text = c.text != c.items[static_cast<std::size_t>(index)];
    input_changed_ = changed_text || c.index != index;
    c.index = index;
    c.text = c.items[static_cast<std::size_t>(index)];
    changed(c);
    if (changed_text) run_handler(c.on_change);
    run_handler(c.on_click);
  });
}

bool Form::click(std::string_view name) {
  if (closed_) throw UsageError("窗口 " + name_ + " 已关闭");
  check_step(*this, {Step::Op::Click, std::string(name)});
  Control& c = find(name);
  if (!c.enabled || !c.visible) return true;
  note({Step::Op::Click, c.name});
  return run(&c, [&] {
    if (c.kind == Kind::Check) {
      c.checked = !c.checked;
      input_changed_ = true;
      changed(c);
    } else if (c.kind == Kind::Option && !c.checked) {
      for (Control& other : controls_) {
        if (other.kind == Kind::Option && other.group == c.group && other.checked) {
          other.checked = false;
          changed(other);
        }
      }
      c.checked = true;
      input_changed_ = true;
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
  if (step.op == Step::Op::Type && !journal_.empty() && journal_.back().op == Step::Op::Type &&
      journal_.back().control == step.control) {
    journal_.back().text = std::move(step.text);
    return;
  }
  journal_.push_back(std::move(step));
}

bool Form::run(const Control* actor, const std::function<void()>& action) {
  std::fill(written_.begin(), written_.end(), false);
  input_changed_ = false;
  unfinished_ = false;
  changes_ = 0;
  messages_before_ = messages_.size();
  try {
    action();
    end_of_action();
    last_stop_.reset();
    after_run(actor);
    // A button that computes nothing and changed nothing (save, print) is no
    // part of the state a case brings back.
    if (actor && actor->kind == Kind::Button && !actor->options.calculates && changes_ == 0 &&
        messages_before_ == messages_.size() && !journal_.empty() &&
        journal_.back().op == Step::Op::Click && journal_.back().control == actor->name) {
      journal_.pop_back();
      --journal_revision_;  // back to the journal as it was before the click
    }
    return true;
  } catch (const StopAction& e) {
    depth_ = 0;
    Stop stop = e.stop;
    // What the action prepared before it stopped still reaches its fields.
    try {
      end_of_action();
    } catch (const StopAction&) {
    }
    depth_ = 0;
    after_stop(actor, stop);
    last_stop_ = std::move(stop);
    return false;
  } catch (...) {
    depth_ = 0;
    throw;
  }
}

void Form::run_handler(const std::function<void()>& handler) {
  if (!handler) return;
  if (depth_ >= kMaxHandlerDepth) stop("", "字段的更改反复触发计算，已停止。");
  ++depth_;
  handler();
  --depth_;
}

// ---- whether the results belong to the inputs -------------------------------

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

// ---- inside a handler -------------------------------------------------------

std::string Form::label_of(std::string_view name) const {
  const Control& c = control(name);
  if (!c.options.called.empty()) return c.options.called;
  return c.caption.empty() ? c.name : sentence_label(c.caption);
}

std::string Form::quoted_text(std::string_view name) const {
  return shortened(control(name).text);
}

void Form::refuse_read(std::string_view name, std::string sentence) const {
  throw StopAction({std::string(name), control(name).text, std::move(sentence), Stop::Cause::Read});
}

double Form::strict(std::string_view name) const {
  const Control& c = control(name);
  if (const auto value = zh::strict(c.text)) return *value;
  const std::string label = "“" + label_of(name) + "”";
  if (c.text.find_first_not_of(" \t") == std::string::npos)
    refuse_read(name, label + "未填写数值，计算未能完成。");
  if (!std::isfinite(zh::lenient(c.text)))
    refuse_read(name, label + "中的“" + quoted_text(name) + "”" + kOutOfRange);
  refuse_read(name, label + "中的“" + quoted_text(name) + "”不是有效的数值，计算未能完成。");
}

double Form::lenient(std::string_view name) const {
  const double value = zh::lenient(control(name).text);
  if (!std::isfinite(value))
    refuse_read(name, "“" + label_of(name) + "”中的“" + quoted_text(name) + "”" + kOutOfRange);
  return value;
}

// The opening text of a list stands for its default row even when it is no
// item; any other text that is no item has no row.
bool Form::foreign_text(const Control& c) const {
  return c.kind == Kind::List && c.index < 0 && c.text != c.initial;
}

int Form::index(std::string_view name) const {
  const Control& c = control(name);
  if (foreign_text(c))
    refuse_read(name, "“" + label_of(name) + "”中的“" + quoted_text(name) +
                          "”不在列表中，请从列表中选择。");
  return c.index;
}

bool Form::select_typed_item(Control& c) {
  const auto item = std::find(c.items.begin(), c.items.end(), c.text);
  c.index = item == c.items.end() ? -1 : static_cast<int>(item - c.items.begin());
  return c.index >= 0;
}

void Form::write(std::string_view name, std::string_view text) {
  const std::size_t i = slot(name);
  Control& c = controls_[i];
  written_[i] = true;
  if (c.text == text) return;
  c.text = std::string(text);
  if (c.kind == Kind::List) select_typed_item(c);
  changed(c);
  run_handler(c.on_change);
}

void Form::write(std::string_view name, double value) {
  write(name, shown(name, value));
}

void Form::write(std::string_view name, float value) {
  write(name, shown(name, value));
}

// The last safety net: no value that is not finite ever reaches a field.
void Form::finite(std::string_view name, double value) const {
  if (!std::isfinite(value)) stop(name, "计算结果超出数值范围，“" + label_of(name) + "”未写入。");
}

std::string Form::shown(std::string_view name, double value) const {
  finite(name, value);
  return zh::text(value);
}

std::string Form::shown(std::string_view name, float value) const {
  finite(name, value);
  return zh::text(value);
}

void Form::set_visible(std::string_view name, bool visible) {
  Control& c = find(name);
  if (c.visible == visible) return;
  c.visible = visible;
  changed(c);
}

void Form::set_enabled(std::string_view name, bool enabled) {
  Control& c = find(name);
  if (c.enabled == enabled) return;
  c.enabled = enabled;
  changed(c);
}

void Form::message(std::string text, std::string title) {
  messages_.push_back({std::move(title), std::move(text)});
  host_->show_message(messages_.back());
}

void Form::nonzero(double divisor, std::string_view cause, std::string_view quantity) const {
  if (divisor != 0 && std::isfinite(divisor)) return;
  stop(cause, "按“" + label_of(cause) + "”的输入“" + quoted_text(cause) + "”，" +
                  std::string(quantity) + "为零或超出范围，无法计算。");
}

void Form::in_range(double value, std::initializer_list<std::string_view> inputs,
                    std::string_view quantity) const {
  if (std::isfinite(value) || inputs.size() == 0) return;
  std::string_view largest = *inputs.begin();
  double magnitude = -1;
  for (const std::string_view name : inputs) {
    const double v = std::fabs(zh::lenient(control(name).text));
    if (v > magnitude || std::isnan(v)) {
      largest = name;
      magnitude = v;
    }
  }
  stop(largest, "“" + label_of(largest) + "”的输入“" + quoted_text(largest) + "”过大，" +
                    std::string(quantity) + "超出数值范围，无法计算。");
}

void Form::stop(std::string_view cause, std::string sentence) const {
  const Control* c = cause.empty() ? nullptr : lookup(cause);
  throw StopAction({std::string(cause), c ? c->text : "", std::move(sentence), Stop::Cause::Guard});
}

void Form::close_window() {
  closed_ = host_->close_window();
}

}  // namespace zh
