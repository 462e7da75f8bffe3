#pragma once
// The concentrated load window's picture: the main beam along its length
// where the secondary beam meets it, with the stirrups added on each side of
// the secondary beam within their range and the hanger bars bent up at their
// angle under it.

#include "beam/form_fjgj.hpp"
#include "drawing/picture.hpp"

namespace zh {

drawing::Picture picture_of(const Form_fjgj::Sketch& v, drawing::Size size);

}  // namespace zh
