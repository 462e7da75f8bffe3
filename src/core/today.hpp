#pragma once
// The day the system says it is, and the separator its locale writes dates with.

#include "core/form.hpp"
#include "core/sheet.hpp"

namespace zh {

// Today's date from the system clock, with the date separator of the user's
// LC_TIME locale ("/" in the C locale and on the systems the toolbox serves).
Today system_today();

// The separator of a locale's numeric date pattern (its D_FMT): the one
// character between day, month and year when that is a single ASCII
// punctuation mark ("/" for "%m/%d/%Y", "." for "%d.%m.%Y"); "-", the
// separator of Chinese short dates, for patterns without one ("%Y年%m月%d日").
std::string date_separator(std::string_view pattern);

// Reads "YYYY-MM-DD"; no value for anything else or an impossible date.
std::optional<Today> parse_day(std::string_view iso, std::string separator = "/");

// Why a text is not such a date, in a sentence's words ("2003 年 2 月只有 28 天");
// empty when it is one.
std::string why_not_a_day(std::string_view iso);

// The day a command-line option names ("--today"); a text that is no such
// date is a UsageError that says why: "--today 的日期“2003-02-29”有误：…".
Today day_given(std::string_view option, std::string_view iso, std::string separator);

// The day as a sheet writes it: "2003-07-15".
std::string iso_date(const Today& t);

// The option that gives a role's date of signing: "--designer-date".
std::string date_option(const Role& r);
void check_signature_dates(const Project& p);

}  // namespace zh
