#include "support/sheet_check.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/numeric.hpp"
#include "core/sheet_forms.hpp"
#include "core/step.hpp"

namespace zh::test {
namespace {

// A recursive-descent reading of the expression syntax, in the order of its
// bindings: sums, products, signs, powers (right to left), atoms.
class Evaluator {
 public:
  explicit Evaluator(std::string_view s) : s_(s) {}

  double all() {
    const double v = sum();
    blanks();
    if (i_ != s_.size()) fail("unexpected text");
    return v;
  }

 private:
  [[noreturn]] void fail(const char* what) const {
    throw std::invalid_argument(std::string(what) + " at " + std::to_string(i_) + " in \"" +
                                std::string(s_) + "\"");
  }
  void blanks() {
    while (i_ < s_.size() && s_[i_] == ' ') ++i_;
  }
  bool eat(char c) {
    blanks();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  double sum() {
    double v = product();
    for (;;) {
      if (eat('+'))
        v = v + product();
      else if (eat('-'))
        v = v - product();
      else
        return v;
    }
  }
  double product() {
    double v = sign();
    for (;;) {
      if (eat('*'))
        v = v * sign();
      else if (eat('/'))
        v = v / sign();
      else
        return v;
    }
  }
  double sign() {
    if (eat('-')) return -sign();
    if (eat('+')) return sign();
    return power();
  }
  double power() {
    const double base = atom();
    if (eat('^')) return std::pow(base, sign());
    return base;
  }
  double atom() {
    blanks();
    if (eat('(')) {
      const double v = sum();
      if (!eat(')')) fail("missing )");
      return v;
    }
    if (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.'))
      return number();
    std::string name;
    while (i_ < s_.size() && std::isalnum(static_cast<unsigned char>(s_[i_]))) name += s_[i_++];
    if (name.empty()) fail("expected a number");
    if (name == "pi") return std::numbers::pi;
    if (!eat('(')) fail("expected (");
    std::vector<double> args{sum()};
    while (eat(',')) args.push_back(sum());
    if (!eat(')')) fail("missing )");
    return call(name, args);
  }
  double number() {
    std::size_t used = 0;
    const double v = std::stod(std::string(s_.substr(i_)), &used);
    i_ += used;
    return v;
  }
  double call(const std::string& f, const std::vector<double>& a) {
    const auto one = [&] {
      if (a.size() != 1) fail("one argument expected");
      return a[0];
    };
    if (f == "sqrt") return std::sqrt(one());
    if (f == "abs") return std::fabs(one());
    if (f == "int") return std::floor(one());
    if (f == "fix") return std::trunc(one());
    if (f == "sin") return std::sin(one());
    if (f == "cos") return std::cos(one());
    if (f == "tan") return std::tan(one());
    if (f == "asin") return std::asin(one());
    if (f == "acos") return std::acos(one());
    if (f == "atan") return std::atan(one());
    if (f == "exp") return std::exp(one());
    if (f == "ln") return std::log(one());
    if (f == "log10") return std::log10(one());
    if (a.size() != 2) fail("two arguments expected");
    if (f == "min") return std::min(a[0], a[1]);
    if (f == "max") return std::max(a[0], a[1]);
    if (f == "round") {
      const double p = std::pow(10.0, a[1]);
      return std::round(a[0] * p) / p;
    }
    fail("unknown function");
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

bool six_digits(double a, double b) {
  if (a == b) return true;
  return std::fabs(a - b) <= 5e-6 * std::max(std::fabs(a), std::fabs(b));
}

// The texts a field may show of a value: as it is, in single precision, cut
// or rounded to a few decimals, or its whole part; and any of those after a
// literal 0 that a window writes for the leading zero the number text leaves
// out (0.199, and 01.421 above 1).
bool shows(const std::string& field, double v) {
  if (text(v) == field || text(single(v)) == field || text(whole(v)) == field) return true;
  for (int k = 1; k <= 4; ++k) {
    const double p = std::pow(10.0, k);
    if (text(cut(v, k)) == field || text(std::round(v * p) / p) == field) return true;
  }
  return field.size() > 1 && field[0] == '0' && shows(field.substr(1), v);
}

}  // namespace

double evaluate(std::string_view values) {
  return Evaluator(values).all();
}

void expect_strict_html(const std::string& html) {
  // Python's html5lib, strict: it stops at the first fault of the markup and
  // says which (a raw "<" in the text, an element left open).
  constexpr const char* kParse =
      "/usr/bin/python3 -c 'import sys, html5lib\n"
      "try: html5lib.HTMLParser(strict=True).parse(sys.stdin.buffer.read())\n"
      "except Exception as e: sys.exit(\"not strict HTML: %r\" % (e,))'";
  FILE* parser = popen(kParse, "w");
  ASSERT_NE(parser, nullptr);
  const bool written = std::fwrite(html.data(), 1, html.size(), parser) == html.size();
  const int status = pclose(parser);
  EXPECT_TRUE(written);
  EXPECT_EQ(status, 0) << html;
}

std::string odt_part(const std::string& odt, const std::string& part) {
  // A file of its own: tests run side by side.
  std::string path = ::testing::TempDir() + "zh_sheet_XXXXXX";
  const int fd = mkstemp(path.data());
  EXPECT_GE(fd, 0);
  if (fd < 0) return {};
  close(fd);
  {
    std::ofstream file(path, std::ios::binary);
    file << odt;
  }
  std::string xml;
  if (FILE* unzip = popen(("unzip -p '" + path + "' '" + part + "'").c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, unzip)) > 0;) xml.append(buf, n);
    EXPECT_EQ(pclose(unzip), 0) << part;
  }
  std::remove(path.c_str());
  const std::string check =
      "/usr/bin/python3 -c 'import sys, xml.dom.minidom\n"
      "xml.dom.minidom.parseString(sys.stdin.buffer.read())'";
  FILE* parser = popen(check.c_str(), "w");
  EXPECT_NE(parser, nullptr);
  if (!parser) return {};
  std::fwrite(xml.data(), 1, xml.size(), parser);
  const int status = pclose(parser);
  EXPECT_EQ(status, 0) << part << " is not well-formed XML:\n" << xml;
  EXPECT_FALSE(xml.empty()) << part;
  return status == 0 ? xml : std::string();
}

void expect_honest_sheet(const Form& form) {
  const SheetDocument d = form.sheet_document();
  EXPECT_TRUE(d.calculated) << form.name() << ": no calculation recorded";
  const std::string text = sheet_text(d), html = sheet_html(d);
  for (const SheetLine& l : d.lines) {
    SCOPED_TRACE(l.symbol + " = " + l.formula + " = " + l.values);
    double v = 0;
    try {
      v = evaluate(l.values);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    EXPECT_TRUE(six_digits(v, l.result)) << "evaluates to " << v << ", the line says " << l.result;
    EXPECT_NE(text.find(line_text(l, Markup::Unicode)), std::string::npos) << "not in the text";
    EXPECT_NE(html.find(line_text(l, Markup::Html)), std::string::npos) << "not in the HTML";
  }
  for (const SheetResult& r : d.results) {
    const std::optional<double> shown = strict(r.text);
    // A result an earlier calculation left is no line of this one.
    if (!shown || r.earlier) continue;
    bool found = false;
    for (const SheetLine& l : d.lines) found = found || shows(r.text, l.result);
    EXPECT_TRUE(found) << form.name() << ": result " << r.name << " = " << r.text
                       << " is no line's value";
    EXPECT_EQ(form.control(r.name).text, r.text) << r.name;
  }
  EXPECT_EQ(d.stopped, !d.stop.empty());
  EXPECT_EQ(sheet_warning(d).empty(), d.calculated && !d.stopped && !d.unfinished && d.current);
  for (const SheetLine& l : d.lines)
    EXPECT_NE(l.source.kind, Origin::Kind::None)
        << form.name() << ": line " << l.symbol << " says not where it comes from";
  for (const SheetCheck& c : d.checks)
    EXPECT_NE(c.source.kind, Origin::Kind::None)
        << form.name() << ": check " << c.what << " says not where it comes from";
  // Each check and note of 校核 says so in the forms a person reads, and in
  // the JSON.
  const auto count = [](const std::string& in, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = in.find(what); at != std::string::npos; at = in.find(what, at + 1)) ++n;
    return n;
  };
  const auto reviews = static_cast<std::size_t>(std::count_if(
      d.checks.begin(), d.checks.end(), [](const SheetCheck& c) { return c.review; }));
  const auto review_notes = static_cast<std::size_t>(
      std::count_if(d.notes.begin(), d.notes.end(), [](const SheetNote& n) { return n.review; }));
  EXPECT_EQ(count(text, "\n  校核　"), reviews) << form.name();
  EXPECT_EQ(count(html, ">校核　"), reviews) << form.name();
  EXPECT_EQ(count(text, "\n  校核："), review_notes) << form.name();
  EXPECT_EQ(count(sheet_json(d), "\"review\": true"), reviews + review_notes) << form.name();
  // A sheet of a calculation that went on names the editions its lines
  // cite, each with its title (one stopped at once may have cited none).
  if (!d.lines.empty() && !d.stopped) {
    EXPECT_FALSE(cited_editions(d).empty()) << form.name() << ": no edition cited";
    for (const Edition* e : cited_editions(d))
      EXPECT_NE(text.find(std::string(e->code) + std::string(e->title)), std::string::npos)
          << e->code;
  }
  expect_strict_html(html);
}

std::string source_of(const Origin& source) {
  if (source.kind == Origin::Kind::Arithmetic) return "算术";
  return source_text(source);
}

void run_steps(Form& form, const std::vector<std::string>& steps, bool last_stops) {
  form.open(Today{2003, 7, 15, "/"});
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const bool ran = apply_step(form, parse_step(steps[i]));
    const bool last = i + 1 == steps.size();
    EXPECT_EQ(ran, !(last && last_stops)) << steps[i];
  }
}

void expect_same_texts(const Form& recorded, const Form& plain, std::string_view except) {
  for (const Control& control : plain.controls()) {
    if (control.name == except) continue;
    EXPECT_EQ(recorded.text_of(control.name), control.text) << control.name;
  }
}

const SheetLine* sheet_line(const SheetDocument& d, std::string_view symbol) {
  const auto at = std::find_if(d.lines.begin(), d.lines.end(),
                               [&](const SheetLine& l) { return l.symbol == symbol; });
  return at == d.lines.end() ? nullptr : &*at;
}

void expect_lines(const SheetDocument& d, const SheetExpected& expected) {
  for (const std::string& symbol : expected.symbols)
    EXPECT_TRUE(sheet_line(d, symbol)) << "no line " << symbol;
  for (const auto& [symbol, value] : expected.values) {
    const SheetLine* l = sheet_line(d, symbol);
    ASSERT_TRUE(l) << "no line " << symbol;
    EXPECT_NEAR(l->result, value, 1e-9 * std::max(1.0, std::abs(value))) << symbol;
  }
  for (const std::string& condition : expected.conditions)
    EXPECT_TRUE(std::any_of(d.lines.begin(), d.lines.end(),
                            [&](const SheetLine& l) { return l.condition == condition; }) ||
                std::any_of(d.notes.begin(), d.notes.end(),
                            [&](const SheetNote& n) { return n.condition == condition; }))
        << "no branch " << condition;
  for (const auto& [key, source] : expected.sources) {
    const SheetLine* l = sheet_line(d, key);
    const SheetCheck* check = nullptr;
    for (const SheetCheck& k : d.checks)
      if (k.what == key) check = &k;
    ASSERT_TRUE(l || check) << "no line or check " << key;
    EXPECT_EQ(source_of(l ? l->source : check->source), source) << key;
  }
  if (!expected.basis.empty()) {
    EXPECT_EQ(basis_text(d), expected.basis);
  }
  for (const auto& [what, ok] : expected.checks) {
    const SheetCheck* check = nullptr;
    for (const SheetCheck& k : d.checks)
      if (k.what == what) check = &k;
    ASSERT_TRUE(check) << "no check " << what;
    EXPECT_EQ(check->ok, ok) << what;
  }
  for (const auto& [what, ok] : expected.reviews) {
    const SheetCheck* check = nullptr;
    for (const SheetCheck& k : d.checks)
      if (k.what == what) check = &k;
    ASSERT_TRUE(check) << "no check " << what;
    EXPECT_TRUE(check->review) << what << " is no 校核";
    EXPECT_EQ(check->ok, ok) << what;
  }
  for (const std::string& words : expected.review_notes)
    EXPECT_TRUE(std::any_of(
        d.notes.begin(), d.notes.end(),
        [&](const SheetNote& n) { return n.review && n.text.find(words) != std::string::npos; }))
        << "no 校核 note saying " << words;
}

void expect_stopped_as(const Form& form, const SheetDocument& d, bool stopped) {
  EXPECT_EQ(d.stopped, stopped);
  if (stopped) {
    ASSERT_TRUE(form.last_stop());
    EXPECT_EQ(d.stop, form.last_stop()->sentence);
    EXPECT_NE(sheet_text(d).find("计算未完成"), std::string::npos);
    EXPECT_NE(sheet_html(d).find("class=\"warning\""), std::string::npos);
  } else {
    EXPECT_FALSE(d.lines.empty());
  }
}

}  // namespace zh::test
