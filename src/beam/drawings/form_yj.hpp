#pragma once
// The side bars window's picture: the beam section of the last press under
// its slab, with the side bars spaced evenly over the web height on both
// faces and their ties.

#include "beam/form_yj.hpp"
#include "drawing/picture.hpp"

namespace zh {

drawing::Picture picture_of(const Form_yj::Sketch& v, drawing::Size size);

}  // namespace zh
