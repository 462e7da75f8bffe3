// The verification dossier (docs/verification.md): each published worked
// example computed by the program from the example's own data, every value
// within the rounding the source prints it to; where the source is known to
// be in error, within that of the value its own data give. The dossier states
// each example's values as the program computes them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "../support/day.hpp"
#include "core/step.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

// A value the source prints: to `digits` decimals, or a range where the
// erratum can only bound it; the published one where the source is wrong.
struct Value {
  const char* symbol;   // the sheet's line
  double published;     // as the source prints it
  double low, high;     // what the example's own data give: the published value where it is right
  int digits;           // the decimals the source prints
  const char* program;  // as the dossier states the program's value
};

struct Example {
  const char* source;  // as the dossier cites it
  const char* window;
  std::vector<std::string> steps;
  std::vector<Value> values;
};

const Example kExamples[] = {
    {"程文瀼、王铁成《混凝土结构（上册）》第五版（2011），例 8-4",
     "Form_lf",
     {"cmb_edition#1", "cmb_concrete#2", "cmb_bar#2", "txt_b=200", "txt_h=500", "cmb_bhc=33",
      "txt_dl=16", "txt_nl=4", "txt_ms=64.29", "Command1!"},
     {{"ψ", 0.592, 0.692, 0.694, 3, "0.69424"}, {"w_max", 0.161, 0.188, 0.188, 3, "0.18799"}}},
};

std::string dossier() {
  std::ifstream in(ZH_DOSSIER);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

double line_value(const Form& form, const std::string& symbol) {
  for (const SheetLine& l : form.sheet_document().lines)
    if (l.symbol == symbol) return l.result;
  ADD_FAILURE() << "no line " << symbol;
  return NAN;
}

// Five significant digits, as the dossier states a program value.
std::string five_digits(double v) {
  std::ostringstream s;
  s.precision(5);
  s << v;
  return s.str();
}

TEST(Verification, EveryPublishedExampleWithinItsSourcesRounding) {
  const std::string text = dossier();
  ASSERT_FALSE(text.empty());
  for (const Example& e : kExamples) {
    SCOPED_TRACE(e.source);
    EXPECT_NE(text.find(e.source), std::string::npos) << "the dossier cites no such example";
    const std::unique_ptr<Form> form = make_form(e.window);
    form->record_sheet(true);
    form->open(test::kDay);
    for (const std::string& s : e.steps) ASSERT_TRUE(apply_step(*form, parse_step(s))) << s;
    for (const Value& v : e.values) {
      SCOPED_TRACE(v.symbol);
      const double got = line_value(*form, v.symbol);
      const double half = 0.5 * std::pow(10.0, -v.digits);
      EXPECT_GE(got, v.low - half);
      EXPECT_LE(got, v.high + half);
      EXPECT_EQ(five_digits(got), v.program);
      EXPECT_NE(text.find(v.program), std::string::npos) << "the dossier states no " << v.program;
      std::ostringstream published;
      published.precision(v.digits);
      published << std::fixed << v.published;
      EXPECT_NE(text.find(published.str()), std::string::npos)
          << "the dossier states no published " << published.str();
    }
  }
}

}  // namespace
}  // namespace zh
