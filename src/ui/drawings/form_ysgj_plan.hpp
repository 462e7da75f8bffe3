#pragma once
// The plan of a shear wall end with its confined zone, laid out in mm: the
// concrete outline, the two segments of the zone, the stirrup legs, where the
// bars stand and the dimensions. The drawing maps it onto the picture.

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

#include "wall/boundary.hpp"

namespace zh {

struct WallPlan {
  // A dimension from a to b, `tier` steps away from the member: positive to
  // the left seen from a to b, as the dimension mark takes it.
  struct Dimension {
    QPointF a, b;
    QString label;
    int tier = 1;
  };
  QPolygonF outline;
  std::vector<QLineF> cuts;           // ends where the drawn wall is cut short
  std::vector<QRectF> first, second;  // the segments of the confined zone
  std::vector<QLineF> legs;           // stirrup legs, along their centre lines
  QPolygonF core;                     // the first segment's stirrup, where its bars stand
  double bars = 0;
  std::vector<Dimension> dimensions;
  std::vector<QLineF> extensions;  // from the web's face to a baseline beyond a flange
  QString note;                    // written across the first segment's widest part
  QPointF note_at;
  QString first_legend, second_legend;  // what each segment holds
};

// False when the values cannot be drawn (no press yet, or a size that is
// not positive).
bool drawable(const WallEndSketch& v);
WallPlan wall_plan(const WallEndSketch& v);

}  // namespace zh
