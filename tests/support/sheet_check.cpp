/*
 * Tests calculation sheets by working them out again. A case's steps run in a fresh window, and
 * the sheet it recorded is read twice: as data, where each line's machine expression must give the
 * stored result, and as printed text, where the numbers a person sees must give the printed ones.
 * Printed mathematics is first rewritten into the machine syntax, so one evaluator serves both
 * readings. Recording has to be switched on before the steps run, because the sheet is taken only
 * after the last of them. A second run without recording shows that the fields come out the same.
 * The HTML and ODT checks start python3 and unzip as child processes.
 */
#include "support/sheet_check.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/numeric.hpp"
#include "core/sheet_forms.hpp"
#include "core/step.hpp"
#include "day.hpp"

namespace zh::test {
namespace {

// A recursive-descent reading of the expression syntax, in the order of its
// bindings: sums, products, signs, powers (right to left), atoms.
class Evaluator {
 public:
  // Holds only a view, so the text must outlive the evaluator.
  explicit Evaluator(std::string_view s) : s_(s) {}

  // Reads one whole expression. Text left over is an error, not ignored: in "2 3" the sum ends
  // after the 2, the blank is skipped and the 3 is refused.
  double all() {
    const double v = sum();
    blanks();
    if (i_ != s_.size()) fail("unexpected text");
    return v;
  }

 private:
  // Leaves the recursion by throwing std::invalid_argument. The position it names counts bytes,
  // not characters.
  [[noreturn]] void fail(const char* what) const {
    throw std::invalid_argument(std::string(what) + " at " + std::to_string(i_) + " in \"" +
                                std::string(s_) + "\"");
  }
  void blanks() {
    while (i_ < s_.size() && s_[i_] == ' ') ++i_;
  }
  // Takes the character only when it comes next after blanks. The blanks stay skipped even on a
  // miss, which is harmless because whatever reads next skips them too.
  bool eat(char c) {
    blanks();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  // Collects from left to right, so 10-4-3 is (10-4)-3 = 3.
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
  // Also from left to right: 12/2*3 is 18, not 2. Each factor may carry its own sign, as in 2*-3.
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
  // A sign binds looser than a power, so -2^2 is -(2^2) = -4.
  double sign() {
    if (eat('-')) return -sign();
    if (eat('+')) return sign();
    return power();
  }
  // The exponent is read by sign(), which accepts 2^-1 = 0.5 and comes back here for a further
  // power: 2^3^2 is 2^9 = 512.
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
    // The cast matters: bytes of UTF-8 text can be negative as plain char, which isdigit must not
    // be given.
    if (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.'))
      return number();
    // Digits belong to a name once it has begun, so "log10" is read whole.
    std::string name;
    while (i_ < s_.size() && std::isalnum(static_cast<unsigned char>(s_[i_]))) name += s_[i_++];
    if (name.empty()) fail("expected a number");
    // The only name that stands without brackets.
    if (name == "pi") return std::numbers::pi;
    if (!eat('(')) fail("expected (");
    // At least one argument is needed: for "f()" the sum finds no number and fails.
    std::vector<double> args{sum()};
    while (eat(',')) args.push_back(sum());
    if (!eat(')')) fail("missing )");
    return call(name, args);
  }
  // std::stod also takes an exponent, so "1.5E-07" is one number of seven characters. What it
  // throws on an unreadable or too large number is a std::exception like those of fail().
  double number() {
    std::size_t used = 0;
    const double v = std::stod(std::string(s_.substr(i_)), &used);
    i_ += used;
    return v;
  }
  double call(const std::string& f, const std::vector<double>& a) {
    // Checks the count at the moment the argument is used, so each one-argument function below
    // refuses a second argument.
    const auto one = [&] {
      if (a.size() != 1) fail("one argument expected");
      return a[0];
    };
    if (f == "sqrt") return std::sqrt(one());
    if (f == "abs") return std::fabs(one());
    // int goes down and fix goes towards zero: int(-2.5) is -3, fix(-2.5) is -2.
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
    // The second argument is the number of decimals. Ties go away from zero: round(2.5, 0) is 3
    // and round(-2.5, 0) is -3.
    if (f == "round") {
      const double p = std::pow(10.0, a[1]);
      return std::round(a[0] * p) / p;
    }
    fail("unknown function");
  }

  std::string_view s_;
  // The byte reached so far, shared by all the reading methods and never set back, so an evaluator
  // reads its text once.
  std::size_t i_ = 0;
};

// Agreement within 5e-6 of the larger magnitude: about 0.0026 at 525.7. The margin is relative, so
// a zero agrees only with a zero. The first test also lets equal infinities agree, whose
// difference would be no number.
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
  // One to four decimals, each both cut and rounded, since either may stand in a field: 0.0378 can
  // show as .037 or .038.
  for (int k = 1; k <= 4; ++k) {
    const double p = std::pow(10.0, k);
    if (text(cut(v, k)) == field || text(std::round(v * p) / p) == field) return true;
  }
  // Takes off one leading zero and tries again. The size test keeps a lone "0" from becoming an
  // empty text.
  return field.size() > 1 && field[0] == '0' && shows(field.substr(1), v);
}

// A person's writing in the machine's: the operators, the functions by their
// machine names, superscript digits as powers. Nothing when a symbol (a
// letter of no function, a Chinese word) remains.
std::optional<std::string> machine_writing(std::string_view printed) {
  static const std::vector<std::pair<std::string_view, std::string_view>> kWords = {
      {"−", "-"},           {"×", "*"},           {"·", "*"},           {"√", "sqrt"},
      {"Int(", "int("},     {"Fix(", "fix("},     {"Round(", "round("}, {"arcsin(", "asin("},
      {"arccos(", "acos("}, {"arctan(", "atan("}, {"lg(", "log10("}};
  // The place in this list is the digit's value and place 10 is the minus; the loop below computes
  // the digit from it, so the order must stay.
  static const std::vector<std::string_view> kRaised = {"⁰", "¹", "²", "³", "⁴", "⁵",
                                                        "⁶", "⁷", "⁸", "⁹", "⁻"};
  static const std::vector<std::string_view> kFunctions = {
      "int", "fix", "round", "sqrt", "abs",  "min", "max", "sin",
      "cos", "tan", "asin",  "acos", "atan", "exp", "ln",  "log10"};
  std::string out;
  for (std::size_t i = 0; i < printed.size();) {
    bool done = false;
    for (const auto& [from, to] : kWords)
      if (printed.substr(i).starts_with(from)) {
        out += to;
        i += from.size();
        done = true;
        break;
      }
    if (done) continue;
    // A run of raised digits is one power: "²" is ^2, "⁻¹" ^(-1).
    std::string power;
    // Passes over the list until one finds nothing, since a digit may be followed by one earlier
    // in the list. "10⁻³" matches place 10, then place 3 in the next pass, and becomes "10^(-3)".
    for (bool more = true; more;) {
      more = false;
      for (std::size_t k = 0; k < kRaised.size(); ++k)
        if (printed.substr(i).starts_with(kRaised[k])) {
          power += k == 10 ? '-' : static_cast<char>('0' + k);
          i += kRaised[k].size();
          more = true;
        }
    }
    if (!power.empty()) {
      // The brackets keep a sign and several digits together as one exponent.
      out += "^(" + power + ")";
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(printed[i]);
    // Signs written outside ASCII were replaced above, so a byte left here belongs to a symbol
    // such as ψ or to a Chinese word.
    if (c >= 0x80) return std::nullopt;
    if (std::isalpha(c)) {
      std::string word;
      while (i < printed.size() && std::isalnum(static_cast<unsigned char>(printed[i])))
        word += printed[i++];
      // "1.5E07" arrives here as the word "E07" after a digit, which makes it an exponent and not
      // a symbol.
      const bool exponent = word.size() > 1 && word[0] == 'E' && !out.empty() &&
                            std::isdigit(static_cast<unsigned char>(out.back()));
      // A lone "E" passes for the sake of "1.5E-07", whose sign ends the word. Where it is really
      // a symbol, the evaluator refuses it, as it is a name without brackets.
      const bool known =
          std::find(kFunctions.begin(), kFunctions.end(), word) != kFunctions.end() ||
          word == "E" || exponent;
      if (!known) return std::nullopt;
      out += word;
      continue;
    }
    out += printed[i++];
  }
  return out;
}

// The half of a unit of a printed number's last shown digit: 0.0005 for
// "0.148", 5 for "5036000" (whose zeros show no digits), and for a value
// held in single precision no less than its seventh digit's.
double half_unit(const std::string& printed, bool single) {
  // Expects a text std::stod can read, else it throws; callers pass what printed_number returned.
  const double v = std::stod(printed);
  std::string mantissa = printed;
  int exponent = 0;
  // The exponent shifts the digit found in the mantissa: "1.5E-07" has its last digit at -1 - 7 =
  // -8, so the half unit is 5e-9.
  if (const std::size_t e = printed.find_first_of("Ee"); e != std::string::npos) {
    mantissa = printed.substr(0, e);
    exponent = std::stoi(printed.substr(e + 1));
  }
  int last = 0;  // the power of ten of the last shown digit
  if (const std::size_t dot = mantissa.find('.'); dot != std::string::npos) {
    last = -static_cast<int>(mantissa.size() - dot - 1);
  } else {
    // Trailing zeros of a whole number count as unshown digits: "1200" has two, giving a half unit
    // of 50. The loop stops before the first character, so "0" keeps a half unit of 0.5.
    std::size_t zeros = 0;
    while (zeros + 1 < mantissa.size() && mantissa[mantissa.size() - 1 - zeros] == '0') ++zeros;
    last = static_cast<int>(zeros);
  }
  last += exponent;
  // Single precision carries about seven digits. For 1234.56789 the first digit is at 3, so
  // nothing finer than 3 - 6 = -3 is asked and the half unit becomes 0.0005. Zero is left out
  // because it has no logarithm.
  if (single && v != 0) last = std::max(last, int(std::floor(std::log10(std::fabs(v)))) - 6);
  return std::pow(10.0, last) / 2;
}

// Whether a value computed as printed gives the printed result to its last
// digit (a tie by hand may go either way).
bool gives(double computed, const std::string& printed, bool single) {
  // For "525.7" the half unit is 0.05, so 4×131.42 = 525.68 passes. The small factor lets a tie
  // through when binary rounding puts it just past the half.
  const double half = half_unit(printed, single);
  return std::fabs(computed - std::stod(printed)) <= half * (1 + 1e-9);
}

// A number as a sheet prints it: "−0.5", "1.5E-07"; nothing for a word.
std::optional<std::string> printed_number(std::string_view s) {
  // The printed minus is a character of its own and is turned into the ASCII one for std::stod. A
  // second sign behind it makes the text no number.
  if (s.starts_with("−")) {
    const std::optional<std::string> rest = printed_number(s.substr(std::string_view("−").size()));
    return rest && !rest->starts_with('-') ? std::optional("-" + *rest) : std::nullopt;
  }
  std::size_t n = 0;
  if (n < s.size() && s[n] == '-') ++n;
  const std::size_t digits = n;
  while (n < s.size() && (std::isdigit(static_cast<unsigned char>(s[n])) || s[n] == '.')) ++n;
  // Only a sign, or nothing at all, was found.
  if (n == digits) return std::nullopt;
  if (n + 1 < s.size() && s[n] == 'E') {
    ++n;
    if (s[n] == '-' || s[n] == '+') ++n;
    while (n < s.size() && std::isdigit(static_cast<unsigned char>(s[n]))) ++n;
  }
  // What follows the number is dropped, so "525.7 mm^2" gives "525.7".
  return std::string(s.substr(0, n));
}

// Gives one piece more than there are separators, so a text without any comes back whole and a
// closing separator leaves an empty last piece. The separator must not be empty, or the search
// would never move on.
std::vector<std::string> split(std::string_view s, std::string_view by) {
  std::vector<std::string> out;
  for (std::size_t from = 0;;) {
    const std::size_t at = s.find(by, from);
    out.emplace_back(
        s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return out;
    from = at + by.size();
  }
}

// A line without the source printed beside it ("　〔GB 50010-2002 …〕").
std::string without_source(const std::string& line) {
  // Searches from the end, so only the last such bracket is cut, and only when the line closes
  // with it.
  const std::size_t at = line.rfind("　〔");
  return at != std::string::npos && line.ends_with("〕") ? line.substr(0, at) : line;
}

// Comparisons printed with their numbers, "0.4 ≤ 0.9968 ≤ 1" or "12.59 >
// 12.25", evaluated as printed: whether each holds, or nothing when one
// side is no number.
std::optional<bool> comparison_holds(const std::string& printed) {
  static const std::vector<std::string_view> kRelations = {" ≤ ", " ≥ ", " < ",
                                                           " > ", " = ", " ≠ "};
  std::vector<std::string> sides;
  std::vector<std::size_t> relations;
  std::string rest = printed;
  for (;;) {
    // Finds the relation that comes first in the rest. npos is the largest value, so a relation
    // that is absent never wins.
    std::size_t best = std::string::npos, which = 0;
    for (std::size_t k = 0; k < kRelations.size(); ++k) {
      const std::size_t at = rest.find(kRelations[k]);
      if (at < best) best = at, which = k;
    }
    if (best == std::string::npos) break;
    sides.push_back(rest.substr(0, best));
    relations.push_back(which);
    rest = rest.substr(best + kRelations[which].size());
  }
  sides.push_back(rest);
  // Without a relation there is nothing to decide, which is different from a comparison that
  // fails.
  if (relations.empty()) return std::nullopt;
  std::vector<double> values;
  for (const std::string& side : sides) {
    const std::optional<double> v = evaluate_printed(side);
    if (!v) return std::nullopt;
    values.push_back(*v);
  }
  bool all = true;
  for (std::size_t k = 0; k < relations.size(); ++k) {
    const double a = values[k], b = values[k + 1];
    // The six answers stand in the order of kRelations, whose index picks one; a relation added
    // there needs its answer here. A chain holds only if each neighbouring pair does: 0.4 ≤ 0.9968
    // and 0.9968 ≤ 1.
    const bool holds = std::array<bool, 6>{a <= b, a >= b, a<b, a> b, a == b, a != b}[relations[k]];
    all = all && holds;
  }
  return all;
}

// A printed number that leaves out the digit before its point: ".275"
// after a blank, a sign, an operator or a bracket.
bool bare_point(const std::string& line) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i] != '.' || !std::isdigit(static_cast<unsigned char>(line[i + 1]))) continue;
    // A point at the very start has no character before it to look at, and counts as bare.
    if (i == 0 || !std::isdigit(static_cast<unsigned char>(line[i - 1]))) return true;
  }
  return false;
}

}  // namespace

// Throws when the text is no complete expression; the caller has to catch it.
double evaluate(std::string_view values) {
  return Evaluator(values).all();
}

std::optional<double> evaluate_printed(std::string_view printed) {
  const std::optional<std::string> machine = machine_writing(printed);
  // Blank or purely verbal text has no digit and is not worth evaluating.
  if (!machine || machine->find_first_of("0123456789") == std::string::npos) return std::nullopt;
  try {
    return Evaluator(*machine).all();
  } catch (const std::exception&) {
    // A text that survives the rewriting but does not parse counts as words, not as an error;
    // callers pass over it.
    return std::nullopt;
  }
}

void expect_reproducible(const std::string& text) {
  const std::vector<std::string> lines = split(text, "\n");
  std::string section;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& raw = lines[n];
    // A section heading starts at the margin and has its title after the first "、". The title
    // decides how the lines below it are read.
    if (raw.size() > 4 && raw.find("、") != std::string::npos && raw[0] != ' ') {
      section = raw.substr(raw.find("、") + std::string_view("、").size());
      continue;
    }
    // Entries are indented by two blanks. Six or more mark a remark on the entry above, which is
    // looked at only from that entry.
    if (!raw.starts_with("  ") || raw.starts_with("      ")) continue;
    SCOPED_TRACE(raw);
    const std::string line = without_source(raw.substr(2));
    if (section == "计算过程" || section == "验算" || section == "计算结果" || section == "结论") {
      EXPECT_FALSE(bare_point(line)) << "a number without the digit before its point";
    }
    if (section == "计算过程") {
      // A condition with the numbers it compared: "p₁ > p₂（12.59 > 12.25）".
      if (line.ends_with("）") && line.find("（") != std::string::npos) {
        // Both brackets take the same number of bytes in UTF-8, so twice the length of one is
        // taken off to leave what stands between them.
        const std::size_t open = line.rfind("（");
        const std::string inside =
            line.substr(open + std::string_view("（").size(),
                        line.size() - open - 2 * std::string_view("（").size());
        bool any = false;
        for (const std::string& one : split(inside, "，"))
          if (const std::optional<bool> holds = comparison_holds(one)) {
            any = true;
            EXPECT_TRUE(*holds) << "the condition does not hold as printed: " << one;
          }
        // Brackets without a readable comparison leave the line to be checked as a formula below.
        if (any) continue;
      }
      // "Aa = ta·W底 = 4×131.42 = 525.7 mm^2" gives four parts. The first is the symbol and the
      // last the result; of those between, the one in symbols is skipped and 4×131.42 must give
      // 525.7.
      const std::vector<std::string> parts = split(line, " = ");
      if (parts.size() < 2) continue;
      const std::optional<std::string> result = printed_number(parts.back());
      if (!result) continue;
      // The remark on the following line allows the result the coarser precision of a single.
      const bool single = n + 1 < lines.size() && lines[n + 1].starts_with("      ") &&
                          lines[n + 1].find("此值以单精度保存") != std::string::npos;
      for (std::size_t k = 1; k + 1 < parts.size(); ++k) {
        const std::optional<double> v = evaluate_printed(parts[k]);
        if (!v) continue;
        EXPECT_TRUE(gives(*v, *result, single))
            << parts[k] << " evaluates to " << *v << ", the line prints " << *result;
      }
    } else if (section == "验算") {
      // "f ≤ flim：24.64 ≤ 18，【不满足】（…）".
      const std::size_t colon = line.find("：");
      if (colon == std::string::npos) continue;
      const std::string after = line.substr(colon + std::string_view("：").size());
      // The comparison ends at the full-width comma and the verdict follows it. "100 ≥ 172，【不满足】"
      // is false and its verdict does not start with 满足, so the two agree.
      const std::size_t comma = after.find("，");
      if (comma == std::string::npos) continue;
      const std::optional<bool> holds = comparison_holds(after.substr(0, comma));
      if (!holds) continue;
      const bool passed = after.substr(comma).starts_with("，满足");
      EXPECT_EQ(*holds, passed) << "the check decides otherwise as printed";
    } else if (section == "计算结果") {
      const std::size_t colon = line.find("：");
      if (colon == std::string::npos) continue;
      const std::optional<std::string> number =
          printed_number(std::string_view(line).substr(colon + std::string_view("：").size()));
      if (!number) continue;
      std::size_t significant = 0;
      // Counts all digits of the text, leading zeros and those of an exponent included.
      for (const char c : *number) significant += std::isdigit(static_cast<unsigned char>(c)) != 0;
      EXPECT_LT(significant, 15u) << "a result given to fifteen digits";
    } else if (section == "结论") {
      // "利用率 f/flim = 24.64/18 = 1.369（计算值/限值）".
      const std::size_t at = line.find("利用率 ");
      if (at == std::string::npos) continue;
      // Part 1 is the quotient in numbers and part 2 its value, with the words in brackets
      // dropped: 24.64/18 = 1.3689 lies within 0.0005 of 1.369.
      const std::vector<std::string> parts = split(line.substr(at), " = ");
      if (parts.size() < 3) continue;
      const std::optional<double> v = evaluate_printed(parts[1]);
      const std::optional<std::string> shown = printed_number(parts[2]);
      // Unlike in the other sections, numbers that cannot be read are a failure here, and the rest
      // of the text is then not checked.
      ASSERT_TRUE(v && shown) << "no use of the limit in numbers";
      EXPECT_TRUE(gives(*v, *shown, false))
          << parts[1] << " is " << *v << ", the conclusion prints " << *shown;
    }
  }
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
  // Closing the pipe ends the script's input, and pclose waits for its exit status. It comes
  // before the expectations so that the child is finished in either case.
  const int status = pclose(parser);
  EXPECT_TRUE(written);
  EXPECT_EQ(status, 0) << html;
}

// Unpacks one part of an ODT given as bytes and returns its XML, or an empty string when it could
// not be had or is not well formed.
std::string odt_part(const std::string& odt, const std::string& part) {
  // A file of its own: tests run side by side.
  std::string path = ::testing::TempDir() + "zh_sheet_XXXXXX";
  // mkstemp writes the chosen name into path and creates the file. The descriptor is closed
  // because the stream below opens the file by name.
  const int fd = mkstemp(path.data());
  EXPECT_GE(fd, 0);
  if (fd < 0) return {};
  close(fd);
  {
    // The block ends the stream's life, so the bytes are on file before unzip opens it.
    std::ofstream file(path, std::ios::binary);
    file << odt;
  }
  std::string xml;
  if (FILE* unzip = popen(("unzip -p '" + path + "' '" + part + "'").c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, unzip)) > 0;) xml.append(buf, n);
    EXPECT_EQ(pclose(unzip), 0) << part;
  }
  // pclose has waited for unzip by now, so the file is no longer needed.
  std::remove(path.c_str());
  // parseString raises on malformed XML, which ends Python with a nonzero status.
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
    // An expression that cannot be read is reported for its line, and the remaining lines are
    // still checked.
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
    // The value of any line will do; the result's name is not matched with a symbol.
    for (const SheetLine& l : d.lines) found = found || shows(r.text, l.result);
    EXPECT_TRUE(found) << form.name() << ": result " << r.name << " = " << r.text
                       << " is no line's value";
    EXPECT_EQ(form.control(r.name).text, r.text) << r.name;
  }
  EXPECT_EQ(d.stopped, !d.stop.empty());
  // The warning must be missing exactly when the sheet is calculated, neither stopped nor
  // unfinished, and current; one of these failing has to bring it out.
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
  // The line break and indent in the searched text count only entries that begin with the mark,
  // not the word inside a sentence. Checks have a wide blank after it and notes a colon, which
  // keeps the two counts apart.
  EXPECT_EQ(count(text, "\n  校核　"), reviews) << form.name();
  EXPECT_EQ(count(html, ">校核　"), reviews) << form.name();
  EXPECT_EQ(count(text, "\n  校核："), review_notes) << form.name();
  // In the JSON the checks and notes say so, and the conclusion lists the
  // checks of 校核 as such.
  const auto j = nlohmann::json::parse(sheet_json(d));
  const auto flagged = [](const nlohmann::json& items) {
    std::size_t n = 0;
    // An item without the key counts as not flagged.
    for (const auto& i : items) n += i.value("review", false) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(flagged(j["checks"]), reviews) << form.name();
  EXPECT_EQ(flagged(j["notes"]), review_notes) << form.name();
  EXPECT_EQ(flagged(j["conclusion"]["items"]), reviews) << form.name();
  // A sheet of a calculation that went on names the editions its lines
  // cite, each with its title (one stopped at once may have cited none).
  if (!d.lines.empty() && !d.stopped) {
    EXPECT_FALSE(cited_editions(d).empty()) << form.name() << ": no edition cited";
    for (const Edition* e : cited_editions(d))
      EXPECT_NE(text.find(std::string(e->code) + std::string(e->title)), std::string::npos)
          << e->code;
  }
  expect_reproducible(text);
  expect_strict_html(html);
}

// Arithmetic gets its word here, so tables of cases can write "算术" as a source like any other.
std::string source_of(const Origin& source) {
  if (source.kind == Origin::Kind::Arithmetic) return "算术";
  return source_text(source);
}

// Opens the window and applies the steps in turn. Whatever must be set before opening, such as
// recording or a host, has to be done by the caller first.
void run_steps(Form& form, const std::vector<std::string>& steps, bool last_stops) {
  form.open(test::kDay);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const bool ran = apply_step(form, parse_step(steps[i]));
    const bool last = i + 1 == steps.size();
    // Only the last step may be refused, and with last_stops it must be. For "Command1!" and
    // "Text9=-500" the press has to succeed and the typing has to fail.
    EXPECT_EQ(ran, !(last && last_stops)) << steps[i];
  }
}

void expect_same_texts(const Form& recorded, const Form& plain, std::string_view except) {
  // Walks the plain window's controls, leaving out the one that shows the sheet, since that one
  // differs by design.
  for (const Control& control : plain.controls()) {
    if (control.name == except) continue;
    EXPECT_EQ(recorded.text_of(control.name), control.text) << control.name;
  }
}

// Returns the first line with the symbol, or null. The pointer reaches into the document and is
// good only while that lives.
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
    // Ends this function, so the case's later expectations are not looked at, but its caller goes
    // on.
    ASSERT_TRUE(l) << "no line " << symbol;
    // Much tighter than a printed digit: for 612 the margin is about 6e-7, so a table has to give
    // the value in full, not rounded. Below 1 the margin is a fixed 1e-9.
    EXPECT_NEAR(l->result, value, 1e-9 * std::max(1.0, std::abs(value))) << symbol;
  }
  // A branch may have left its condition on a line or only on a note; either one shows it was
  // taken.
  for (const std::string& condition : expected.conditions)
    EXPECT_TRUE(std::any_of(d.lines.begin(), d.lines.end(),
                            [&](const SheetLine& l) { return l.condition == condition; }) ||
                std::any_of(d.notes.begin(), d.notes.end(),
                            [&](const SheetNote& n) { return n.condition == condition; }))
        << "no branch " << condition;
  for (const auto& [key, source] : expected.sources) {
    // The key may be a line's symbol or a check's words; when both exist, the line's source is
    // compared.
    const SheetLine* l = sheet_line(d, key);
    const SheetCheck* check = nullptr;
    for (const SheetCheck& k : d.checks)
      if (k.what == key) check = &k;
    ASSERT_TRUE(l || check) << "no line or check " << key;
    EXPECT_EQ(source_of(l ? l->source : check->source), source) << key;
  }
  // An empty basis means the case does not ask about it.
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
    // The flag is asked for here only; the list of plain checks above does not look at it.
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
    // Guards the dereference on the next line.
    ASSERT_TRUE(form.last_stop());
    EXPECT_EQ(d.stop, form.last_stop()->sentence);
    EXPECT_NE(sheet_text(d).find("计算未完成"), std::string::npos);
    EXPECT_NE(sheet_html(d).find("class=\"warning\""), std::string::npos);
  } else {
    EXPECT_FALSE(d.lines.empty());
  }
}

void expect_sheets(const std::vector<SheetCase>& cases, const TableChecks& also) {
  for (const SheetCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<Form> form = c.make();
    // A window said to record unasked is not told to, so its sheet also shows that it does so by
    // itself.
    if (!also.records_unasked) form->record_sheet(true);
    run_steps(*form, c.steps, c.stops);
    expect_honest_sheet(*form);
    const SheetDocument d = form->sheet_document();
    expect_lines(d, c.expected);
    expect_stopped_as(*form, d, c.stops);
    if (also.sheet) also.sheet(*form, d);
  }
}

void expect_recording_changes_nothing(const std::vector<SheetCase>& cases,
                                      const TableChecks& also) {
  for (const SheetCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<Form> recorded = c.make(), plain = c.make();
    if (!also.records_unasked) recorded->record_sheet(true);
    // Such a window has to be kept from recording before it opens, or both runs would record and
    // the comparison would show nothing.
    if (also.unrecorded) also.unrecorded(*plain);
    run_steps(*recorded, c.steps, c.stops);
    run_steps(*plain, c.steps, c.stops);
    expect_same_texts(*recorded, *plain, also.shows_sheet);
    if (also.beside_plain) also.beside_plain(*recorded, *plain);
    // Confirms that the plain window really recorded nothing, without which equal fields would
    // prove little.
    const SheetDocument none = plain->sheet_document();
    EXPECT_TRUE(none.lines.empty());
    EXPECT_TRUE(none.checks.empty());
    EXPECT_FALSE(none.calculated);
  }
}

}  // namespace zh::test
