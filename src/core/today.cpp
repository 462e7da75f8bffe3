/*
 * Reads, checks and writes calendar days, and works out the separator the user's locale puts
 * between day, month and year. Text dates pass through read_ymd and why_not_a_day, on which both
 * parse_day and day_given rest, so they accept the same dates. system_today takes the clock's
 * local day and joins it to the separator found in the locale's pattern.
 */
#include "core/today.hpp"

#include <langinfo.h>
#include <locale.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace zh {
namespace {

// The locale LC_TIME names as the C library reads the environment; empty for none.
std::string_view time_locale_name() {
  // An empty variable counts as unset, so LC_ALL="" falls through to LC_TIME. The view points into
  // the environment and is to be used before that changes.
  for (const char* name : {"LC_ALL", "LC_TIME", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return v;
  return {};
}

std::string locale_date_format() {
  // The C locale's pattern, known without loading a locale (a script's
  // environment often names none).
  const std::string_view name = time_locale_name();
  if (name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.")) return "%m/%d/%y";
  const locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
  // A locale that is named but not installed gives a null handle; the C pattern stands in.
  if (loc == static_cast<locale_t>(nullptr)) return "%m/%d/%y";
  // Copied into a string because the text belongs to the locale freed on the next line.
  std::string pattern = nl_langinfo_l(D_FMT, loc);
  freelocale(loc);
  return pattern;
}

bool ascii_punctuation(char c) {
  return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
         (c >= '{' && c <= '~');
}

bool leap(int y) {
  // 1900 is no leap year, 2000 is one.
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must already be known to lie in 1 to 12, as it indexes the table.
int days_in(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : days[m - 1];
}

}  // namespace

Today system_today() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm_year counts from 1900 and tm_mon from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, date_separator(locale_date_format())};
}

// The texts between the conversions of the pattern ("%m/%d/%Y" has "/" and
// "/"; "%Y年%m月%d日" has "年" and "月"): the separator is the one they share
// when it is a single ASCII punctuation mark.
std::string date_separator(std::string_view pattern) {
  // "%D" and "%F" are whole dates in one conversion, with no text between conversions to find.
  if (pattern == "%D") return "/";
  if (pattern == "%F") return "-";
  std::vector<std::string> between;
  std::string run;
  int conversions = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      run += pattern[i];
      continue;
    }
    ++i;
    // Skips flags and modifiers, so that "%-d.%-m.%Y" is read like "%d.%m.%Y"; i ends on the
    // conversion letter, which the loop then steps past.
    while (i < pattern.size() && (pattern[i] == 'E' || pattern[i] == 'O' || pattern[i] == '-' ||
                                  pattern[i] == '_' || pattern[i] == '0' || pattern[i] == '^'))
      ++i;
    // Text before the first conversion is dropped, and text after the last is never pushed.
    if (conversions++ > 0) between.push_back(run);
    run.clear();
  }
  // Only the marks among day, month and year count, not what follows them.
  if (between.size() >= 2 && between[0] == between[1] && between[0].size() == 1 &&
      ascii_punctuation(between[0][0]))
    return between[0];
  return "-";
}

namespace {

struct Ymd {
  // -1 marks a part that could not be read.
  int y = -1, m = -1, d = -1;
};

Ymd read_ymd(std::string_view iso) {
  if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return {};
  const auto number = [&](std::size_t at, std::size_t len) {
    int v = -1;
    const auto [p, ec] = std::from_chars(iso.data() + at, iso.data() + at + len, v);
    // A part with a minus sign parses, as in "2003--1-05", but comes out negative or zero, which
    // why_not_a_day refuses.
    return ec == std::errc() && p == iso.data() + at + len ? v : -1;
  };
  return {number(0, 4), number(5, 2), number(8, 2)};
}

}  // namespace

std::string why_not_a_day(std::string_view iso) {
  const Ymd t = read_ymd(iso);
  if (t.y < 0 || t.m < 0 || t.d < 0) return "应写作 YYYY-MM-DD，如 2003-07-15";
  if (t.y < 1) return "年份不能为 0000";
  // This must come before the day check, which calls days_in with the month.
  if (t.m < 1 || t.m > 12) return "月份应在 01 到 12 之间";
  if (t.d < 1 || t.d > days_in(t.y, t.m))
    return std::to_string(t.y) + " 年 " + std::to_string(t.m) + " 月只有 " +
           std::to_string(days_in(t.y, t.m)) + " 天";
  return {};
}

Today day_given(std::string_view option, std::string_view iso, std::string separator) {
  if (const std::string why = why_not_a_day(iso); !why.empty())
    throw UsageError(std::string(option) + " 的日期“" + std::string(iso) + "”有误：" + why);
  // The dereference holds because parse_day applies the same test that has just passed.
  return *parse_day(iso, std::move(separator));
}

std::string date_option(const Role& r) {
  return std::string("--") + r.option + "-date";
}

std::string iso_date(const Today& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year, t.month, t.day);
  return buf;
}

void check_signature_dates(const Project& p) {
  for (const Role& r : kRoles)
    if (!(p.*r.date).empty()) day_given(date_option(r), p.*r.date, "-");
}

std::optional<Today> parse_day(std::string_view iso, std::string separator) {
  if (!why_not_a_day(iso).empty()) return std::nullopt;
  const Ymd t = read_ymd(iso);
  return Today{t.y, t.m, t.d, std::move(separator)};
}

}  // namespace zh
