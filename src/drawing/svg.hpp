#pragma once
// A picture written as SVG: one <svg> element of the picture's size, its
// primitives as SVG shapes and texts (no clipping, no patterns, no CSS), as
// a browser shows it inline in a page and Qt's SVG renderer draws it on paper.

#include <string>
#include <string_view>

#include "drawing/picture.hpp"

namespace zh::drawing {

// `title` names the picture (its caption); `scale` is the picture's units
// to the SVG's pixels.
std::string svg(const Picture& picture, std::string_view title, double scale = 1);

}  // namespace zh::drawing
