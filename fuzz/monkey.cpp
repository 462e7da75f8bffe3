/*
 * Walks a form at random and returns a sentence for the first fault a step brings out, or nothing.
 * Each draw comes from a Choices source, either the fuzzer's bytes or a seeded generator, so the
 * order and number of draws are part of what makes a run repeatable. A call of step() reopens the
 * form if it has closed, checks a newly opened one, then chooses and applies one step. After that
 * it searches the controls and new messages, and last the pictures, for the words the
 * number-to-text rule writes.
 */
#include "monkey.hpp"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "core/encoding.hpp"
#include "core/numeric.hpp"
#include "core/step.hpp"
#include "drawing/geometry.hpp"
#include "windows/pictures.hpp"

namespace zh::monkey {
namespace {

// The number-to-text rule writes these for what is not a finite number. No
// text the monkey types holds them, so wherever they show, a number did.
constexpr std::string_view kNotFinite[] = {"Inf", "NaN"};

// Bytes a person could have typed: valid UTF-8 (the view and the command line
// give nothing else) without the words of a number that is not finite.
std::string typable(std::string s) {
  while (const auto bad = invalid_utf8(s)) s[bad->at] = '?';
  // Each pass breaks one occurrence by overwriting its first letter, "Inf" becoming "?nf". As '?'
  // is in neither word, no new one can form and the loop ends.
  for (const std::string_view w : kNotFinite)
    for (auto at = s.find(w); at != std::string::npos; at = s.find(w)) s[at] = '?';
  return s;
}

// A label counts only when it has a click handler.
bool clickable(const Control& c) {
  return c.kind == Kind::Button || c.kind == Kind::Check || c.kind == Kind::Option ||
         (c.kind == Kind::Label && c.on_click);
}

bool takes_text(const Control& c) {
  return c.kind == Kind::Text || c.kind == Kind::TextArea || c.kind == Kind::List;
}

}  // namespace

// The match is case-sensitive, so the typed "nan" and "-inf" of hostile_texts() are not taken for
// a result.
bool holds_not_finite(std::string_view s) {
  return std::any_of(std::begin(kNotFinite), std::end(kNotFinite),
                     [&](std::string_view w) { return s.find(w) != std::string_view::npos; });
}

// Gives each window its own repeatable walk. ZH_MONKEY_SEED shifts them all; 0 or text that is not
// a number leaves the hash as it was.
std::uint32_t seed_for(std::string_view window) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (const char c : window) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  if (const char* extra = std::getenv("ZH_MONKEY_SEED"); extra && *extra)
    h ^= static_cast<std::uint32_t>(std::strtoul(extra, nullptr, 10)) * 2654435761u;
  return h;
}

// A choice among at most one uses up no byte. Past the end of the input zeros are read, so the
// first choice is taken. With n = 300, the bytes 1 and 5 make 261; with n = 8, the byte 13 gives
// 5.
std::size_t ByteChoices::below(std::size_t n) {
  if (n <= 1) return 0;
  std::size_t v = 0;
  // Two bytes where one cannot tell the choices apart.
  const int width = n > 256 ? 2 : 1;
  for (int i = 0; i < width; ++i) v = (v << 8) | (at_ < size_ ? data_[at_++] : 0);
  return v % n;
}

std::string ByteChoices::bytes(std::size_t max) {
  const std::size_t n = std::min(below(max + 1), size_ - at_);
  std::string s(reinterpret_cast<const char*>(data_ + at_), n);
  at_ += n;
  return s;
}

// The distribution includes both bounds, hence n - 1, which would wrap round for n = 0 without the
// test before it.
std::size_t SeededChoices::below(std::size_t n) {
  return n <= 1 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
}

std::string SeededChoices::bytes(std::size_t max) {
  std::string s(below(max + 1), '\0');
  for (char& c : s) c = static_cast<char>(below(256));
  return s;
}

// Two entries are split into adjacent literals because a hex escape runs on through every hex
// digit after it and would swallow the digits meant as text.
const std::vector<std::string_view>& hostile_texts() {
  static const std::vector<std::string_view> texts = {
      // Half-finished and mistyped numbers.
      "", "-", "+", ".", "-.", "1.", "1e", "1e+", "1E-", "1,", ",5", "1,500", "1.2.3", "1..2",
      "--1", "+-1", "1e1e1", "12abc", "1 2", "  5  ", "\t5", "5\n", "1/2", "0x10", "1_000", "&H",
      "&H10", "&HFFFFFFFF", "&O777", "&O9", "abc", "nan", "inf", "-inf", "infinity",
      // What other keyboards and spreadsheets give.
      "１２", "５．５", "5。5", "5，5", "½", "١٢",
      "1\xC2\xA0"
      "000",
      "\xE3\x80\x80"
      "3",
      // Zero, signs and the edges of the ranges.
      "0", "-0", "0.0", "-0.0000", "0.0000001", "1e-5", "1e-45", "1e-320", "4.9e-324", "1e-400",
      "-1", "-2000", "99999999", "2147483647", "2147483648", "-2147483649", "9223372036854775808",
      "1e15", "1e16", "-1e16", "1e19", "4e38", "3.4028235e38", "3.5e38", "-4e38", "1e300", "1e308",
      "-1e308", "1.7976931348623157e308", "1.8e308", "1e309", "1e99999999999999999999",
      "1000000000000000000000000000000", "0.000000000000000000000000000001",
      // Ordinary values of angles, counts and sizes.
      "0.5", "1", "2", "3", "4", "10", "25", "90", "-90", "180", "360", "100", "1000"};
  return texts;
}

// Messages before index `messages_seen` are skipped, so an old one is not blamed on a later step;
// 0 searches them all.
std::optional<std::string> fault_shown(const Form& form, std::size_t messages_seen) {
  for (const Control& c : form.controls()) {
    if (holds_not_finite(c.text) || holds_not_finite(c.caption))
      return "控件 " + c.name + " 显示了非有限的数：“" + (c.text.empty() ? c.caption : c.text) +
             "”";
    for (const std::string& item : c.items)
      if (holds_not_finite(item)) return "列表 " + c.name + " 的项“" + item + "”是非有限的数";
  }
  const auto& messages = form.messages();
  for (std::size_t i = messages_seen; i < messages.size(); ++i)
    if (holds_not_finite(messages[i].text)) return "提示里有非有限的数：“" + messages[i].text + "”";
  return std::nullopt;
}

namespace {

// A picture drawn from what a step left: every coordinate finite, no label
// showing a number that is not.
std::optional<std::string> fault_drawn(const Form& form) {
  for (const Control& c : form.controls()) {
    const PictureEntry* entry = c.kind == Kind::Picture ? find_picture(form, c) : nullptr;
    if (!entry) continue;
    // Drawn afresh at the entry's natural size, with no window needed, so a bad coordinate shows
    // up even where every text on the form is finite.
    const drawing::Picture p = draw_picture(*entry, form, entry->natural, !form.current());
    if (!drawing::finite(p)) return "图 " + c.name + " 有非有限的坐标";
    for (const drawing::Item& item : p.items)
      if (const auto* t = std::get_if<drawing::Text>(&item); t && holds_not_finite(t->text))
        return "图 " + c.name + " 写了非有限的数：“" + t->text + "”";
  }
  return std::nullopt;
}

}  // namespace

Monkey::Monkey(const WindowEntry& window, Choices& choices) : window_(window), choices_(choices) {
  open();
}

// `actors_` points into the controls of the current form, so it must be refilled whenever `form_`
// is replaced. `fresh_` makes the next step() check what opening alone left.
void Monkey::open() {
  form_ = window_.make();
  actors_.clear();
  for (const Control& c : form_->controls())
    if (clickable(c) || takes_text(c)) actors_.push_back(&c);
  messages_seen_ = 0;
  fresh_ = true;
  form_->open(kMonkeyToday);
}

// Of eight equal draws, three give a hostile text, two a number near the initial one, and one each
// a list item, a cut text and raw bytes.
std::string Monkey::typed_text(const Control& c) {
  const auto& hostile = hostile_texts();
  switch (choices_.below(8)) {
    case 0:
    case 1:
    case 2:
      return std::string(hostile[choices_.below(hostile.size())]);
    case 3:
    case 4: {
      // An ordinary value near the one the window opened with.
      constexpr double kFactors[] = {0, 0.1, 0.5, 0.9, 1, 1.1, 2, 3, 10, -1};
      // An initial text that is no number counts as 10: with factor 3 and 2 added, 32 is typed.
      // The small addition lets factor 0 give 1 and 2 as well as 0.
      const double base = strict(c.initial).value_or(10);
      const double f = kFactors[choices_.below(std::size(kFactors))];
      return zh::text(base * f + static_cast<double>(choices_.below(3)));
    }
    case 5:
      if (!c.items.empty()) return c.items[choices_.below(c.items.size())];
      return c.initial;
    case 6: {
      // Half of a text: the person is still typing.
      const std::string whole = choices_.below(2) ? c.initial : c.text;
      // The cut is counted in bytes and may fall inside a character; typable() then puts '?' for
      // the broken part. The + 1 lets the whole text come out too.
      return typable(whole.substr(0, choices_.below(whole.size() + 1)));
    }
    default:
      return typable(choices_.bytes(16));
  }
}

// Needs at least one actor, since below(0) still answers 0. A list with items is picked from or
// typed into on an even draw; one without items is only typed into.
Step Monkey::choose() {
  const Control& c = *actors_[choices_.below(actors_.size())];
  if (clickable(c)) return {Step::Op::Click, c.name};
  if (c.kind == Kind::List && !c.items.empty() && choices_.below(2))
    return {Step::Op::Pick, c.name, {}, static_cast<int>(choices_.below(c.items.size()))};
  return {Step::Op::Type, c.name, typed_text(c)};
}

std::optional<std::string> Monkey::step() {
  if (form_->closed()) {
    open();
    ++reopened_;
  }
  if (fresh_) {
    // Cleared before the check, so a fault of opening is reported once, with no step made, and the
    // next call goes on.
    fresh_ = false;
    if (auto fault = fault_shown(*form_, 0)) return "打开时" + *fault;
  }
  const Step s = choose();
  // Set before the step is applied, so that the sentence can name a step that throws.
  last_step_ = step_text(s);
  ++steps_;
  try {
    // A step that reports false is counted as stopped and is no fault; the form is still checked
    // after it.
    if (!apply_step(*form_, s)) ++stopped_;
  } catch (const UsageError& e) {
    return "步骤 " + last_step_ + " 抛出了用法错误：" + e.what();
  } catch (const std::exception& e) {
    return "步骤 " + last_step_ + " 抛出了异常：" + e.what();
  }
  auto fault = fault_shown(*form_, messages_seen_);
  if (!fault) fault = fault_drawn(*form_);
  // Moved on before the return, so a message reported now is not found again by the next step.
  messages_seen_ = form_->messages().size();
  if (fault) return "步骤 " + last_step_ + " 之后" + *fault;
  return std::nullopt;
}

}  // namespace zh::monkey
