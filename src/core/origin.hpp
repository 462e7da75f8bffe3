#pragma once
// Where a line of a calculation sheet comes from: a provision of a design
// code (its edition, clause and equation or table), a rule of this program
// that no code gives (with what the code asks instead), or plain arithmetic.
// The codes themselves and their provisions live in src/codes; what is here
// is the shape every sheet line and check carries, and the tables of values a
// code fixes by grade, which a window reads through one of its lists.
//
// Every text here is a view of a literal: sources and tables are constants of
// static storage, so a line keeps a pointer and the sheet copies nothing.

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace zh {

// An edition as it is cited: "GB 50010-2002" and its own title
// "《混凝土结构设计规范》".
struct Edition {
  std::string_view code;
  std::string_view title;
};

struct Origin {
  enum class Kind : unsigned char { None, Code, Program, Arithmetic };
  Kind kind = Kind::None;
  // The edition a code line follows; for a rule of this program, the code
  // whose rule `code_rule` states, if it names one.
  const Edition* edition = nullptr;
  // The article ("8.1.2"), with the equation ("8.1.2-1") or the table
  // ("4.1.4") where the line is one. Only numbers that are sure are given:
  // where one is not, `subject` names what the code says instead
  // ("受弯构件挠度限值"), and docs/codes.md lists it to be confirmed.
  std::string_view clause = {};
  std::string_view equation = {};
  std::string_view table = {};
  std::string_view subject = {};
  // A rule of this program: what the code asks instead, in a sentence.
  std::string_view code_rule = {};
};

// A provision of `edition` cited by its subject (its clause number to be
// confirmed), by its table, its clause, or its clause and equation.
constexpr Origin by_subject(const Edition& edition, std::string_view subject) {
  return {.kind = Origin::Kind::Code, .edition = &edition, .subject = subject};
}
constexpr Origin by_table(const Edition& edition, std::string_view table) {
  return {.kind = Origin::Kind::Code, .edition = &edition, .clause = table, .table = table};
}
constexpr Origin by_clause(const Edition& edition, std::string_view clause) {
  return {.kind = Origin::Kind::Code, .edition = &edition, .clause = clause};
}
constexpr Origin by_equation(const Edition& edition, std::string_view clause,
                             std::string_view equation) {
  return {.kind = Origin::Kind::Code, .edition = &edition, .clause = clause, .equation = equation};
}

// A quantity one edition names otherwise than another: GBJ 10-89's σ_ss is
// GB/T 50010-2010's σ_sq.
struct Renamed {
  std::string_view old_symbol, new_symbol;
};

// A grade of one edition's table and the grade of another's a window takes
// for it: "II级" and "HRB335".
using SameGrade = std::pair<std::string_view, std::string_view>;

// A plain sum, product, unit conversion or area that needs no source.
inline constexpr Origin kArithmetic = {.kind = Origin::Kind::Arithmetic};

// A rule of this program: what it does is the line itself; `code_rule`
// says what the code asks instead (`edition` the code that asks it).
constexpr Origin program_rule(std::string_view code_rule = {}, const Edition* edition = nullptr) {
  return {.kind = Origin::Kind::Program, .edition = edition, .code_rule = code_rule};
}

// A value a code (or this program) fixes for one grade: "C20" 1.5. A row
// may stand elsewhere than the rest of its table (`source`).
struct Grade {
  std::string_view name;
  double value;
  const Origin* source = nullptr;
};

// How a window reads a value of a code's table (Form::table_value).
struct TableRead {
  std::string_view unit = {};
  bool single = false;  // the window holds the value in single precision
};

// One column of a table by grade, with where it stands. A column may lend a
// grade it lacks from another (`fallback`), which gives that grade's source.
struct GradeColumn {
  const Grade* rows;
  std::size_t size;
  const Origin* source;
  const GradeColumn* fallback = nullptr;
  // Says why a grade is taken from the fallback ("本规范无 C10"), if it is.
  std::string_view fallback_note = {};

  // The value of `grade`, the column it was found in and where it stands;
  // nothing for a grade neither this column nor its fallback has.
  struct Found {
    double value;
    const GradeColumn* column;
    const Origin* source;
  };
  constexpr std::optional<Found> find(std::string_view grade) const {
    for (std::size_t i = 0; i < size; ++i)
      if (rows[i].name == grade)
        return Found{rows[i].value, this, rows[i].source ? rows[i].source : source};
    return fallback ? fallback->find(grade) : std::nullopt;
  }
  // The value of a grade the column must have (a fault of the program if
  // not), and where it stands.
  double at(std::string_view grade) const;
  const Origin* source_of(std::string_view grade) const {
    const std::optional<Found> f = find(grade);
    return f ? f->source : source;
  }
};

// A column over a constant array of grades: column(kFc, &kTable414).
template <std::size_t N>
constexpr GradeColumn column(const Grade (&rows)[N], const Origin* source) {
  return {rows, N, source};
}

}  // namespace zh
