#pragma once
// Numbers and domains as the program's JSON writes them, shared by the
// command line's window state and the calculation sheet.

#include <nlohmann/json.hpp>

#include "core/domain.hpp"

namespace zh {

// A whole number as an integer (0, not 0.0); any other finite number as it
// is; a value that is not finite as null, which JSON has for it.
nlohmann::ordered_json json_number(double value);

// The values a numeric input takes: absent keys are unbounded, `{}` when
// both are and there is no unit.
nlohmann::ordered_json domain_json(const Domain& d);

}  // namespace zh
