#include "beam/drawings/form_yj.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "drawing/marks.hpp"

namespace zh {
namespace {

using namespace drawing;

constexpr double kMostBars = 200;  // a side of more is not drawn bar by bar
constexpr double kMain = 20;  // mm: the main bars are not this window's; drawn at a common size
constexpr double kTier = 17;  // between tiers of dimensions

bool drawable(const Form_yj::Sketch& v) {
  for (const double x : {v.b, v.h, v.as, v.hf, v.hw, v.n, v.d})
    if (!std::isfinite(x)) return false;
  return v.b > 2 * v.as && v.as > 0 && v.d > 0 && v.h > v.hf + v.as && v.hf >= 0 && v.n >= 1 &&
         v.n <= kMostBars;
}

}  // namespace

// The bars stand as far from the side faces as the tension bars' centroid
// from the bottom (as), the side bars dividing the web height hw, from the
// slab's soffit to that centroid, into equal spaces.
Picture picture_of(const Form_yj::Sketch& v, Size size) {
  if (!v.drawn) return noted(size, "计算完成后在此绘出腰筋布置");
  if (!v.needed) return noted(size, "hw=" + number(v.hw) + "<450，本梁不需要配腰筋");
  if (!drawable(v)) return noted(size, kNotToScale);
  Picture p = blank(size);
  const Rect whole = inside_margin(size);
  const double b = v.b, h = v.h, as = v.as, hf = v.hf;
  // The slab stands out on both sides, cut off.
  const double slab = hf > 0 ? std::max(0.45 * b, 1.5 * hf) : 0;
  const double line = line_of(p);
  const Rect room = whole.adjusted(14 + 2 * kTier, line + 8, -(14 + 2 * kTier), -(14 + kTier));
  const Fit at(Rect{-slab, 0, b + 2 * slab, h}, room);
  const double gap = v.hw / (v.n + 1);
  if (at.length(std::min(gap, as)) < 3) return noted(size, kNotToScale);

  hatched(p,
          {at(0, h), at(0, hf), at(-slab, hf), at(-slab, 0), at(b + slab, 0), at(b + slab, hf),
           at(b, hf), at(b, h)},
          7);
  if (slab > 0) {
    break_line(p, at(-slab, 0), at(-slab, hf));
    break_line(p, at(b + slab, 0), at(b + slab, hf));
  }
  const double r = at.length(kMain) / 2;
  hoop(p,
       at(Rect::spanning({as - kMain / 2 - 4, as - kMain / 2 - 4},
                         {b - as + kMain / 2 + 4, h - as + kMain / 2 + 4})),
       1.2);
  for (const double x : {as, b - as})
    for (const double y : {as, h - as}) bar(p, at(x, y), r);
  const double side = std::max(1.0, at.length(v.d) / 2);
  for (int k = 1; k <= static_cast<int>(v.n); ++k) {
    const double y = hf + k * gap;
    stirrup(p, at(as, y), at(b - as, y));
    bar(p, at(as, y), side);
    bar(p, at(b - as, y), side);
  }

  // Right: the slab, the web height and as, then the height; left: the
  // spaces between the side bars; below: the width. Each stands clear of the slab.
  const double out = at.length(slab) + 12;
  if (hf > 0) dimension(p, at(b + slab, hf), at(b + slab, 0), number(hf), -12, Value::FromEnd);
  dimension(p, at(b, h - as), at(b, hf), number(v.hw), -out);
  dimension(p, at(b, h), at(b, h - as), number(as), -out, Value::BeforeStart);
  dimension(p, at(b, h), at(b, 0), number(h), -(out + kTier));
  // Each space is labelled when the labels fit along them, else the middle one.
  const std::string spacing = rounded(gap, 1);
  const bool room_for_each = at.length(gap) > width_of(p, spacing) + 6;
  for (int k = 0; k <= static_cast<int>(v.n); ++k) {
    const std::string text =
        room_for_each || k == static_cast<int>(v.n) / 2 ? spacing : std::string();
    dimension(p, at(0, hf + (k + 1) * gap), at(0, hf + k * gap), text, out);
  }
  dimension(p, at(0, h), at(b, h), number(b), -12);
  label(p, {whole.right(), whole.top + line / 2},
        "腰筋：每侧" + v.bars + "（" + number(v.As) + "mm²）", kLeftOf);
  return p;
}

}  // namespace zh
