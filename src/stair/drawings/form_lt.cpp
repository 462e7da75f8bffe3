#include "stair/drawings/form_lt.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drawing/marks.hpp"
#include "drawing/text.hpp"

namespace zh {
namespace {

using namespace drawing;

constexpr double kCover = 15;  // mm from the soffit to the bars' surface, as the window takes it
constexpr double kMostSteps = 200;  // a flight of more is not drawn step by step
constexpr double kTier = 17;        // between tiers of dimensions

using Sketch = form_lt::Sketch;

bool drawable(const Sketch& v) {
  for (const double x : {v.n1, v.b1, v.H, v.Ln, v.L2, v.L3, v.h, v.d, v.s})
    if (!std::isfinite(x)) return false;
  return v.n1 >= 1 && v.n1 <= kMostSteps && std::floor(v.n1) == v.n1 && v.b1 > 0 && v.H > 0 &&
         v.h > 0 && v.d > 0 && v.L2 >= 0 && v.L3 >= 0;
}

// The flight in mm, y upward from the lower landing's top, x from the lower
// end of the span. The risers are the clear height shared evenly; the waist
// slab is h thick square to the line through the steps' inner corners, and a
// landing h thick below its top.
struct Flight {
  explicit Flight(const Sketch& sketch)
      : v(sketch),
        rise(sketch.H / (sketch.n1 + 1)),
        slope(rise / sketch.b1),
        secant(std::hypot(sketch.b1, rise) / sketch.b1),
        span(sketch.L3 + sketch.Ln + sketch.L2) {}

  // The underside of the slab, or a line parallel to it `up` mm inside:
  // the slope, and the landings' undersides where there are landings.
  double under(double x, double up = 0) const {
    double y = slope * (x - v.L3) - (v.h - up) * secant;
    if (v.L3 > 0) y = std::max(y, up - v.h);
    if (v.L2 > 0) y = std::min(y, v.H - v.h + up);
    return y;
  }
  // Where the underside (or the line `up` inside) turns from the lower
  // landing to the slope and from the slope to the upper landing.
  double lower_turn(double up = 0) const { return v.L3 + (v.h - up) * (secant - 1) / slope; }
  double upper_turn(double up = 0) const {
    return v.L3 + (v.H - v.h + up + (v.h - up) * secant) / slope;
  }

  Points outline() const {
    Points all{{0, 0}};
    const int steps = static_cast<int>(v.n1);
    for (int k = 0; k <= steps; ++k) {
      const double x = v.L3 + k * v.b1;
      all.push_back({x, k * rise});
      all.push_back({x, (k + 1) * rise});
      if (k < steps) all.push_back({x + v.b1, (k + 1) * rise});
    }
    all.push_back({span, v.H});
    all.push_back({span, under(span)});
    for (const double x : {upper_turn(), lower_turn()})
      if (x > 0 && x < span) all.push_back({x, under(x)});
    all.push_back({0, under(0)});
    return all;
  }

  const Sketch& v;
  double rise, slope, secant, span;
};

// A length no wider than its dimension has its value beside the dimension's end.
void chain(Picture& p, Point a, Point b, const std::string& text, double offset) {
  const bool fits = width_of(p, text) + 6 <= b.x - a.x;
  dimension(p, a, b, fits ? text : std::string(), offset);
  if (fits) return;
  label(p, b + Point{4, -offset + line_of(p) / 2}, text, kRightOf, kDimension);
}

}  // namespace

// The flight rises from the lower landing on the left; the picture is the
// slab of a span one metre wide seen from its side, cut along its length.
Picture picture_of(const Sketch& v, Size size) {
  if (!v.drawn) return noted(size, "计算完成后在此绘出梯段剖面");
  if (!drawable(v)) return noted(size, kNotToScale);
  Picture p = blank(size);
  const Rect whole = inside_margin(size);
  const Flight f(v);
  const double low = f.under(0);
  const std::string bars = "D" + number(v.d) + "@" + number(v.s);
  const Rect room = whole.adjusted(8, 8, -(24 + width_of(p, number(v.H))), -(2 * kTier + 8));
  const Fit fit(Rect{0, 0, f.span, v.H - low}, room);
  const auto at = [&](double x, double y) { return fit(x, v.H - y); };
  const auto on = [&](const Points& mm) {
    Points out;
    for (const Point q : mm) out.push_back(at(q.x, q.y));
    return out;
  };

  // The lower floor's level, from below the slab on, for the height.
  const double clear = std::min(f.span, v.L3 + v.h * f.secant / f.slope);
  guide(p, at(clear, 0), at(f.span, 0) + Point{6, 0});
  hatched(p, on(f.outline()), 7);

  // The main bars at the cover above the underside, bent where the lower
  // landing meets the slope; where the slope meets the upper landing each
  // runs on straight across the other into the top of the slab.
  const double in = kCover + v.d / 2;
  const double width = std::max(1.2, fit.length(v.d));
  Points bar{{in, f.under(in, in)}};
  const double turn = f.lower_turn(in);
  if (v.L3 > 0 && turn > in) bar.push_back({turn, f.under(turn, in)});
  const double end = f.span - in;
  if (v.L2 > 0 && f.upper_turn(in) < end) {
    // The slope's bars up to the landing's top cover, the landing's down
    // to the slope's top cover.
    const double top = std::min(end, v.L3 + (v.H - in + (v.h - in) * f.secant) / f.slope);
    bar.push_back({top, f.slope * (top - v.L3) - (v.h - in) * f.secant});
    const double from = std::max(in, v.L3 + (v.H - v.h + in + in * f.secant) / f.slope);
    bar_line(p, at(from, v.H - v.h + in), at(end, v.H - v.h + in), width);
  } else {
    bar.push_back({end, f.under(end, in)});
  }
  const Points drawn = on(bar);
  for (std::size_t k = 0; k + 1 < drawn.size(); ++k) bar_line(p, drawn[k], drawn[k + 1], width);

  // The bars' label off the slope's lower part, under the floor's level;
  // below it the lower landing, the steps, the upper landing; at the right the height.
  const double q = v.L3 + v.Ln / 4;
  const Point on_bar = at(q, f.under(q, in));
  const double label_y = std::max(at(0, low).y - 2, at(0, 0).y + text_height(p.text_size) / 2 + 2);
  leader(p, on_bar, Point{on_bar.x + 2 * line_of(p), label_y}, bars, kRightOf);
  const double base = std::max(at(0, low).y + 10, label_y + text_height(p.text_size) / 2 + 4);
  const auto level = [&](double x) { return Point{at(x, 0).x, base}; };
  if (v.L3 > 0) chain(p, level(0), level(v.L3), number(v.L3), -2);
  chain(p, level(v.L3), level(v.L3 + v.Ln), number(v.n1) + "×" + number(v.b1) + "=" + number(v.Ln),
        -2);
  if (v.L2 > 0) chain(p, level(v.L3 + v.Ln), level(f.span), number(v.L2), -2);
  upright_dimension(p, at(f.span, 0), at(f.span, v.H), number(v.H), -14);

  // The thickness square to the slope at the middle of the flight, its
  // value below the slab; the bars' label off the slope's lower part.
  const double mid = v.L3 + v.Ln / 2;
  const Point inner = at(mid, f.slope * (mid - v.L3));
  const Point down = at(mid + v.h / f.secant * f.slope, f.slope * (mid - v.L3) - v.h / f.secant);
  dimension(p, inner, down, std::string(), 0);
  const Point away = (down - inner) / std::max(1.0, length(down - inner));
  // Out from the soffit as far as its box needs to clear the sloping line.
  const std::string thickness = "h=" + number(v.h);
  const double out = width_of(p, thickness) / 2 * std::fabs(away.x) +
                     text_height(thickness, p.text_size) / 2 * std::fabs(away.y) + 4;
  label(p, down + away * out, thickness, kCentre, kDimension);
  return p;
}

}  // namespace zh
