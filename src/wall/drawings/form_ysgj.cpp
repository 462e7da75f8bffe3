#include "wall/drawings/form_ysgj.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "drawing/marks.hpp"
#include "wall/drawings/form_ysgj_plan.hpp"

namespace zh {
namespace {

using namespace drawing;

constexpr Colour kFirst{150, 150, 150, 120.0 / 255};  // the first segment, characteristic value 0.2
constexpr Colour kSecond{200, 200, 200, 90.0 / 255};  // the second, 0.1

constexpr double kMargin = 62;    // room for two tiers of dimensions and their values
constexpr double kTier = 17;      // between tiers of dimensions
constexpr double kThinnest = 22;  // a wall thinner than this on screen is drawn thicker

// The plan in mm onto the picture: uniform where it can be, with a thin
// wall's thickness drawn at least kThinnest so its legs stay apart.
struct Mapping {
  Rect box;
  double sx = 1, sy = 1;
  Point origin;

  Mapping(const Rect& plan, const Rect& room, double across_web, double across_flange) : box(plan) {
    const double s = std::min(room.width / box.width, room.height / box.height);
    sx = sy = s;
    if (across_web * sy < kThinnest)
      sy = std::min(room.height / box.height, kThinnest / across_web);
    if (across_flange > 0 && across_flange * sx < kThinnest)
      sx = std::min(room.width / box.width, kThinnest / across_flange);
    origin = room.centre() - Point{box.width * sx, box.height * sy} / 2;
  }
  Point operator()(Point mm) const {
    return origin + Point{(mm.x - box.left) * sx, (mm.y - box.top) * sy};
  }
  Rect operator()(const Rect& r) const {
    return Rect::spanning((*this)(r.top_left()), (*this)(r.bottom_right()));
  }
  Points operator()(const Points& poly) const {
    Points out;
    for (const Point q : poly) out.push_back((*this)(q));
    return out;
  }
};

Rect bounds(const Points& ps) {
  double l = ps[0].x, r = l, t = ps[0].y, b = t;
  for (const Point q : ps)
    l = std::min(l, q.x), r = std::max(r, q.x), t = std::min(t, q.y), b = std::max(b, q.y);
  return {l, t, r - l, b - t};
}

// A legend line: the segment's tint, then what it holds.
void legend_line(Picture& p, Point at, Colour tint, const std::string& text) {
  const Rect swatch{at.x, at.y - 5, 14, 10};
  p.add(Box{.rect = swatch, .stroke = kOutline, .fill = tint, .part = Part::Tint});
  label(p, {swatch.right() + 4, at.y}, text, kRightOf, kSteel);
}

// Dimensions stand a tier apart, the first one clear of the member.
double offset(int tier) {
  return (tier > 0 ? 1 : -1) * (14 + kTier * (std::abs(tier) - 1));
}

// The zone under the hatching, then the concrete, the steel and the dimensions.
void draw(Picture& p, const WallPlan& plan, const Mapping& map) {
  for (const Rect& r : plan.second) zone(p, map(r), kSecond);
  for (const Rect& r : plan.first) zone(p, map(r), kFirst);
  hatched(p, map(plan.outline), 7);
  for (const Segment& cut : plan.cuts) break_line(p, map(cut.a), map(cut.b));
  for (const Segment& leg : plan.legs) stirrup(p, map(leg.a), map(leg.b));
  // A wall drawn small keeps its bars inside the concrete.
  const double room = plan.cover * std::min(map.sx, map.sy);
  bars_along(p, map(plan.core), plan.bars, std::min(2.6, 0.9 * room));
  for (const Segment& e : plan.extensions) extension(p, map(e.a), map(e.b));
  if (!plan.note.empty()) label(p, map(plan.note_at), plan.note);
  for (const WallPlan::Dimension& d : plan.dimensions)
    dimension(p, map(d.a), map(d.b), d.label, offset(d.tier));
}

}  // namespace

Picture picture_of(const WallEndSketch& v, Size size) {
  if (!v.drawn) return noted(size, "计算完成后在此绘出墙端平面");
  if (!drawable(v)) return noted(size, kNotToScale);
  Picture p = blank(size);
  const Rect whole = inside_margin(size);
  const WallPlan plan = wall_plan(v);

  // The legend takes the foot of the picture, the plan the rest.
  std::vector<std::pair<Colour, std::string>> legend;
  if (!plan.first_legend.empty()) legend.emplace_back(kFirst, plan.first_legend);
  if (!plan.second_legend.empty()) legend.emplace_back(kSecond, plan.second_legend);
  const double line = line_of(p) + 4;
  const double foot_height = static_cast<double>(legend.size()) * line;
  const Rect room = whole.adjusted(kMargin, kMargin * 0.75, -kMargin, -kMargin - foot_height);
  if (room.width < kThinnest || room.height < kThinnest) return p;
  // Every plan runs the web along x, so its thickness is across y; a
  // flange's thickness is across x.
  const bool flanged = v.type == WallEnd::Tee || v.type == WallEnd::Corner;
  draw(p, plan, Mapping(bounds(plan.outline), room, v.bw, flanged ? v.bf : 0));

  Point foot{whole.left + 4, whole.bottom() - foot_height + line / 2};
  for (const auto& [tint, text] : legend) {
    legend_line(p, foot, tint, text);
    foot.y += line;
  }
  return p;
}

}  // namespace zh
