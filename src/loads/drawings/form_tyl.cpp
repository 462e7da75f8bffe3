#include "loads/drawings/form_tyl.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/numeric.hpp"
#include "drawing/marks.hpp"

namespace zh {
namespace {

using namespace drawing;

constexpr double kDegree = M_PI / 180;

// The sketch is drawn in units of the wall height, y upward; the angles are
// drawn within a range that keeps the wall readable, the labels give them as typed.
struct Wall {
  double alpha, beta, delta;  // degrees, as drawn
  Point toe, heel, back_top, front_top;
  Point surface_end;  // the fill surface, from the top of the back
  double fill_right = 0;
};

Wall wall(double alpha, double beta, double delta) {
  Wall w;
  w.alpha = std::clamp(alpha, 50.0, 130.0);
  w.beta = std::clamp(beta, -30.0, 40.0);
  w.delta = std::clamp(delta, -40.0, 40.0);
  w.heel = {0, 0};
  // The back rises from the heel at α from the base, measured inside the wall:
  // below 90 degrees the fill rests on it.
  w.back_top = {-std::cos(w.alpha * kDegree) / std::sin(w.alpha * kDegree), 1};
  w.front_top = w.back_top - Point{0.35, 0};
  w.toe = {std::min(w.front_top.x, -0.45), 0};
  // A steep slope is drawn over a shorter run, so the wall keeps its size.
  const double rise = std::tan(std::fabs(w.beta) * kDegree);
  const double run = std::max(std::max(w.back_top.x, 0.0) + 1.3 - w.back_top.x, 0.9);
  w.fill_right = w.back_top.x + (rise * run > 0.7 ? std::max(0.7 / rise, 0.9) : run);
  const double drawn_run = w.fill_right - w.back_top.x;
  w.surface_end = w.back_top + Point{drawn_run, drawn_run * std::tan(w.beta * kDegree)};
  return w;
}

std::string degrees(const char* symbol, double value) {
  return std::string(symbol) + "=" + text(value) + "°";
}

}  // namespace

Picture picture_of(const RetainingWall& v, Size size) {
  const Wall w = wall(v.alpha, v.beta, v.delta);
  const double top = std::max({w.surface_end.y, w.back_top.y}) + 0.3;  // room for q
  const double bottom = std::min(w.surface_end.y, 0.0) - 0.12;
  const double left = std::min(w.toe.x, w.front_top.x) - 0.35;  // room for H
  const double right = w.fill_right + 0.05;
  const double margin = 10;
  const double scale = std::min((size.width - 2 * margin) / (right - left),
                                (size.height - 2 * margin) / (top - bottom));
  const Point origin{(size.width - (right - left) * scale) / 2 - left * scale,
                     (size.height + (top - bottom) * scale) / 2 + bottom * scale};
  const auto at = [&](Point m) { return origin + Point{m.x * scale, -m.y * scale}; };

  Picture p = blank(size, 8.5 * 4 / 3);

  // The fill behind the back, down to the base, and the ground in front of the toe.
  soil(p, {at(w.heel), at(w.back_top), at(w.surface_end),
           at({w.fill_right, std::min(w.surface_end.y, 0.0)}), at({w.fill_right, 0})});
  p.add(Line{at(w.back_top), at(w.surface_end)});
  ground(p, at({left + 0.1, 0}), at({w.fill_right, 0}));
  hatched(p, {at(w.toe), at(w.heel), at(w.back_top), at(w.front_top)});

  // The surface load as a row of arrows standing on the fill surface.
  const Point along = w.surface_end - w.back_top;
  constexpr int kArrows = 6;
  for (int i = 0; i < kArrows; ++i) {
    const Point foot = w.back_top + along * ((i + 0.6) / (kArrows + 0.2));
    arrow(p, at(foot + Point{0, 0.2}), at(foot), 5);
  }
  const Point from = at(w.back_top + along * (0.6 / 6.2) + Point{0, 0.2});
  const Point to = at(w.back_top + along * (5.6 / 6.2) + Point{0, 0.2});
  p.add(Line{from, to, kOutline, Part::Leader});
  // Over the line's middle, high enough that the sloping line passes under it.
  const std::string q = "q=" + text(v.q) + "kN/m2";
  const double slope = std::fabs(to.y - from.y) / std::max(std::fabs(to.x - from.x), 1e-9);
  label(p, (from + to) / 2 - Point{0, slope * (width_of(p, q) / 2 + 2) + 1}, q, kAbove);

  // The height, on the face away from the fill.
  const double face = std::min(w.toe.x, w.front_top.x);
  dimension(p, at({face, 0}), at({face, 1}), "H=" + text(v.H) + "m", 14);

  // α inside the wall at the heel, between the base and the back.
  angle(p, at(w.heel), 0.16 * scale, 180 - w.alpha, w.alpha, degrees("α", v.alpha));
  // β at the top of the back, from the horizontal to the fill surface.
  // A slope too flat for its value between the lines has it beyond the
  // horizontal's end, on the side away from the slope.
  const Point level_end = at(w.back_top + Point{0.45, 0});
  guide(p, at(w.back_top), level_end);
  const double side = w.beta >= 0 ? 1 : -1;
  angle(p, at(w.back_top), 0.3 * scale, std::min(0.0, w.beta), std::fabs(w.beta),
        degrees("β", v.beta),
        {level_end + Point{2, side * 0.8 * line_of(p)},
         level_end + Point{2, -side * 0.8 * line_of(p)}});

  // Ea on the back at a third of the height, turned by δ from the normal
  // toward the heel: the fill settles along the back as the wall gives way.
  const double a = w.alpha * kDegree, d = w.delta * kDegree;
  const Point up_back{-std::cos(a), std::sin(a)};
  const Point into_wall{-std::sin(a), -std::cos(a)};
  const Point load = into_wall * std::cos(d) - up_back * std::sin(d);
  const Point point = w.heel + (w.back_top - w.heel) / 3;
  guide(p, at(point), at(point - into_wall * 0.55));
  arrow(p, at(point - load * 0.6), at(point), 7, Stroke{kSteel, 1.6}, Part::Steel);
  label_clear(p,
              {at(point - load * 0.68), at(point - load * 0.8),
               at(point - load * 0.68 + up_back * 0.1), at(point - load * 0.68 - up_back * 0.1)},
              "Ea", kCentre, kSteel);
  const double normal_deg = std::atan2(-into_wall.y, -into_wall.x) / kDegree;
  const double load_deg = std::atan2(-load.y, -load.x) / kDegree;
  angle(p, at(point), 0.34 * scale, std::min(normal_deg, load_deg),
        std::fabs(normal_deg - load_deg), degrees("δ", v.delta));
  return p;
}

}  // namespace zh
