#pragma once
// The bar selection window's picture: the beam section of the last press
// with the bars chosen for the top and the bottom face in their layers, and
// the area each face is given.

#include "beam/form_gjpl.hpp"
#include "drawing/picture.hpp"

namespace zh {

drawing::Picture picture_of(const Form_gjpl::Sketch& v, drawing::Size size);

}  // namespace zh
