#include "core/json_number.hpp"

#include <cmath>
#include <type_traits>

namespace zh {

std::optional<long long> json_whole(double value) {
  const double whole = std::trunc(value);
  if (whole == value && std::fabs(value) < 1e15) return static_cast<long long>(whole);
  return std::nullopt;
}

nlohmann::ordered_json json_number(double value) {
  if (!std::isfinite(value)) return nullptr;
  if (const auto whole = json_whole(value)) return *whole;
  return value;
}

nlohmann::ordered_json domain_json(const Domain& d) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  const auto put = [&j](const char* key, const auto& value) {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, JsonNumber>)
      j[key] = json_number(value.value);
    else
      j[key] = value;
  };
  domain_members(d, put);
  return j;
}

}  // namespace zh
