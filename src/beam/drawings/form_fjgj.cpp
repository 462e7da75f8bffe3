#include "beam/drawings/form_fjgj.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/marks.hpp"

namespace zh {
namespace {

using namespace drawing;

constexpr double kCover = 25;   // mm from the main beam's faces to its bars
constexpr double kClear = 50;   // mm clear before each added stirrup, as the window counts them
constexpr double kPast = 50;    // mm the hangers' bottom runs past the secondary beam each side
constexpr double kAnchor = 20;  // the hangers' top runs this many diameters
constexpr double kMostStirrups = 400;  // on a side; more are told in a line, not drawn
constexpr double kTier = 17;           // between tiers of dimensions
constexpr double kDegree = M_PI / 180;

// The main beam along its length, x from the load's line, y down from its
// top, in mm; the hangers' bends, where there are hangers.
struct Layout {
  double b, hc, hm, h1, range;   // range: b + h1 on each side of the secondary beam
  std::vector<double> stirrups;  // centres on one side, from the load's line
  double bottom_y = 0, top_y = 0, bend = 0, rise_end = 0, end = 0;
  double half = 0;  // of the drawn length
};

Layout laid_out(const Form_fjgj::Sketch& v) {
  Layout l{v.b_c, v.h_c, v.h_m, v.h_m - v.h_c, v.b_c + v.h_m - v.h_c, {}};
  for (int k = 0; k < static_cast<int>(v.per_side); ++k)
    l.stirrups.push_back(l.b / 2 + kClear + v.d / 2 + k * (kClear + v.d));
  l.half = l.b / 2 + l.range;
  if (!l.stirrups.empty()) l.half = std::max(l.half, l.stirrups.back() + v.d / 2);
  if (v.hangers) {
    l.bottom_y = l.hm - kCover - v.d_h / 2;
    l.top_y = kCover + v.d_h / 2;
    l.bend = l.b / 2 + kPast;
    l.rise_end = l.bend + (l.bottom_y - l.top_y) / std::tan(v.alpha * kDegree);
    l.end = l.rise_end + kAnchor * v.d_h;
    l.half = std::max(l.half, l.end);
  }
  l.half += std::max(0.08 * l.half, 60.0);
  return l;
}

bool sizes_given(const Form_fjgj::Sketch& v) {
  return v.b_c > 0 && v.h_c > 0 && v.h_m > 0;
}

bool drawable(const Form_fjgj::Sketch& v) {
  for (const double x : {v.b_c, v.h_c, v.h_m, v.d, v.per_side, v.alpha, v.d_h})
    if (!std::isfinite(x)) return false;
  if (v.h_c > v.h_m || v.per_side > kMostStirrups || v.d <= 0) return false;
  return !v.hangers || (v.alpha > 0 && v.alpha < 90 && v.d_h > 0 && v.h_m > 2 * kCover + v.d_h);
}

}  // namespace

Picture picture_of(const Form_fjgj::Sketch& v, Size size) {
  if (!v.drawn) return noted(size, "计算完成后在此绘出附加钢筋布置");
  if (!sizes_given(v)) return noted(size, "输入次梁宽、次梁高和主梁高后在此绘出布置");
  if (!drawable(v)) return noted(size, kNotToScale);
  Picture p = blank(size);
  const Rect whole = inside_margin(size);
  const Layout l = laid_out(v);
  const double line = line_of(p);
  const Rect room = whole.adjusted(14 + 2 * kTier, 2 * line + 22, -8, -(14 + kTier + line));
  const Fit at(Rect{-l.half, 0, 2 * l.half, l.hm}, room);
  if (at.length(kClear + v.d) < 1.5) return noted(size, kNotToScale);

  // The main beam in elevation, cut off at both ends; the secondary beam in section.
  const Rect main = at(Rect{-l.half, 0, 2 * l.half, l.hm});
  elevation(p, main);
  break_line(p, main.top_left(), main.bottom_left());
  break_line(p, main.top_right(), main.bottom_right());
  hatched(p, at(Rect{-l.b / 2, 0, l.b, l.hc}), 7);
  centre_line(p, at(0, 0) - Point{0, 6}, at(0, l.hm) + Point{0, 6});

  const double width = std::max(1.0, at.length(v.d));
  for (const double x : l.stirrups)
    for (const double side : {-1.0, 1.0})
      bar_line(p, at(side * x, kCover), at(side * x, l.hm - kCover), width);
  if (v.hangers) {
    const Points hanger{at(-l.end, l.top_y),    at(-l.rise_end, l.top_y), at(-l.bend, l.bottom_y),
                        at(l.bend, l.bottom_y), at(l.rise_end, l.top_y),  at(l.end, l.top_y)};
    for (std::size_t k = 0; k + 1 < hanger.size(); ++k)
      bar_line(p, hanger[k], hanger[k + 1], std::max(1.8, at.length(v.d_h)));
  }

  // The load on the secondary beam, and what carries it.
  const Point load = at(0, 0);
  arrow(p, load - Point{0, 22}, load, 6);
  label(p, load - Point{-4, 22}, "F=" + number(v.F) + "kN", kRightOf);
  if (!l.stirrups.empty()) {
    const double x = l.stirrups[l.stirrups.size() / 2];
    leader(p, at(x, l.hm * 0.3), {main.right() - 4, whole.top + line / 2 + 2}, "每侧" + v.stirrups,
           kLeftOf);
  }
  if (v.hangers)
    leader(p, at(-(l.rise_end + l.end) / 2, l.top_y), {main.left + 4, whole.top + 1.5 * line + 8},
           v.hanger_bars, kRightOf);
  else if (v.F < 100)
    label(p, {main.left + 4, whole.top + 1.5 * line + 8}, "不用配吊筋", kRightOf);

  // Left: the secondary beam's height and the difference below it, then the
  // main beam's; below: each side's range and the secondary beam's width.
  guide(p, at(-l.b / 2, l.hc), at(-l.half, l.hc));
  dimension(p, at(-l.half, l.hc), at(-l.half, 0), number(l.hc), 12);
  dimension(p, at(-l.half, l.hm), at(-l.half, l.hc), number(l.h1), 12);
  dimension(p, at(-l.half, l.hm), at(-l.half, 0), number(l.hm), 12 + kTier);
  const double edge = l.b / 2;
  dimension(p, at(-edge - l.range, l.hm), at(-edge, l.hm), number(l.range), -12);
  dimension(p, at(-edge, l.hm), at(edge, l.hm), number(l.b), -12);
  dimension(p, at(edge, l.hm), at(edge + l.range, l.hm), number(l.range), -12);
  // The hangers' bend last, its value placed clear of all the rest.
  if (v.hangers) {
    const Point vertex = at(l.bend, l.bottom_y);
    guide(p, vertex, vertex + Point{26, 0});
    // Where the stirrups leave its value no room by the arc, beyond the last of them.
    Points beyond;
    if (!l.stirrups.empty())
      beyond.push_back({at(l.stirrups.back() + v.d / 2, 0).x + 3, vertex.y - 0.7 * line});
    angle(p, vertex, 18, 0, v.alpha, number(v.alpha) + "°", beyond);
  }
  return p;
}

}  // namespace zh
