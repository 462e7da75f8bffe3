#pragma once
// The day the system says it is, and the separator its locale writes dates with.

#include "core/form.hpp"

namespace zh {

// Today's date from the system clock, with the date separator of the user's
// LC_TIME locale ("/" in the C locale and on the systems the toolbox serves).
Today system_today();

// Reads "YYYY-MM-DD"; no value for anything else or an impossible date.
std::optional<Today> parse_day(std::string_view iso, std::string separator = "/");

}  // namespace zh
