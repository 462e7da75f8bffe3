#pragma once
// The crack width window's picture: the section of the last press with its
// tension bars in their rows, and beside it the crack width against the
// permissible widths of the note as a bar.

#include "drawing/picture.hpp"
#include "service/form_lf.hpp"

namespace zh {

drawing::Picture picture_of(const Form_lf::Sketch& v, drawing::Size size);

}  // namespace zh
