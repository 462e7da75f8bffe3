#pragma once
// The deflection window's picture: the section of the last press with its
// tension and compression bars, and beside it the deflection against the
// permissible one as a bar.

#include "drawing/picture.hpp"
#include "service/form_nd.hpp"

namespace zh {

drawing::Picture picture_of(const Form_nd::Sketch& v, drawing::Size size);

}  // namespace zh
