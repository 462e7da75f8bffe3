#pragma once
// The geometry a picture is checked by, and that its painters share: the
// hatch lines of an outline, the segments each primitive strokes, and
// whether texts stand inside the picture, clear of one another and of the
// lines.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/picture.hpp"

namespace zh::drawing {

struct Segment {
  Point a, b;
};

// The hatching of a closed path: lines up and to the right at 45 degrees,
// `spacing` apart, cut to the outline (even-odd), so no painter has to clip.
std::vector<Segment> hatch_lines(const Points& outline, double spacing);

// The points of an arc, every few degrees, its ends included.
Points arc_points(Point centre, double r, double from_degrees, double span_degrees);

// Whether a point lies inside a polygon (even-odd).
bool inside(Point p, const Points& polygon);
// The distance from a point to a segment.
double distance(Point p, const Segment& s);
// Whether two convex polygons overlap by more than touching.
bool overlap(const Points& a, const Points& b);
// Whether a segment passes through the inside of a convex polygon.
bool crosses(const Segment& s, const Points& convex);

// Whether every coordinate, length and angle of the picture is a finite number.
bool finite(const Picture& picture);

// A text's box grown by `margin` on every side, turned with it.
Points text_area(const Text& t, double margin = 0);

// The box an item's ink can reach, in the picture's units: its stroke's
// width, a text's patch and the glyphs of its face included (a painter's
// smoothing adds a pixel of the screen around it).
Rect ink_bounds(const Item& item);

// Where `after` draws otherwise than `before`: the boxes of the items that
// differ, old and new, as one box; nothing when the two are alike; all of
// the picture when their size, ground or number of items differ.
std::optional<Rect> changed_area(const Picture& before, const Picture& after);

// What is wrong with a picture's layout, one sentence a fault (empty when
// nothing is): a text outside the picture, two texts on one another, a line
// or a bar across a text (hatching and stipples under a patched text are
// its ground), a bar outside every member outline.
std::vector<std::string> layout_faults(const Picture& picture);

// What stands in a new text's way in a picture as it is so far, gathered once
// to try a text at several places.
class Clearance {
 public:
  explicit Clearance(const Picture& picture);
  ~Clearance();
  Clearance(const Clearance&) = delete;
  Clearance& operator=(const Clearance&) = delete;

  // Whether the text would stand inside the picture clear of its texts and
  // lines (on hatching and stipples only when it has its patch).
  bool clear(const Text& text) const;
  // Whether a patch of this size and place would.
  bool clear(const Rect& patch) const;
  // Whether a line would pass by every text.
  bool passes(const Segment& line) const;

 private:
  struct Parts;
  bool clear(const Points& area, bool patched) const;
  std::unique_ptr<Parts> parts_;
};

// The same for one text.
bool stands_clear(const Picture& picture, const Text& text);

// Where a text of `width` by `height` can stand clear of every text and line
// of the picture, tried along its top edge and then its bottom edge from the
// left, `inset` in from the edges; nothing when nowhere is free.
std::optional<Rect> free_room(const Picture& picture, double width, double height, double inset);

}  // namespace zh::drawing
