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

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/domain.hpp"
#include "core/origin.hpp"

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
// A comparison of two quantities: its verdict, and while a sheet is recorded
// what it compared (its text in symbols and in numbers comes from the
// operands), so a check or a branch says exactly what decided it.
class Comparison {
 public:
  enum class Relation : unsigned char { Less, AtMost, Greater, AtLeast, Equal, Unequal };
  Comparison(const Q& a, Relation r, const Q& b) : a_(a), b_(b), r_(r), verdict_(holds(a, r, b)) {}
  // The verdict.
  operator bool() const { return verdict_; }  // NOLINT: read as the bool it decides
  const Q& lhs() const { return a_; }
  const Q& rhs() const { return b_; }
  Relation relation() const { return r_; }
  // The comparison that holds where this one does not: ≥ for <, ≠ for =.
  Comparison negated() const;
  // Its writings, as a quantity's: "w_max ≤ w_lim", "0.275 <= 0.3",
  // ".275 ≤ .3".
  Term writing() const;

 private:
  static bool holds(const Q& a, Relation r, const Q& b) {
    switch (r) {
      case Relation::Less:
        return a.v() < b.v();
      case Relation::AtMost:
        return a.v() <= b.v();
      case Relation::Greater:
        return a.v() > b.v();
      case Relation::AtLeast:
        return a.v() >= b.v();
      case Relation::Equal:
        return a.v() == b.v();
      case Relation::Unequal:
        return a.v() != b.v();
    }
    return false;
  }
  Q a_, b_;
  Relation r_;
  bool verdict_;
};

inline Comparison operator<(const Q& a, const Q& b) {
  return {a, Comparison::Relation::Less, b};
}
inline Comparison operator<=(const Q& a, const Q& b) {
  return {a, Comparison::Relation::AtMost, b};
}
inline Comparison operator>(const Q& a, const Q& b) {
  return {a, Comparison::Relation::Greater, b};
}
inline Comparison operator>=(const Q& a, const Q& b) {
  return {a, Comparison::Relation::AtLeast, b};
}
inline Comparison operator==(const Q& a, const Q& b) {
  return {a, Comparison::Relation::Equal, b};
}
inline Comparison operator!=(const Q& a, const Q& b) {
  return {a, Comparison::Relation::Unequal, b};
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
  Origin source = {};     // where the formula or value comes from
  // The condition with the numbers it compared: "12.59 > 12.25".
  std::string condition_shown = {};
};

struct SheetCheck {
  std::string what;  // the comparison in symbols: "w_max ≤ w_lim"
  double value = 0;  // its left side
  double limit = 0;  // its right side
  bool ok = true;
  std::string note;
  Origin source = {};
  std::string shown = {};   // the comparison in numbers: ".275 ≤ .3"
  std::string values = {};  // the same for a machine: "0.275 <= 0.3"
  // How the value stands to the limit where it passes: at most, below, at
  // least, above (which way a use of the limit is measured), equal, unequal.
  Comparison::Relation relation = Comparison::Relation::AtMost;
  // A check of the code's that the window's own rules leave out, made on the
  // sheet only (校核).
  bool review = false;
};

// A step the calculation took with no quantity of its own, with the
// condition that chose it.
struct SheetNote {
  std::string text;
  std::string condition = {};
  Origin source = {};
  std::string condition_shown = {};
  // Belongs to the code's checks the window's rules leave out (校核): one
  // the sheet cannot make (it names what the window never asks for), or
  // what a result of the window's rules means.
  bool review = false;
};

// Who the sheet is for and who signs it, as its title block names them: the
// engineer who made the calculation (设计), who checked it (校对), reviewed it
// (审核) and approved it (审定), each with the day they signed (yyyy-mm-dd,
// or empty until they have).
struct Project {
  std::string name;      // 工程名称
  std::string member;    // 构件编号
  std::string designer;  // 设计
  std::string checker;   // 校对
  std::string reviewer;  // 审核
  std::string approver;  // 审定
  std::string designer_date, checker_date, reviewer_date, approver_date;
};

// The four roles of the title block in the order they sign: the caption,
// the name the command line gives it (--designer, --designer-date), and who
// holds it and the day they signed.
struct Role {
  const char* caption;  // "设计"
  const char* option;   // "designer"
  std::string Project::*name;
  std::string Project::*date;
};
inline constexpr Role kRoles[] = {
    {"设计", "designer", &Project::designer, &Project::designer_date},
    {"校对", "checker", &Project::checker, &Project::checker_date},
    {"审核", "reviewer", &Project::reviewer, &Project::reviewer_date},
    {"审定", "approver", &Project::approver, &Project::approver_date},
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
  std::vector<SheetNote> notes;
  std::vector<SheetResult> results;
  std::vector<std::string> messages;
  std::vector<SheetPicture> pictures;
};

// What a line says besides its formula and value. The texts are copied only
// while a sheet is recorded, so a calculation nobody reads the sheet of
// composes none of them; they are literals or the call's own temporaries.
// The source is a constant of static storage (src/codes, or kArithmetic).
struct LineDetails {
  std::string_view unit = {};
  std::string_view note = {};
  const Origin* source = nullptr;
  bool single = false;  // a given value the window holds in single precision
};

// What a check says besides its comparison.
struct CheckDetails {
  std::string_view note = {};
  const Origin* source = nullptr;
  bool review = false;  // a check of the code's the window's rules leave out (校核)
};

class Form;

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

  // A quantity the calculation starts from, as read from a field (its
  // `shown` text as typed). Nothing is recorded: it stands in formulas by its
  // symbol.
  Q input(std::string_view symbol, double value, std::string shown) const;
  // A value as it is given (a table's, a code's), recorded as a line.
  Q given(std::string_view symbol, double value, LineDetails details);
  // A value of a code's table for a grade the calculation chose, recorded
  // with the table's source (`details` gives the unit and note).
  Q given(std::string_view symbol, const GradeColumn& column, std::string_view grade,
          LineDetails details);

  // Records `value` as the line `symbol`, and gives it back standing as that
  // symbol in what is computed from it. A line of the same symbol recorded
  // before is replaced. A value that is not finite is given back as it came,
  // with no line.
  Q let(std::string_view symbol, const Q& value, LineDetails details = {}) {
    return recording_ ? recorded(symbol, value, details) : Q(value.v());
  }

  // A quantity checked against its limit: the comparison is the check and
  // its verdict, which is given back. The same check recorded before (its
  // comparison in symbols and its note) is replaced, as a line is: a
  // recalculation checks again.
  bool check(const Comparison& c, CheckDetails details = {});

  // The way a calculation goes by a comparison: gives its verdict back and,
  // while recording, keeps the side that holds (the comparison, or else its
  // negation) as the condition of the next line or note recorded. Branches
  // taken one after the other before a line are its condition together
  // ("ψ_计 ≥ 0.4", "ψ_计 ≤ 1": "0.4 ≤ ψ_计 ≤ 1").
  bool branch(const Comparison& c);
  // A step taken only where every one of the comparisons holds (a note, a
  // value raised to its least): then, while recording, they are the
  // condition of the next line or note; where one does not, nothing is kept.
  bool only_if(std::initializer_list<Comparison> all);

  // A step the calculation took, with no quantity of its own.
  void note(std::string_view text, const Origin* source = nullptr);
  // A word of the code's checks the window's rules leave out (校核): a
  // check the sheet cannot make, and which value the window never asks for
  // it needs; or what a result of the window's rules means.
  void review_note(std::string_view text, const Origin* source = nullptr);

  // The lines as recorded so far, written out.
  std::vector<SheetLine> lines() const;
  const std::vector<SheetCheck>& checks() const { return checks_; }
  std::vector<SheetNote> notes() const;

 private:
  friend class Form;
  // A branch by the state of a control (a list's choice, a box ticked), as
  // the form words it: the condition of the next line or note.
  void branch_by(std::string condition);

  // A branch taken: by a comparison, or by a control's state as worded.
  struct Taken {
    std::optional<Comparison> by;
    std::string chosen;
  };
  // A line as the calculation recorded it: its value keeps how it came about.
  struct Recorded {
    std::string symbol;
    Q value;
    std::string unit, note;
    const Origin* source;
    std::vector<Taken> conditions;
    bool single;
  };
  struct Noted {
    std::string text;
    const Origin* source;
    std::vector<Taken> conditions;
    bool review = false;
  };
  Q recorded(std::string_view symbol, const Q& value, const LineDetails& details);
  bool recording_ = false;
  std::vector<Recorded> lines_;
  std::vector<SheetCheck> checks_;
  std::vector<Noted> notes_;
  // The branches taken since the last line or note.
  std::vector<Taken> pending_;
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
