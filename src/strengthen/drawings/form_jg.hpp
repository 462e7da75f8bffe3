#pragma once
// The bonded plate window's picture: the beam section of the last
// calculation with its bars, the plate on its soffit and on its top and the
// side U plates, whichever of them the calculation gave.

#include "drawing/picture.hpp"
#include "strengthen/form_jg.hpp"

namespace zh {

drawing::Picture picture_of(const Form_jg::Sketch& v, drawing::Size size);

}  // namespace zh
