#pragma once
// Checks a calculation sheet the way a checker's script would: every line's
// `values` evaluated in double precision gives its result to six significant
// digits, every result field that holds a plain number is some line's value
// as the field shows it, and the forms a person reads carry every line.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/form.hpp"

namespace zh::test {

// Evaluates a sheet's `values`: numbers, + - * / ^, parentheses, pi and the
// functions sqrt abs min max int fix round sin cos tan asin acos atan exp ln
// log10. Throws std::invalid_argument on anything else.
double evaluate(std::string_view values);

// Reads the person's form (text) back as a checker with a calculator would:
// every substitution printed in the working, evaluated as printed, gives the
// printed result to its last shown digit (to seven digits where the line is
// held in single precision, as its note says); every condition and check
// printed with its numbers decides as printed; every use of a limit in the
// conclusion is its printed value over its printed limit. No number of the
// working, the checks, the results or the conclusion lacks the digit before
// its point, and no result is given to fifteen digits. Failures name the line.
void expect_reproducible(const std::string& text);

// What a printed writing evaluates to, as a calculator reads it: "×" and
// "−", √ and Int, superscript powers; nothing for a writing with a symbol.
std::optional<double> evaluate_printed(std::string_view printed);

// The HTML parses with a strict parser (its text escaped, every element closed).
void expect_strict_html(const std::string& html);

// A part of an ODT package ("styles.xml"), after checking that it is
// well-formed XML; empty, with a failure, when it is missing or is not.
std::string odt_part(const std::string& odt, const std::string& part);

// The checks above, as gtest failures naming the line or field at fault; the
// sheet must also say it is stopped exactly when the form's last stop is
// that of a calculation, its HTML parse strictly, and every line and check
// must say where it comes from.
void expect_honest_sheet(const Form& form);

// A fresh window of type F, for the tables of cases that span several.
template <typename F>
std::function<std::unique_ptr<Form>()> maker() {
  return [] { return std::make_unique<F>(); };
}

// Opens the form on the sheets' day (15 July 2003) and makes the steps: each
// runs to its end, but the last when `last_stops`.
void run_steps(Form& form, const std::vector<std::string>& steps, bool last_stops);

// Every control of `plain` shows the text it shows in `recorded` (but the
// one named `except`): recording a sheet changes nothing the window shows.
void expect_same_texts(const Form& recorded, const Form& plain, std::string_view except = {});

// The line recorded as `symbol`, or nullptr.
const SheetLine* sheet_line(const SheetDocument& d, std::string_view symbol);

// Where a line or check comes from, as a test names it: the text the
// person's forms cite ("GB 50010-2002 式 8.1.2-1", "本程序规定；…"), "算术"
// for arithmetic, "" for none.
std::string source_of(const Origin& source);

// What a case's sheet holds: lines by symbol, lines with their values,
// conditions that chose a branch, checks with their verdicts, the code's
// checks the window's rules leave out (校核) with theirs, words of 校核 that
// some note says (a check left out, what a result means), where lines and
// checks (by their comparison) come from, and the 依据 line.
struct SheetExpected {
  std::vector<std::string> symbols = {};
  std::map<std::string, double> values = {};
  std::vector<std::string> conditions = {};
  std::map<std::string, bool> checks = {};
  std::map<std::string, bool> reviews = {};
  std::vector<std::string> review_notes = {};
  std::map<std::string, std::string> sources = {};
  std::string basis = {};
};
void expect_lines(const SheetDocument& d, const SheetExpected& expected);

// The sheet is stopped exactly when the calculation was, says so in its text
// and its HTML, and gives the form's stop sentence; one that ran has lines.
void expect_stopped_as(const Form& form, const SheetDocument& d, bool stopped);

// A case of a table of sheets: a branch of a window's rules, the steps that
// take it, what it records, and whether the last step stops.
struct SheetCase {
  std::string name;
  std::function<std::unique_ptr<Form>()> make;
  std::vector<std::string> steps;
  SheetExpected expected = {};
  bool stops = false;
};

// The same, for a table of one window's cases: the window comes from `cases_of`.
struct BranchCase {
  std::string name;
  std::vector<std::string> steps;
  SheetExpected expected = {};
  bool stops = false;
};

template <typename F>
std::vector<SheetCase> cases_of(std::vector<BranchCase> branches) {
  std::vector<SheetCase> cases;
  for (BranchCase& b : branches)
    cases.push_back(
        {std::move(b.name), maker<F>(), std::move(b.steps), std::move(b.expected), b.stops});
  return cases;
}

// What one window's table checks beyond what every table does.
struct TableChecks {
  // Of each case's window once its steps ran, and its sheet.
  std::function<void(const Form&, const SheetDocument&)> sheet = {};
  // Of the window that records beside the one that records nothing (what a
  // sketch draws).
  std::function<void(const Form& recorded, const Form& plain)> beside_plain = {};
  // The window records without being asked (its report view shows the sheet).
  bool records_unasked = false;
  // Keeps the window that records nothing from recording (a host that reads
  // no report view); by default it is not asked to.
  std::function<void(Form&)> unrecorded = {};
  // A control that shows the sheet, so recording changes its text.
  std::string shows_sheet = {};
};

// Every case of the table, in a window that records: its sheet is honest
// (expect_honest_sheet), holds the lines the case expects and is stopped
// exactly when the case's last step stops.
void expect_sheets(const std::vector<SheetCase>& cases, const TableChecks& also = {});

// Every case of the table, in a window that records and one that does not:
// recording changes no text the window shows, and the window that does not
// record has a sheet of nothing.
void expect_recording_changes_nothing(const std::vector<SheetCase>& cases,
                                      const TableChecks& also = {});

}  // namespace zh::test
