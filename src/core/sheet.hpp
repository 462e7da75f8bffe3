#pragma once
// The calculation sheet (计算书) of a window's last calculation: every
// quantity as a line — symbol, formula in symbols, the same formula with the
// numbers it used, the value, unit and a note — and the checks with their
// limits and verdicts.
//
// A line is recorded by the code that computes its value: the engineering
// functions compute with `Q`, a number that, while a sheet is recorded,
// carries how it came about (its formula in symbols, for a machine in plain
// numbers, and for a person with numbers as they read them). The value is
// the same double the arithmetic on plain numbers gives, operation for
// operation; when nothing is recorded a `Q` is a number and a null pointer.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/domain.hpp"

namespace zh {

// How a quantity came about, in three writings of one expression.
struct Term {
  std::string formula;  // in symbols: "Int((b − 2c + d)/2/d)"
  std::string values;   // for a machine: "int((200 - 2*25 + 20)/2/20)"
  std::string shown;    // for a person: "Int((200 − 2×25 + 20)/2/20)"
  // How tightly the expression binds: 0 a name or a number, 1 a power,
  // 2 a product or quotient, 3 a sum; parentheses go where a looser one
  // stands inside a tighter one.
  int binding = 0;
  bool number = false;  // a plain number (so "2c", not "2×c", in symbols)
  bool single = false;  // the value was last held in single precision
};

struct QNode;  // how a recorded quantity came about; written out only when read

class Q {
 public:
  Q() = default;
  Q(double v) : v_(v) {}  // NOLINT: a constant stands as its number
  Q(double v, std::shared_ptr<const QNode> node) : v_(v), node_(std::move(node)) {}

  double v() const { return v_; }
  // Whether it carries how it came about (a sheet is recorded).
  bool recorded() const { return node_ != nullptr; }
  const std::shared_ptr<const QNode>& node() const { return node_; }
  // Its three writings; a plain number's are the number's.
  Term writing() const;

 private:
  double v_ = 0;
  std::shared_ptr<const QNode> node_;
};

// An operation on quantities of which one at least is recorded; `v` is the
// value the operation gave. Recording keeps the operation, not its text: a
// calculation pays for an allocation per step, and the writings are composed
// only when the sheet is read.
namespace sheet_terms {
Q sum(const Q& a, const Q& b, double v);
Q difference(const Q& a, const Q& b, double v);
Q product(const Q& a, const Q& b, double v);
Q quotient(const Q& a, const Q& b, double v);
Q negative(const Q& a);
}  // namespace sheet_terms

// Plain numbers stay plain at the cost of the arithmetic alone: nothing is
// kept unless an operand is recorded (a sheet is recorded).
inline Q operator+(const Q& a, const Q& b) {
  const double v = a.v() + b.v();
  return a.recorded() || b.recorded() ? sheet_terms::sum(a, b, v) : Q(v);
}
inline Q operator-(const Q& a, const Q& b) {
  const double v = a.v() - b.v();
  return a.recorded() || b.recorded() ? sheet_terms::difference(a, b, v) : Q(v);
}
inline Q operator*(const Q& a, const Q& b) {
  const double v = a.v() * b.v();
  return a.recorded() || b.recorded() ? sheet_terms::product(a, b, v) : Q(v);
}
inline Q operator/(const Q& a, const Q& b) {
  const double v = a.v() / b.v();
  return a.recorded() || b.recorded() ? sheet_terms::quotient(a, b, v) : Q(v);
}
inline Q operator-(const Q& a) {
  return a.recorded() ? sheet_terms::negative(a) : Q(-a.v());
}
// Comparisons are of the values; a branch records the condition that chose it.
inline bool operator<(const Q& a, const Q& b) {
  return a.v() < b.v();
}
inline bool operator<=(const Q& a, const Q& b) {
  return a.v() <= b.v();
}
inline bool operator>(const Q& a, const Q& b) {
  return a.v() > b.v();
}
inline bool operator>=(const Q& a, const Q& b) {
  return a.v() >= b.v();
}
inline bool operator==(const Q& a, const Q& b) {
  return a.v() == b.v();
}

// The numeric rules' operations and the functions the formulas use.
Q whole(const Q& x);            // Int(x): the greatest whole number not above x
Q cut(const Q& x, int k);       // Int(x·10^k)/10^k
Q sqrt(const Q& x);             // √x
Q pow(const Q& x, const Q& y);  // x^y
Q square(const Q& x);           // x·x, written x²
Q abs(const Q& x);
Q sin(const Q& x);  // radians
Q cos(const Q& x);
Q tan(const Q& x);
Q asin(const Q& x);
Q acos(const Q& x);
Q atan(const Q& x);
Q exp(const Q& x);
Q ln(const Q& x);
Q log10(const Q& x);
Q fix(const Q& x);           // the whole part, toward zero
Q round(const Q& x, int k);  // to k decimals, half away from zero
Q min(const Q& a, const Q& b);
Q max(const Q& a, const Q& b);
// The value held in single precision (its line says so).
Q single(const Q& x);

// What a person can be told of a number in a sheet: intermediate values to
// four significant digits, with × − and the product's number-to-text rule.
std::string sheet_number(double v);
// The shortest text that reads back to the same double, for machines.
std::string exact_number(double v);

struct SheetLine {
  std::string symbol;   // "n_底"
  std::string formula;  // in symbols
  std::string values;   // the formula with the numbers it used, for a machine
  std::string shown;    // the same for a person
  double result = 0;
  std::string unit;       // "根", "mm²"
  std::string note;       // what it is, or which table row a value came from
  std::string condition;  // the condition that chose this branch, if one did
  bool single = false;    // the value is held in single precision
};

struct SheetCheck {
  std::string what;  // "ρ ≤ ρmax"
  double value = 0;
  double limit = 0;
  bool ok = true;
  std::string note;
};

// Who the sheet is for, as its title block names them.
struct Project {
  std::string name;      // 工程名称
  std::string member;    // 构件编号
  std::string designer;  // 计算
  std::string checker;   // 校对
};

struct SheetInput {
  std::string name, caption, symbol, text, unit;
  Domain domain;
};

struct SheetResult {
  std::string name, caption, text, unit;
  // Left from an earlier calculation, which the one the sheet shows stopped
  // before it reached.
  bool earlier = false;
};

// A picture of the window, as vector graphics for the forms that hold one.
struct SheetPicture {
  std::string caption;
  std::string svg;
  double width = 0, height = 0;  // as drawn, in CSS pixels (96 a inch)
};

// The whole sheet of a window's last calculation, as its forms write it.
struct SheetDocument {
  std::string window, caption;
  std::string codes;  // the code editions the window follows
  std::string today;  // yyyy-mm-dd
  Project project;
  bool calculated = false;  // a calculation has run (to its end or not)
  bool current = true;      // the window's results still belong to its inputs
  bool stopped = false;     // the calculation stopped on an input or a guard
  bool unfinished = false;  // the window's rules ended it before all its results
  std::string stop;         // why the calculation stopped
  std::vector<SheetInput> inputs;
  std::vector<SheetLine> lines;
  std::vector<SheetCheck> checks;
  std::vector<std::string> notes;
  std::vector<SheetResult> results;
  std::vector<std::string> messages;
  std::vector<SheetPicture> pictures;
};

// What a line says besides its formula and value. The texts are copied only
// while a sheet is recorded, so a calculation nobody reads the sheet of
// composes none of them; they are literals or the call's own temporaries.
struct LineDetails {
  std::string_view unit = {};
  std::string_view note = {};
  std::string_view condition = {};  // the condition that chose this branch
};

// The lines of one calculation as it computes them.
class Sheet {
 public:
  // Whether lines are recorded at all; a calculation that nobody reads the
  // sheet of computes with plain numbers.
  void record(bool on) { recording_ = on; }
  bool recording() const { return recording_; }

  void clear();
  // What follows is recorded by the calculation `by`. A calculation that
  // works on from another's values adds to its sheet, and when it runs again
  // its earlier lines, checks and notes go: they are dropped before it
  // records anything, or when it ends having recorded nothing.
  void begin(std::string_view by);
  void drop_earlier();

  // A quantity the calculation starts from: an input read from a field (its
  // `shown` text as typed) or a value taken from a table (`note` says which
  // row). Nothing is recorded for an input; a table value becomes a line.
  Q input(std::string_view symbol, double value, std::string shown) const;
  Q given(std::string_view symbol, double value, std::string_view unit, std::string_view note);

  // Records `value` as the line `symbol`, and gives it back standing as that
  // symbol in what is computed from it. A line of the same symbol recorded
  // before is replaced. A value that is not finite is given back as it came,
  // with no line.
  Q let(std::string_view symbol, const Q& value, LineDetails details = {}) {
    return recording_ ? recorded(symbol, value, details) : Q(value.v());
  }

  // A check of a quantity against its limit; `ok` is the verdict as the
  // calculation decided it. A check of the same quantity against the same
  // limit recorded before is replaced, as a line is: a recalculation checks again.
  void check(std::string_view what, double value, double limit, bool ok,
             std::string_view note = {});
  // A step the calculation took by a condition, with no quantity of its own.
  void note(std::string_view text);

  // The lines as recorded so far, written out.
  std::vector<SheetLine> lines() const;
  const std::vector<SheetCheck>& checks() const { return checks_; }
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  // A line as the calculation recorded it: its value keeps how it came about.
  struct Recorded {
    std::string symbol;
    Q value;
    std::string unit, note, condition;
  };
  Q recorded(std::string_view symbol, const Q& value, const LineDetails& details);
  bool recording_ = false;
  std::vector<Recorded> lines_;
  std::vector<SheetCheck> checks_;
  std::vector<std::string> notes_;
  // Which calculation recorded each line, check and note.
  std::vector<std::string> line_by_, check_by_, note_by_;
  std::string by_;
  bool dropping_ = false;  // by_'s earlier records are still to go
};

// Recording stops for a scope: what runs in it leaves no lines, as for steps
// whose results a later part of the same calculation replaces.
class Unrecorded {
 public:
  explicit Unrecorded(Sheet& sheet) : sheet_(sheet), was_(sheet.recording()) {
    sheet_.record(false);
  }
  ~Unrecorded() { sheet_.record(was_); }
  Unrecorded(const Unrecorded&) = delete;
  Unrecorded& operator=(const Unrecorded&) = delete;

 private:
  Sheet& sheet_;
  bool was_;
};

}  // namespace zh
