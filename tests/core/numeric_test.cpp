// The parse, cut and number-to-text rules, as a table of the cases that matter.
#include "core/numeric.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <locale>
#include <random>
#include <string>

namespace zh {
namespace {

// Text with no leading number gives 0 rather than a failure. Blanks are skipped even inside a
// number, so "1 2" is 12, while a comma ends it, so "1,500" is 1.
TEST(Lenient, ReadsAsFarAsTheNumberGoes) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12abc", 12},
      {"1 2", 12},
      {"1,500", 1},
      {"1.2.3", 1.2},
      {"-.5", -0.5},
      {"2.5e2", 250},
      {"abc", 0},
      {"", 0},
      {"3m", 3},
      {" \t\n42", 42},
      {"&HFF", 255},
      {"&O17", 15},
      {"1e", 1},
      {"+7", 7},
      {"1 e 2", 100},
      // Below the smallest double is zero, however it is written; past the
      // largest is an infinity, which the form refuses.
      {"1e-400", 0},
      {"-1e-400", -0.0},
      {"1e400", std::numeric_limits<double>::infinity()},
      {"1e99999999999999999999", std::numeric_limits<double>::infinity()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The two zeros compare equal, so the "-1e-400" row fixes the value but not the sign.
    EXPECT_EQ(lenient(c.text), c.value);
  }
  // This is 1e-401, below the smallest double. Strict reading takes such underflow as zero, yet
  // refuses overflow such as "1e999".
  const std::string tiny = "0." + std::string(400, '0') + "1";
  EXPECT_EQ(lenient(tiny), 0);
  EXPECT_EQ(strict(tiny), 0);
  EXPECT_EQ(strict("1e-400"), 0);
  // 300 hex digits come to about 2^1200, past the double limit near 2^1024.
  EXPECT_EQ(lenient("&H" + std::string(300, 'F')), std::numeric_limits<double>::infinity());
}

// Refusal is an empty optional, so a blank field stays distinct from a typed 0. Blanks may
// surround the number but not split it, and a comma needs digits on both sides.
TEST(Strict, AcceptsOneNumberAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"250", 250}, {" 1.5 ", 1.5}, {"1,500", 1500},    {"1e3", 1000}, {"-0.5", -0.5},
      {".5", 0.5},  {"5.", 5},      {"1,000,000", 1e6}, {"", {}},      {"   ", {}},
      {".", {}},    {"-", {}},      {"12abc", {}},      {"1.2.3", {}}, {"3m", {}},
      {"1e", {}},   {",5", {}},     {"1,", {}},         {"1e999", {}}, {"1 2", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(strict(c.text), c.value);
  }
}

// A locale that writes one and a half as "1,5" and groups with ".".
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with value 3, not the digit: groups of three, repeated.
  std::string do_grouping() const override { return "\3"; }
};

// A Chinese input method types full-width digits, signs, point and blank;
// both reads take them as their ASCII forms.
TEST(FullWidth, ReadsAsItsAsciiForms) {
  struct Case {
    const char* text;
    const char* ascii;
    double value;
  } cases[] = {
      {"１５", "15", 15}, {"－２．５", "-2.5", -2.5},
      {"＋７", "+7", 7},  {"　２００　", " 200 ", 200},
      {"1２", "12", 12},  {"２ｍ", "2ｍ", 2},  // a full-width letter stays what it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ascii_forms(c.text), c.ascii);
    EXPECT_EQ(lenient(c.text), c.value);
    EXPECT_EQ(strict(c.text), strict(c.ascii));
  }
  EXPECT_EQ(strict("　１，５００　"), std::nullopt);  // a full-width comma is no separator
}

// What the forgiving read left of a text: the part after the number.
TEST(Lenient, TellsWhatItIgnored) {
  struct Case {
    const char* text;
    double value;
    const char* ignored;
  } cases[] = {
      {"25abc", 25, "abc"}, {"abc", 0, "abc"},    {"25", 25, ""},       {"", 0, ""},
      {" 1 2 ", 12, ""},    {"1,500", 1, ",500"}, {"12 mm", 12, "mm"},  {"1e", 1, "e"},
      {"2.5e2x", 250, "x"}, {"&H1G", 1, "G"},     {"２５ａ", 25, "ａ"}, {"1.2.3", 1.2, ".3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const LenientRead r = lenient_read(c.text);
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.ignored, c.ignored);
    EXPECT_EQ(r.value, lenient(c.text));
  }
}

TEST(Strict, IgnoresTheLocaleDecimalComma) {
  // The locale owns the facet and deletes it, so no delete is needed here.
  const std::locale before =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // A locale built from a custom facet has no name, so making it global can't be relied on to
  // change the C locale. An unknown name here leaves the C locale as it was.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where the machine has it
  EXPECT_EQ(strict("1.5"), 1.5);
  EXPECT_EQ(strict("1,500"), 1500);
  // Commas are dropped without checking group size. Honouring the locale would give 1.5.
  EXPECT_EQ(strict("1,5"), 15);
  EXPECT_EQ(lenient("2.25"), 2.25);
  EXPECT_EQ(text(2.25), "2.25");
  EXPECT_EQ(text(1234.5f), "1234.5");
  // Both settings are process-wide and would leak into later tests. The checks above don't abort
  // on failure, so this restore is still reached.
  std::setlocale(LC_NUMERIC, "C");
  std::locale::global(before);
}

TEST(Cut, GoesTowardMinusInfinity) {
  EXPECT_EQ(whole(2.7), 2);
  EXPECT_EQ(whole(-2.3), -3);
  EXPECT_EQ(whole(-0.5), -1);
  EXPECT_EQ(cut(2.999, 2), 2.99);
  EXPECT_EQ(cut(1666.67, 1), 1666.6);
  // -12.5 tenths goes down to -13; dropping digits toward zero would give -1.2.
  EXPECT_EQ(cut(-1.25, 1), -1.3);
}

TEST(Text, FifteenDigitsForDoubles) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {4, "4"},
      {250 / 1.5, "166.666666666667"},
      {whole(10 * 1666.67) / 10, "1666.6"},
      {1.4 * 0.7 * 2, "1.96"},
      {0.34, ".34"},
      {-0.5, "-.5"},
      {-0.25, "-.25"},
      {0.0001, ".0001"},
      {0.00001, "1E-05"},
      {1e15, "1E+15"},
      {0.1 + 0.2, ".3"},
      {100, "100"},
      {0, "0"},
      {-0.0, "0"},
      {123456789012345, "123456789012345"},
      {999999999999999.9, "1E+15"},
      {2.676e11, "267600000000"},
      {1.5e-300, "1.5E-300"},
      {-12.5, "-12.5"},
      // Rounded up they would pass the range and read as no number: cut instead.
      {1.7976931348623157e308, "1.79769313486231E+308"},
      {-1.7976931348623155e308, "-1.79769313486231E+308"},
      {1.79769313486231e308, "1.79769313486231E+308"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(text(c.value), c.text);
    // What is written must read back strictly and print the same.
    EXPECT_EQ(text(*strict(c.text)), c.text);
  }
}

// However the digits are found (a few decimals, the shortest digits, a
// digit generator), they are the double's exact value rounded to 15
// significant digits: checked against that rounding for values spread over
// the range, quotients of whole numbers, and values a hair from a midpoint
// between two 15-digit numbers, where rounding the shortest digits again
// would go the wrong way.
TEST(Text, FifteenDigitsAreTheExactValueRounded) {
  std::mt19937_64 random(15);
  const auto rounded = [](double x) {
    char buf[64];
    const char* end =
        std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14).ptr;
    double back = 0;
    std::from_chars(buf, end, back);
    return back;
  };
  const auto check = [&](double x) {
    const std::string t = text(x);
    ASSERT_EQ(strict(t), rounded(x)) << "x = " << std::setprecision(17) << x << ", text " << t;
  };
  std::uniform_real_distribution<double> exponent(-290, 290);
  std::uniform_int_distribution<std::uint64_t> whole(1, 100000);
  for (int i = 0; i < 100000; ++i) {
    check(std::pow(10.0, exponent(random)));
    check(static_cast<double>(whole(random)) / static_cast<double>(whole(random)));
    // 15 digits, a 5 and one more: within a few ulps of the midpoint.
    const std::string midpoint = std::to_string(random() % 900000000000000 + 100000000000000) +
                                 "5" + std::to_string(random() % 10) + "e-8";
    double near = 0;
    std::from_chars(midpoint.data(), midpoint.data() + midpoint.size(), near);
    for (double x = std::nextafter(near, 0), k = 0; k < 3; ++k, x = std::nextafter(x, INFINITY))
      check(x);
  }
}

TEST(Text, SevenDigitsForSinglePrecision) {
  // Eight whole digits exceed seven, so the exponent form is used; 1234567.8f rounds to seven and
  // stays plain.
  EXPECT_EQ(text(12345678.0f), "1.234568E+07");
  EXPECT_EQ(text(1234567.8f), "1234568");
  EXPECT_EQ(text(180.0f), "180");
  EXPECT_EQ(text(static_cast<float>(1.424615e11)), "1.424615E+11");
  EXPECT_EQ(text(0.1f), ".1");
  EXPECT_EQ(single(0.1), 0.1f);
  EXPECT_TRUE(std::isinf(single(1e39)));
  EXPECT_EQ(text(single(1.4246151e11)), "1.424615E+11");
}

TEST(DateText, MonthDayYearWithTheSeparator) {
  EXPECT_EQ(date_text(2003, 7, 15, "/"), "07/15/2003");
  EXPECT_EQ(date_text(2026, 12, 2, "-"), "12-02-2026");
}

}  // namespace
}  // namespace zh
