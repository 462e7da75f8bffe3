#include "core/numeric.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <type_traits>

namespace zh {
namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Whether a decimal number too far from 1 for a double is tiny (below the
// smallest double, so zero) rather than huge: its decimal exponent, from the
// position of its first significant digit and the written exponent, is negative.
bool tiny(const std::string& whole_digits, const std::string& fraction_digits,
          bool exponent_negative, const std::string& exponent_digits) {
  long long position = 0;  // decimal exponent of the first significant digit
  const auto first = whole_digits.find_first_not_of('0');
  if (first != std::string::npos) {
    position = static_cast<long long>(whole_digits.size() - first) - 1;
  } else {
    const auto lead = fraction_digits.find_first_not_of('0');
    if (lead == std::string::npos) return true;  // all zeros
    position = -static_cast<long long>(lead) - 1;
  }
  // Exponents past 18 digits are as good as infinite either way.
  long long exponent = 0;
  for (const char c : exponent_digits) {
    exponent = exponent * 10 + (c - '0');
    if (exponent > 1'000'000'000'000'000LL) break;
  }
  return position + (exponent_negative ? -exponent : exponent) < 0;
}

// Turns the pieces of a decimal number into a double, correctly rounded and
// independent of the locale. A value beyond the double range is an infinity
// (the callers decide what that means), one below it is zero ("1e-400" and
// "0.000…1" alike).
double assemble(bool negative, const std::string& whole_digits, const std::string& fraction_digits,
                bool exponent_negative, const std::string& exponent_digits) {
  std::string s = whole_digits.empty() ? "0" : whole_digits;
  if (!fraction_digits.empty()) s += "." + fraction_digits;
  if (!exponent_digits.empty()) s += (exponent_negative ? "e-" : "e") + exponent_digits;
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec == std::errc::result_out_of_range) {
    value = tiny(whole_digits, fraction_digits, exponent_negative, exponent_digits)
                ? 0.0
                : std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

// Reads the digits of a "&H" or "&O" whole number as far as they go; `used`
// is where they end in `rest`.
double lenient_radix(std::string_view rest, int radix, std::size_t& used) {
  double value = 0;
  used = 0;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == ' ' || c == '\t' || c == '\n') continue;
    int digit = -1;
    if (is_digit(c))
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0 || digit >= radix) break;
    value = value * radix + digit;
    used = i + 1;
  }
  return value;
}

// The forgiving read of a text of ASCII digits, signs and points (the
// full-width forms already turned into them).
struct AsciiRead {
  double value;
  std::size_t used;  // the characters that made the number
};
AsciiRead lenient_ascii(std::string_view text) {
  std::size_t i = 0;
  const auto skip_blanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  };
  skip_blanks();
  if (i + 1 < text.size() && text[i] == '&') {
    const char r = text[i + 1];
    const int radix = r == 'H' || r == 'h' ? 16 : r == 'O' || r == 'o' ? 8 : 0;
    if (radix != 0) {
      std::size_t used = 0;
      const double value = lenient_radix(text.substr(i + 2), radix, used);
      return {value, i + 2 + used};
    }
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::string whole_digits, fraction_digits, exponent_digits;
  bool point = false, exponent_negative = false;
  std::size_t used = 0;  // past the last character that made the number
  for (;; ++i) {
    skip_blanks();
    if (i >= text.size()) break;
    const char c = text[i];
    if (is_digit(c)) {
      (point ? fraction_digits : whole_digits) += c;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    used = i + 1;
  }
  if (whole_digits.empty() && fraction_digits.empty()) return {0, 0};
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    skip_blanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    for (;; ++i) {
      skip_blanks();
      if (i >= text.size() || !is_digit(text[i])) break;
      exponent_digits += text[i];
      used = i + 1;
    }
  }
  return {assemble(negative, whole_digits, fraction_digits, exponent_negative, exponent_digits),
          used};
}

// The UTF-8 of U+FF10 … U+FF19, U+FF0B, U+FF0D, U+FF0E (EF BC 90 … 99, 8B,
// 8D, 8E) and U+3000 (E3 80 80): the characters a Chinese input method gives
// for digits, signs, the point and a blank.
std::size_t wide_form(std::string_view text, std::size_t at, char& ascii) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  if (at + 3 > text.size()) return 0;
  if (byte(0) == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) {
    ascii = ' ';
    return 3;
  }
  if (byte(0) != 0xEF || byte(1) != 0xBC) return 0;
  const unsigned char last = byte(2);
  if (last >= 0x90 && last <= 0x99) {
    ascii = static_cast<char>('0' + (last - 0x90));
    return 3;
  }
  if (last == 0x8B || last == 0x8D || last == 0x8E) {
    ascii = last == 0x8B ? '+' : last == 0x8D ? '-' : '.';
    return 3;
  }
  return 0;
}

// Below these a whole number has at most 15 (double) or 7 (single) digits.
constexpr double kWholeLimit[] = {1e15, 1e7};

// Most numbers a window writes have few decimals (80, 166.6, .148). When the
// text of i / 10^k (i whole, below `limit`) reads back as x itself, x lies
// within half a step of the double of that text, far less than half a step
// of its last digit: the text is x rounded to 15 (7) digits, found with a few
// multiplications instead of a digit generator. The smallest such k has no
// trailing zero. Values past the plain form's range take the general way.
std::optional<std::string> short_decimal(double x, double limit) {
  const double size = std::fabs(x);
  if (size < 1e-4 || size >= limit) return std::nullopt;
  // x = i / 10^k (k ≤ 8) puts x·10^8 within a few of its ulps of a whole
  // number; a value farther from one has more decimals, and no k is tried.
  const double y = x * 1e8;
  if (std::fabs(y) < 0x1p52 && std::fabs(y - std::nearbyint(y)) > 1e-15 * std::fabs(y))
    return std::nullopt;
  double p = 1;
  for (int k = 0; k <= 8; ++k, p *= 10) {
    const double i = std::nearbyint(x * p);
    if (std::fabs(i) >= limit) break;
    if (i / p != x) continue;
    // Sign, digits and a point, built where they stand.
    char out[40];
    char* o = out;
    if (x < 0) *o++ = '-';
    char* digits = o + 20;  // room for ".0000000" in front of the digits
    const auto n = static_cast<int>(
        std::to_chars(digits, out + sizeof out, static_cast<long long>(std::fabs(i))).ptr - digits);
    if (n > k) {
      o = std::copy(digits, digits + (n - k), o);
      if (k > 0) *o++ = '.';
      o = std::copy(digits + (n - k), digits + n, o);
    } else {
      *o++ = '.';
      o = std::fill_n(o, k - n, '0');
      o = std::copy(digits, digits + n, o);
    }
    return std::string(out, o);
  }
  return std::nullopt;
}

// The significant digits and the decimal exponent of a value rounded to
// `digits` significant digits, trailing zeros removed: 166.666… with 15 digits
// gives "166666666666667" and 2.
struct Decimal {
  bool negative = false;
  char digits[24] = {};
  int count = 0;
  int exponent = 0;
};

// Reads to_chars' scientific form "-1.6666666666666667e+02": a digit, the
// point and the rest of the digits when there are more, the exponent.
Decimal read_scientific(const char* s, const char* end) {
  Decimal d;
  if (*s == '-') {
    d.negative = true;
    ++s;
  }
  d.digits[d.count++] = *s++;
  if (*s == '.')
    for (++s; *s != 'e'; ++s) d.digits[d.count++] = *s;
  const char* e = s + 1;
  const bool negative_exponent = *e++ == '-';
  int exponent = 0;
  for (; e < end; ++e) exponent = exponent * 10 + (*e - '0');
  d.exponent = negative_exponent ? -exponent : exponent;
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

// The shortest digits of a double that need 16 or 17 rounded to 15 without
// a second digit generator, where that gives the rounding of the double
// itself. The shortest digits S lie within half the gap to the next double
// of its exact value X; unless the 15-digit midpoint M nearest to them lies
// that close too, X and S stand on the same side of M and round alike.
bool round_shortest(double x, Decimal& d, int digits) {
  // Near the edges of the range the rounding is not all (see decimal()).
  if (digits != 15 || d.count > 17 || !(std::fabs(x) < 1e300 && std::fabs(x) > 1e-300))
    return false;
  std::uint64_t s17 = 0;  // the digits padded to 17
  for (int i = 0; i < 17; ++i)
    s17 = s17 * 10 + static_cast<unsigned>(i < d.count ? d.digits[i] - '0' : 0);
  const auto tail = static_cast<double>(s17 % 100);  // the 16th and 17th digit
  std::uint64_t kept = s17 / 100;
  // Half the gap in units of the 17th digit (S is x to 1e-16), with room for
  // the rounding of this product.
  const double size = std::fabs(x);
  const double half_gap =
      (std::nextafter(size, INFINITY) - size) / (2 * size) * static_cast<double>(s17);
  if (!(std::fabs(tail - 50) > half_gap + 0.5)) return false;
  if (tail > 50) ++kept;
  if (kept == 1'000'000'000'000'000) {  // 999…9.5 rounds to the next power of ten
    kept /= 10;
    ++d.exponent;
  }
  for (int i = 14; i >= 0; --i, kept /= 10) d.digits[i] = static_cast<char>('0' + kept % 10);
  d.count = 15;
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return true;
}

// The shortest digits that read back as the double: when they are no more
// than 15, they are also the value rounded to 15 digits (the double lies
// closer to them than half a step of the 15th digit), and far cheaper to find.
// A float's half step is not that small against its 7th digit, nor is a
// subnormal double's against its 15th, so those take the rounding path.
template <typename T>
Decimal decimal(T x, int digits) {
  char buf[64];
  if (std::is_same_v<T, double> && std::isnormal(x)) {
    const auto shortest = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    Decimal d = read_scientific(buf, shortest.ptr);
    if (d.count <= digits || round_shortest(static_cast<double>(x), d, digits)) return d;
  }
  auto rounded = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, digits - 1);
  // Rounded up, the largest values pass the range ("1.79769313486232E+308"
  // reads as no number): those are cut to their digits instead. Only those
  // near the edges of the range can leave it.
  const double size = std::fabs(static_cast<double>(x));
  const bool inside =
      size > 1e-300 && size < 1e300 && (std::is_same_v<T, double> || (size > 1e-30 && size < 1e30));
  T back;
  if (inside || std::from_chars(buf, rounded.ptr, back).ec != std::errc::result_out_of_range)
    return read_scientific(buf, rounded.ptr);
  rounded = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, digits + 2);
  Decimal d = read_scientific(buf, rounded.ptr);
  d.count = std::min(d.count, digits);
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

template <typename T>
std::string number_text(T x, int digits) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-Inf" : "Inf";
  if (x == 0) return "0";
  if (auto fixed = short_decimal(double(x), kWholeLimit[digits == 7])) return *fixed;
  const Decimal d = decimal(x, digits);
  char out[64];
  int n = 0;
  if (d.negative) out[n++] = '-';
  const auto put = [&](const char* from, int count) {
    for (int i = 0; i < count; ++i) out[n++] = from[i];
  };
  if (d.exponent >= digits || d.exponent < -4) {
    out[n++] = d.digits[0];
    if (d.count > 1) {
      out[n++] = '.';
      put(d.digits + 1, d.count - 1);
    }
    const int e = d.exponent < 0 ? -d.exponent : d.exponent;
    out[n++] = 'E';
    out[n++] = d.exponent < 0 ? '-' : '+';
    if (e < 10) out[n++] = '0';
    n = static_cast<int>(std::to_chars(out + n, out + sizeof out, e).ptr - out);
  } else if (d.exponent >= 0) {
    const int whole_len = d.exponent + 1;
    const int shown = std::min(whole_len, d.count);
    put(d.digits, shown);
    for (int i = shown; i < whole_len; ++i) out[n++] = '0';
    if (d.count > whole_len) {
      out[n++] = '.';
      put(d.digits + whole_len, d.count - whole_len);
    }
  } else {
    out[n++] = '.';
    for (int i = 0; i < -d.exponent - 1; ++i) out[n++] = '0';
    put(d.digits, d.count);
  }
  return std::string(out, static_cast<std::size_t>(n));
}

std::string two_digits(int v) {
  return (v < 10 ? "0" : "") + std::to_string(v);
}

// Most texts a window reads are a few digits with perhaps a point ("250",
// "1.5"): with no more than 15 digits they are a whole number below 2^53
// over a power of ten, both exact, and their one division is the correctly
// rounded value, as the general reading gives it. Nothing otherwise.
std::optional<double> plain_decimal(std::string_view digits) {
  constexpr double kPowers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::uint64_t m = 0;
  int count = 0, decimals = -1;
  for (const char c : digits) {
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (!is_digit(c) || ++count > 15) return std::nullopt;
    m = m * 10 + static_cast<unsigned>(c - '0');
    if (decimals >= 0) ++decimals;
  }
  if (count == 0) return std::nullopt;
  return static_cast<double>(m) / kPowers[decimals < 0 ? 0 : decimals];
}

// The strict read of a text of ASCII digits, signs and points.
std::optional<double> strict_ascii(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (const auto plain = plain_decimal(text.substr(i))) return negative ? -*plain : *plain;
  std::string whole_digits, fraction_digits, exponent_digits;
  // A thousands separator stands only between two digits of the whole part.
  for (; i < text.size(); ++i) {
    if (is_digit(text[i])) {
      whole_digits += text[i];
    } else if (text[i] == ',' && !whole_digits.empty() && i + 1 < text.size() &&
               is_digit(text[i + 1])) {
      continue;
    } else {
      break;
    }
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && is_digit(text[i]); ++i) fraction_digits += text[i];
  }
  if (whole_digits.empty() && fraction_digits.empty()) return std::nullopt;
  bool exponent_negative = false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    for (; i < text.size() && is_digit(text[i]); ++i) exponent_digits += text[i];
    if (exponent_digits.empty()) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  const double value =
      assemble(negative, whole_digits, fraction_digits, exponent_negative, exponent_digits);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::string ascii_forms(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char ascii = 0;
    if (const std::size_t n = wide_form(text, i, ascii)) {
      out += ascii;
      i += n;
    } else {
      out += text[i++];
    }
  }
  return out;
}

bool has_wide_forms(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char ascii = 0;
    if (static_cast<unsigned char>(text[i]) >= 0xE3 && wide_form(text, i, ascii)) return true;
  }
  return false;
}

LenientRead lenient_read(std::string_view text) {
  const std::string ascii = ascii_forms(text);
  const AsciiRead read = lenient_ascii(ascii);
  std::string_view rest = std::string_view(ascii).substr(read.used);
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);
  while (!rest.empty() && blank(rest.back())) rest.remove_suffix(1);
  return {read.value, std::string(rest)};
}

double lenient(std::string_view text) {
  if (has_wide_forms(text)) return lenient_ascii(ascii_forms(text)).value;
  return lenient_ascii(text).value;
}

std::optional<double> strict(std::string_view text) {
  if (has_wide_forms(text)) return strict_ascii(ascii_forms(text));
  return strict_ascii(text);
}

double whole(double x) {
  return std::floor(x);
}

float single(double x) {
  // The largest single plus half a step: from here on rounding gives infinity.
  constexpr double overflow = 3.4028235677973366e38;
  constexpr float inf = std::numeric_limits<float>::infinity();
  if (std::isnan(x)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(x) >= overflow) return x > 0 ? inf : -inf;
  return static_cast<float>(x);
}

double cut(double x, int k) {
  double p = 1;
  for (int j = 0; j < k; ++j) p *= 10;
  return whole(x * p) / p;
}

std::string text(double x) {
  return number_text(x, 15);
}
std::string text(float x) {
  return number_text(x, 7);
}

std::string date_text(int year, int month, int day, std::string_view separator) {
  std::string y = std::to_string(year);
  if (y.size() < 4) y.insert(0, 4 - y.size(), '0');
  std::string date = two_digits(month);
  date.append(separator).append(two_digits(day)).append(separator).append(y);
  return date;
}

}  // namespace zh
