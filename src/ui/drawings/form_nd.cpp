#include "ui/drawings/form_nd.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/drawings/service.hpp"
#include "ui/drawings/sketch.hpp"

namespace zh {
namespace {

// The window gives only the bars' centroid a: the bars keep the beams' 25 mm
// cover at the sides and stand a clear d, and 25 mm at least, apart, in as
// many rows about a as the web needs.
constexpr double kSideCover = 25;

std::vector<sketch::BarRow> rows_about(double centre, double toward_face, double n, double d,
                                       double b) {
  std::vector<sketch::BarRow> rows;
  if (!(n >= 1) || !(d > 0) || !std::isfinite(n)) return rows;
  const double clear = std::max(25.0, d), pitch = d + clear;
  const double per_row = std::max(1.0, std::floor((b - 2 * kSideCover + clear) / pitch));
  const double count = std::ceil(n / per_row);
  // More rows than any section holds: the bars crowd one row, as they crowd the web.
  if (count > 20) return {{centre, n, d, sketch::number(n) + "D" + sketch::number(d)}};
  const auto many = static_cast<int>(count);
  for (int k = 0; k < many; ++k) {
    const double held = k + 1 < many ? per_row : n - (many - 1) * per_row;
    rows.push_back({centre + toward_face * ((many - 1) / 2.0 - k) * pitch, held, d, {}});
  }
  rows.front().label = sketch::number(n) + "D" + sketch::number(d);
  return rows;
}

}  // namespace

void DeflectionDrawing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  sketch::begin_picture(p, *this);
  const QRectF whole = QRectF(rect()).adjusted(6, 6, -6, -6);
  const Form_nd::Sketch& v = window_.sketch();
  if (!v.drawn) return sketch::note(p, whole, "计算完成后在此绘出截面及挠度");
  const sketch::Flanged section = {
      .b = v.b, .h = v.h, .top_b = v.bf_c, .top_h = v.hf_c, .bottom_b = v.bf, .bottom_h = v.hf};
  std::vector<sketch::BarRow> rows = rows_about(v.h - v.a, 1, v.n, v.d, v.b);
  for (sketch::BarRow& r : rows_about(v.a, -1, v.n_c, v.d_c, v.b)) rows.push_back(r);
  const QRectF room = whole.adjusted(0, 0, -(sketch::kLimitBarWidth + 8), 0);
  const double side = kSideCover + std::max(v.d, v.d_c) / 2;
  if (!sketch::flanged_section(p, room, section, rows, side))
    sketch::note(p, room, sketch::kNotToScale);
  const QRectF bar(room.right() + 8, whole.top(), sketch::kLimitBarWidth, whole.height());
  sketch::limit_bar(
      p, bar, v.f,
      {"f=" + QString::fromStdString(v.f_text) + "mm", "f/l0=" + QString::fromStdString(v.ratio)},
      {{v.allowed, QString::fromStdString(v.limit)}}, v.exceeded ? "超过允许挠度" : "满足允许挠度",
      v.exceeded);
  if (out_of_date()) sketch::out_of_date(p, QRectF(rect()));
}

}  // namespace zh
