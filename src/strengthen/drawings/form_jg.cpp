#include "strengthen/drawings/form_jg.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "drawing/marks.hpp"

namespace zh {
namespace {

using namespace drawing;

constexpr double kMostBars = 200;  // a row of more is not drawn bar by bar
constexpr double kThinnest = 0.8;  // a bar drawn thinner than this is not to scale
constexpr double kPlate = 2.5;     // a plate is drawn at least this thick, to be seen
constexpr double kTier = 17;       // between tiers of dimensions
constexpr Colour kUPlate{70, 70, 90};

bool drawable(const Form_jg::Sketch& v) {
  for (const double x :
       {v.b, v.h, v.a, v.d, v.n, v.d_top, v.n_top, v.t, v.bottom, v.top, v.tU, v.bu, v.Lu, v.sU})
    if (!std::isfinite(x)) return false;
  return v.b > 0 && v.h > 0 && v.a >= 0 && 2 * v.a < v.h && v.n <= kMostBars &&
         v.n_top <= kMostBars && (v.n < 1 || v.d > 0) && (v.n_top < 1 || v.d_top > 0) && v.t >= 0 &&
         (!v.u || (v.Lu > 0 && v.Lu <= v.h && v.tU >= 0));
}

std::string bars(double n, double d) {
  return number(n) + "D" + number(d);
}

// A plate: dark, as thick as it is to scale but never thinner than kPlate.
void plate(Picture& p, Rect r, Colour colour) {
  if (r.height < kPlate) r = r.adjusted(0, -(kPlate - r.height) / 2, 0, (kPlate - r.height) / 2);
  if (r.width < kPlate) r = r.adjusted(-(kPlate - r.width) / 2, 0, (kPlate - r.width) / 2, 0);
  p.add(Box{.rect = r, .stroke = std::nullopt, .fill = colour, .part = Part::Steel});
}

}  // namespace

// The window gives only the bars' centroid a (砼保护层): the bars keep a - 10
// to their surface at the sides as well, and the second row of 双排 stands a
// clear d, and 25 mm at least, from the first, the two about a.
Picture picture_of(const Form_jg::Sketch& v, Size size) {
  if (!v.drawn) return noted(size, "计算完成后在此绘出加固后的梁截面");
  if (!drawable(v)) return noted(size, kNotToScale);
  Picture p = blank(size);
  const Rect whole = inside_margin(size);
  const double b = v.b, h = v.h, t = v.t, tU = v.u ? v.tU : 0;
  const double below = v.bottom > 0 ? t : 0, above = v.top > 0 ? t : 0;
  const double wide = std::max({b + 2 * tU, v.bottom, v.top});
  const double line = line_of(p);
  const std::string top_plate = "面板 " + number(t) + "×" + number(v.top);
  const std::string bottom_plate = "底板 " + number(t) + "×" + number(v.bottom);
  const std::string u_plate = "U板 " + number(v.tU) + "×" + number(v.bu) + "@" + number(v.sU);
  double labels = 0;
  for (const std::string& s : {top_plate, bottom_plate, u_plate, "面筋 " + bars(v.n_top, v.d_top),
                               "底筋 " + bars(v.n, v.d)})
    labels = std::max(labels, width_of(p, s));
  const double left = (v.u ? 14 + kTier : 14) + line;
  const double top_room = v.top > 0 ? 14 + line : 8,
               bottom_room = (v.bottom > 0 ? 2 : 1) * kTier + line;
  const Rect room = whole.adjusted(left, top_room, -(labels + 12), -bottom_room);
  const double x0 = (wide - b) / 2;  // the beam's left face
  const Fit at(Rect{0, -above, wide, h + above + below + tU}, room);
  const double thinnest = std::min(v.n >= 1 ? v.d : 1e9, v.n_top >= 1 ? v.d_top : 1e9);
  if (thinnest < 1e9 && at.length(thinnest) < kThinnest) return noted(size, kNotToScale);

  hatched(p, at(Rect{x0, 0, b, h}), 7);
  // The bars: the top row a from the top face, the bottom one or two rows
  // about a; where a is too small for that, the rows keep inside the section,
  // the bottom one the side cover from the soffit.
  const double side_cover = std::max(v.a - 10, 0.0);
  if (v.n_top >= 1)
    for (const double x : bars_across(static_cast<int>(v.n_top), b, side_cover + v.d_top / 2))
      bar(p, at(x0 + x, std::max(v.a, v.d_top / 2)), at.length(v.d_top) / 2);
  if (v.n >= 1) {
    const double pitch = v.d + std::max(25.0, v.d);
    const int lower = v.two_rows ? static_cast<int>(std::ceil(v.n / 2)) : static_cast<int>(v.n);
    const int upper = static_cast<int>(v.n) - lower;
    const double y = upper > 0 ? std::min(h - v.a + pitch / 2, h - side_cover - v.d / 2)
                               : std::min(h - v.a, h - v.d / 2);
    for (const double x : bars_across(lower, b, side_cover + v.d / 2))
      bar(p, at(x0 + x, y), at.length(v.d) / 2);
    for (const double x : bars_across(upper, b, side_cover + v.d / 2))
      bar(p, at(x0 + x, y - pitch), at.length(v.d) / 2);
  }
  // The plates, centred on the beam; the U plates up both sides from under the soffit.
  const double mid = wide / 2;
  if (v.top > 0) plate(p, at(Rect{mid - v.top / 2, -t, v.top, t}), kInk);
  if (v.bottom > 0) plate(p, at(Rect{mid - v.bottom / 2, h, v.bottom, t}), kInk);
  if (v.u) {
    plate(p, at(Rect{x0 - tU, h - v.Lu, tU, v.Lu + below + tU}), kUPlate);
    plate(p, at(Rect{x0 + b, h - v.Lu, tU, v.Lu + below + tU}), kUPlate);
    plate(p, at(Rect{x0 - tU, h + below, b + 2 * tU, tU}), kUPlate);
  }

  // Labels on the right: each plate beyond its face, each row of bars inside it.
  const double right = at(wide, 0).x + 8;
  const auto beside = [&](double y_mm, double shift, const std::string& text) {
    label(p, {right, at(0, y_mm).y + shift}, text, kRightOf);
  };
  if (v.top > 0) beside(-t, -line / 2, top_plate);
  if (v.n_top >= 1) beside(v.a, line / 2, "面筋 " + bars(v.n_top, v.d_top));
  if (v.n >= 1) beside(h - v.a, -line / 2, "底筋 " + bars(v.n, v.d));
  if (v.bottom > 0) beside(h + below + tU, line / 2, bottom_plate);
  if (v.u) beside(h - v.Lu, -line / 2, u_plate);

  // Dimensions: the depth and the U plates' height on the left, the plates'
  // widths above and below, the beam's width below them.
  dimension(p, at(0, h), at(0, 0), number(h), v.u ? 14 + kTier : 14);
  if (v.u) dimension(p, at(0, h), at(0, h - v.Lu), number(v.Lu), 14, Value::FromStart);
  const double base = h + below + tU;
  if (v.top > 0) dimension(p, at(mid - v.top / 2, -t), at(mid + v.top / 2, -t), number(v.top), 14);
  if (v.bottom > 0)
    dimension(p, at(mid - v.bottom / 2, base), at(mid + v.bottom / 2, base), number(v.bottom), -14);
  dimension(p, at(x0, base), at(x0 + b, base), number(b), v.bottom > 0 ? -(14 + kTier) : -14);
  return p;
}

}  // namespace zh
