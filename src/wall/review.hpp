#pragma once
// What a checker looks at first that the boundary element window's rules
// leave out (校核), made on the calculation sheet alone: nothing is computed
// while no sheet is recorded, no field is written, nothing stops. Lengths
// in mm.

#include <string_view>

#include "core/sheet.hpp"

namespace zh {

// A plain wall end's first segment l1 against l_c/2, which the window's
// length leaves out.
void review_first_segment(Sheet& s, const Q& l1, const Q& lc);

// The first segment's least bars (nbar of dl mm) against the seismic grade's
// least count and diameter ("一级（9度）", "一级（7、8度）", "二级").
void review_least_bars(Sheet& s, std::string_view grade, const Q& nbar, const Q& dl);

}  // namespace zh
