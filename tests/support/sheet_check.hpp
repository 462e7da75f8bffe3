#pragma once
// Checks a calculation sheet the way a checker's script would: every line's
// `values` evaluated in double precision gives its result to six significant
// digits, every result field that holds a plain number is some line's value
// as the field shows it, and the forms a person reads carry every line.

#include <string_view>

#include "core/form.hpp"

namespace zh::test {

// Evaluates a sheet's `values`: numbers, + - * / ^, parentheses, pi and the
// functions sqrt abs min max int fix round sin cos tan asin acos atan exp ln
// log10. Throws std::invalid_argument on anything else.
double evaluate(std::string_view values);

// The checks above, as gtest failures naming the line or field at fault; the
// sheet must also say it is stopped exactly when the form's last stop is
// that of a calculation.
void expect_honest_sheet(const Form& form);

}  // namespace zh::test
