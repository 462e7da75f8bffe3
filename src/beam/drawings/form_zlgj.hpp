#pragma once
// The folded beam window's picture: the two arms of the beam meeting at
// their angle, the tension bars along the inner corner, and the stirrups
// added on each side of it over the length the press spread them.

#include "beam/form_zlgj.hpp"
#include "drawing/picture.hpp"

namespace zh {

drawing::Picture picture_of(const Form_zlgj::Sketch& v, drawing::Size size);

}  // namespace zh
