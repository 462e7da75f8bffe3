#pragma once
// What a checker looks at first that the deflection and crack width windows'
// rules leave out (校核), made on the calculation sheet alone: nothing is
// computed while no sheet is recorded, no field is written, nothing stops.

#include <string_view>

#include "core/sheet.hpp"

namespace zh {

// The bars' stress under the short-term moment against their design
// strength (GBJ 10-89) of the grade the list names ("I级", "II级"): past it
// the section lacks strength, and the stiffness and crack formulas, which
// take the bars as elastic, no longer hold.
void review_steel_stress(Sheet& s, const Q& sigma, std::string_view grade);

}  // namespace zh
