#pragma once
// The boundary element window's picture: the wall end of the last press in
// plan, with its confined zone, stirrup legs, bars and dimensions.

#include "drawing/picture.hpp"
#include "wall/boundary.hpp"

namespace zh {

drawing::Picture picture_of(const WallEndSketch& v, drawing::Size size);

}  // namespace zh
