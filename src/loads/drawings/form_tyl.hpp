#pragma once
// The retaining wall of the earth pressure window: the wall section with its
// height H and the back at α from the base at the heel, the fill rising at β
// from the top of the back with the surface load q as a row of arrows, and
// the resultant Ea on the back at δ from the back's normal.

#include "drawing/picture.hpp"

namespace zh {

// The wall as its inputs are typed (0 where one holds no number).
struct RetainingWall {
  double alpha = 0, beta = 0, delta = 0;  // degrees
  double q = 0;                           // kN/m²
  double H = 0;                           // m
};

drawing::Picture picture_of(const RetainingWall& v, drawing::Size size);

}  // namespace zh
