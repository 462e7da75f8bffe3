/*
 * Finds where a picture's ink lies and whether its texts can be read there. obstacles_of turns the
 * items into line segments and filled convex areas, and text boxes are tried against these with
 * crosses and overlap. layout_faults does so for the texts already in a picture, while Clearance
 * keeps the gathered obstacles to try new texts, and free_room walks a box along the edges with
 * it. ink_bounds and changed_area tell how much of a picture differs from another. Coordinates
 * have y pointing down, which settles the signs of angles and turns.
 */
#include "drawing/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "drawing/text.hpp"

namespace zh::drawing {
namespace {

constexpr double kDegree = M_PI / 180;
constexpr double kTouch = 0.01;  // what overlaps by less only touches

double cross(Point a, Point b) {
  return a.x * b.y - a.y * b.x;
}

// Twice the signed area: positive when the corners turn clockwise on screen.
double turning(const Points& polygon) {
  double twice = 0;
  // The shoelace sum: the corners (0,0), (1,0), (1,1), (0,1) give 2, twice the unit square's area.
  for (std::size_t i = 0; i < polygon.size(); ++i)
    twice += cross(polygon[i], polygon[(i + 1) % polygon.size()]);
  return twice;
}

// A circle as a polygon, as fine as its size needs.
Points circle_points(Point centre, double r) {
  Points out;
  // The corners lie on the circle, so the sides run slightly inside it: by about 0.02 at r = 2
  // with 24 sides.
  const int sides = r < 2 ? 8 : 24;
  for (int k = 0; k < sides; ++k) {
    const double t = 2 * M_PI * k / sides;
    out.push_back(centre + Point{std::cos(t), std::sin(t)} * r);
  }
  return out;
}

void edges(const Points& points, bool closed, std::vector<Segment>& out) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) out.push_back({points[i], points[i + 1]});
  // With two points a closing edge would only run back over the first one.
  if (closed && points.size() > 2) out.push_back({points.back(), points.front()});
}

// What stands in a text's way: the segments a picture strokes and the areas
// it fills solid, each with whether a patched text may stand on it.
struct Obstacles {
  struct Stroked {
    Segment s;
    bool ground;
  };
  std::vector<Stroked> segments;
  std::vector<Points> areas;  // convex
};

// Hatching, stipples and tints are the ground of a patched label; the veil
// and tints are under every text.
bool ground_part(Part r) {
  return r == Part::Hatch || r == Part::Pattern || r == Part::Tint || r == Part::Veil;
}
bool under_everything(Part r) {
  return r == Part::Tint || r == Part::Veil;
}

Obstacles obstacles_of(const Picture& picture) {
  Obstacles o;
  const auto stroked = [&](const std::vector<Segment>& s, Part part) {
    // Strokes of tints and veils are dropped altogether, while those of hatching and stipples are
    // kept and marked as ground, since they still stop a text without a patch.
    if (under_everything(part)) return;
    for (const Segment& seg : s) o.segments.push_back({seg, ground_part(part)});
  };
  const auto filled = [&](Points area, Part part) {
    // Filled ground never blocks a text, patched or not; other fills always do.
    if (!ground_part(part)) o.areas.push_back(std::move(area));
  };
  for (const Item& item : picture.items) {
    std::vector<Segment> s;
    if (const auto* l = std::get_if<Line>(&item)) {
      stroked({{l->a, l->b}}, l->part);
    } else if (const auto* p = std::get_if<Path>(&item)) {
      if (p->hatch > 0 && p->closed) {
        const std::vector<Segment> h = hatch_lines(p->points, p->hatch);
        // Hatch lines are ground whatever part the path is, so a patched text may stand on a
        // member's hatching while the member's stroked outline still stops it.
        for (const Segment& seg : h) o.segments.push_back({seg, true});
      }
      if (p->stroke) edges(p->points, p->closed, s);
      stroked(s, p->part);
      // A member's fill is left out so that texts can stand inside its section. An open path's
      // fill is not counted either.
      if (p->fill && p->closed && p->part != Part::Member) filled(p->points, p->part);
    } else if (const auto* c = std::get_if<Circle>(&item)) {
      const Points round = circle_points(c->centre, c->r);
      if (c->stroke) edges(round, true, s);
      stroked(s, c->part);
      if (c->fill) filled(round, c->part);
    } else if (const auto* b = std::get_if<Box>(&item)) {
      if (b->stroke) edges(b->rect.corners(), true, s);
      stroked(s, b->part);
      if (b->fill && b->part != Part::Member) filled(b->rect.corners(), b->part);
    } else if (const auto* a = std::get_if<Arc>(&item)) {
      edges(arc_points(a->centre, a->r, a->from, a->span), false, s);
      stroked(s, a->part);
    }
  }
  return o;
}

// The pointers lead into picture.items, so they hold only while the picture lives and its items
// stay unchanged. Empty texts are left out and can cause no fault.
std::vector<const Text*> texts_of(const Picture& picture) {
  std::vector<const Text*> out;
  for (const Item& item : picture.items)
    if (const auto* t = std::get_if<Text>(&item); t && !t->text.empty()) out.push_back(t);
  return out;
}

std::string quoted(const Text& t) {
  return "“" + t.text + "”";
}

std::string where(Point p) {
  return "(" + std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y)) + ")";
}

bool within(const Points& area, Size size) {
  return std::all_of(area.begin(), area.end(), [&](Point p) {
    // Half a unit of slack on each side: a corner at x = -0.4 still counts as within.
    return p.x >= -0.5 && p.y >= -0.5 && p.x <= size.width + 0.5 && p.y <= size.height + 0.5;
  });
}

// Whether a circle lies wholly inside a polygon.
bool holds(const Points& polygon, Point centre, double r) {
  // Needed besides the distances, since a circle far outside the polygon is also far from its
  // edges.
  if (!inside(centre, polygon)) return false;
  std::vector<Segment> s;
  edges(polygon, true, s);
  // A circle that just touches an edge from inside is still held.
  return std::all_of(s.begin(), s.end(),
                     [&](const Segment& e) { return distance(centre, e) >= r - kTouch; });
}

std::vector<Points> member_outlines(const Picture& picture) {
  std::vector<Points> out;
  for (const Item& item : picture.items) {
    if (const auto* p = std::get_if<Path>(&item); p && p->closed && p->part == Part::Member)
      out.push_back(p->points);
    if (const auto* b = std::get_if<Box>(&item); b && b->part == Part::Member)
      out.push_back(b->rect.corners());
  }
  return out;
}

Rect bounds(const Points& ps) {
  // Starts from the first point, so the polygon must have one.
  double l = ps[0].x, r = l, t = ps[0].y, b = t;
  for (const Point q : ps) {
    l = std::min(l, q.x), r = std::max(r, q.x);
    t = std::min(t, q.y), b = std::max(b, q.y);
  }
  return {l, t, r - l, b - t};
}

// Whether a segment could reach into a box at all.
bool near(const Segment& s, const Rect& box) {
  // A cheap test of the two boxes that spares most calls of crosses; it only rules out segments
  // lying wholly to one side of the box.
  return std::max(s.a.x, s.b.x) >= box.left && std::min(s.a.x, s.b.x) <= box.right() &&
         std::max(s.a.y, s.b.y) >= box.top && std::min(s.a.y, s.b.y) <= box.bottom();
}

bool clear_of(const Points& area, const Obstacles& o, bool patched) {
  const Rect box = bounds(area);
  // A patched text ignores ground segments, but the filled areas below are tested for it all the
  // same.
  for (const Obstacles::Stroked& s : o.segments)
    if (!(patched && s.ground) && near(s.s, box) && crosses(s.s, area)) return false;
  return std::none_of(o.areas.begin(), o.areas.end(),
                      [&](const Points& a) { return overlap(a, area); });
}

Points shrunk(const Text& t) {
  // Half a unit is taken off each side, so two neighbouring texts may run into each other by up to
  // one unit before they count as overlapping.
  return text_area(t, -0.5);
}

}  // namespace

std::vector<Segment> hatch_lines(const Points& outline, double spacing) {
  std::vector<Segment> out;
  // Written as a negation so that a NaN spacing is refused too.
  if (outline.size() < 3 || !(spacing > 0)) return out;
  double left = outline[0].x, right = left, top = outline[0].y, bottom = top;
  for (const Point p : outline) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  const double h = bottom - top;
  const Point along{h, -h};  // up and to the right at 45 degrees
  const double length2 = dot(along, along);
  // Gives up on a flat outline (h = 0), on one that is not finite, and on a spacing so small that
  // it would need over 100000 lines.
  if (!(length2 > 0) || !std::isfinite(length2) || (right - left + h) / spacing > 1e5) return out;
  const auto side = [&](Point from, Point q) { return cross(along, q - from); };
  const std::size_t n = outline.size();
  // Each line starts on the bottom edge and drifts right by h on its way up, so the first must
  // start h left of the outline to reach the top left corner. For a 10 by 10 box with spacing 5
  // the starts are -10, -5, 0 and 5.
  for (double x = left - h; x < right; x += spacing) {
    const Point from{x, bottom};
    // Where the line crosses the outline's edges, as parts of its length;
    // an edge counts a crossing at its first end only, so a corner on the
    // line is crossed once.
    std::vector<double> at;
    for (std::size_t i = 0; i < n; ++i) {
      const Point a = outline[i], b = outline[(i + 1) % n];
      const double fa = side(from, a), fb = side(from, b);
      if ((fa > 0) == (fb > 0)) continue;
      // The signs of fa and fb differ here, so the divisor is not zero; fa / (fa - fb) is the
      // share of the edge that lies before the line.
      const Point meets = a + (b - a) * (fa / (fa - fb));
      at.push_back(dot(meets - from, along) / length2);
    }
    std::sort(at.begin(), at.end());
    // Sorted crossings pair up as ways in and out: in a concave outline 0-1 and 2-3 are hatched
    // and the gap 1-2 stays bare.
    for (std::size_t k = 0; k + 1 < at.size(); k += 2)
      out.push_back({from + along * at[k], from + along * at[k + 1]});
  }
  return out;
}

Points arc_points(Point centre, double r, double from, double span) {
  Points out;
  // Steps of at most 5 degrees and at least two of them: a span of 90 gives 18 steps and 19
  // points. The absolute value lets a negative span run the other way.
  const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(span) / 5)));
  for (int k = 0; k <= steps; ++k) {
    const double t = (from + span * k / steps) * kDegree;
    // The sine is negated because y points down, so positive angles turn counter-clockwise on
    // screen.
    out.push_back(centre + Point{std::cos(t), -std::sin(t)} * r);
  }
  return out;
}

bool inside(Point p, const Points& polygon) {
  bool in = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point a = polygon[i], b = polygon[j];
    // Counts the edges met by a ray going right from p; an odd count means inside. Comparing with
    // > at both ends counts a shared corner once and skips level edges, so b.y - a.y is never zero
    // in the division.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

double distance(Point p, const Segment& s) {
  const Point d = s.b - s.a;
  const double l2 = dot(d, d);
  // The nearest point of the endless line, held between the two ends; a segment without length is
  // treated as its first point.
  const double t = l2 > 0 ? std::clamp(dot(p - s.a, d) / l2, 0.0, 1.0) : 0;
  return drawing::distance(p, s.a + d * t);
}

// Separating axes: two convex polygons are apart exactly when the normal of some edge of either
// shows a gap between their shadows. Both must be convex, or polygons that are apart may be
// reported as overlapping.
bool overlap(const Points& a, const Points& b) {
  const auto separated_along = [&](const Points& poly) {
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const Point e = poly[(i + 1) % poly.size()] - poly[i];
      const double l = length(e);
      if (l <= 0) continue;
      // Scaled to length 1 so that the shadows, and kTouch with them, are in the picture's units.
      const Point axis{-e.y / l, e.x / l};
      double a0 = std::numeric_limits<double>::infinity(), a1 = -a0, b0 = a0, b1 = -a0;
      for (const Point p : a) a0 = std::min(a0, dot(p, axis)), a1 = std::max(a1, dot(p, axis));
      for (const Point p : b) b0 = std::min(b0, dot(p, axis)), b1 = std::max(b1, dot(p, axis));
      // Shadows 0 to 10 and 9.995 to 20 count as apart, since they share only 0.005.
      if (a1 <= b0 + kTouch || b1 <= a0 + kTouch) return true;
    }
    return false;
  };
  return !separated_along(a) && !separated_along(b);
}

// Cyrus-Beck: the part of the segment inside every edge's half-plane.
bool crosses(const Segment& s, const Points& convex) {
  if (convex.size() < 3) return false;
  // Lets the corners run in either direction; the signs below are turned to match.
  const double sense = turning(convex) > 0 ? 1 : -1;
  const Point d = s.b - s.a;
  double enter = 0, leave = 1;
  for (std::size_t i = 0; i < convex.size(); ++i) {
    const Point a = convex[i], b = convex[(i + 1) % convex.size()];
    // Inside is where cross(b - a, p - a) has the polygon's sense.
    const double at_start = sense * cross(b - a, s.a - a);
    const double rate = sense * cross(b - a, d);
    if (rate == 0) {
      // A segment parallel to an edge and outside it, or exactly along it, cannot pass through the
      // inside.
      if (at_start <= 0) return false;
      continue;
    }
    // A positive rate means the segment is coming in over this edge, a negative one that it is
    // leaving. For (-5,5) to (15,5) through a box from 0 to 10, enter becomes 0.25 and leave 0.75.
    const double t = -at_start / rate;
    if (rate > 0)
      enter = std::max(enter, t);
    else
      leave = std::min(leave, t);
    if (enter >= leave) return false;
  }
  // The share is turned back into a length, 0.5 * 20 = 10 in that case, so that clipping a corner
  // by a hair does not count.
  return (leave - enter) * length(d) > kTouch;
}

Points text_area(const Text& t, double margin) {
  const Points c = text_corners(t);
  if (margin == 0) return c;
  // Each corner moved out along both of its edges.
  const Point across = (c[1] - c[0]) / std::max(length(c[1] - c[0]), 1e-9);
  // The lower bound on the length keeps a box without height from dividing by zero; `down` is then
  // zero.
  const Point down = (c[3] - c[0]) / std::max(length(c[3] - c[0]), 1e-9);
  // A negative margin draws the corners in, which shrunk relies on.
  return {c[0] - (across + down) * margin, c[1] + (across - down) * margin,
          c[2] + (across + down) * margin, c[3] - (across - down) * margin};
}

namespace {

Rect around(const Points& ps, double margin) {
  if (ps.empty()) return {};
  double left = ps[0].x, right = left, top = ps[0].y, bottom = top;
  for (const Point p : ps) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  return Rect::spanning({left, top}, {right, bottom}).adjusted(-margin, -margin, margin, margin);
}

Rect around(Point centre, double r) {
  return {centre.x - r, centre.y - r, 2 * r, 2 * r};
}

// A square cap reaches half the width past a line's end, diagonally a little
// more; a bevelled or round join stays within half the width.
double reach_of(const std::optional<Stroke>& s) {
  // The full width covers the cap's corner: at width 2 it reaches about 1.41 from the line's end,
  // within the 2 given here.
  return s ? s->width : 0;
}

Rect united(const Rect& a, const Rect& b) {
  return Rect::spanning({std::min(a.left, b.left), std::min(a.top, b.top)},
                        {std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())});
}

}  // namespace

// One overload for each kind of item: std::visit does not compile until a new kind has its own box
// here.
Rect ink_bounds(const Item& item) {
  struct Bounds {
    Rect operator()(const Line& l) const { return around(Points{l.a, l.b}, reach_of(l.stroke)); }
    Rect operator()(const Path& p) const {
      // Outline and hatching are drawn with different strokes, so the wider of the two sets the
      // margin.
      return around(p.points, std::max(reach_of(p.stroke), p.hatch > 0 ? kHatchLines.width : 0));
    }
    Rect operator()(const Circle& c) const { return around(c.centre, c.r + reach_of(c.stroke)); }
    Rect operator()(const Box& b) const {
      const double m = reach_of(b.stroke);
      return b.rect.adjusted(-m, -m, m, m);
    }
    // Takes the box of the whole circle, which is larger than a short arc needs but always holds
    // it.
    Rect operator()(const Arc& a) const { return around(a.centre, a.r + reach_of(a.stroke)); }
    // The patch stands 2 units beside the text and 1.5 above and below; a
    // glyph may stand a little outside the room its estimate gives it.
    Rect operator()(const Text& t) const { return around(text_area(t), 2 + t.size / 4); }
  };
  return std::visit(Bounds{}, item);
}

std::optional<Rect> changed_area(const Picture& before, const Picture& after) {
  const Rect whole{0, 0, std::max(before.size.width, after.size.width),
                   std::max(before.size.height, after.size.height)};
  // Items are compared by position in the list, which means nothing once the counts differ.
  if (!(before.size == after.size) || before.background != after.background ||
      before.items.size() != after.items.size())
    return whole;
  std::optional<Rect> changed;
  for (std::size_t i = 0; i < before.items.size(); ++i) {
    if (before.items[i] == after.items[i]) continue;
    // The old box is needed to clear what was drawn there, the new one to draw it again.
    const Rect both = united(ink_bounds(before.items[i]), ink_bounds(after.items[i]));
    changed = changed ? united(*changed, both) : both;
  }
  return changed;
}

bool finite(const Picture& picture) {
  const auto ok = [](std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
  };
  const auto points_ok = [&](const Points& ps) {
    return std::all_of(ps.begin(), ps.end(), [&](Point q) { return ok({q.x, q.y}); });
  };
  if (!ok({picture.size.width, picture.size.height, picture.text_size})) return false;
  return std::all_of(picture.items.begin(), picture.items.end(), [&](const Item& item) {
    if (const auto* l = std::get_if<Line>(&item)) return ok({l->a.x, l->a.y, l->b.x, l->b.y});
    if (const auto* p = std::get_if<Path>(&item)) return points_ok(p->points) && ok({p->hatch});
    if (const auto* c = std::get_if<Circle>(&item)) return ok({c->centre.x, c->centre.y, c->r});
    if (const auto* b = std::get_if<Box>(&item))
      return ok({b->rect.left, b->rect.top, b->rect.width, b->rect.height, b->radius});
    if (const auto* a = std::get_if<Arc>(&item))
      return ok({a->centre.x, a->centre.y, a->r, a->from, a->span});
    // std::get throws std::bad_variant_access for an item that is none of the kinds handled here,
    // so a new kind needs its own line above.
    const Text& t = std::get<Text>(item);
    return ok({t.at.x, t.at.y, t.size, t.angle});
  });
}

std::vector<std::string> layout_faults(const Picture& picture) {
  std::vector<std::string> faults;
  const std::vector<const Text*> texts = texts_of(picture);
  const Obstacles o = obstacles_of(picture);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Text& t = *texts[i];
    const Points area = shrunk(t);
    // The border is checked with the full box, the clashes below with the shrunk one.
    if (!within(text_corners(t), picture.size)) faults.push_back(quoted(t) + "出了图的边界");
    // Starting after i reports each pair once.
    for (std::size_t k = i + 1; k < texts.size(); ++k)
      if (overlap(area, shrunk(*texts[k])))
        faults.push_back(quoted(t) + "与" + quoted(*texts[k]) + "重叠");
    const Rect box = bounds(area);
    for (const Obstacles::Stroked& s : o.segments)
      if (!(t.patch && s.ground) && near(s.s, box) && crosses(s.s, area)) {
        faults.push_back(quoted(t) + "被线" + where(s.s.a) + "–" + where(s.s.b) + "穿过");
        // One line is enough: a text crossed by many lines gives a single fault naming the first.
        break;
      }
    for (const Points& a : o.areas)
      if (overlap(a, area)) {
        faults.push_back(quoted(t) + "压在钢筋或钢板上");
        break;
      }
  }
  const std::vector<Points> members = member_outlines(picture);
  for (const Item& item : picture.items) {
    const auto* c = std::get_if<Circle>(&item);
    if (!c || c->part != Part::Bar) continue;
    // When the picture has no member outline, none_of is true over the empty list and every bar is
    // reported.
    if (std::none_of(members.begin(), members.end(),
                     [&](const Points& m) { return holds(m, c->centre, c->r); }))
      faults.push_back("钢筋" + where(c->centre) + "不在构件截面内");
  }
  return faults;
}

// Holds values worked out from the picture and no references into it, so items added to the
// picture later are not seen by an existing Clearance.
struct Clearance::Parts {
  Size size;
  Obstacles obstacles;
  std::vector<Points> texts;  // each text's box, less the touch of its edge
};

Clearance::Clearance(const Picture& picture)
    : parts_(std::make_unique<Parts>(Parts{picture.size, obstacles_of(picture), {}})) {
  for (const Text* t : texts_of(picture)) parts_->texts.push_back(shrunk(*t));
}

// Defined here, where Parts is complete, because the unique_ptr has to be able to delete it.
Clearance::~Clearance() = default;

bool Clearance::clear(const Points& area, bool patched) const {
  return clear_of(area, parts_->obstacles, patched) &&
         std::none_of(parts_->texts.begin(), parts_->texts.end(),
                      [&](const Points& t) { return overlap(t, area); });
}

bool Clearance::clear(const Text& text) const {
  // Uses the same boxes and slack as layout_faults, so a text accepted here is not reported there
  // for the items gathered so far.
  return within(text_corners(text), parts_->size) && clear(shrunk(text), text.patch);
}

bool Clearance::clear(const Rect& patch) const {
  // A patch covers the ground beneath it, so hatching and stipples do not count against it.
  return clear(patch.corners(), true);
}

bool Clearance::passes(const Segment& line) const {
  // Only texts matter here; the line may cross other lines and filled areas.
  return std::none_of(parts_->texts.begin(), parts_->texts.end(),
                      [&](const Points& t) { return crosses(line, t); });
}

bool stands_clear(const Picture& picture, const Text& text) {
  // Gathers the whole picture anew on each call; to try several places, keep one Clearance
  // instead.
  return Clearance(picture).clear(text);
}

std::optional<Rect> free_room(const Picture& picture, double width, double height, double inset) {
  const Clearance around(picture);
  // The last left edge that keeps the right inset: in a picture 100 wide, a room of 20 with inset
  // 4 is tried at x = 4, 8 and so on to 76. When the room is too wide, `last` falls below inset
  // and nothing is tried.
  const double last = picture.size.width - inset - width;
  for (const double y : {inset, picture.size.height - inset - height})
    for (double x = inset; x <= last + 1e-9; x += 4)
      if (const Rect r{x, y, width, height}; around.clear(r)) return r;
  return std::nullopt;
}

}  // namespace zh::drawing
