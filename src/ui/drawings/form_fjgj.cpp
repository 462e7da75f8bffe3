#include "ui/drawings/form_fjgj.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/drawings/sketch.hpp"

namespace zh {
namespace {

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

void HangerDrawing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  sketch::begin_picture(p, *this);
  const QRectF whole = QRectF(rect()).adjusted(6, 6, -6, -6);
  const Form_fjgj::Sketch& v = window_.sketch();
  if (!v.drawn) return sketch::note(p, whole, "计算完成后在此绘出附加钢筋布置");
  if (!sizes_given(v)) return sketch::note(p, whole, "输入次梁宽、次梁高和主梁高后在此绘出布置");
  if (!drawable(v)) return sketch::note(p, whole, sketch::kNotToScale);
  const Layout l = laid_out(v);
  const double line = QFontMetricsF(p.font()).height();
  const QRectF room = whole.adjusted(14 + 2 * kTier, 2 * line + 22, -8, -(14 + kTier + line));
  const sketch::Fit at(QRectF(-l.half, 0, 2 * l.half, l.hm), room);
  if (at.length(kClear + v.d) < 1.5) return sketch::note(p, whole, sketch::kNotToScale);

  // The main beam in elevation, cut off at both ends; the secondary beam in section.
  const QRectF main = at(QRectF(-l.half, 0, 2 * l.half, l.hm));
  sketch::elevation(p, main);
  sketch::break_line(p, main.topLeft(), main.bottomLeft());
  sketch::break_line(p, main.topRight(), main.bottomRight());
  sketch::hatched(p, at(QRectF(-l.b / 2, 0, l.b, l.hc)), 7);
  sketch::centre_line(p, at(0, 0) - QPointF(0, 6), at(0, l.hm) + QPointF(0, 6));

  const double width = std::max(1.0, at.length(v.d));
  for (const double x : l.stirrups)
    for (const double side : {-1.0, 1.0})
      sketch::bar_line(p, at(side * x, kCover), at(side * x, l.hm - kCover), width);
  if (v.hangers) {
    const QPolygonF hanger({at(-l.end, l.top_y), at(-l.rise_end, l.top_y), at(-l.bend, l.bottom_y),
                            at(l.bend, l.bottom_y), at(l.rise_end, l.top_y), at(l.end, l.top_y)});
    for (int k = 0; k + 1 < hanger.size(); ++k)
      sketch::bar_line(p, hanger[k], hanger[k + 1], std::max(1.8, at.length(v.d_h)));
    const QPointF vertex = at(l.bend, l.bottom_y);
    sketch::guide(p, vertex, vertex + QPointF(26, 0));
    sketch::angle(p, vertex, 18, 0, v.alpha, sketch::number(v.alpha) + "°");
  }

  // The load on the secondary beam, and what carries it.
  const QPointF load = at(0, 0);
  sketch::arrow(p, load - QPointF(0, 22), load, 6);
  sketch::label(p, load - QPointF(-4, 22), "F=" + sketch::number(v.F) + "kN",
                Qt::AlignLeft | Qt::AlignVCenter);
  if (!l.stirrups.empty()) {
    const double x = l.stirrups[l.stirrups.size() / 2];
    sketch::leader(p, at(x, l.hm * 0.3), {main.right() - 4, whole.top() + line / 2 + 2},
                   "每侧" + QString::fromStdString(v.stirrups), Qt::AlignRight | Qt::AlignVCenter);
  }
  if (v.hangers)
    sketch::leader(p, at(-(l.rise_end + l.end) / 2, l.top_y),
                   {main.left() + 4, whole.top() + 1.5 * line + 8},
                   QString::fromStdString(v.hanger_bars), Qt::AlignLeft | Qt::AlignVCenter);
  else if (v.F < 100)
    sketch::label(p, {main.left() + 4, whole.top() + 1.5 * line + 8}, "不用配吊筋",
                  Qt::AlignLeft | Qt::AlignVCenter);

  // Left: the secondary beam's height and the difference below it, then the
  // main beam's; below: each side's range and the secondary beam's width.
  sketch::guide(p, at(-l.b / 2, l.hc), at(-l.half, l.hc));
  sketch::dimension(p, at(-l.half, l.hc), at(-l.half, 0), sketch::number(l.hc), 12);
  sketch::dimension(p, at(-l.half, l.hm), at(-l.half, l.hc), sketch::number(l.h1), 12);
  sketch::dimension(p, at(-l.half, l.hm), at(-l.half, 0), sketch::number(l.hm), 12 + kTier);
  const double edge = l.b / 2;
  sketch::dimension(p, at(-edge - l.range, l.hm), at(-edge, l.hm), sketch::number(l.range), -12);
  sketch::dimension(p, at(-edge, l.hm), at(edge, l.hm), sketch::number(l.b), -12);
  sketch::dimension(p, at(edge, l.hm), at(edge + l.range, l.hm), sketch::number(l.range), -12);
  if (out_of_date()) sketch::out_of_date(p, QRectF(rect()));
}

}  // namespace zh
