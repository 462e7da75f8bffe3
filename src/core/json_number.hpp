#pragma once
// Numbers and domains as the program's JSON writes them, shared by the
// command line's window state and the calculation sheet.

#include <nlohmann/json.hpp>
#include <optional>

#include "core/domain.hpp"

namespace zh {

// A whole number as an integer (0, not 0.0); any other finite number as it
// is; a value that is not finite as null, which JSON has for it.
nlohmann::ordered_json json_number(double value);
// The integer written for a whole number below 10^15; nothing for any other.
std::optional<long long> json_whole(double value);

// A number as json_number() writes it, for a writer of JSON as it goes.
struct JsonNumber {
  double value;
};

// The values a numeric input takes, member by member in their order, each
// given to `put(key, value)` with a JsonNumber, a bool or a text: absent
// keys are unbounded, none when both are and there is no unit.
template <typename Put>
void domain_members(const Domain& d, Put&& put) {
  if (d.min) {
    put("min", JsonNumber{*d.min});
    put("min_in", d.min_in);
  }
  if (d.max) {
    put("max", JsonNumber{*d.max});
    put("max_in", d.max_in);
  }
  if (!d.unit.empty()) put("unit", d.unit);
  // A count takes whole numbers only; past usual_max the person is asked to check.
  if (d.whole) put("whole", true);
  if (d.usual_max) put("usual_max", JsonNumber{*d.usual_max});
}

}  // namespace zh
