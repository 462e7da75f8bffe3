#include "core/sheet.hpp"

#include <charconv>
#include <cmath>

#include "core/numeric.hpp"

namespace zh {
namespace {

// Bindings: how tightly an expression holds together.
constexpr int kAtom = 0, kPower = 1, kProduct = 2, kSum = 3;

using TermPtr = std::shared_ptr<const Term>;

// A negative number as a person reads it: "−5" with the minus sign, in
// parentheses wherever it stands in a formula.
std::string negative_shown(std::string_view typed) {
  std::string_view rest = typed;
  if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
  return "(−" + std::string(rest) + ")";
}

// A constant as it stands in each writing.
Term number_term(double v) {
  const std::string t = v < 0 ? negative_shown(text(v)) : text(v);
  return {.formula = t,
          .values = v < 0 ? "(" + exact_number(v) + ")" : exact_number(v),
          .shown = t,
          .binding = kAtom,
          .number = true};
}

// The term of a quantity: its own, or that of the number it is.
Term term_of(const Q& q) {
  return q.term() ? *q.term() : number_term(q.v());
}

bool recorded(const Q& a) {
  return a.term() != nullptr;
}

std::string wrap(const std::string& s, bool parenthesize) {
  return parenthesize ? "(" + s + ")" : s;
}

// The three writings of `a op b`: the left side in parentheses when it binds
// looser, the right side also when it binds as loosely and the operation is
// not associative (and, for the machine, always then, so its order is the
// order the value was computed in).
Q binary(const Q& a, const Q& b, double v, int binding, const char* symbol_op,
         const char* machine_op, const char* person_op, bool associative) {
  if (!recorded(a) && !recorded(b)) return Q(v);
  const Term l = term_of(a), r = term_of(b);
  // A power binds to the right, so a power as its base stands in parentheses.
  const bool left = binding == kPower ? l.binding >= binding : l.binding > binding;
  const bool right_person = associative ? r.binding > binding : r.binding >= binding;
  const bool right_machine = r.binding >= binding;
  Term t;
  t.binding = binding;
  // A number times a name reads as one word in symbols: "2c", "0.785d".
  const bool juxtapose =
      std::string_view(symbol_op) == "·" && l.number && r.binding <= kPower && !r.number;
  t.formula = wrap(l.formula, left) + (juxtapose ? "" : symbol_op) + wrap(r.formula, right_person);
  t.values = wrap(l.values, left) + machine_op + wrap(r.values, right_machine);
  t.shown = wrap(l.shown, left) + person_op + wrap(r.shown, right_person);
  return Q(v, std::make_shared<const Term>(std::move(t)));
}

// f(x) in each writing.
Q function(const Q& x, double v, const char* symbol_name, const char* machine_name) {
  if (!recorded(x)) return Q(v);
  const Term a = term_of(x);
  Term t;
  t.formula = std::string(symbol_name) + "(" + a.formula + ")";
  t.values = std::string(machine_name) + "(" + a.values + ")";
  t.shown = std::string(symbol_name) + "(" + a.shown + ")";
  return Q(v, std::make_shared<const Term>(std::move(t)));
}

Q function2(const Q& x, const Q& y, double v, const char* name) {
  if (!recorded(x) && !recorded(y)) return Q(v);
  const Term a = term_of(x), b = term_of(y);
  Term t;
  t.formula = std::string(name) + "(" + a.formula + ", " + b.formula + ")";
  t.values = std::string(name) + "(" + a.values + ", " + b.values + ")";
  t.shown = std::string(name) + "(" + a.shown + ", " + b.shown + ")";
  return Q(v, std::make_shared<const Term>(std::move(t)));
}

}  // namespace

Q operator+(const Q& a, const Q& b) {
  return binary(a, b, a.v() + b.v(), kSum, " + ", " + ", " + ", true);
}
Q operator-(const Q& a, const Q& b) {
  return binary(a, b, a.v() - b.v(), kSum, " − ", " - ", " − ", false);
}
Q operator*(const Q& a, const Q& b) {
  return binary(a, b, a.v() * b.v(), kProduct, "·", "*", "×", true);
}
Q operator/(const Q& a, const Q& b) {
  return binary(a, b, a.v() / b.v(), kProduct, "/", "/", "/", false);
}
Q operator-(const Q& a) {
  if (!recorded(a)) return Q(-a.v());
  const Term x = term_of(a);
  Term t;
  t.binding = kProduct;
  t.formula = "−" + wrap(x.formula, x.binding >= kProduct);
  t.values = "-" + wrap(x.values, x.binding > kAtom);
  t.shown = "−" + wrap(x.shown, x.binding >= kProduct);
  return Q(-a.v(), std::make_shared<const Term>(std::move(t)));
}

Q whole(const Q& x) {
  return function(x, zh::whole(x.v()), "Int", "int");
}

// Int(x·100)/100: the power of ten is exact, as the numeric rules take it.
Q cut(const Q& x, int k) {
  double p = 1;
  for (int j = 0; j < k; ++j) p *= 10;
  return whole(x * Q(p)) / Q(p);
}

Q sqrt(const Q& x) {
  return function(x, std::sqrt(x.v()), "√", "sqrt");
}

Q pow(const Q& x, const Q& y) {
  return binary(x, y, std::pow(x.v(), y.v()), kPower, "^", "^", "^", false);
}

// Computed as x·x, operation for operation; a person reads it as x².
Q square(const Q& x) {
  const double v = x.v() * x.v();
  if (!recorded(x)) return Q(v);
  const Term a = term_of(x);
  Term t;
  t.binding = kPower;
  t.formula = wrap(a.formula, a.binding > kAtom) + "^2";
  t.shown = wrap(a.shown, a.binding > kAtom) + "^2";
  const std::string base = wrap(a.values, a.binding > kAtom);
  t.values = "(" + base + "*" + base + ")";
  t.single = a.single;
  return Q(v, std::make_shared<const Term>(std::move(t)));
}

Q abs(const Q& x) {
  return function(x, std::fabs(x.v()), "abs", "abs");
}
Q sin(const Q& x) {
  return function(x, std::sin(x.v()), "sin", "sin");
}
Q cos(const Q& x) {
  return function(x, std::cos(x.v()), "cos", "cos");
}
Q tan(const Q& x) {
  return function(x, std::tan(x.v()), "tan", "tan");
}
Q asin(const Q& x) {
  return function(x, std::asin(x.v()), "arcsin", "asin");
}
Q acos(const Q& x) {
  return function(x, std::acos(x.v()), "arccos", "acos");
}
Q atan(const Q& x) {
  return function(x, std::atan(x.v()), "arctan", "atan");
}
Q exp(const Q& x) {
  return function(x, std::exp(x.v()), "exp", "exp");
}
Q ln(const Q& x) {
  return function(x, std::log(x.v()), "ln", "ln");
}
Q log10(const Q& x) {
  return function(x, std::log10(x.v()), "lg", "log10");
}
Q fix(const Q& x) {
  return function(x, std::trunc(x.v()), "Fix", "fix");
}
Q round(const Q& x, int k) {
  const double p = std::pow(10.0, k);
  const double v = std::round(x.v() * p) / p;
  if (!recorded(x)) return Q(v);
  const Term a = term_of(x);
  const std::string n = std::to_string(k);
  Term t;
  t.formula = "Round(" + a.formula + ", " + n + ")";
  t.values = "round(" + a.values + ", " + n + ")";
  t.shown = "Round(" + a.shown + ", " + n + ")";
  return Q(v, std::make_shared<const Term>(std::move(t)));
}

Q min(const Q& a, const Q& b) {
  return function2(a, b, a.v() < b.v() ? a.v() : b.v(), "min");
}
Q max(const Q& a, const Q& b) {
  return function2(a, b, a.v() > b.v() ? a.v() : b.v(), "max");
}

Q single(const Q& x) {
  const double v = double(zh::single(x.v()));
  if (!recorded(x)) return Q(v);
  Term t = *x.term();
  t.single = true;
  return Q(v, std::make_shared<const Term>(std::move(t)));
}

std::string sheet_number(double v) {
  if (v == 0 || !std::isfinite(v)) return text(v);
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 4);
  double four = v;
  std::from_chars(buf, end, four);
  return text(four);
}

std::string exact_number(double v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

void Sheet::clear() {
  lines_.clear();
  checks_.clear();
  notes_.clear();
  line_by_.clear();
  check_by_.clear();
  note_by_.clear();
  dropping_ = false;
}

void Sheet::begin(std::string by) {
  if (!recording_) return;
  by_ = std::move(by);
  dropping_ = true;
}

namespace {

template <typename T>
void drop_by(std::vector<T>& items, std::vector<std::string>& by, const std::string& who) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (by[i] == who) continue;
    if (kept != i) {
      items[kept] = std::move(items[i]);
      by[kept] = std::move(by[i]);
    }
    ++kept;
  }
  items.resize(kept);
  by.resize(kept);
}

}  // namespace

void Sheet::drop_earlier() {
  if (!dropping_) return;
  dropping_ = false;
  drop_by(lines_, line_by_, by_);
  drop_by(checks_, check_by_, by_);
  drop_by(notes_, note_by_, by_);
}

// A negative number stands in parentheses wherever it goes: "2×(−5)".
Q Sheet::input(std::string_view symbol, double value, std::string shown) const {
  if (!recording_) return Q(value);
  std::string values = exact_number(value);
  if (value < 0) {
    values = "(" + values + ")";
    shown = negative_shown(shown);
  }
  return Q(value, std::make_shared<const Term>(Term{.formula = std::string(symbol),
                                                    .values = std::move(values),
                                                    .shown = std::move(shown)}));
}

Q Sheet::given(std::string symbol, double value, std::string unit, std::string note) {
  return let(std::move(symbol), Q(value),
             LineDetails{.unit = std::move(unit), .note = std::move(note)});
}

Q Sheet::let(std::string symbol, const Q& value, LineDetails details) {
  if (!recording_) return Q(value.v());
  // A quantity past the range of numbers is no value a checker can use: it
  // gets no line (the guard that meets it names it), and what is computed
  // from it shows how it came about.
  if (!std::isfinite(value.v())) return value;
  const Term t = term_of(value);
  SheetLine line{.symbol = symbol,
                 .formula = t.formula,
                 .values = t.values,
                 .shown = t.shown,
                 .result = value.v(),
                 .unit = std::move(details.unit),
                 .note = std::move(details.note),
                 .condition = std::move(details.condition),
                 .single = t.single};
  drop_earlier();
  bool replaced = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].symbol != line.symbol) continue;
    lines_[i] = line;
    line_by_[i] = by_;
    replaced = true;
  }
  if (!replaced) {
    lines_.push_back(std::move(line));
    line_by_.push_back(by_);
  }
  const double v = value.v();
  const bool negative = v < 0;
  return Q(v, std::make_shared<const Term>(
                  Term{.formula = std::move(symbol),
                       .values = negative ? "(" + exact_number(v) + ")" : exact_number(v),
                       .shown = negative ? negative_shown(sheet_number(v)) : sheet_number(v),
                       .single = t.single}));
}

void Sheet::check(std::string what, double value, double limit, bool ok, std::string note) {
  if (!recording_) return;
  drop_earlier();
  checks_.push_back({std::move(what), value, limit, ok, std::move(note)});
  check_by_.push_back(by_);
}

void Sheet::note(std::string text) {
  if (!recording_) return;
  drop_earlier();
  notes_.push_back(std::move(text));
  note_by_.push_back(by_);
}

}  // namespace zh
