#pragma once
// The bars-per-layer window's picture: the beam section of the last press
// with the most bars its top and its bottom layer hold, the side covers and
// the least clear spacings between the bars.

#include "beam/form_zjpl.hpp"
#include "drawing/picture.hpp"

namespace zh {

drawing::Picture picture_of(const Form_zjpl::Sketch& v, drawing::Size size);

}  // namespace zh
