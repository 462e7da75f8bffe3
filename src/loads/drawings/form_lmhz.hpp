#pragma once
// The floor loads window's picture: the floor of the last press cut through,
// its layers from the cover on top to the plaster ceiling below, each as
// thick as the press read it.

#include "drawing/picture.hpp"
#include "loads/form_lmhz.hpp"

namespace zh {

drawing::Picture picture_of(const form_lmhz::Sketch& v, drawing::Size size);

}  // namespace zh
