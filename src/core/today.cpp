#include "core/today.hpp"

#include <langinfo.h>
#include <locale.h>

#include <charconv>
#include <ctime>

namespace zh {
namespace {

// The first character of the locale's date pattern that is neither a
// conversion ("%m") nor a letter: "/" in "%m/%d/%y", "." in "%d.%m.%Y".
std::string date_separator() {
  std::string sep = "/";
  const locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
  if (loc == static_cast<locale_t>(nullptr)) return sep;
  const std::string_view pattern = nl_langinfo_l(D_FMT, loc);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%') {
      ++i;
      continue;
    }
    sep = std::string(1, pattern[i]);
    break;
  }
  freelocale(loc);
  return sep;
}

bool leap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int days_in(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : days[m - 1];
}

}  // namespace

Today system_today() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, date_separator()};
}

std::optional<Today> parse_day(std::string_view iso, std::string separator) {
  if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return std::nullopt;
  const auto number = [&](std::size_t at, std::size_t len) {
    int v = -1;
    const auto [p, ec] = std::from_chars(iso.data() + at, iso.data() + at + len, v);
    return ec == std::errc() && p == iso.data() + at + len ? v : -1;
  };
  const int y = number(0, 4), m = number(5, 2), d = number(8, 2);
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > days_in(y, m)) return std::nullopt;
  return Today{y, m, d, std::move(separator)};
}

}  // namespace zh
