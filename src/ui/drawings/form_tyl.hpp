#pragma once
// The retaining wall of the earth pressure window: the wall section with its
// height H and the back at α from the base at the heel, the fill rising at β
// from the top of the back with the surface load q as a row of arrows, and
// the resultant Ea on the back at δ from the back's normal.

#include "ui/drawings/drawing.hpp"

namespace zh {

class RetainingWallSketch : public Drawing {
 public:
  using Drawing::Drawing;
  QSize sizeHint() const override { return {320, 260}; }
  QSize minimumSizeHint() const override { return {240, 200}; }
  // The wall and its angles are drawn as they are typed.
  bool follows_typing() const override { return true; }

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace zh
