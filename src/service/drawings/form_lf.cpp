#include "service/drawings/form_lf.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "drawing/marks.hpp"
#include "service/drawings/section.hpp"

namespace zh {
namespace {

using namespace drawing;

// The press puts the bars' centroid a from the tension face: one row there,
// or two rows a clear 40 mm apart about it; the bottom row holds the odd bar.
std::vector<BarRow> rows_of(const Form_lf::Sketch& v) {
  const std::string bars = number(v.n) + "D" + number(v.d);
  const double first = v.h - (v.two_rows ? v.a - (v.d + 40) / 2 : v.a);
  if (!v.two_rows) return {{first, v.n, v.d, bars}};
  const double lower = std::ceil(v.n / 2);
  return {{first, lower, v.d, bars + "(双排)"}, {first - v.d - 40, v.n - lower, v.d, {}}};
}

// The permissible widths the width passes, as the verdict names them; the
// one limit of the current code's environment, as its check does.
std::string verdict(const Form_lf::Sketch& v) {
  std::string passed;
  std::size_t count = 0;
  for (std::size_t k = 0; k < v.limits_shown; ++k)
    if (!v.within[k]) passed += (count++ ? "、" : "") + number(v.limits[k]);
  if (v.limits_shown == 1) return count == 0 ? "满足限值" : "超过限值";
  if (count == 0) return "满足各允许值";
  if (count == v.limits_shown) return "超过各允许值";
  return "超过" + v.limit_symbol + "=" + passed;
}

}  // namespace

Picture picture_of(const Form_lf::Sketch& v, Size size) {
  if (!v.drawn) return noted(size, "计算完成后在此绘出截面及裂缝宽度");
  Picture p = blank(size);
  const Rect whole = inside_margin(size);
  const Flanged section = {.b = v.b, .h = v.h, .bottom_b = v.bf, .bottom_h = v.hf};
  const Rect room = whole.adjusted(0, 0, -(kLimitBarWidth + 8), 0);
  if (!flanged_section(p, room, section, rows_of(v), v.c + v.d / 2)) note(p, room, kNotToScale);
  std::vector<Limit> limits;
  for (std::size_t k = 0; k < v.limits_shown; ++k)
    limits.push_back({v.limits[k], v.limit_symbol + "=" + number(v.limits[k])});
  const Rect bar{room.right() + 8, whole.top, kLimitBarWidth, whole.height};
  limit_bar(p, bar, v.w, {"w=" + v.w_text + "mm"}, limits, verdict(v), !v.within[0]);
  return p;
}

}  // namespace zh
