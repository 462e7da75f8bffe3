/*
 * Converts script steps between text and Step, checks them against a form's controls, and finds
 * the button that calculates. parse_step looks only at the text, so a badly formed step fails
 * there, while a step its control cannot take fails later in check_step; both throw UsageError.
 */
#include "core/step.hpp"

#include <charconv>

namespace zh {

const Control* calculate_button(const Form& form, bool usable) {
  for (const Control& c : form.controls())
    if (c.kind == Kind::Button && c.options.calculates && (!usable || (c.enabled && c.visible)))
      return &c;
  return nullptr;
}

Step parse_step(const std::string& s) {
  // Tried first, so typed text may hold the other marks: "a=b#1!" types "b#1!" into a.
  if (const auto eq = s.find('='); eq != std::string::npos && eq > 0)
    return {Step::Op::Type, s.substr(0, eq), s.substr(eq + 1)};
  if (s.size() > 1 && s.back() == '!') return {Step::Op::Click, s.substr(0, s.size() - 1), {}};
  // The last "#" splits, so "a#b#2" picks item 2 of "a#b".
  if (const auto hash = s.rfind('#'); hash != std::string::npos && hash > 0) {
    const std::string k = s.substr(hash + 1);
    int index = -1;
    const auto [p, ec] = std::from_chars(k.data(), k.data() + k.size(), index);
    // The number must use up the whole rest: "a#" and "a#1x" are refused, but "a#-1" parses and is
    // left for check_step.
    if (ec == std::errc() && p == k.data() + k.size() && !k.empty())
      return {Step::Op::Pick, s.substr(0, hash), {}, index};
  }
  throw UsageError("无法识别的步骤“" + s + "”：应为 NAME=TEXT、NAME#K 或 NAME!");
}

std::string step_text(const Step& s) {
  switch (s.op) {
    case Step::Op::Type:
      return s.control + "=" + s.text;
    case Step::Op::Pick:
      return s.control + "#" + std::to_string(s.index);
    case Step::Op::Click:
      return s.control + "!";
  }
  return {};
}

void check_step(const Form& form, const Step& s) {
  check_step(form.control(s.control), s.op, s.index);
}

void check_step(const Control& c, Step::Op op, int index) {
  // A list takes typed text as well as picks, which also bars it from clicks.
  const bool takes_text = c.kind == Kind::Text || c.kind == Kind::TextArea || c.kind == Kind::List;
  switch (op) {
    case Step::Op::Type:
      if (!takes_text) throw UsageError("控件 " + c.name + " 不能输入文字");
      break;
    case Step::Op::Pick:
      if (c.kind != Kind::List) throw UsageError("控件 " + c.name + " 不是下拉列表");
      if (index < 0 || index >= static_cast<int>(c.items.size()))
        throw UsageError("下拉列表 " + c.name + " 没有第 " + std::to_string(index) + " 项");
      break;
    case Step::Op::Click:
      if (takes_text || c.kind == Kind::Picture) throw UsageError("控件 " + c.name + " 不能点击");
      break;
  }
}

}  // namespace zh
