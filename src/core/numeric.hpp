#pragma once
// The numeric rules every calculator shares: how a typed text becomes a number,
// how results are cut, and how a number is written back as text.

#include <optional>
#include <string>
#include <string_view>

namespace zh {

// Reads a number from the start of a text the forgiving way: blanks, tabs and
// line feeds are skipped anywhere ("1 2" is 12), reading stops at the first
// character that cannot continue the number ("12abc" is 12, "1,500" is 1),
// "&H" / "&O" prefixes read hexadecimal / octal, and no number at all is 0.
// Every read, forgiving or strict, first takes the full-width digits, signs,
// point and blank a Chinese input method types (U+FF10 … U+FF19, U+FF0B,
// U+FF0D, U+FF0E, U+3000) as their ASCII forms: "１５" is 15.
double lenient(std::string_view text);

// The forgiving read with what it left: the text after the number that it
// did not read, blanks at its edges dropped ("25abc" leaves "abc", "abc"
// leaves "abc" and reads 0, "25" and "" leave nothing).
struct LenientRead {
  double value = 0;
  std::string ignored;
};
LenientRead lenient_read(std::string_view text);

// The text with those full-width forms as ASCII; every other character as it is.
std::string ascii_forms(std::string_view text);

// Reads a text that must be exactly one number: blanks around it are allowed,
// "," groups thousands in the whole part ("1,500" is 1500), "." is the decimal
// point whatever the locale. Anything else (empty, "12abc", "1.2.3", a lone
// sign or point, a value too large for a double) gives no value.
std::optional<double> strict(std::string_view text);

// The greatest whole number not above x: whole(2.7) = 2, whole(-2.3) = -3.
double whole(double x);

// Cuts x to k decimals toward minus infinity: whole(x * 10^k) / 10^k, with the
// power of ten exact (cut(2.999, 2) is 2.99, not 3).
double cut(double x, int k);

// Stores a value in single precision, rounding to the nearest single; a value
// past the single range becomes an infinity (which no field accepts) rather
// than an undefined conversion.
float single(double x);

// Pi as the calculators turn degrees into radians: 3.1415926, cut rather than
// rounded, so that a sine of 180 degrees is not exactly 0.
inline constexpr double kPi = 3.1415926;

// Area of one round bar of diameter d, with pi/4 taken as exactly 0.785.
inline double bar_area(double d) {
  return 0.785 * d * d;
}

// Number-to-text: 15 significant digits for a double, 7 for a value held in
// single precision; scientific form ("1E+15", "1.234568E+07", "1E-05") when the
// decimal exponent is at or past the digit count or below -4; no digit before
// the point below 1 (".34", "-.5"); zero is "0".
std::string text(double x);
std::string text(float x);

// The date as "mm/dd/yyyy" with the given separator in place of "/".
std::string date_text(int year, int month, int day, std::string_view separator);

}  // namespace zh
