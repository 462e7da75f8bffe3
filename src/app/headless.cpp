/*
 * Plays a list of steps into a form and records the outcome in a HeadlessRun. Both ways of opening
 * end in open_again, which clears the record, sets the host and runs the opening. Steps then go
 * one at a time through the second apply, which files a step under ignored or errors, or leaves no
 * trace when it ran.
 */
#include "app/headless.hpp"

namespace zh {
namespace {

// A script's host: messages are acknowledged at once (the form records them),
// dialogs count as cancelled.
FormHost& script_host() {
  // Static, because each form opened without its own host keeps a pointer to this one.
  static FormHost host;
  return host;
}

// Why a step into `c` can do nothing, or empty when it can act.
std::string why_ignored(const Form& form, const Control& c) {
  if (form.closed()) return "窗口已关闭";
  if (!c.visible) return "控件“" + c.name + "”不可见";
  if (!c.enabled) return "控件“" + c.name + "”未启用";
  return {};
}

}  // namespace

HeadlessRun open_headless(std::unique_ptr<Form> form, const Today& today) {
  return open_headless(std::move(form), today, script_host());
}

HeadlessRun open_headless(std::unique_ptr<Form> form, const Today& today, FormHost& host) {
  HeadlessRun run{std::move(form)};
  open_again(run, today, host);
  return run;
}

void open_again(HeadlessRun& run, const Today& today, FormHost& host) {
  run.errors.clear();
  run.ignored.clear();
  run.steps = 0;
  run.form->set_host(&host);
  if (!run.form->open(today)) {
    // Relies on a stop being there whenever open() returns false; step 0 marks the opening.
    const Stop& s = *run.form->last_stop();
    run.errors.push_back({0, s.control, s.sentence});
  }
}

void HeadlessRun::apply(const std::vector<Step>& more, bool checked) {
  // The whole list is checked before anything runs, so a bad third step is refused before the
  // first two change the form.
  if (!checked)
    for (const Step& s : more) check_step(*form, s);
  for (const Step& s : more) apply(s.op, s.control, s.text, s.index);
}

void HeadlessRun::apply(Step::Op op, std::string_view control, std::string_view text, int index) {
  // Counted before the ignored test, so numbers match the given order: with step 2 ignored, the
  // next is still 3.
  ++steps;
  const Control& c = form->control(control);
  if (std::string why = why_ignored(*form, c); !why.empty()) {
    ignored.push_back({steps, c.name, std::move(why)});
    return;
  }
  bool ran = true;
  switch (op) {
    case Step::Op::Type:
      ran = form->type(control, text);
      break;
    case Step::Op::Pick:
      ran = form->pick(control, index);
      break;
    case Step::Op::Click:
      ran = form->click(control);
      break;
  }
  if (!ran) {
    const Stop& stop = *form->last_stop();
    errors.push_back({steps, stop.control, stop.sentence});
  }
}

const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::Text:
      return "text";
    case Kind::TextArea:
      return "area";
    case Kind::List:
      return "list";
    case Kind::Check:
      return "check";
    case Kind::Option:
      return "option";
    case Kind::Button:
      return "button";
    case Kind::Label:
      return "label";
    case Kind::Picture:
      return "picture";
  }
  return "text";
}

std::string control_text(const Control& c) {
  switch (c.kind) {
    case Kind::Check:
    case Kind::Option:
      return c.checked ? "true" : "false";
    case Kind::Button:
    case Kind::Label:
      return c.caption;
    default:
      return c.text;
  }
}

}  // namespace zh
