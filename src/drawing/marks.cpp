/*
 * Turns the marks of an engineering sketch into primitives appended to a Picture's item list;
 * nothing is painted here. Simple marks add one or a few items, and compound ones build on them,
 * as a stirrup's side view is two bar lines and a diameter is two arrows, a line and a label.
 * Label positions come from one helper that allows for the patch, so a label, its measured box and
 * the end of its leader agree. Marks that look for a free place judge only what the picture holds
 * when they are called, so they belong after the lines and texts they must avoid. A second group
 * scales millimetres into a room of the picture and lays out notes.
 */
#include "drawing/marks.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/numeric.hpp"
#include "drawing/geometry.hpp"
#include "drawing/text.hpp"

namespace zh::drawing {
namespace {

constexpr double kDegree = M_PI / 180;
// A label's patch reaches this far past its text across, and along.
constexpr double kPatchX = 2, kPatchY = 1.5;
// A dimension's value stands this far from its line: past the ticks and the
// extension lines' overshoot (3), so a value wider than its dimension is
// crossed by neither.
constexpr double kValueGap = 3.5;

// Where a segment from `from` (outside the box) first meets the box; `to`
// when it never does.
Point stop_at(Point from, Point to, const Rect& box) {
  // Clips the segment against the four edges as a range of t, with 0 at `from` and 1 at `to`. From
  // (0, 0) to (100, 0) with a box from x = 40 to 80 around that line, the left edge gives t = 0.4
  // and the right 0.8, so the result is (40, 0).
  const Point d = to - from;
  double enter = 0, leave = 1;
  const double p[4] = {-d.x, d.x, -d.y, d.y};
  const double q[4] = {from.x - box.left, box.right() - from.x, from.y - box.top,
                       box.bottom() - from.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge: either it lies wholly on the outer side and can
    // never meet the box, or the edge sets no limit. Skipping it also avoids a division by zero.
    if (p[i] == 0) {
      if (q[i] < 0) return to;
      continue;
    }
    const double t = q[i] / p[i];
    // A negative p crosses this edge inward, so the latest such crossing is the entry; a positive
    // p crosses outward, so the earliest is the exit.
    if (p[i] < 0)
      enter = std::max(enter, t);
    else
      leave = std::min(leave, t);
  }
  // An entry after the exit means the segment misses the box.
  return enter <= leave ? from + d * enter : to;
}

// Builds a patched text without adding it, so that callers can test or measure it first.
Text placed(const Picture& p, Point at, const std::string& text, Anchor anchor, Colour colour) {
  Text t{.at = at,
         .text = text,
         .size = p.text_size,
         .align = anchor.align,
         .valign = anchor.valign,
         .colour = colour,
         .patch = true};
  // The anchor point is to touch the patch's edge, not the text's, so the text moves inward by the
  // patch's reach. Middle alignments need no shift, as the patch reaches equally far both ways.
  if (anchor.align == Align::Start) t.at.x += kPatchX;
  if (anchor.align == Align::End) t.at.x -= kPatchX;
  if (anchor.valign == VAlign::Top) t.at.y += kPatchY;
  if (anchor.valign == VAlign::Bottom) t.at.y -= kPatchY;
  return t;
}

}  // namespace

void hatched(Picture& p, const Points& outline, double spacing) {
  p.add(Path{.points = outline, .closed = true, .hatch = spacing});
}

void hatched(Picture& p, const Rect& rect, double spacing) {
  hatched(p, rect.corners(), spacing);
}

void bar(Picture& p, Point centre, double radius) {
  p.add(Circle{centre, radius, std::nullopt, kSteel, Part::Bar});
}

void bars_along(Picture& p, const Points& outline, double n, double radius, int most) {
  const int corners = static_cast<int>(outline.size());
  // Written as !(n >= 1) so that a NaN count is refused too.
  if (corners < 2 || !(n >= 1)) return;
  // Compared as doubles before the cast, because converting a value too large for int is
  // undefined.
  const int count = n < most ? static_cast<int>(n) : most;
  std::vector<double> edge(corners), start(corners);
  double perimeter = 0;
  // start[i] is the distance along the outline to corner i, edge[i] the length from there to the
  // next corner; the modulo closes the outline back to corner 0.
  for (int i = 0; i < corners; ++i) {
    start[i] = perimeter;
    edge[i] = distance(outline[i], outline[(i + 1) % corners]);
    perimeter += edge[i];
  }
  if (perimeter <= 0) return;
  // Positions along the perimeter: the corners (spread out when there are
  // fewer bars than corners), then the middle of the widest gap; of gaps
  // about as wide, the one farthest from the bar set last, so that the bars
  // stay balanced about the outline.
  std::vector<double> at;
  const int first = std::min(count, corners);
  // Integer division spreads the picks: 3 bars on 8 corners take corners 0, 2 and 5. With enough
  // bars for every corner it yields each index once.
  for (int k = 0; k < first; ++k) at.push_back(start[k * corners / first]);
  double last = -1;
  // On a square of side 100 with 6 bars, the corners stand at 0, 100, 200 and 300. The fifth bar
  // goes to 50, the middle of the first gap, and the sixth to 250, the candidate farthest from it,
  // on the opposite side.
  while (static_cast<int>(at.size()) < count) {
    // The newest position was appended at the end, and gaps are only right between neighbours in
    // order.
    std::sort(at.begin(), at.end());
    double widest = 0;
    for (std::size_t k = 0; k < at.size(); ++k) {
      // The last gap runs past the start of the outline to the first bar, hence the added
      // perimeter.
      const double next = k + 1 < at.size() ? at[k + 1] : at.front() + perimeter;
      widest = std::max(widest, next - at[k]);
    }
    double chosen = -1, farthest = -1;
    for (std::size_t k = 0; k < at.size(); ++k) {
      const double next = k + 1 < at.size() ? at[k + 1] : at.front() + perimeter;
      // Gaps within 1% of the widest count as equal, so rounding does not decide which one is
      // filled.
      if (next - at[k] < widest * 0.99) continue;
      // The middle of the closing gap can lie beyond the perimeter and is wrapped back to the
      // start.
      const double mid = std::fmod(at[k] + (next - at[k]) / 2, perimeter);
      // Before any gap is filled every candidate scores 0, and since only a larger score replaces
      // the choice, the first of the widest gaps wins.
      const double apart = last < 0 ? 0 : std::fabs(mid - last);
      // The outline is a loop, so the distance is taken the shorter way round.
      const double around = std::min(apart, perimeter - apart);
      if (around > farthest) {
        farthest = around;
        chosen = mid;
      }
    }
    at.push_back(chosen);
    last = chosen;
  }
  for (const double d : at) {
    // Finds the last corner at or before d, which also steps over edges of no length; the
    // interpolation below then places the bar on that corner's edge.
    int i = 0;
    while (i + 1 < corners && start[i + 1] <= d) ++i;
    const double t = edge[i] > 0 ? (d - start[i]) / edge[i] : 0;
    bar(p, outline[i] + (outline[(i + 1) % corners] - outline[i]) * t, radius);
  }
}

void stirrup(Picture& p, Point a, Point b) {
  p.add(Line{a, b, thin(1.4, kSteel), Part::Steel});
}

void zone(Picture& p, const Points& region, Colour tint) {
  p.add(Path{
      .points = region, .closed = true, .stroke = std::nullopt, .fill = tint, .part = Part::Tint});
}

void zone(Picture& p, const Rect& region, Colour tint) {
  zone(p, region.corners(), tint);
}

void arrow(Picture& p, Point from, Point to, double head, Stroke stroke, Part part) {
  const double l = distance(from, to);
  // Without a length there is no direction for the head, so nothing is drawn; the negated test
  // catches NaN as well.
  if (!(l > 0)) return;
  p.add(Line{from, to, stroke, part});
  // The angle is taken with y upward, so the sines are negated again when the head's corners go
  // back to the picture's downward y.
  const double a = std::atan2(-(to.y - from.y), to.x - from.x);
  constexpr double kSpread = 0.45;
  // The two back corners lie `head` away from the tip, each 0.45 radians to one side of the shaft,
  // so `head` is the length of the slanting sides.
  const Point left = to - Point{std::cos(a - kSpread) * head, -std::sin(a - kSpread) * head};
  const Point right = to - Point{std::cos(a + kSpread) * head, -std::sin(a + kSpread) * head};
  p.add(Path{.points = {to, left, right},
             .closed = true,
             .stroke = stroke,
             .fill = stroke.colour,
             .part = part});
}

namespace {

// The lines of a dimension; its value is its caller's.
void dimension_lines(Picture& p, Point a, Point b, double offset) {
  // Divides by the distance, so a and b must differ; both callers return before this when they do
  // not.
  const Point unit = (b - a) / distance(a, b);
  const Point normal{unit.y, -unit.x};  // left of a -> b on screen
  const Point a2 = a + normal * offset, b2 = b + normal * offset;
  const Stroke pen = thin(0.8, kDimension);
  // Extension lines leave a gap of 2 at the member and run 3 past the dimension line. For a
  // rightward a to b at y = 0 and an offset of 12, they go from y = -2 to y = -15; a negative
  // offset mirrors them.
  const double overshoot = offset > 0 ? 3 : -3, start = offset > 0 ? 2 : -2;
  p.add(Line{a + normal * start, a2 + normal * overshoot, pen, Part::Dimension});
  p.add(Line{b + normal * start, b2 + normal * overshoot, pen, Part::Dimension});
  p.add(Line{a2, b2, pen, Part::Dimension});
  // Architectural ticks: short strokes at 45 degrees through each end.
  const Point tick = (unit + normal) * 3;
  p.add(Line{a2 - tick, a2 + tick, pen, Part::Dimension});
  p.add(Line{b2 - tick, b2 + tick, pen, Part::Dimension});
}

}  // namespace

Text* dimension(Picture& p, Point a, Point b, const std::string& text, double offset, Value place) {
  const double l = distance(a, b);
  // nullptr comes back both here, with nothing drawn, and for an empty text, with the lines drawn.
  if (!(l > 0)) return nullptr;
  dimension_lines(p, a, b, offset);
  if (text.empty()) return nullptr;
  const Point unit = (b - a) / l;
  const Point normal{unit.y, -unit.x};
  const Point a2 = a + normal * offset;
  // Points from the member towards the dimension line and beyond it.
  const Point away = normal * (offset >= 0 ? 1.0 : -1.0);
  // Along the line: its middle, or clear of the start's extension line and tick.
  const double w = text_width(text, p.text_size);
  // The places other than the middle apply only when the value, with 1 unit spare at each end, is
  // wider than the dimension. For l = 20 and w = 30, FromStart centres it at 16, so it spans 1 to
  // 31; BeforeStart centres it at -19, so it spans -34 to -4, clear of the tick's reach of 3.
  double along = l / 2;
  if (w + 2 > l && place == Value::FromStart) along = 1 + w / 2;
  if (w + 2 > l && place == Value::FromEnd) along = l - 1 - w / 2;
  if (w + 2 > l && place == Value::BeforeStart) along = -(4 + w / 2);
  if (w + 2 > l && place == Value::AfterEnd) along = l + 4 + w / 2;
  const Point mid = a2 + unit * along;
  // The value reads along the line (never upside down), on the side of the
  // line away from the member.
  double radians = std::atan2(unit.y, unit.x);
  // A direction beyond a quarter turn would read upside down, so it is turned by half a circle.
  // The slack of 0.01 keeps a vertical line from flipping through rounding.
  if (radians > M_PI / 2 + 0.01 || radians < -M_PI / 2 - 0.01) radians += M_PI;
  const Point up{std::sin(radians), -std::cos(radians)};  // screen direction of the text's up
  // After that turn the text's own up may point towards the member, so the side is decided again:
  // the value then hangs below the line in its own frame, anchored by its top.
  const bool above = dot(up, away) > 0;
  Text value{.at = mid + up * (above ? kValueGap : -kValueGap),
             .text = text,
             .size = p.text_size,
             .valign = above ? VAlign::Bottom : VAlign::Top,
             .angle = radians / kDegree,
             .colour = kDimension};
  // Clears rounding residue and a negative zero, so a level value has an angle of exactly 0.
  if (std::fabs(value.angle) < 1e-9) value.angle = 0;
  p.add(std::move(value));
  // Points into p.items, so it holds only until the next item is added, which may move the
  // vector's storage.
  return &std::get<Text>(p.items.back());
}

void upright_dimension(Picture& p, Point a, Point b, const std::string& text, double offset) {
  const double l = distance(a, b);
  if (!(l > 0)) return;
  dimension_lines(p, a, b, offset);
  if (text.empty()) return;
  const Point unit = (b - a) / l;
  const Point away = Point{unit.y, -unit.x} * (offset >= 0 ? 1.0 : -1.0);
  const Point mid = (a + b) / 2 + Point{unit.y, -unit.x} * offset;
  // Beside the middle of the line, on the side away from the member.
  const double w = text_width(text, p.text_size), h = text_height(text, p.text_size);
  // The text is centred on this point, so half its extent in the direction away is added to the
  // gap. Beside a vertical line a value 20 wide is centred 3.5 + 10 = 13.5 from it; above a
  // horizontal one half the height counts instead.
  p.add(Text{.at = mid + away * (kValueGap + std::fabs(away.x) * w / 2 + std::fabs(away.y) * h / 2),
             .text = text,
             .size = p.text_size,
             .colour = kDimension});
}

void soil(Picture& p, const Points& outline, double spacing) {
  p.add(Path{.points = outline,
             .closed = true,
             .stroke = std::nullopt,
             .fill = kSoil,
             .part = Part::Pattern});
  // Only the dots inside: no painter clips.
  double left = outline[0].x, right = left, top = outline[0].y, bottom = top;
  for (const Point q : outline) {
    left = std::min(left, q.x), right = std::max(right, q.x);
    top = std::min(top, q.y), bottom = std::max(bottom, q.y);
  }
  // Estimates the dots over the bounding box and keeps the plain fill alone when there would be
  // too many: 1000 by 1000 at a spacing of 10 is 10,000 and is stippled, at 3 it is about 111,000
  // and is not.
  if ((right - left) * (bottom - top) / (spacing * spacing) > 1e5) return;
  int row = 0;
  // Odd rows shift by half a spacing, which staggers the dots.
  for (double y = top + spacing / 2; y < bottom; y += spacing, ++row)
    for (double x = left + (row % 2 ? spacing / 2 : 0); x < right; x += spacing)
      if (inside({x, y}, outline))
        p.add(Circle{{x, y}, 0.8, std::nullopt, Colour{150, 130, 90}, Part::Pattern});
}

void ground(Picture& p, Point a, Point b, double spacing) {
  const double l = distance(a, b);
  if (!(l > 0)) return;
  p.add(Line{a, b});
  const Point unit = (b - a) / l;
  const Point below{-unit.y, unit.x};  // right of a -> b: below a line drawn rightward
  for (double s = spacing / 2; s < l; s += spacing) {
    const Point at = a + unit * s;
    // Each stroke drops 5 below the line while leaning 4 back towards a.
    p.add(Line{at, at + below * 5 - unit * 4, thin(0.7), Part::Pattern});
  }
}

void guide(Picture& p, Point a, Point b) {
  p.add(Line{a, b, {kInk, 0.7, Dash::Dashed}, Part::Guide});
}

void angle(Picture& p, Point vertex, double radius, double from, double span,
           const std::string& text, const Points& elsewhere) {
  // Added before the clearance is set up, so the arc is already in the picture that the value's
  // place is tested against.
  p.add(Arc{vertex, radius, from, span, thin(0.8, kDimension)});
  const double mid = (from + span / 2) * kDegree;
  // Angles turn counter-clockwise while y runs downward, hence the negated sine.
  const Point out{std::cos(mid), -std::sin(mid)};
  // The starting distance grows with the text: a radius of 30, a text size of 12 and a width of 24
  // give 30 + 8.64 + 6 = 44.64.
  const double first = radius + line_of(p) * 0.6 + width_of(p, text) * 0.25;
  const auto at = [&](double degrees, double distance) {
    return vertex + Point{std::cos(degrees * kDegree), -std::sin(degrees * kDegree)} * distance;
  };
  // Far from its arc, a value has a leader to it.
  const auto led = [&](const Text& t) {
    const Point on_arc = vertex + out * radius;
    // The same box as the label's patch, so the leader ends at its edge and does not run under the
    // value.
    const Rect box = text_rect(t).adjusted(-kPatchX, -kPatchY, kPatchX, kPatchY);
    p.add(Line{on_arc, stop_at(on_arc, box.centre(), box), thin(0.7, kDimension), Part::Leader});
    p.add(t);
  };
  // Out along the middle of the angle, a little at a time, while the value
  // would stand on a line; then the places offered; then beside the arc,
  // beyond either of its lines.
  const Clearance around(p);
  // Four tries, at 0, 4, 8 and 12 units beyond the starting distance.
  for (int k = 0; k < 4; ++k)
    if (const Text t = placed(p, vertex + out * (first + 4 * k), text, kCentre, kDimension);
        around.clear(t))
      return p.add(t);
  for (const Point q : elsewhere)
    if (const Text t = placed(p, q, text, kRightOf, kDimension); around.clear(t)) return led(t);
  for (const double past : {20.0, 35.0, 50.0, 70.0})
    for (const double beside :
         {from - std::copysign(past, span), from + span + std::copysign(past, span)})
      if (const Text t = placed(p, at(beside, first), text, kCentre, kDimension); around.clear(t))
        return p.add(t);
  // Nothing was clear, yet the value must still appear: it takes the first place offered, with its
  // leader, or else the starting place by the arc.
  if (!elsewhere.empty()) return led(placed(p, elsewhere.front(), text, kRightOf, kDimension));
  p.add(placed(p, vertex + out * first, text, kCentre, kDimension));
}

void extension(Picture& p, Point from, Point to) {
  p.add(Line{from, to, thin(0.8, kDimension), Part::Dimension});
}

Text& label(Picture& p, Point at, const std::string& text, Anchor anchor, Colour colour) {
  p.add(placed(p, at, text, anchor, colour));
  return std::get<Text>(p.items.back());
}

Text& label_clear(Picture& p, const Points& at, const std::string& text, Anchor anchor,
                  Colour colour) {
  // Set up once, before anything is added, and used for every candidate.
  const Clearance around(p);
  for (const Point q : at)
    if (const Text t = placed(p, q, text, anchor, colour); around.clear(t)) {
      p.add(t);
      return std::get<Text>(p.items.back());
    }
  // With no candidates at all the label goes to the picture's origin.
  return label(p, at.empty() ? Point{} : at.front(), text, anchor, colour);
}

Rect label_rect(const Picture& p, Point at, const std::string& text, Anchor anchor) {
  // Uses the same placement as the label itself, then widens the box to the patch; the two must
  // stay in step, as leaders stop at this box.
  return text_rect(placed(p, at, text, anchor, kInk))
      .adjusted(-kPatchX, -kPatchY, kPatchX, kPatchY);
}

double width_of(const Picture& p, std::string_view text) {
  return text_width(text, p.text_size);
}

double line_of(const Picture& p) {
  return 1.2 * p.text_size;
}

void elevation(Picture& p, const Rect& rect) {
  // The fill has no stroke: only the top and bottom edges are drawn, and the left and right ends
  // stay without a line.
  p.add(Box{.rect = rect, .stroke = std::nullopt, .fill = kConcrete, .part = Part::Tint});
  p.add(Line{rect.top_left(), rect.top_right()});
  p.add(Line{rect.bottom_left(), rect.bottom_right()});
}

void opening(Picture& p, Point centre, double r) {
  p.add(Circle{centre, r, kOutline, kWhite, Part::Member});
  // The centre lines follow the white disc in the list so that it does not cover them; they run 6
  // past the rim.
  centre_line(p, centre - Point{r + 6, 0}, centre + Point{r + 6, 0});
  centre_line(p, centre - Point{0, r + 6}, centre + Point{0, r + 6});
}

Points break_path(Point a, Point b) {
  const double l = distance(a, b);
  if (!(l > 0)) return {a, b};
  const Point unit = (b - a) / l;
  const Point normal{unit.y, -unit.x};
  const Point mid = (a + b) / 2;
  const double z = 4;  // size of the zigzag
  // From (0, 0) to (100, 0) the points are (0, 0), (46, 0), (48, -4), (52, 4), (54, 0) and (100,
  // 0).
  return {a,
          mid - unit * z,
          mid - unit * (z / 2) + normal * z,
          mid + unit * (z / 2) - normal * z,
          mid + unit * z,
          b};
}

void break_line(Picture& p, Point a, Point b) {
  const double l = distance(a, b);
  if (!(l > 0)) return;
  const Point unit = (b - a) / l;
  Points path = break_path(a, b);
  path.front() -= unit * 4;
  path.back() += unit * 4;
  p.add(Path{.points = std::move(path), .stroke = thin(0.8)});
}

void centre_line(Picture& p, Point a, Point b) {
  p.add(Line{a, b, {Colour{90, 90, 90}, 0.6, Dash::Centre}, Part::Guide});
}

void bar_line(Picture& p, Point a, Point b, double width) {
  p.add(Line{a, b, {kSteel, width, Dash::Solid, true}, Part::Steel});
}

void side_stirrup(Picture& p, Point top, Point bottom) {
  bar_line(p, top, bottom, 1.2);
  // The hook bends back into the core at 135 degrees.
  const double hook = std::min(5.0, distance(top, bottom) / 4);
  bar_line(p, top, top + Point{hook * 0.7, hook * 0.7}, 1.2);
}

void diameter(Picture& p, Point centre, double r, double degrees, const std::string& text) {
  const double t = degrees * kDegree;
  const Point unit{std::cos(t), -std::sin(t)};
  const Stroke pen = thin(0.8, kDimension);
  // Two arrows from the centre outward put a head at each end of the diameter.
  arrow(p, centre, centre + unit * r, 5, pen, Part::Dimension);
  arrow(p, centre, centre - unit * r, 5, pen, Part::Dimension);
  const Point out = centre + unit * (r + 10);
  p.add(Line{centre + unit * r, out, pen, Part::Dimension});
  // The label continues away from the circle: to the right of the line's end when the line points
  // right or straight up, otherwise to the left.
  label(p, out + Point{unit.x >= 0 ? 2.0 : -2.0, 0}, text, unit.x >= 0 ? kRightOf : kLeftOf,
        kDimension);
}

void leader(Picture& p, Point on_member, Point text_at, const std::string& text, Anchor anchor) {
  // Measured with the same text and anchor as the label added below, so the line meets its patch
  // exactly.
  const Point end = stop_at(on_member, text_at, label_rect(p, text_at, text, anchor));
  p.add(Line{on_member, end, thin(0.7), Part::Leader});
  p.add(Circle{on_member, 1.6, std::nullopt, kInk, Part::Leader});
  label(p, text_at, text, anchor);
}

void leader(Picture& p, const Points& on_member, Point text_at, const std::string& text,
            Anchor anchor) {
  // With no point to lead from, only the label is drawn; the comma and void() discard its
  // reference, since this function returns nothing.
  if (on_member.empty()) return label(p, text_at, text, anchor), void();
  const Rect box = label_rect(p, text_at, text, anchor);
  const Clearance around(p);
  for (const Point q : on_member)
    if (around.passes({q, stop_at(q, text_at, box)})) return leader(p, q, text_at, text, anchor);
  leader(p, on_member.front(), text_at, text, anchor);
}

// ---- pictures of a press ------------------------------------------------------

Fit::Fit(const Rect& mm, const Rect& room) : box_(mm) {
  // The floor keeps an empty box from dividing by zero.
  const double w = std::max(mm.width, 1e-9), h = std::max(mm.height, 1e-9);
  // The tighter direction sets the scale, and a room of negative size gives 0. A box of 200 by 100
  // in a room of 300 by 300 gets min(1.5, 3) = 1.5, is drawn 300 by 150, and starts 75 below the
  // room's top.
  k_ = std::max(0.0, std::min(room.width / w, room.height / h));
  origin_ = room.centre() - Point{w * k_, h * k_} / 2;
}

Point Fit::operator()(double x, double y) const {
  return origin_ + Point{(x - box_.left) * k_, (y - box_.top) * k_};
}

Rect Fit::operator()(const Rect& mm) const {
  return Rect::spanning((*this)(mm.top_left()), (*this)(mm.bottom_right()));
}

Points Fit::operator()(const Points& mm) const {
  Points out;
  for (const Point q : mm) out.push_back((*this)(q));
  return out;
}

std::string number(double value) {
  return zh::text(value);
}

std::string number(float value) {
  return zh::text(value);
}

std::string rounded(double value, int places) {
  const double unit = std::pow(10.0, places);
  // Rounds halves away from zero: 12.345 to one place becomes 123 / 10 = 12.3.
  return number(std::round(value * unit) / unit);
}

Picture blank(Size size, double text_size) {
  return Picture{.size = size, .text_size = text_size};
}

Rect inside_margin(Size size) {
  return Rect{0, 0, size.width, size.height}.adjusted(6, 6, -6, -6);
}

void note(Picture& p, const Rect& area, const std::string& text) {
  const std::vector<std::string> lines = wrapped(text, p.text_size, std::max(area.width, 1.0));
  const double line = line_of(p);
  // Centre of the first line, set so that the whole block is centred: three lines of text size 12
  // about y = 100 stand at 85.6, 100 and 114.4.
  double y = area.centre().y - line * static_cast<double>(lines.size() - 1) / 2;
  for (const std::string& l : lines) {
    p.add(Text{.at = {area.centre().x, y}, .text = l, .size = p.text_size, .colour = kGrey});
    y += line;
  }
}

Picture noted(Size size, const std::string& text) {
  Picture p = blank(size);
  note(p, inside_margin(size), text);
  return p;
}

void hoop(Picture& p, const Rect& centre_line, double width) {
  // The corner radius follows the bar's thickness but takes at most a third of either side, so a
  // small hoop keeps straight sides: a width of 4 on 60 by 90 gives 6.
  const double r = std::min({width * 1.5, centre_line.width / 3, centre_line.height / 3});
  p.add(Box{.rect = centre_line,
            .radius = std::max(r, 0.0),
            .stroke = Stroke{kSteel, std::max(width, 0.8), Dash::Solid, true},
            .part = Part::Steel});
}

std::vector<double> bars_across(int n, double b, double side) {
  // Limited to half the width, so the outer bars can meet in the middle but never change sides.
  side = std::min(side, b / 2);
  std::vector<double> x;
  if (n == 1) x.push_back(b / 2);
  // For n = 4, b = 300 and side = 40 the bars stand at 40, 113.3, 186.7 and 260. The test n > 1
  // keeps n - 1 from being zero; a count of zero or less gives an empty list.
  for (int k = 0; n > 1 && k < n; ++k) x.push_back(side + (b - 2 * side) * k / (n - 1));
  return x;
}

Points joined(Points a, const Points& b) {
  // Points are kept as they come, so a corner that ends one list and begins the other appears
  // twice.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace zh::drawing
