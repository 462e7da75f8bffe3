#include "core/sheet.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/numeric.hpp"

namespace zh {
namespace {

// Bindings: how tightly an expression holds together.
constexpr int kAtom = 0, kPower = 1, kProduct = 2, kSum = 3;

// A negative number as a person reads it: "−5" with the minus sign, in
// parentheses wherever it stands in a formula.
std::string negative_shown(std::string_view typed) {
  std::string_view rest = typed;
  if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
  return "(−" + std::string(rest) + ")";
}

// The operations a recorded quantity can come from.
enum class Op {
  Input,
  Line,
  Sum,
  Difference,
  Product,
  Quotient,
  Power,
  Negative,
  Function,
  Function2,
  Square,
  Round,
  Single
};

struct Binary {
  int binding;
  const char *symbol_op, *machine_op, *person_op;
  bool associative;
};

Binary binary_of(Op op) {
  switch (op) {
    case Op::Sum:
      return {kSum, " + ", " + ", " + ", true};
    case Op::Difference:
      return {kSum, " − ", " - ", " − ", false};
    case Op::Product:
      return {kProduct, "·", "*", "×", true};
    case Op::Quotient:
      return {kProduct, "/", "/", "/", false};
    default:
      return {kPower, "^", "^", "^", false};
  }
}

}  // namespace

// How a recorded quantity came about: an input, a line, or an operation on
// other quantities (recorded or plain numbers).
struct QNode {
  Op op;
  Q a, b;
  std::string symbol;             // Input, Line
  std::string shown;              // Input: as typed
  const char* name = nullptr;     // Function, Function2: in symbols
  const char* machine = nullptr;  // Function: for a machine
  int digits = 0;                 // Round
  bool single = false;            // Line: its value was held in single precision
  // An input or a line stands in every writing computed from it: its texts
  // and its value as printed are made once (a line's for the digits it
  // stands with last), when first written.
  struct Written {
    std::string exact;  // for a machine
    std::string shown;
    int shown_digits = -1;
    double printed = 0;
    int printed_digits = -1;
  };
  mutable std::unique_ptr<Written> written;
  Written& writings() const {
    if (!written) written = std::make_unique<Written>();
    return *written;
  }
};

namespace {

Q node(double v, QNode n) {
  return Q(v, std::make_shared<const QNode>(std::move(n)));
}

// Whether a quantity's value was last held in single precision.
bool single_of(const Q& q) {
  if (!q.recorded()) return false;
  const QNode& n = *q.node();
  if (n.op == Op::Single) return true;
  if (n.op == Op::Square) return single_of(n.a);
  return n.op == Op::Line && n.single;
}

// How tightly a quantity's writing binds, known from how it came about.
int binding_of(const Q& q) {
  if (!q.recorded()) return kAtom;
  const QNode& n = *q.node();
  switch (n.op) {
    case Op::Sum:
    case Op::Difference:
      return kSum;
    case Op::Product:
    case Op::Quotient:
    case Op::Negative:
      return kProduct;
    case Op::Power:
    case Op::Square:
      return kPower;
    case Op::Single:
      return binding_of(n.a);
    default:
      return kAtom;
  }
}

// The three writings of a quantity, each appended to as it is written: a
// quantity is written once, straight into the writings of all that is
// computed from it.
struct TermOut {
  std::string &formula, &values, &shown;
  void put(std::string_view f, std::string_view v, std::string_view s) {
    formula += f;
    values += v;
    shown += s;
  }
  void put(std::string_view all) { put(all, all, all); }
};

void write_term(const Q& q, int digits, TermOut& o);

// A writing in parentheses where it binds too loosely, each writing by its own rule.
void wrapped(const Q& q, int digits, TermOut& o, bool formula, bool values, bool shown) {
  o.put(formula ? "(" : "", values ? "(" : "", shown ? "(" : "");
  write_term(q, digits, o);
  o.put(formula ? ")" : "", values ? ")" : "", shown ? ")" : "");
}

// A value for a machine: negative in parentheses.
void put_exact(std::string& values, double v) {
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  if (v < 0) values += '(';
  values.append(buf, end);
  if (v < 0) values += ')';
}

// A constant as it stands in each writing.
void write_number(double v, TermOut& o) {
  const std::string t = v < 0 ? negative_shown(sheet_text(v)) : sheet_text(v);
  o.formula += t;
  put_exact(o.values, v);
  o.shown += t;
}

// `a op b`: the left side in parentheses when it binds looser, the right
// side also when it binds as loosely and the operation is not associative
// (and, for the machine, always then, so its order is the order the value
// was computed in).
void write_binary(const QNode& n, int digits, TermOut& o) {
  const Binary b = binary_of(n.op);
  const int l = binding_of(n.a), r = binding_of(n.b);
  // A power binds to the right, so a power as its base stands in parentheses.
  const bool left = b.binding == kPower ? l >= b.binding : l > b.binding;
  const bool right_person = b.associative ? r > b.binding : r >= b.binding;
  const bool right_machine = r >= b.binding;
  // A number times a name reads as one word in symbols: "2c", "0.785d".
  const bool juxtapose =
      std::string_view(b.symbol_op) == "·" && !n.a.recorded() && r <= kPower && n.b.recorded();
  wrapped(n.a, digits, o, left, left, left);
  o.put(juxtapose ? "" : b.symbol_op, b.machine_op, b.person_op);
  wrapped(n.b, digits, o, right_person, right_machine, right_person);
}

// `digits`: the significant digits a line's value stands with where it is
// not a whole number.
void write_node(const QNode& n, double v, int digits, TermOut& o) {
  switch (n.op) {
    case Op::Input:
    case Op::Line: {
      QNode::Written& w = n.writings();
      o.formula += n.symbol;
      if (w.exact.empty()) put_exact(w.exact, v);
      o.values += w.exact;
      if (n.op == Op::Input) {
        o.shown += n.shown;
        return;
      }
      if (w.shown_digits != digits) {
        const std::string shown = line_value_text(v, digits);
        w.shown = v < 0 ? negative_shown(shown) : shown;
        w.shown_digits = digits;
      }
      o.shown += w.shown;
      return;
    }
    case Op::Sum:
    case Op::Difference:
    case Op::Product:
    case Op::Quotient:
    case Op::Power:
      write_binary(n, digits, o);
      return;
    case Op::Negative: {
      const int x = binding_of(n.a);
      o.put("−", "-", "−");
      wrapped(n.a, digits, o, x >= kProduct, x > kAtom, x >= kProduct);
      return;
    }
    case Op::Function:
      o.put(n.name, n.machine, n.name);
      o.put("(");
      write_term(n.a, digits, o);
      o.put(")");
      return;
    case Op::Function2:
      o.put(n.name);
      o.put("(");
      write_term(n.a, digits, o);
      o.put(", ");
      write_term(n.b, digits, o);
      o.put(")");
      return;
    case Op::Square: {
      // Computed as x·x, operation for operation; a person reads it as x².
      const bool atom = binding_of(n.a) == kAtom;
      o.values += '(';
      const std::size_t base = o.values.size();
      wrapped(n.a, digits, o, !atom, !atom, !atom);
      const std::size_t length = o.values.size() - base;
      o.values += '*';
      o.values.append(o.values, base, length);
      o.put("^2", ")", "^2");
      return;
    }
    case Op::Round: {
      o.put("Round(", "round(", "Round(");
      write_term(n.a, digits, o);
      const std::string k = ", " + std::to_string(n.digits) + ")";
      o.put(k);
      return;
    }
    case Op::Single:
      write_term(n.a, digits, o);
      return;
  }
}

void write_term(const Q& q, int digits, TermOut& o) {
  if (q.recorded())
    write_node(*q.node(), q.v(), digits, o);
  else
    write_number(q.v(), o);
}

// The term of a quantity: written from how it came about, or that of the
// number it is.
Term term_of(const Q& q, int digits) {
  Term t;
  TermOut o{t.formula, t.values, t.shown};
  write_term(q, digits, o);
  t.binding = binding_of(q);
  t.number = !q.recorded();
  t.single = single_of(q);
  return t;
}

// A number as a person's writing of it reads: "(−5)" and "−" are minus.
double read_shown(std::string_view shown) {
  std::string plain;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown.substr(i).starts_with("−")) {
      plain += '-';
      i += std::string_view("−").size() - 1;
    } else if (shown[i] != '(' && shown[i] != ')') {
      plain += shown[i];
    }
  }
  return strict(plain).value_or(std::nan(""));
}

double applied(const char* machine, double x) {
  const std::string_view f = machine;
  if (f == "int") return zh::whole(x);
  if (f == "sqrt") return std::sqrt(x);
  if (f == "abs") return std::fabs(x);
  if (f == "fix") return std::trunc(x);
  if (f == "sin") return std::sin(x);
  if (f == "cos") return std::cos(x);
  if (f == "tan") return std::tan(x);
  if (f == "asin") return std::asin(x);
  if (f == "acos") return std::acos(x);
  if (f == "atan") return std::atan(x);
  if (f == "exp") return std::exp(x);
  if (f == "ln") return std::log(x);
  return std::log10(x);
}

// What a quantity's writing for a person gives, evaluated as printed: each
// number as it stands there, each operation in double precision. A value
// held in single precision is read as printed too (its line says so).
double as_printed(const Q& q, int digits) {
  if (!q.recorded()) return strict(sheet_text(q.v())).value_or(std::nan(""));
  const QNode& n = *q.node();
  const auto a = [&] { return as_printed(n.a, digits); };
  const auto b = [&] { return as_printed(n.b, digits); };
  switch (n.op) {
    case Op::Input:
    case Op::Line:
      if (QNode::Written& w = n.writings(); w.printed_digits != digits) {
        w.printed = read_shown(n.op == Op::Input ? std::string_view(n.shown)
                                                 : line_value_text(q.v(), digits));
        w.printed_digits = digits;
      }
      return n.written->printed;
    case Op::Sum:
      return a() + b();
    case Op::Difference:
      return a() - b();
    case Op::Product:
      return a() * b();
    case Op::Quotient:
      return a() / b();
    case Op::Power:
      return std::pow(a(), b());
    case Op::Negative:
      return -a();
    case Op::Function:
      return applied(n.machine, a());
    case Op::Function2: {
      const double x = a(), y = b();
      return std::string_view(n.name) == "min" ? (x < y ? x : y) : (x > y ? x : y);
    }
    case Op::Square: {
      const double x = a();
      return x * x;
    }
    case Op::Round: {
      const double p = std::pow(10.0, n.digits);
      return std::round(a() * p) / p;
    }
    case Op::Single:
      return a();
  }
  return q.v();
}

// The fewest digits the lines' values in a writing need, from four on, for
// `holds` to say the writing evaluated as printed gives what it should.
template <typename Holds>
int digits_needed(const Holds& holds) {
  for (int d = kShownDigits; d < kExactDigits; ++d)
    if (holds(d)) return d;
  return kExactDigits;
}

// The digits a comparison's numbers need for the comparison, made as
// printed, to decide as it did: a value near its limit is shown exactly.
int digits_deciding(const Comparison& c) {
  return digits_needed([&](int d) {
    return Comparison::holds(as_printed(c.lhs(), d), c.relation(), as_printed(c.rhs(), d)) ==
           bool(c);
  });
}

Q binary(const Q& a, const Q& b, double v, Op op) {
  if (!a.recorded() && !b.recorded()) return Q(v);
  return node(v, {.op = op, .a = a, .b = b});
}

Q function(const Q& x, double v, const char* symbol_name, const char* machine_name) {
  if (!x.recorded()) return Q(v);
  return node(v, {.op = Op::Function, .a = x, .name = symbol_name, .machine = machine_name});
}

Q function2(const Q& x, const Q& y, double v, const char* name) {
  if (!x.recorded() && !y.recorded()) return Q(v);
  return node(v, {.op = Op::Function2, .a = x, .b = y, .name = name});
}

}  // namespace

Term Q::writing(int digits) const {
  return term_of(*this, digits);
}

namespace {

using Relation = Comparison::Relation;

struct RelationText {
  const char *person, *machine;
};

RelationText relation_text(Relation r) {
  switch (r) {
    case Relation::Less:
      return {" < ", " < "};
    case Relation::AtMost:
      return {" ≤ ", " <= "};
    case Relation::Greater:
      return {" > ", " > "};
    case Relation::AtLeast:
      return {" ≥ ", " >= "};
    case Relation::Equal:
      return {" = ", " == "};
    case Relation::Unequal:
      return {" ≠ ", " != "};
  }
  return {" ? ", " ? "};
}

}  // namespace

Comparison Comparison::negated() const {
  static constexpr Relation kNegation[] = {Relation::AtLeast, Relation::Greater, Relation::AtMost,
                                           Relation::Less,    Relation::Unequal, Relation::Equal};
  return {a_, kNegation[static_cast<int>(r_)], b_};
}

// A relation binds looser than any operation: neither side needs parentheses.
Term Comparison::writing(int digits) const {
  const Term a = a_.writing(digits), b = b_.writing(digits);
  const RelationText r = relation_text(r_);
  return {.formula = a.formula + r.person + b.formula,
          .values = a.values + r.machine + b.values,
          .shown = a.shown + r.person + b.shown,
          .binding = kSum + 1};
}

Q sheet_terms::sum(const Q& a, const Q& b, double v) {
  return binary(a, b, v, Op::Sum);
}
Q sheet_terms::difference(const Q& a, const Q& b, double v) {
  return binary(a, b, v, Op::Difference);
}
Q sheet_terms::product(const Q& a, const Q& b, double v) {
  return binary(a, b, v, Op::Product);
}
Q sheet_terms::quotient(const Q& a, const Q& b, double v) {
  return binary(a, b, v, Op::Quotient);
}
Q sheet_terms::negative(const Q& a) {
  if (!a.recorded()) return Q(-a.v());
  return node(-a.v(), {.op = Op::Negative, .a = a});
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
  return binary(x, y, std::pow(x.v(), y.v()), Op::Power);
}

Q square(const Q& x) {
  const double v = x.v() * x.v();
  if (!x.recorded()) return Q(v);
  return node(v, {.op = Op::Square, .a = x});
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
  if (!x.recorded()) return Q(v);
  return node(v, {.op = Op::Round, .a = x, .digits = k});
}

Q min(const Q& a, const Q& b) {
  return function2(a, b, a.v() < b.v() ? a.v() : b.v(), "min");
}
Q max(const Q& a, const Q& b) {
  return function2(a, b, a.v() > b.v() ? a.v() : b.v(), "max");
}

Q single(const Q& x) {
  const double v = double(zh::single(x.v()));
  if (!x.recorded()) return Q(v);
  return node(v, {.op = Op::Single, .a = x});
}

namespace {

// A decimal: its digits, the first not 0, and the power of ten of the first.
struct Decimal {
  char digits[24];
  int length = 0, exponent = 0;
  bool negative = false;
};

// The shortest digits that read back to v (not 0, finite).
Decimal shortest(double v) {
  char buf[32];
  const char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
  Decimal d;
  const char* p = buf;
  d.negative = *p == '-';
  if (d.negative) ++p;
  for (; *p != 'e'; ++p)
    if (*p != '.') d.digits[d.length++] = *p;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), end, d.exponent);
  return d;
}

// Rounded to `digits` significant digits as the exact value rounds: the
// shortest digits lie on its side of every boundary but a tie of their own,
// which only the exact value decides (false).
bool round_to(Decimal& d, int digits) {
  if (d.length <= digits) return true;
  const char next = d.digits[digits];
  if (next == '5' && d.length == digits + 1) return false;
  d.length = digits;
  if (next >= '5') {
    int i = digits - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits[0] = '1';
      ++d.exponent;
    }
  }
  while (d.length > 1 && d.digits[d.length - 1] == '0') --d.length;
  return true;
}

// The decimal as the shortest digits of the double it reads as are printed
// plainly ("0.0001235", "267600") or in scientific form ("1.5E-07").
std::string printed(const Decimal& d, bool plain) {
  std::string out = d.negative ? "-" : "";
  const std::string_view digits(d.digits, static_cast<std::size_t>(d.length));
  if (!plain) {
    out += digits[0];
    if (d.length > 1) out.append(".").append(digits.substr(1));
    const int e = d.exponent < 0 ? -d.exponent : d.exponent;
    out += d.exponent < 0 ? "E-" : "E+";
    if (e < 10) out += '0';
    return out + std::to_string(e);
  }
  if (d.exponent < 0) return out.append("0.").append(-d.exponent - 1, '0').append(digits);
  const auto whole = static_cast<std::size_t>(d.exponent) + 1;
  if (whole >= digits.size()) return out.append(digits).append(whole - digits.size(), '0');
  return out.append(digits.substr(0, whole)).append(".").append(digits.substr(whole));
}

}  // namespace

// A check may compare a quantity past the range of numbers (a spacing past
// the single range): it is written as a word, never as "Inf".
std::string sheet_number(double v, int digits) {
  if (std::isnan(v)) return "超出数值范围";
  if (std::isinf(v)) return v > 0 ? "过大" : "过小";
  if (v == 0) return "0";
  // Up to 15 digits, a decimal rounded from the shortest digits is the
  // shortest of the double it reads as (away from the ends of the range,
  // where doubles hold fewer digits or the rounding would pass the largest).
  if (digits <= 15) {
    Decimal d = shortest(v);
    if (d.exponent > -290 && d.exponent < 300 && round_to(d, digits))
      return printed(d, d.exponent >= -6 && d.exponent < 15);
  }
  char buf[64];
  auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits).ptr;
  double rounded = v;
  std::from_chars(buf, end, rounded);
  // The rounded value in the fewest digits that read back to it, plainly
  // where a person writes numbers so.
  const double size = std::fabs(rounded);
  const bool plain = size >= 1e-6 && size < 1e15;
  end = std::to_chars(buf, buf + sizeof buf, rounded,
                      plain ? std::chars_format::fixed : std::chars_format::scientific)
            .ptr;
  std::string out(buf, end);
  if (!plain) std::replace(out.begin(), out.end(), 'e', 'E');
  return out;
}

std::string sheet_text(double v) {
  std::string t = text(v);
  if (t.starts_with('.')) t.insert(0, 1, '0');
  if (t.starts_with("-.")) t.insert(1, 1, '0');
  return t;
}

bool whole_number(double v) {
  return v == std::floor(v) && std::fabs(v) < 1e15;
}

std::string line_value_text(double v, int digits) {
  return whole_number(v) ? text(v) : sheet_number(v, digits);
}

std::string person_number(std::string number) {
  if (number.starts_with('-')) number.replace(0, 1, "−");
  return number;
}

bool reproduces(double printed, double result, bool single) {
  if (!std::isfinite(printed) || !std::isfinite(result)) return printed == result;
  if (single && whole_number(result)) return sheet_number(printed, 7) == sheet_number(result, 7);
  if (whole_number(result)) return std::fabs(printed - result) < 0.5;
  // Not at a tie either: 0.1994×225 is 44.865 by hand, which a person
  // rounds up though the double below it rounds down.
  const std::string shown = sheet_number(result);
  return sheet_number(printed * (1 + 1e-12)) == shown &&
         sheet_number(printed * (1 - 1e-12)) == shown;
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
  pending_.clear();
  line_by_.clear();
  check_by_.clear();
  note_by_.clear();
  dropping_ = false;
}

void Sheet::begin(std::string_view by) {
  if (!recording_) return;
  by_ = std::string(by);
  dropping_ = true;
  pending_.clear();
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
  // A sheet writes the digit before the point the field may leave out.
  if (shown.starts_with('.')) shown.insert(0, 1, '0');
  if (shown.starts_with("-.")) shown.insert(1, 1, '0');
  if (value < 0) shown = negative_shown(shown);
  return node(value, {.op = Op::Input, .symbol = std::string(symbol), .shown = std::move(shown)});
}

Q Sheet::given(std::string_view symbol, double value, LineDetails details) {
  return let(symbol, Q(value), details);
}

double GradeColumn::at(std::string_view grade) const {
  const std::optional<Found> f = find(grade);
  if (!f) throw std::logic_error("no grade " + std::string(grade) + " in the code table");
  return f->value;
}

Q Sheet::given(std::string_view symbol, const GradeColumn& column, std::string_view grade,
               LineDetails details) {
  const double value = column.at(grade);
  const double v = details.single ? double(zh::single(value)) : value;
  if (!recording_) return Q(v);
  const GradeColumn::Found f = *column.find(grade);
  details.source = f.source;
  // A grade the table lacks, lent by another: the line says why.
  std::string note(details.note);
  if (f.column != &column && !column.fallback_note.empty())
    note += (note.empty() ? "" : "；") + std::string(column.fallback_note);
  details.note = note;
  return let(symbol, Q(v), details);
}

Q Sheet::recorded(std::string_view symbol, const Q& value, const LineDetails& details) {
  // A quantity past the range of numbers is no value a checker can use: it
  // gets no line (the guard that meets it names it), and what is computed
  // from it shows how it came about.
  if (!std::isfinite(value.v())) return value;
  drop_earlier();
  Recorded line{std::string(symbol),
                value,
                std::string(details.unit),
                std::string(details.note),
                details.source,
                std::move(pending_),
                details.single};
  pending_.clear();
  const auto earlier = std::find_if(lines_.begin(), lines_.end(),
                                    [&](const Recorded& l) { return l.symbol == line.symbol; });
  // A line replaced stays the line of the calculation that first recorded
  // it: one that works on from it and runs again without recording it (a
  // thickness emptied back to the one in use) leaves it standing.
  if (earlier != lines_.end()) {
    *earlier = std::move(line);
  } else {
    lines_.push_back(std::move(line));
    line_by_.push_back(by_);
  }
  return node(value.v(), {.op = Op::Line,
                          .symbol = std::string(symbol),
                          .single = details.single || single_of(value)});
}

namespace {

// A lower and an upper bound of the same quantity read as one range: "ψ_计 ≥
// 0.4" and "ψ_计 ≤ 1" as "0.4 ≤ ψ_计 ≤ 1".
bool lower_bound(Relation r) {
  return r == Relation::AtLeast || r == Relation::Greater;
}
bool upper_bound(Relation r) {
  return r == Relation::AtMost || r == Relation::Less;
}

struct ConditionText {
  std::string formula, shown;
};

// Of two bounds of one quantity on the same side, the tighter says it all:
// "l_0 ≥ 7000" then "l_0 > 9000" is "l_0 > 9000".
template <typename Taken>
std::vector<Taken> tightest(const std::vector<Taken>& taken) {
  std::vector<Taken> out;
  for (const Taken& t : taken) {
    if (!out.empty() && t.by && out.back().by) {
      const Comparison &a = *out.back().by, &b = *t.by;
      const bool lower = lower_bound(a.relation()) && lower_bound(b.relation());
      const bool upper = upper_bound(a.relation()) && upper_bound(b.relation());
      if ((lower || upper) && a.lhs().writing().formula == b.lhs().writing().formula) {
        const bool tighter = lower ? b.rhs().v() >= a.rhs().v() : b.rhs().v() <= a.rhs().v();
        if (tighter) out.back() = t;
        continue;
      }
    }
    out.push_back(t);
  }
  return out;
}

template <typename Taken>
ConditionText condition_text(const std::vector<Taken>& all) {
  const std::vector<Taken> taken = tightest(all);
  ConditionText out;
  // The numbers follow the comparisons alone: a control's state has none.
  const auto add = [&](const std::string& formula, const std::string* shown) {
    out.formula += (out.formula.empty() ? "" : "，") + formula;
    if (shown) out.shown += (out.shown.empty() ? "" : "，") + *shown;
  };
  for (std::size_t i = 0; i < taken.size(); ++i) {
    if (!taken[i].by) {
      add(taken[i].chosen, nullptr);
      continue;
    }
    const Comparison& c = *taken[i].by;
    if (i + 1 < taken.size() && taken[i + 1].by && lower_bound(c.relation()) &&
        upper_bound(taken[i + 1].by->relation())) {
      const Comparison& u = *taken[i + 1].by;
      const int digits = std::max(digits_deciding(c), digits_deciding(u));
      const Term x = c.lhs().writing(digits);
      if (x.formula == u.lhs().writing().formula) {
        // The lower bound turned round: x ≥ a is a ≤ x.
        const char* turned = c.relation() == Relation::AtLeast ? " ≤ " : " < ";
        const Term lo = c.rhs().writing(digits), hi = u.rhs().writing(digits);
        const char* r = relation_text(u.relation()).person;
        const std::string shown = lo.shown + turned + x.shown + r + hi.shown;
        add(lo.formula + turned + x.formula + r + hi.formula, &shown);
        ++i;
        continue;
      }
    }
    const Term t = c.writing(digits_deciding(c));
    add(t.formula, &t.shown);
  }
  // The numbers add nothing to a comparison of numbers.
  if (out.formula.ends_with(out.shown)) out.shown.clear();
  return out;
}

Origin source_of(const Origin* s) {
  return s ? *s : Origin{};
}

}  // namespace

std::vector<SheetLine> Sheet::lines() const {
  std::vector<SheetLine> out;
  out.reserve(lines_.size());
  for (const Recorded& l : lines_) {
    const bool single = single_of(l.value) || l.single;
    const int digits = digits_needed(
        [&](int d) { return reproduces(as_printed(l.value, d), l.value.v(), single); });
    Term t = term_of(l.value, digits);
    ConditionText c = condition_text(l.conditions);
    out.push_back({.symbol = l.symbol,
                   .formula = std::move(t.formula),
                   .values = std::move(t.values),
                   .shown = std::move(t.shown),
                   .result = l.value.v(),
                   .unit = l.unit,
                   .note = l.note,
                   .condition = std::move(c.formula),
                   .single = t.single || single,
                   .source = source_of(l.source),
                   .condition_shown = std::move(c.shown)});
  }
  return out;
}

std::vector<SheetNote> Sheet::notes() const {
  std::vector<SheetNote> out;
  out.reserve(notes_.size());
  for (const Noted& n : notes_) {
    ConditionText c = condition_text(n.conditions);
    out.push_back(
        {n.text, std::move(c.formula), source_of(n.source), std::move(c.shown), n.review});
  }
  return out;
}

// The unit a check's numbers are in: that of the line either side is, the
// value's first.
std::string Sheet::unit_of(const Comparison& c) const {
  for (const Q* side : {&c.lhs(), &c.rhs()}) {
    if (!side->recorded() || side->node()->op != Op::Line) continue;
    for (const Recorded& l : lines_)
      if (l.symbol == side->node()->symbol) return l.unit;
  }
  return {};
}

bool Sheet::check(const Comparison& c, CheckDetails details) {
  if (!recording_) return c;
  // A check of the code's on numbers past their range is no check a
  // checker can read: the sheet leaves it out (the window's own checks
  // decide something, and stay).
  if (details.review && (!std::isfinite(c.lhs().v()) || !std::isfinite(c.rhs().v()))) return c;
  drop_earlier();
  Term t = c.writing(digits_deciding(c));
  SheetCheck k{.what = std::move(t.formula),
               .value = c.lhs().v(),
               .limit = c.rhs().v(),
               .ok = c,
               .note = std::string(details.note),
               .source = source_of(details.source),
               .shown = std::move(t.shown),
               .values = std::move(t.values),
               .relation = c.relation(),
               .review = details.review,
               .unit = unit_of(c)};
  // The same check (its comparison and what it is for) is made again, not
  // twice, also where a recalculation moved its limit; one quantity against
  // several limits (a crack width by environment) is told apart by its note.
  for (SheetCheck& earlier : checks_) {
    if (earlier.what != k.what || earlier.note != k.note) continue;
    earlier = std::move(k);
    return c;
  }
  checks_.push_back(std::move(k));
  check_by_.push_back(by_);
  return c;
}

bool Sheet::branch(const Comparison& c) {
  if (recording_) pending_.push_back({c ? c : c.negated(), {}});
  return c;
}

bool Sheet::only_if(std::initializer_list<Comparison> all) {
  for (const Comparison& c : all)
    if (!c) return false;
  if (recording_)
    for (const Comparison& c : all) pending_.push_back({c, {}});
  return true;
}

void Sheet::branch_by(std::string condition) {
  if (recording_) pending_.push_back({std::nullopt, std::move(condition)});
}

void Sheet::note(std::string_view text, const Origin* source) {
  if (!recording_) return;
  drop_earlier();
  notes_.push_back({std::string(text), source, std::move(pending_)});
  pending_.clear();
  note_by_.push_back(by_);
}

void Sheet::review_note(std::string_view text, const Origin* source) {
  if (!recording_) return;
  note(text, source);
  notes_.back().review = true;
}

}  // namespace zh
