#pragma once
// The plate stair window's picture: the flight of the last calculation in
// profile, its steps, the landings folded into its span, the waist slab's
// thickness and the main bars along its soffit.

#include "drawing/picture.hpp"
#include "stair/form_lt.hpp"

namespace zh {

drawing::Picture picture_of(const form_lt::Sketch& v, drawing::Size size);

}  // namespace zh
