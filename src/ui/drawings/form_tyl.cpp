#include "ui/drawings/form_tyl.hpp"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "core/numeric.hpp"
#include "ui/drawings/sketch.hpp"

namespace zh {
namespace {

constexpr double kDegree = M_PI / 180;

// The sketch is drawn in units of the wall height, y upward; the angles are
// drawn within a range that keeps the wall readable, the labels give them as typed.
struct Wall {
  double alpha, beta, delta;  // degrees, as drawn
  QPointF toe, heel, back_top, front_top;
  QPointF surface_end;  // the fill surface, from the top of the back
  double fill_right = 0;
};

Wall wall(double alpha, double beta, double delta) {
  Wall w;
  w.alpha = std::clamp(alpha, 50.0, 130.0);
  w.beta = std::clamp(beta, -30.0, 40.0);
  w.delta = std::clamp(delta, -40.0, 40.0);
  w.heel = {0, 0};
  // The back rises from the heel at α from the base, measured inside the wall:
  // below 90 degrees the fill rests on it.
  w.back_top = {-std::cos(w.alpha * kDegree) / std::sin(w.alpha * kDegree), 1};
  w.front_top = w.back_top - QPointF(0.35, 0);
  w.toe = {std::min(w.front_top.x(), -0.45), 0};
  // A steep slope is drawn over a shorter run, so the wall keeps its size.
  const double rise = std::tan(std::fabs(w.beta) * kDegree);
  const double run = std::max(std::max(w.back_top.x(), 0.0) + 1.3 - w.back_top.x(), 0.9);
  w.fill_right = w.back_top.x() + (rise * run > 0.7 ? std::max(0.7 / rise, 0.9) : run);
  const double drawn_run = w.fill_right - w.back_top.x();
  w.surface_end = w.back_top + QPointF(drawn_run, drawn_run * std::tan(w.beta * kDegree));
  return w;
}

QString degrees(const char* symbol, double value) {
  return QString::fromUtf8(symbol) + "=" + QString::fromStdString(text(value)) + "°";
}

}  // namespace

void RetainingWallSketch::paintEvent(QPaintEvent*) {
  const Wall w = wall(value("txt_a"), value("txt_B"), value("txt_d"));
  const double top = std::max({w.surface_end.y(), w.back_top.y()}) + 0.3;  // room for q
  const double bottom = std::min(w.surface_end.y(), 0.0) - 0.12;
  const double left = std::min(w.toe.x(), w.front_top.x()) - 0.35;  // room for H
  const double right = w.fill_right + 0.05;
  const double margin = 10;
  const double scale =
      std::min((width() - 2 * margin) / (right - left), (height() - 2 * margin) / (top - bottom));
  const QPointF origin((width() - (right - left) * scale) / 2 - left * scale,
                       (height() + (top - bottom) * scale) / 2 + bottom * scale);
  const auto at = [&](QPointF m) { return origin + QPointF(m.x() * scale, -m.y() * scale); };

  QPainter p(this);
  sketch::begin(p, 8.5);
  p.fillRect(rect(), Qt::white);

  // The fill behind the back, down to the base, and the ground in front of the toe.
  sketch::soil(
      p, QPolygonF({at(w.heel), at(w.back_top), at(w.surface_end),
                    at({w.fill_right, std::min(w.surface_end.y(), 0.0)}), at({w.fill_right, 0})}));
  p.drawLine(at(w.back_top), at(w.surface_end));
  sketch::ground(p, at({left + 0.1, 0}), at({w.fill_right, 0}));
  sketch::hatched(p, QPolygonF({at(w.toe), at(w.heel), at(w.back_top), at(w.front_top)}));

  // The surface load as a row of arrows standing on the fill surface.
  const QPointF along = w.surface_end - w.back_top;
  constexpr int kArrows = 6;
  for (int i = 0; i < kArrows; ++i) {
    const QPointF foot = w.back_top + along * ((i + 0.6) / (kArrows + 0.2));
    sketch::arrow(p, at(foot + QPointF(0, 0.2)), at(foot), 5);
  }
  p.drawLine(at(w.back_top + along * (0.6 / 6.2) + QPointF(0, 0.2)),
             at(w.back_top + along * (5.6 / 6.2) + QPointF(0, 0.2)));
  sketch::label(p, at(w.back_top + along * 0.5 + QPointF(0, 0.2)),
                "q=" + QString::fromStdString(text(value("txt_q"))) + "kN/m2", Qt::AlignBottom);

  // The height, on the face away from the fill.
  const double face = std::min(w.toe.x(), w.front_top.x());
  sketch::dimension(p, at({face, 0}), at({face, 1}),
                    "H=" + QString::fromStdString(text(value("txt_h"))) + "m", 14);

  // α inside the wall at the heel, between the base and the back.
  sketch::angle(p, at(w.heel), 0.16 * scale, 180 - w.alpha, w.alpha, degrees("α", value("txt_a")));
  // β at the top of the back, from the horizontal to the fill surface.
  sketch::guide(p, at(w.back_top), at(w.back_top + QPointF(0.45, 0)));
  sketch::angle(p, at(w.back_top), 0.3 * scale, std::min(0.0, w.beta), std::fabs(w.beta),
                degrees("β", value("txt_B")));

  // Ea on the back at a third of the height, turned by δ from the normal
  // toward the heel: the fill settles along the back as the wall gives way.
  const double a = w.alpha * kDegree, d = w.delta * kDegree;
  const QPointF up_back(-std::cos(a), std::sin(a));
  const QPointF into_wall(-std::sin(a), -std::cos(a));
  const QPointF load = into_wall * std::cos(d) - up_back * std::sin(d);
  const QPointF point = w.heel + (w.back_top - w.heel) / 3;
  sketch::guide(p, at(point), at(point - into_wall * 0.55));
  QPen red = p.pen();
  red.setColor(sketch::kSteel);
  red.setWidthF(1.6);
  p.save();
  p.setPen(red);
  sketch::arrow(p, at(point - load * 0.6), at(point), 7);
  p.restore();
  sketch::label(p, at(point - load * 0.68), "Ea", Qt::AlignCenter, sketch::kSteel);
  const double normal_deg = std::atan2(-into_wall.y(), -into_wall.x()) / kDegree;
  const double load_deg = std::atan2(-load.y(), -load.x()) / kDegree;
  sketch::angle(p, at(point), 0.34 * scale, std::min(normal_deg, load_deg),
                std::fabs(normal_deg - load_deg), degrees("δ", value("txt_d")));
}

}  // namespace zh
