#include "beam/drawings/form_zlgj.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "drawing/marks.hpp"

namespace zh {
namespace {

using namespace drawing;

constexpr double kCover = 25;          // mm from a face to the stirrups
constexpr double kMostStirrups = 400;  // on a side; more are told in a line, not drawn
constexpr double kDegree = M_PI / 180;

bool drawable(const Form_zlgj::Sketch& v) {
  for (const double x : {v.hb, v.alpha, v.n_l, v.d_l, v.n_ly, v.d, v.per_side, v.spread, v.spacing})
    if (!std::isfinite(x)) return false;
  return v.hb > 2 * kCover + v.d && v.alpha > 0 && v.alpha < 180 && v.d > 0 && v.d_l > 0 &&
         v.per_side >= 2 && v.per_side <= kMostStirrups;
}

// The beam in mm, y down, from the inner corner: the two arms fall away from
// it at (180° - α) / 2 below the horizontal, their inner faces in tension.
struct Arms {
  Point u[2], n[2];  // along each arm's inner face, away from the corner; across it, inward
  double hb, length;
  Point outer;  // the outer corner, hb / sin(α/2) above the inner one

  explicit Arms(const Form_zlgj::Sketch& v) : hb(v.hb) {
    const double phi = (180 - v.alpha) / 2 * kDegree;
    for (const int side : {0, 1}) {
      const double s = side ? 1 : -1;
      u[side] = {s * std::cos(phi), std::sin(phi)};
      n[side] = {s * std::sin(phi), -std::cos(phi)};
    }
    length = std::max(hb, v.spread + 0.6 * hb);
    outer = {0, -hb / std::cos(phi)};
  }
  // A point `along` the inner face of arm `side` and `in` from it.
  Point at(int side, double along, double in) const { return u[side] * along + n[side] * in; }
  // Where a line `in` from the inner face of one arm meets the same line of the other.
  double meeting(double in) const { return -in * n[1].x / u[1].x; }
};

Rect bounds(const Points& ps) {
  double l = ps[0].x, r = l, t = ps[0].y, b = t;
  for (const Point q : ps)
    l = std::min(l, q.x), r = std::max(r, q.x), t = std::min(t, q.y), b = std::max(b, q.y);
  return {l, t, r - l, b - t};
}

}  // namespace

Picture picture_of(const Form_zlgj::Sketch& v, Size size) {
  if (!v.drawn) return noted(size, "计算完成后在此绘出折角处附加箍筋");
  if (!drawable(v)) return noted(size, kNotToScale);
  // A fold this sharp gives the stirrups no length to stand over.
  if (!(v.spread > 0 && v.spacing > 0)) return noted(size, "箍筋分布长度不为正，不能绘出");
  Picture p = blank(size);
  const Rect whole = inside_margin(size);
  const Arms a(v);
  const double line = line_of(p);
  const Points outline{a.at(0, a.length, 0),    Point{0, 0}, a.at(1, a.length, 0),
                       a.at(1, a.length, a.hb), a.outer,     a.at(0, a.length, a.hb)};
  const Rect room = whole.adjusted(30, line + 12, -30, -(line + 14));
  const Fit at(bounds(outline), room);
  if (at.length(v.spacing) < 1.2) return noted(size, kNotToScale);

  const Points drawn = at(outline);
  zone(p, drawn, kConcrete);
  p.add(Path{.points = {drawn[0], drawn[1], drawn[2]}});
  p.add(Path{.points = {drawn[3], drawn[4], drawn[5]}});
  break_line(p, drawn[2], drawn[3]);
  break_line(p, drawn[5], drawn[0]);
  centre_line(p, at(0, 0) + Point{0, 8}, at(a.outer) - Point{0, 8});

  // The bars: along the outer face, continuous round the corner; along the
  // inner face, each arm's ending where they meet, and those carried on
  // into the other arm's compression zone running straight past it.
  const double in = kCover + v.d + v.d_l / 2, out = a.hb - in;
  const double top = a.meeting(out), inner = a.meeting(in);
  bar_line(p, at(a.at(0, a.length, out)), at(a.at(0, top, out)), 1.4);
  bar_line(p, at(a.at(0, top, out)), at(a.at(1, top, out)), 1.4);
  bar_line(p, at(a.at(1, top, out)), at(a.at(1, a.length, out)), 1.4);
  const double bar = std::max(1.6, at.length(v.d_l));
  for (const int side : {0, 1}) {
    bar_line(p, at(a.at(side, a.length, in)), at(a.at(side, inner, in)), bar);
    if (v.n_ly < 1) continue;
    // Past the corner up to the other arm's outer bars, or the drawing's end.
    const Point other = a.n[1 - side];
    const double rise = -dot(a.u[side], other);
    const double reach = rise > 0 ? (out - in * dot(a.n[side], other)) / rise : 0;
    bar_line(p, at(a.at(side, inner, in)), at(a.at(side, -std::min(reach, a.length), in)), bar);
  }
  // The added stirrups, square to each arm, from the corner at their spacing.
  const double width = std::max(1.0, at.length(v.d));
  for (const int side : {0, 1})
    for (int j = 0; j < static_cast<int>(v.per_side); ++j)
      bar_line(p, at(a.at(side, j * v.spacing, kCover)),
               at(a.at(side, j * v.spacing, a.hb - kCover)), width);

  // The angle between the arms, each side's length, the height across an arm.
  angle(p, at(0, 0), 12, -(180 - v.alpha) / 2, -v.alpha, number(v.alpha) + "°");
  // Each side's length over the outer face, from the corner's square.
  for (const int side : {0, 1})
    dimension(p, at(a.at(side, 0, a.hb)), at(a.at(side, v.spread, a.hb)), rounded(v.spread, 0),
              side ? 14 : -14);
  dimension(p, at(a.at(1, a.length, 0)), at(a.at(1, a.length, a.hb)), number(a.hb), -14);
  // From a stirrup, the last first, at a height where the leader passes by the values.
  Points on_stirrup;
  for (int j = static_cast<int>(v.per_side) - 1; j >= 0; --j)
    for (const double up : {0.6, 0.45, 0.75, 0.3, 0.9})
      on_stirrup.push_back(at(a.at(1, j * v.spacing, a.hb * up)));
  leader(p, on_stirrup, {whole.right(), whole.top + line / 2},
         "每侧" + v.stirrups + " @" + number(v.spacing), kLeftOf);
  std::string bars = "受拉纵筋" + number(v.n_l) + "D" + number(v.d_l);
  if (v.n_ly >= 1) bars += "，" + number(v.n_ly) + "根伸入受压区";
  leader(p, at(a.at(0, (a.length + v.spread) / 2, in)), {whole.left, whole.bottom() - line / 2},
         bars, kRightOf);
  return p;
}

}  // namespace zh
