// What a window's handlers use: reading fields, writing results, guarding
// divisors and telling the person why an action stopped.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <type_traits>

#include "core/form.hpp"
#include "core/numeric.hpp"

namespace zh {
namespace {

// The limit it quotes is the largest number a field accepts, written by the
// number-to-text rule (which cuts it so it reads back).
const std::string& out_of_range() {
  static const std::string sentence = "超出数值范围（绝对值不能超过 " +
                                      zh::text(std::numeric_limits<double>::max()) +
                                      "），计算未能完成。";
  return sentence;
}

// A typed text quoted in a sentence keeps its first 20 characters.
constexpr std::size_t kQuotedChars = 20;

// A caption as a sentence names it: "水平步级数:" is "水平步级数",
// "填土重度γ=" is "填土重度γ", and "梯砼等级(C20~C40):" is "梯砼等级" (the
// bracket holds a range or a unit).
std::string sentence_label(std::string s) {
  for (const std::string_view colon : {":", "：", "=", "＝"})
    if (s.ends_with(colon)) s.erase(s.size() - colon.size());
  for (const auto& [open, close] : {std::pair{"(", ")"}, std::pair{"（", "）"}}) {
    if (!s.ends_with(close)) continue;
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

bool blank(std::string_view s) {
  return s.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::string Form::label_of(std::string_view name) const {
  const Control& c = control(name);
  if (!c.options.called.empty()) return c.options.called;
  return c.shown_caption().empty() ? c.name : sentence_label(c.shown_caption());
}

std::string Form::quoted_text(std::string_view name) const {
  return shortened(control(name).text);
}

void Form::refuse_read(std::string_view name, std::string sentence) const {
  throw StopAction({std::string(name), control(name).text, std::move(sentence), Stop::Cause::Read});
}

// The number a control's text reads as, or the sentence why a read stops on
// it: a text that is no number (strictly read), one past the double range, or
// a number outside the control's domain.
Form::Reading Form::reading(std::string_view name, bool lenient) const {
  const Control& c = control(name);
  // The words are composed only for a read that has something to say.
  const auto label = [&] { return "“" + label_of(name) + "”"; };
  double value = 0;
  std::string ignored;
  if (lenient) {
    LenientRead read = zh::lenient_read(c.text);
    value = read.value;
    ignored = std::move(read.ignored);
    if (!std::isfinite(value))
      return {0, label() + "中的“" + quoted_text(name) + "”" + out_of_range()};
  } else if (const auto strict = zh::strict(c.text)) {
    value = *strict;
  } else if (blank(c.text)) {
    return {0, label() + "未填写数值，计算未能完成。"};
  } else if (!std::isfinite(zh::lenient(c.text))) {
    return {0, label() + "中的“" + quoted_text(name) + "”" + out_of_range()};
  } else {
    return {0, label() + "中的“" + quoted_text(name) + "”不是有效的数值，计算未能完成。"};
  }
  const Domain& domain = c.options.domain;
  if (domain.bounded() && !domain.holds(value))
    return {value, domain.refusal(label_of(name), quoted_text(name))};
  if (domain.whole && value != std::floor(value))
    return {value, domain.fraction_refusal(label_of(name), quoted_text(name))};
  Reading r = {value, {}, {}};
  if (!ignored.empty())
    r.advice = label() + "中的“" + quoted_text(name) + "”按 " + zh::text(value) + " 计算，忽略了“" +
               shortened(ignored) + "”。";
  else if (!domain.usual(value))
    r.advice = domain.unusual(label_of(name), quoted_text(name));
  return r;
}

// What a handler's read takes note of: text it ignored, a value past the
// usual range. The person is told once an action, the sheet keeps the first.
void Form::take_note(std::string_view name, const Reading& r) const {
  if (r.advice.empty() || acting_ == 0) return;
  const auto told = [&](const Notice& n) { return n.control == name && n.sentence == r.advice; };
  if (std::none_of(notices_.begin(), notices_.end(), told))
    notices_.push_back({std::string(name), r.advice});
  if (record_.sheet.recording() &&
      std::find(record_.reads.begin(), record_.reads.end(), r.advice) == record_.reads.end())
    record_.reads.push_back(r.advice);
}

void Form::remark(std::string_view control, std::string sentence) const {
  take_note(control, {0, {}, std::move(sentence)});
}

double Form::strict(std::string_view name) const {
  Reading r = reading(name, false);
  if (!r.refusal.empty()) refuse_read(name, std::move(r.refusal));
  take_note(name, r);
  return r.value;
}

double Form::lenient(std::string_view name) const {
  Reading r = reading(name, true);
  if (!r.refusal.empty()) refuse_read(name, std::move(r.refusal));
  take_note(name, r);
  return r.value;
}

std::optional<std::string> Form::advice(std::string_view name) const {
  const Control& c = control(name);
  if (!c.options.domain.numeric || !c.enabled || !c.visible) return std::nullopt;
  Reading r = reading(name, c.options.domain.lenient);
  if (!r.refusal.empty() || r.advice.empty()) return std::nullopt;
  return std::move(r.advice);
}

std::optional<std::string> Form::refusal(std::string_view name) const {
  const Control& c = control(name);
  if (!c.options.domain.numeric || !c.enabled || !c.visible) return std::nullopt;
  Reading r = reading(name, c.options.domain.lenient);
  if (r.refusal.empty()) return std::nullopt;
  return std::move(r.refusal);
}

// The opening text of a list stands for its default row even when it is no
// item; any other text that is no item has no row.
bool Form::foreign_text(const Control& c) const {
  return c.kind == Kind::List && c.index < 0 && c.text != c.initial;
}

int Form::index(std::string_view name) const {
  const Control& c = control(name);
  if (foreign_text(c) && blank(c.text))
    refuse_read(name, "“" + label_of(name) + "”未填写，请从列表中选择。");
  if (foreign_text(c))
    refuse_read(name, "“" + label_of(name) + "”中的“" + quoted_text(name) +
                          "”不在列表中，请从列表中选择。");
  return c.index;
}

// An item typed with blanks before or after it, or in full-width digits
// ("２" for "2"), is that item; the text stays as it was typed.
bool Form::select_typed_item(Control& c) {
  const std::string ascii = ascii_forms(c.text);
  const std::size_t from = ascii.find_first_not_of(" \t");
  const std::size_t to = ascii.find_last_not_of(" \t");
  const std::string_view typed = from == std::string::npos
                                     ? std::string_view()
                                     : std::string_view(ascii).substr(from, to - from + 1);
  const auto item = std::find(c.items.begin(), c.items.end(), typed);
  c.index = item == c.items.end() ? -1 : static_cast<int>(item - c.items.begin());
  return c.index >= 0;
}

void Form::write(std::string_view name, std::string_view text) {
  const std::size_t i = slot(name);
  Control& c = controls_[i];
  if (deferred_.waits(i)) compose(i);
  currency_[i].written = true;
  currency_[i].in_sheet = true;
  if (c.text == text) return;
  c.text = std::string(text);
  if (c.kind == Kind::List) select_typed_item(c);
  input_changed(i);
  changed(c);
  run_handler(c.on_change);
}

void Form::write(std::string_view name, double value) {
  write_number(name, value);
}

void Form::write(std::string_view name, float value) {
  write_number(name, value);
}

// A result no handler watches needs no text while nobody reads it: with
// Keeping::texts off its number waits, refused as write() refuses it.
template <typename T>
void Form::write_number(std::string_view name, T value) {
  // The journal tells a click that changed nothing by the texts it wrote.
  if (keeping_.texts || keeping_.journal) {
    write(name, shown(name, value));
    return;
  }
  const std::size_t i = slot(name);
  const Control& c = controls_[i];
  if (!c.options.result || c.options.report || c.kind != Kind::Text || c.on_change) {
    write(name, shown(name, value));
    return;
  }
  finite(name, static_cast<double>(value));
  currency_[i].written = currency_[i].in_sheet = true;
  deferred_.defer(i, controls_.size(), static_cast<double>(value), std::is_same_v<T, float>);
}

void Form::compose(std::size_t i) const {
  controls_[i].text = deferred_.take(i);
}

void Form::compose_deferred() const {
  for (std::size_t i = 0; i < controls_.size() && deferred_.any(); ++i)
    if (deferred_.waits(i)) compose(i);
}

// The numeric inputs the running action has read so far, a result a person
// types over (a thickness, a spacing) among them.
std::vector<std::string_view> Form::read_inputs() const {
  std::vector<std::string_view> read;
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (currency_[i].read && controls_[i].options.domain.numeric) read.push_back(controls_[i].name);
  return read;
}

// The last safety net: no value that is not finite ever reaches a field. It
// names the inputs the action read that are the farthest outside the ordinary.
void Form::finite(std::string_view name, double value) const {
  if (std::isfinite(value)) return;
  const std::vector<std::string_view> read = read_inputs();
  const std::string tail = "计算结果超出数值范围，“" + label_of(name) + "”未写入。";
  if (read.empty()) stop(name, tail);
  const std::vector<Extreme> named = blamed(read);
  stop(named.front().name, said_extreme(named) + "，" + tail);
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

// Whether an input is in use is part of it: a window that tells its mode by
// which fields are enabled reads that.
void Form::set_enabled(std::string_view name, bool enabled) {
  const std::size_t i = slot(name);
  Control& c = controls_[i];
  if (c.enabled == enabled) return;
  c.enabled = enabled;
  input_changed(i);
  changed(c);
}

void Form::message(std::string text, std::string title) {
  messages_.push_back({std::move(title), std::move(text)});
  host_.to->show_message(messages_.back());
}

// The input named is the cause unless an input the action read holds a number
// far outside the ordinary while the cause holds an ordinary one (a tread of
// 0.001 mm gives a slab no steel), or the divisor overflowed, which no 0 can
// bring about (a flange 10³⁰⁸ mm thick): that one is.
void Form::nonzero(double divisor, std::string_view cause, QuantityName quantity) const {
  if (divisor != 0 && std::isfinite(divisor)) return;
  const std::string why = std::string(quantity.text()) + " 为零或超出范围，无法计算。";
  const bool ordinary = zh::lenient(control(cause).text) != 0 && extreme(cause).score < 1;
  if (ordinary || !std::isfinite(divisor)) {
    const std::vector<Extreme> others = blamed(read_inputs());
    if (!others.empty() && others.front().score >= 1)
      stop(others.front().name, said_extreme(others) + "，" + why);
  }
  stop_by(cause, why);
}

// How far a value lies outside the ordinary for its input, and which way: past
// the usual range ("过大"), or below a millionth of it ("过小"); 1 at either
// edge. An input with no usual range takes its upper bound, or 10⁴.
Form::Extreme Form::extreme(std::string_view name) const {
  const Control& c = control(name);
  const double v = std::fabs(zh::lenient(c.text));
  const Domain& d = c.options.domain;
  const double usual = d.usual_max ? *d.usual_max : d.max ? std::fabs(*d.max) : 1e4;
  if (v == 0 || usual == 0) return {std::string(name), 0, true};
  const double large = v / usual, small = usual * 1e-6 / v;
  return {std::string(name), std::max(large, small), large >= small};
}

// The inputs to blame: those at or past the edge of the ordinary, the
// farthest first; with none, the first one as the caller lists them.
std::vector<Form::Extreme> Form::blamed(const std::vector<std::string_view>& inputs) const {
  std::vector<Extreme> all;
  for (const std::string_view name : inputs) all.push_back(extreme(name));
  if (all.empty()) return all;
  std::vector<Extreme> out;
  std::copy_if(all.begin(), all.end(), std::back_inserter(out),
               [](const Extreme& e) { return e.score >= 1; });
  std::stable_sort(out.begin(), out.end(),
                   [](const Extreme& a, const Extreme& b) { return a.score > b.score; });
  if (out.empty()) out.push_back(all.front());
  return out;
}

// "“梁宽度”的输入“1e300”过大、“直径”的输入“5e-324”过小".
std::string Form::said_extreme(const std::vector<Extreme>& inputs) const {
  std::string out;
  for (const Extreme& e : inputs)
    out += (out.empty() ? "" : "、") + said(e.name) + (e.large ? "过大" : "过小");
  return out;
}

void Form::in_range(double value, std::initializer_list<std::string_view> inputs,
                    QuantityName quantity) const {
  if (std::isfinite(value) || inputs.size() == 0) return;
  std::vector<Extreme> named = blamed({inputs.begin(), inputs.end()});
  // None of them out of the ordinary: one the action read before may be.
  if (named.front().score < 1) {
    const std::vector<Extreme> other = blamed(read_inputs());
    if (!other.empty() && other.front().score >= 1) named = other;
  }
  stop(named.front().name,
       said_extreme(named) + "，" + std::string(quantity.text()) + " 超出数值范围，无法计算。");
}

void Form::stop(std::string_view cause, std::string sentence) const {
  const Control* c = cause.empty() ? nullptr : lookup(cause);
  throw StopAction({std::string(cause), c ? c->text : "", std::move(sentence), Stop::Cause::Guard});
}

std::string Form::said(std::string_view name) const {
  return "“" + label_of(name) + "”的输入“" + quoted_text(name) + "”";
}

// An input left empty is said to be so, not quoted as “”.
void Form::stop_by(std::string_view cause, std::string_view why) const {
  if (blank(control(cause).text))
    stop(cause, "“" + label_of(cause) + "”未填写，" + std::string(why));
  stop(cause, "按" + said(cause) + "，" + std::string(why));
}

void Form::stop_by(std::string_view cause, std::initializer_list<std::string_view> shared,
                   std::string_view why) const {
  std::string inputs;
  for (const std::string_view name : shared) inputs += (inputs.empty() ? "" : "、") + said(name);
  stop(cause, "按" + inputs + "，" + std::string(why));
}

// A Chinese name runs on into the words after it, a symbol stands apart.
void Form::too_small(std::string_view cause, QuantityName quantity) const {
  const std::string tail = std::string(quantity.text()) + (quantity.ends_in_chinese() ? "" : " ") +
                           "超出数值范围，无法计算。";
  if (blank(control(cause).text)) stop(cause, "“" + label_of(cause) + "”未填写，" + tail);
  stop(cause, said(cause) + "过小，" + tail);
}

void Form::close_window() {
  closed_ = host_.to->close_window();
}

}  // namespace zh
