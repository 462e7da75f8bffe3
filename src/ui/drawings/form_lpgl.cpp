#include "ui/drawings/form_lpgl.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/drawings/sketch.hpp"

namespace zh {
namespace {

const QColor kDense{150, 150, 150, 70};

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
void stirrup_line(QPainter& p, QPointF top, QPointF bottom, double width) {
  sketch::bar_line(p, top, bottom, std::max(width, 1.0));
}

// The stirrup and its spacing as the result names them: "10@100(2)".
QString group(const Form_lpgl::Sketch& v, double spacing) {
  return sketch::number(v.d) + "@" + sketch::number(spacing) + "(" + sketch::number(v.legs) + ")";
}

// The section: b wide, drawn twice as deep (the window knows no height), the
// outer stirrup through the outer legs and one inner stirrup for every two
// inner legs; a bar in each bend, of 20 mm (the bars are not this window's),
// smaller where the legs stand closer.
void section(QPainter& p, const Form_lpgl::Sketch& v, const QRectF& room) {
  const double b = v.b, h = 2 * b;
  const sketch::Fit at(QRectF(0, 0, b, h), room.adjusted(8, 0, -8, -(14 + 4)));
  sketch::hatched(p, at(QRectF(0, 0, b, h)), 6);
  const int legs = static_cast<int>(v.legs);
  std::vector<double> x;
  for (int k = 0; k < legs; ++k) x.push_back(kCover + (b - 2 * kCover) * k / (legs - 1));
  const double w = at.length(v.d);
  sketch::hoop(p, at(QRectF(QPointF(x.front(), kCover), QPointF(x.back(), h - kCover))), w);
  for (int k = 1; k + 1 < legs - 1; k += 2)
    sketch::hoop(
        p, at(QRectF(QPointF(x[k], kCover + 1.5 * v.d), QPointF(x[k + 1], h - kCover - 1.5 * v.d))),
        w);
  const double r = std::max(1.5, at.length(std::min(10.0, (x[1] - x[0]) / 3)));
  for (const double xk : x)
    for (const double y : {kCover + v.d + 10, h - kCover - v.d - 10}) sketch::bar(p, at(xk, y), r);
  sketch::dimension(p, at(0, h), at(b, h), sketch::number(b), -14);
  sketch::label(p, at(b / 2, 0) - QPointF(0, 10), "梁截面", Qt::AlignCenter);
}

}  // namespace

// The window knows neither the span nor the height: the beam is drawn with
// a few of each zone's stirrups to their spacings, the middle of the
// ordinary zone left out; the first stirrup stands 50 mm from the support.
void StirrupZonesDrawing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  sketch::begin_picture(p, *this);
  const QRectF whole = QRectF(rect()).adjusted(6, 6, -6, -6);
  const Form_lpgl::Sketch& v = window_.sketch();
  if (!v.drawn) return sketch::note(p, whole, "计算完成后在此绘出梁的箍筋");
  if (!drawable(v)) return sketch::note(p, whole, sketch::kNotToScale);
  const double s = v.s, dense = s / 2;
  const double last_dense = kFirst + kDenseGaps * dense;
  const double half = last_dense + (kOrdinary + 0.5) * s;  // to the middle left out
  const double boundary = last_dense + s / 2;
  const double line = QFontMetricsF(p.font()).height();

  // The beam with its labels above and two tiers of dimensions below, in
  // the middle of the picture's height.
  const QRectF elevation_room = whole.adjusted(kColumn, 0, -kSection - kColumn, 0);
  const double k = (elevation_room.width() - kBreak) / (2 * half);
  const double above = line + 14, below = 2 * kTier + line;
  const double depth = std::min(64.0, elevation_room.height() - above - below);
  const double top = whole.top() + std::max(above, (whole.height() - depth - below + above) / 2);
  const double bottom = top + depth;
  // Along the beam from the left support's face; the right half mirrors the left.
  const auto x_at = [&](double mm, bool right) {
    return elevation_room.left() + (right ? (2 * half - mm) * k + kBreak : mm * k);
  };
  const double left_end = x_at(0, false), right_end = x_at(0, true);
  for (const double face : {left_end - kColumn, right_end}) {
    const QRectF column(face, top - 8, kColumn, depth + 16);
    sketch::hatched(p, column, 6);
    sketch::break_line(p, column.topLeft(), column.topRight());
    sketch::break_line(p, column.bottomLeft(), column.bottomRight());
  }
  for (const bool right : {false, true}) {
    const double x0 = x_at(0, right), x1 = x_at(half, right);
    sketch::elevation(p, QRectF(QPointF(std::min(x0, x1), top), QPointF(std::max(x0, x1), bottom)));
    sketch::zone(p,
                 QRectF(QPointF(std::min(x0, x_at(boundary, right)), top),
                        QPointF(std::max(x0, x_at(boundary, right)), bottom)),
                 kDense);
    sketch::break_line(p, {x1, top}, {x1, bottom});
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
  const auto span = [&](double a, bool a_right, double b, bool b_right, const QString& text,
                        double offset) {
    const double y = offset > 0 ? top : bottom;
    sketch::dimension(p, {x_at(a, a_right), y}, {x_at(b, b_right), y}, text, offset);
  };
  span(0, false, boundary, false, group(v, dense), 10);
  span(boundary, false, boundary, true, group(v, s), 10);
  span(boundary, true, 0, true, group(v, dense), 10);
  span(0, false, kFirst, false, sketch::number(kFirst), -10);
  span(kFirst + 2 * dense, false, kFirst + 3 * dense, false, sketch::number(dense), -10);
  span(last_dense, false, last_dense + s, false, sketch::number(s), -10);
  span(0, false, boundary, false, "加密区", -(10 + kTier));
  span(boundary, false, boundary, true, "非加密区", -(10 + kTier));
  span(boundary, true, 0, true, "加密区", -(10 + kTier));

  section(p, v,
          QRectF(whole.right() - kSection, whole.top() + line + 4, kSection,
                 whole.height() - line - 4));
  if (out_of_date()) sketch::out_of_date(p, QRectF(rect()));
}

}  // namespace zh
