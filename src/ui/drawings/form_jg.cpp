#include "ui/drawings/form_jg.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "ui/drawings/sketch.hpp"

namespace zh {
namespace {

constexpr double kMostBars = 200;  // a row of more is not drawn bar by bar
constexpr double kThinnest = 0.8;  // a bar drawn thinner than this is not to scale
constexpr double kPlate = 2.5;     // a plate is drawn at least this thick, to be seen
constexpr double kTier = 17;       // between tiers of dimensions
const QColor kUPlate{70, 70, 90};

bool drawable(const Form_jg::Sketch& v) {
  for (const double x :
       {v.b, v.h, v.a, v.d, v.n, v.d_top, v.n_top, v.t, v.bottom, v.top, v.tU, v.bu, v.Lu, v.sU})
    if (!std::isfinite(x)) return false;
  return v.b > 0 && v.h > 0 && v.a >= 0 && 2 * v.a < v.h && v.n <= kMostBars &&
         v.n_top <= kMostBars && (v.n < 1 || v.d > 0) && (v.n_top < 1 || v.d_top > 0) && v.t >= 0 &&
         (!v.u || (v.Lu > 0 && v.Lu <= v.h && v.tU >= 0));
}

QString bars(double n, double d) {
  return sketch::number(n) + "D" + sketch::number(d);
}

// A plate: dark, as thick as it is to scale but never thinner than kPlate.
void plate(QPainter& p, QRectF r, const QColor& colour) {
  if (r.height() < kPlate) r.adjust(0, -(kPlate - r.height()) / 2, 0, (kPlate - r.height()) / 2);
  if (r.width() < kPlate) r.adjust(-(kPlate - r.width()) / 2, 0, (kPlate - r.width()) / 2, 0);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRect(r);
  p.restore();
}

}  // namespace

// The window gives only the bars' centroid a (砼保护层): the bars keep a - 10
// to their surface at the sides as well, and the second row of 双排 stands a
// clear d, and 25 mm at least, from the first, the two about a.
void PlatedBeamDrawing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  sketch::begin_picture(p, *this);
  const QRectF whole = QRectF(rect()).adjusted(6, 6, -6, -6);
  const Form_jg::Sketch& v = window_.sketch();
  if (!v.drawn) return sketch::note(p, whole, "计算完成后在此绘出加固后的梁截面");
  if (!drawable(v)) return sketch::note(p, whole, sketch::kNotToScale);
  const double b = v.b, h = v.h, t = v.t, tU = v.u ? v.tU : 0;
  const double below = v.bottom > 0 ? t : 0, above = v.top > 0 ? t : 0;
  const double wide = std::max({b + 2 * tU, v.bottom, v.top});
  const QFontMetricsF fm(p.font());
  const double line = fm.height();
  const QString top_plate = "面板 " + sketch::number(t) + "×" + sketch::number(v.top);
  const QString bottom_plate = "底板 " + sketch::number(t) + "×" + sketch::number(v.bottom);
  const QString u_plate =
      "U板 " + sketch::number(v.tU) + "×" + sketch::number(v.bu) + "@" + sketch::number(v.sU);
  double labels = 0;
  for (const QString& s : {top_plate, bottom_plate, u_plate, "面筋 " + bars(v.n_top, v.d_top),
                           "底筋 " + bars(v.n, v.d)})
    labels = std::max(labels, fm.horizontalAdvance(s));
  const double left = (v.u ? 14 + kTier : 14) + line;
  const double top_room = v.top > 0 ? 14 + line : 8,
               bottom_room = (v.bottom > 0 ? 2 : 1) * kTier + line;
  const QRectF room = whole.adjusted(left, top_room, -(labels + 12), -bottom_room);
  const double x0 = (wide - b) / 2;  // the beam's left face
  const sketch::Fit at(QRectF(0, -above, wide, h + above + below + tU), room);
  const double thinnest = std::min(v.n >= 1 ? v.d : 1e9, v.n_top >= 1 ? v.d_top : 1e9);
  if (thinnest < 1e9 && at.length(thinnest) < kThinnest)
    return sketch::note(p, whole, sketch::kNotToScale);

  const QRectF beam = at(QRectF(x0, 0, b, h));
  sketch::hatched(p, beam, 7);
  // The bars: the top row a from the top face, the bottom one or two rows about a.
  const double side_cover = std::max(v.a - 10, 0.0);
  if (v.n_top >= 1)
    for (const double x :
         sketch::bars_across(static_cast<int>(v.n_top), b, side_cover + v.d_top / 2))
      sketch::bar(p, at(x0 + x, v.a), at.length(v.d_top) / 2);
  if (v.n >= 1) {
    const double pitch = v.d + std::max(25.0, v.d);
    const int lower = v.two_rows ? static_cast<int>(std::ceil(v.n / 2)) : static_cast<int>(v.n);
    const int upper = static_cast<int>(v.n) - lower;
    const double y = h - v.a + (upper > 0 ? pitch / 2 : 0);
    for (const double x : sketch::bars_across(lower, b, side_cover + v.d / 2))
      sketch::bar(p, at(x0 + x, y), at.length(v.d) / 2);
    for (const double x : sketch::bars_across(upper, b, side_cover + v.d / 2))
      sketch::bar(p, at(x0 + x, y - pitch), at.length(v.d) / 2);
  }
  // The plates, centred on the beam; the U plates up both sides from under the soffit.
  const double mid = wide / 2;
  if (v.top > 0) plate(p, at(QRectF(mid - v.top / 2, -t, v.top, t)), sketch::kInk);
  if (v.bottom > 0) plate(p, at(QRectF(mid - v.bottom / 2, h, v.bottom, t)), sketch::kInk);
  if (v.u) {
    plate(p, at(QRectF(x0 - tU, h - v.Lu, tU, v.Lu + below + tU)), kUPlate);
    plate(p, at(QRectF(x0 + b, h - v.Lu, tU, v.Lu + below + tU)), kUPlate);
    plate(p, at(QRectF(x0 - tU, h + below, b + 2 * tU, tU)), kUPlate);
  }

  // Labels on the right: each plate beyond its face, each row of bars inside it.
  const double right = at(wide, 0).x() + 8;
  const auto beside = [&](double y_mm, double shift, const QString& text) {
    sketch::label(p, QPointF(right, at(0, y_mm).y() + shift), text,
                  Qt::AlignLeft | Qt::AlignVCenter);
  };
  if (v.top > 0) beside(-t, -line / 2, top_plate);
  if (v.n_top >= 1) beside(v.a, line / 2, "面筋 " + bars(v.n_top, v.d_top));
  if (v.n >= 1) beside(h - v.a, -line / 2, "底筋 " + bars(v.n, v.d));
  if (v.bottom > 0) beside(h + below + tU, line / 2, bottom_plate);
  if (v.u) beside(h - v.Lu, -line / 2, u_plate);

  // Dimensions: the depth and the U plates' height on the left, the plates'
  // widths above and below, the beam's width below them.
  sketch::dimension(p, at(0, h), at(0, 0), sketch::number(h), v.u ? 14 + kTier : 14);
  if (v.u) sketch::dimension(p, at(0, h), at(0, h - v.Lu), sketch::number(v.Lu), 14);
  const double base = h + below + tU;
  if (v.top > 0)
    sketch::dimension(p, at(mid - v.top / 2, -t), at(mid + v.top / 2, -t), sketch::number(v.top),
                      14);
  if (v.bottom > 0)
    sketch::dimension(p, at(mid - v.bottom / 2, base), at(mid + v.bottom / 2, base),
                      sketch::number(v.bottom), -14);
  sketch::dimension(p, at(x0, base), at(x0 + b, base), sketch::number(b),
                    v.bottom > 0 ? -(14 + kTier) : -14);
  if (out_of_date()) sketch::out_of_date(p, QRectF(rect()));
}

}  // namespace zh
