#include "beam/drawings/form_lpgl.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drawing/marks.hpp"

namespace zh {
namespace {

using namespace drawing;

constexpr Colour kDense{150, 150, 150, 70.0 / 255};

constexpr double kColumn = 14;   // a support's width on the picture
constexpr double kBreak = 12;    // the ordinary zone's middle, left out
constexpr double kSection = 96;  // the room the section takes at the right
constexpr double kTier = 17;     // between tiers of dimensions
constexpr double kFirst = 50;    // mm from a support's face to the first stirrup
constexpr double kCover = 25;    // mm from a face to a leg, as the window takes the width
constexpr int kDenseGaps = 4;    // spacings drawn of a dense zone
constexpr int kOrdinary = 2;     // stirrups drawn of each half of the ordinary zone

bool drawable(const Form_lpgl::Sketch& v) {
  // The legs must stand apart in the section, the stirrups in the dense zone.
  return std::isfinite(v.s) && std::isfinite(v.b) && std::isfinite(v.d) && v.d > 0 &&
         v.s / 2 > v.d && v.legs >= 2 && v.legs <= 64 && (v.b - 2 * kCover) / (v.legs - 1) > v.d;
}

// A stirrup seen from the side, as thick as its bar on the picture.
void stirrup_line(Picture& p, Point top, Point bottom, double width) {
  bar_line(p, top, bottom, std::max(width, 1.0));
}

// The stirrup and its spacing as the result names them: "10@100(2)".
std::string group(const Form_lpgl::Sketch& v, double spacing) {
  return number(v.d) + "@" + number(spacing) + "(" + number(v.legs) + ")";
}

// The section: b wide, drawn twice as deep (the window knows no height), the
// outer stirrup through the outer legs and one inner stirrup for every two
// inner legs; a bar in each bend, of 20 mm (the bars are not this window's),
// smaller where the legs stand closer. Its name above it, its width below.
void section(Picture& p, const Form_lpgl::Sketch& v, const Rect& room) {
  const double b = v.b, h = 2 * b;
  const double line = line_of(p);
  const Fit at(Rect{0, 0, b, h}, room.adjusted(8, line + 4, -8, -(14 + line)));
  hatched(p, at(Rect{0, 0, b, h}), 6);
  const int legs = static_cast<int>(v.legs);
  std::vector<double> x;
  for (int k = 0; k < legs; ++k) x.push_back(kCover + (b - 2 * kCover) * k / (legs - 1));
  const double w = at.length(v.d);
  hoop(p, at(Rect::spanning({x.front(), kCover}, {x.back(), h - kCover})), w);
  for (int k = 1; k + 1 < legs - 1; k += 2)
    hoop(p, at(Rect::spanning({x[k], kCover + 1.5 * v.d}, {x[k + 1], h - kCover - 1.5 * v.d})), w);
  const double r = std::max(1.5, at.length(std::min(10.0, (x[1] - x[0]) / 3)));
  for (const double xk : x)
    for (const double y : {kCover + v.d + 10, h - kCover - v.d - 10}) bar(p, at(xk, y), r);
  dimension(p, at(0, h), at(b, h), number(b), -14);
  label(p, at(b / 2, 0) - Point{0, 4}, "梁截面", kAbove);
}

}  // namespace

// The window knows neither the span nor the height: the beam is drawn with
// a few of each zone's stirrups to their spacings, the middle of the
// ordinary zone left out; the first stirrup stands 50 mm from the support.
Picture picture_of(const Form_lpgl::Sketch& v, Size size) {
  if (!v.drawn) return noted(size, "计算完成后在此绘出梁的箍筋");
  if (!drawable(v)) return noted(size, kNotToScale);
  Picture p = blank(size);
  const Rect whole = inside_margin(size);
  const double s = v.s, dense = s / 2;
  const double last_dense = kFirst + kDenseGaps * dense;
  const double half = last_dense + (kOrdinary + 0.5) * s;  // to the middle left out
  const double boundary = last_dense + s / 2;
  const double line = line_of(p);

  // The beam with its labels above and two tiers of dimensions below, in
  // the middle of the picture's height.
  const Rect elevation_room = whole.adjusted(kColumn, 0, -kSection - kColumn, 0);
  const double k = (elevation_room.width - kBreak) / (2 * half);
  const double above = line + 14, below = 2 * kTier + line;
  const double depth = std::min(64.0, elevation_room.height - above - below);
  const double top = whole.top + std::max(above, (whole.height - depth - below + above) / 2);
  const double bottom = top + depth;
  // Along the beam from the left support's face; the right half mirrors the left.
  const auto x_at = [&](double mm, bool right) {
    return elevation_room.left + (right ? (2 * half - mm) * k + kBreak : mm * k);
  };
  const double left_end = x_at(0, false), right_end = x_at(0, true);
  for (const double face : {left_end - kColumn, right_end}) {
    const Rect column{face, top - 8, kColumn, depth + 16};
    hatched(p, column, 6);
    break_line(p, column.top_left(), column.top_right());
    break_line(p, column.bottom_left(), column.bottom_right());
  }
  for (const bool right : {false, true}) {
    const double x0 = x_at(0, right), x1 = x_at(half, right);
    elevation(p, Rect::spanning({x0, top}, {x1, bottom}));
    zone(p, Rect::spanning({x0, top}, {x_at(boundary, right), bottom}), kDense);
    break_line(p, {x1, top}, {x1, bottom});
  }
  const double cover = std::min(4.0, depth / 8), width = k * v.d;
  std::vector<double> at;
  for (int j = 0; j <= kDenseGaps; ++j) at.push_back(kFirst + j * dense);
  for (int j = 1; j <= kOrdinary; ++j) at.push_back(last_dense + j * s);
  for (const bool right : {false, true})
    for (const double mm : at)
      stirrup_line(p, {x_at(mm, right), top + cover}, {x_at(mm, right), bottom - cover}, width);

  // Above, each zone with its stirrups as the result names them; below, the
  // first stirrup's distance and a spacing of each zone, then the zones' names.
  const auto span = [&](double a, bool a_right, double b, bool b_right, const std::string& text,
                        double offset, Value value = Value::Middle) {
    const double y = offset > 0 ? top : bottom;
    dimension(p, {x_at(a, a_right), y}, {x_at(b, b_right), y}, text, offset, value);
  };
  span(0, false, boundary, false, group(v, dense), 10);
  span(boundary, false, boundary, true, group(v, s), 10);
  span(boundary, true, 0, true, group(v, dense), 10);
  span(0, false, kFirst, false, number(kFirst), -10, Value::FromStart);
  span(kFirst + 2 * dense, false, kFirst + 3 * dense, false, number(dense), -10);
  span(last_dense + s, false, last_dense + 2 * s, false, number(s), -10);
  span(0, false, boundary, false, "加密区", -(10 + kTier));
  span(boundary, false, boundary, true, "非加密区", -(10 + kTier));
  span(boundary, true, 0, true, "加密区", -(10 + kTier));

  section(p, v, Rect{whole.right() - kSection, whole.top, kSection, whole.height});
  return p;
}

}  // namespace zh
