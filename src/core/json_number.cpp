#include "core/json_number.hpp"

#include <cmath>

namespace zh {

nlohmann::ordered_json json_number(double value) {
  if (!std::isfinite(value)) return nullptr;
  const double whole = std::trunc(value);
  if (whole == value && std::fabs(value) < 1e15) return static_cast<long long>(whole);
  return value;
}

nlohmann::ordered_json domain_json(const Domain& d) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  if (d.min) {
    j["min"] = json_number(*d.min);
    j["min_in"] = d.min_in;
  }
  if (d.max) {
    j["max"] = json_number(*d.max);
    j["max_in"] = d.max_in;
  }
  if (!d.unit.empty()) j["unit"] = d.unit;
  // A count takes whole numbers only; past usual_max the person is asked to check.
  if (d.whole) j["whole"] = true;
  if (d.usual_max) j["usual_max"] = json_number(*d.usual_max);
  return j;
}

}  // namespace zh
