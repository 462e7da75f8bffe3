/*
 * Turns a double into JSON null, an integer or itself, tried in that order.
 */
#include "core/json_number.hpp"

#include <cmath>

namespace zh {

std::optional<long long> json_whole(double value) {
  const double whole = std::trunc(value);
  // NaN fails the equality and infinity the bound, so the cast cannot overflow.
  if (whole == value && std::fabs(value) < 1e15) return static_cast<long long>(whole);
  return std::nullopt;
}

nlohmann::ordered_json json_number(double value) {
  if (!std::isfinite(value)) return nullptr;
  if (const auto whole = json_whole(value)) return *whole;
  return value;
}

}  // namespace zh
