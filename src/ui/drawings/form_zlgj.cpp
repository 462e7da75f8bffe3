#include "ui/drawings/form_zlgj.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/drawings/sketch.hpp"

namespace zh {
namespace {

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
  QPointF u[2], n[2];  // along each arm's inner face, away from the corner; across it, inward
  double hb, length;
  QPointF outer;  // the outer corner, hb / sin(α/2) above the inner one

  Arms(const Form_zlgj::Sketch& v) : hb(v.hb) {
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
  QPointF at(int side, double along, double in) const { return u[side] * along + n[side] * in; }
  // Where a line `in` from the inner face of one arm meets the same line of the other.
  double meeting(double in) const { return -in * n[1].x() / u[1].x(); }
};

}  // namespace

void FoldedBeamDrawing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  sketch::begin_picture(p, *this);
  const QRectF whole = QRectF(rect()).adjusted(6, 6, -6, -6);
  const Form_zlgj::Sketch& v = window_.sketch();
  if (!v.drawn) return sketch::note(p, whole, "计算完成后在此绘出折角处附加箍筋");
  if (!drawable(v)) return sketch::note(p, whole, sketch::kNotToScale);
  // A fold this sharp gives the stirrups no length to stand over.
  if (!(v.spread > 0 && v.spacing > 0))
    return sketch::note(p, whole, "箍筋分布长度不为正，不能绘出");
  const Arms a(v);
  const double line = QFontMetricsF(p.font()).height();
  const QPolygonF outline({a.at(0, a.length, 0), QPointF(0, 0), a.at(1, a.length, 0),
                           a.at(1, a.length, a.hb), a.outer, a.at(0, a.length, a.hb)});
  const QRectF room = whole.adjusted(30, line + 12, -30, -(line + 14));
  const sketch::Fit at(outline.boundingRect(), room);
  if (at.length(v.spacing) < 1.2) return sketch::note(p, whole, sketch::kNotToScale);

  const QPolygonF drawn = at(outline);
  sketch::zone(p, drawn, sketch::kConcrete);
  p.drawPolyline(QPolygonF({drawn[0], drawn[1], drawn[2]}));
  p.drawPolyline(QPolygonF({drawn[3], drawn[4], drawn[5]}));
  sketch::break_line(p, drawn[2], drawn[3]);
  sketch::break_line(p, drawn[5], drawn[0]);
  sketch::centre_line(p, at(0, 0) + QPointF(0, 8), at(a.outer) - QPointF(0, 8));

  // The bars: along the outer face, continuous round the corner; along the
  // inner face, each arm's ending where they meet, and those carried on
  // into the other arm's compression zone running straight past it.
  const double in = kCover + v.d + v.d_l / 2, out = a.hb - in;
  const double top = a.meeting(out), inner = a.meeting(in);
  sketch::bar_line(p, at(a.at(0, a.length, out)), at(a.at(0, top, out)), 1.4);
  sketch::bar_line(p, at(a.at(0, top, out)), at(a.at(1, top, out)), 1.4);
  sketch::bar_line(p, at(a.at(1, top, out)), at(a.at(1, a.length, out)), 1.4);
  const double bar = std::max(1.6, at.length(v.d_l));
  for (const int side : {0, 1}) {
    sketch::bar_line(p, at(a.at(side, a.length, in)), at(a.at(side, inner, in)), bar);
    if (v.n_ly < 1) continue;
    // Past the corner up to the other arm's outer bars, or the drawing's end.
    const QPointF other = a.n[1 - side];
    const double rise = -QPointF::dotProduct(a.u[side], other);
    const double reach = rise > 0 ? (out - in * QPointF::dotProduct(a.n[side], other)) / rise : 0;
    sketch::bar_line(p, at(a.at(side, inner, in)), at(a.at(side, -std::min(reach, a.length), in)),
                     bar);
  }
  // The added stirrups, square to each arm, from the corner at their spacing.
  const double width = std::max(1.0, at.length(v.d));
  for (const int side : {0, 1})
    for (int j = 0; j < static_cast<int>(v.per_side); ++j)
      sketch::bar_line(p, at(a.at(side, j * v.spacing, kCover)),
                       at(a.at(side, j * v.spacing, a.hb - kCover)), width);

  // The angle between the arms, each side's length, the height across an arm.
  sketch::angle(p, at(0, 0), 12, -(180 - v.alpha) / 2, -v.alpha, sketch::number(v.alpha) + "°");
  // Each side's length over the outer face, from the corner's square.
  for (const int side : {0, 1})
    sketch::dimension(p, at(a.at(side, 0, a.hb)), at(a.at(side, v.spread, a.hb)),
                      sketch::rounded(v.spread, 0), side ? 14 : -14);
  sketch::dimension(p, at(a.at(1, a.length, 0)), at(a.at(1, a.length, a.hb)), sketch::number(a.hb),
                    -14);
  const double last = (v.per_side - 1) * v.spacing;
  sketch::leader(p, at(a.at(1, last, a.hb * 0.6)), {whole.right(), whole.top() + line / 2},
                 "每侧" + QString::fromStdString(v.stirrups) + " @" + sketch::number(v.spacing),
                 Qt::AlignRight | Qt::AlignVCenter);
  QString bars = "受拉纵筋" + sketch::number(v.n_l) + "D" + sketch::number(v.d_l);
  if (v.n_ly >= 1) bars += "，" + sketch::number(v.n_ly) + "根伸入受压区";
  sketch::leader(p, at(a.at(0, (a.length + v.spread) / 2, in)),
                 {whole.left(), whole.bottom() - line / 2}, bars, Qt::AlignLeft | Qt::AlignVCenter);
  if (out_of_date()) sketch::out_of_date(p, QRectF(rect()));
}

}  // namespace zh
