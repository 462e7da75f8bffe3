#pragma once
// The plan of a shear wall end with its confined zone, laid out in mm: the
// concrete outline, the two segments of the zone, the stirrup legs, where the
// bars stand and the dimensions. The picture maps it onto its room.

#include <string>
#include <vector>

#include "drawing/geometry.hpp"
#include "drawing/picture.hpp"
#include "wall/boundary.hpp"

namespace zh {

struct WallPlan {
  // A dimension from a to b, `tier` steps away from the member: positive to
  // the left seen from a to b, as the dimension mark takes it.
  struct Dimension {
    drawing::Point a, b;
    std::string label;
    int tier = 1;
  };
  drawing::Points outline;
  std::vector<drawing::Segment> cuts;        // ends where the drawn wall is cut short
  std::vector<drawing::Rect> first, second;  // the segments of the confined zone
  std::vector<drawing::Segment> legs;        // stirrup legs, along their centre lines
  drawing::Points core;                      // the first segment's stirrup, where its bars stand
  double cover = 0;                          // mm from the concrete's faces to the core
  double bars = 0;
  std::vector<Dimension> dimensions;
  std::vector<drawing::Segment> extensions;  // from the web's face to a baseline beyond a flange
  std::string note;                          // written across the first segment's widest part
  drawing::Point note_at;
  std::string first_legend, second_legend;  // what each segment holds
};

// False when the values cannot be drawn (no press yet, or a size that is
// not positive).
bool drawable(const WallEndSketch& v);
WallPlan wall_plan(const WallEndSketch& v);

}  // namespace zh
