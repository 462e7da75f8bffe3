#include "service/drawings/form_nd.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/marks.hpp"
#include "service/drawings/section.hpp"

namespace zh {
namespace {

using namespace drawing;

// The window gives only the bars' centroid a: the bars keep the beams' 25 mm
// cover at the sides and stand a clear d, and 25 mm at least, apart, in as
// many rows about a as the web needs.
constexpr double kSideCover = 25;

std::vector<BarRow> rows_about(double centre, double toward_face, double n, double d, double b) {
  std::vector<BarRow> rows;
  if (!(n >= 1) || !(d > 0) || !std::isfinite(n)) return rows;
  const double clear = std::max(25.0, d), pitch = d + clear;
  const double per_row = std::max(1.0, std::floor((b - 2 * kSideCover + clear) / pitch));
  const double count = std::ceil(n / per_row);
  // More rows than any section holds: the bars crowd one row, as they crowd the web.
  if (count > 20) return {{centre, n, d, number(n) + "D" + number(d)}};
  const auto many = static_cast<int>(count);
  for (int k = 0; k < many; ++k) {
    const double held = k + 1 < many ? per_row : n - (many - 1) * per_row;
    rows.push_back({centre + toward_face * ((many - 1) / 2.0 - k) * pitch, held, d, {}});
  }
  rows.front().label = number(n) + "D" + number(d);
  return rows;
}

}  // namespace

Picture picture_of(const Form_nd::Sketch& v, Size size) {
  if (!v.drawn) return noted(size, "计算完成后在此绘出截面及挠度");
  Picture p = blank(size);
  const Rect whole = inside_margin(size);
  const Flanged section = {
      .b = v.b, .h = v.h, .top_b = v.bf_c, .top_h = v.hf_c, .bottom_b = v.bf, .bottom_h = v.hf};
  std::vector<BarRow> rows = rows_about(v.h - v.a, 1, v.n, v.d, v.b);
  for (BarRow& r : rows_about(v.a, -1, v.n_c, v.d_c, v.b)) rows.push_back(r);
  const Rect room = whole.adjusted(0, 0, -(kLimitBarWidth + 8), 0);
  const double side = kSideCover + std::max(v.d, v.d_c) / 2;
  if (!flanged_section(p, room, section, rows, side)) note(p, room, kNotToScale);
  const Rect bar{room.right() + 8, whole.top, kLimitBarWidth, whole.height};
  limit_bar(p, bar, v.f, {"f=" + v.f_text + "mm", "f/l0=" + v.ratio}, {{v.allowed, v.limit}},
            v.exceeded ? "超过允许挠度" : "满足允许挠度", v.exceeded);
  return p;
}

}  // namespace zh
