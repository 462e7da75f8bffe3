#include "core/form.hpp"

#include <cmath>

#include "core/numeric.hpp"
#include "core/step.hpp"

namespace zh {
namespace {

// A change handler that writes a field whose handler writes back can recurse;
// the toolkit would overflow its stack, we stop the action instead.
constexpr int kMaxHandlerDepth = 32;

// "水平步级数:" reads "水平步级数" inside a sentence.
std::string without_colon(std::string s) {
  for (const std::string_view colon : {":", "："}) {
    if (s.size() >= colon.size() && s.compare(s.size() - colon.size(), colon.size(), colon) == 0)
      s.erase(s.size() - colon.size());
  }
  return s;
}

}  // namespace

Form::Form(std::string name, std::string caption)
    : name_(std::move(name)), caption_(std::move(caption)) {}

bool Form::has(std::string_view name) const {
  for (const Control& c : controls_)
    if (c.name == name) return true;
  return false;
}

const Control& Form::control(std::string_view name) const {
  for (const Control& c : controls_)
    if (c.name == name) return c;
  throw UsageError("窗口 " + name_ + " 没有控件 " + std::string(name));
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
  controls_.push_back(std::move(c));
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
  return run([&] { on_open(today); });
}

bool Form::type(std::string_view name, std::string_view text) {
  if (closed_) throw UsageError("窗口 " + name_ + " 已关闭");
  check_step(*this, {Step::Op::Type, std::string(name)});
  Control& c = find(name);
  if (!c.enabled || !c.visible) return true;
  return run([&] {
    const bool changed_text = c.text != text;
    c.text = std::string(text);
    if (c.kind == Kind::List) c.index = -1;
    changed(c);
    if (changed_text) run_handler(c.on_change);
  });
}

bool Form::pick(std::string_view name, int index) {
  if (closed_) throw UsageError("窗口 " + name_ + " 已关闭");
  check_step(*this, {Step::Op::Pick, std::string(name), {}, index});
  Control& c = find(name);
  if (!c.enabled || !c.visible) return true;
  return run([&] {
    const bool changed_text = c.text != c.items[static_cast<std::size_t>(index)];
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
  return run([&] {
    if (c.kind == Kind::Check) {
      c.checked = !c.checked;
      changed(c);
    } else if (c.kind == Kind::Option && !c.checked) {
      for (Control& other : controls_) {
        if (other.kind == Kind::Option && other.group == c.group && other.checked) {
          other.checked = false;
          changed(other);
        }
      }
      c.checked = true;
      changed(c);
    }
    run_handler(c.on_click);
  });
}

bool Form::run(const std::function<void()>& action) {
  try {
    action();
    last_stop_.reset();
    return true;
  } catch (const StopAction& e) {
    last_stop_ = e.stop;
    depth_ = 0;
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

// ---- inside a handler -------------------------------------------------------

std::string Form::label_of(const Control& c) const {
  return c.caption.empty() ? c.name : without_colon(c.caption);
}

double Form::strict(std::string_view name) const {
  const Control& c = control(name);
  if (const auto value = zh::strict(c.text)) return *value;
  const std::string label = label_of(c);
  if (c.text.find_first_not_of(" \t") == std::string::npos)
    stop(name, "“" + label + "”未填写数值，计算未能完成。");
  stop(name, "“" + label + "”中的“" + c.text + "”不是有效的数值，计算未能完成。");
}

double Form::lenient(std::string_view name) const {
  return zh::lenient(control(name).text);
}

void Form::write(std::string_view name, std::string_view text) {
  Control& c = find(name);
  if (c.text == text) return;
  c.text = std::string(text);
  if (c.kind == Kind::List) c.index = -1;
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
  if (!std::isfinite(value))
    stop(name, "计算结果超出数值范围，“" + label_of(control(name)) + "”未写入。");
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
  const Control& c = control(cause);
  stop(cause, "按“" + label_of(c) + "”的输入“" + c.text + "”，" + std::string(quantity) +
                  "为零或超出范围，无法计算，结果未写入。");
}

void Form::stop(std::string_view cause, std::string sentence) const {
  const std::string text = cause.empty() || !has(cause) ? "" : control(cause).text;
  throw StopAction({std::string(cause), text, std::move(sentence)});
}

void Form::close_window() {
  closed_ = true;
  host_->close_window();
}

}  // namespace zh
