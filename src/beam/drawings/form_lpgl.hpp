#pragma once
// The stirrups-along-the-beam window's picture: the beam between two
// supports with the stirrups of the last press, at half the spacing in the
// dense zones at its ends and at the spacing in the ordinary zone between,
// and its section with the stirrups' legs.

#include "beam/form_lpgl.hpp"
#include "drawing/picture.hpp"

namespace zh {

drawing::Picture picture_of(const Form_lpgl::Sketch& v, drawing::Size size);

}  // namespace zh
