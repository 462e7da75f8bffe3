#pragma once
// What a checker looks at first that the load windows' rules leave out
// (校核), made on the calculation sheet alone: nothing is computed while no
// sheet is recorded, no field is written, nothing stops.

#include "core/sheet.hpp"

namespace zh {

// The floor's dead load D and live load L (kN/m²): the combination the
// window takes (governed by the variable load) against the one governed by
// the permanent load, which GB 50009-2001 3.2.3 asks for as well; where that
// one governs, the design value TBSA should take.
void review_combination(Sheet& s, const Q& D, const Q& L);

// The active earth pressure coefficient of formula 6.4.4: a negative one
// means the cohesion holds the fill up over the wall's height, and the wall
// takes no active pressure.
void review_earth_pressure(Sheet& s, const Q& Ka);

}  // namespace zh
