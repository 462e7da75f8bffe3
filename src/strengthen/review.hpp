#pragma once
// What a checker looks at first that the strengthening window's rules leave
// out (校核), made on the calculation sheet alone: nothing is computed while
// no sheet is recorded, no field is written, nothing stops. Lengths in mm.

#include "core/sheet.hpp"

namespace zh {

// The bottom plate's width as chosen against the beam's width it is glued to.
void review_plate_width(Sheet& s, const Q& width, const Q& b);

// The anchorage length the window gives against the least one CECS 25:90
// asks of a plate ta thick in the tension zone.
void review_anchorage(Sheet& s, const Q& la, const Q& ta);

// Side U plates bu wide at the spacing sU: a plate no wider than its spacing.
void review_u_plate(Sheet& s, const Q& bu, const Q& sU);

}  // namespace zh
