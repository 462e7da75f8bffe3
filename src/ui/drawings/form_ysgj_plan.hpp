#pragma once
// The plan of a shear wall end with its confined zone, laid out in mm: the
// concrete outline, the two segments of the zone, the stirrup legs, where the
// bars stand and the dimensions. The drawing maps it onto the picture.

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

namespace zh {

// What the last press found, as its fields show it (lengths in mm).
struct WallEndValues {
  int type = 0;  // 1 plain end, 2 T, 3 L, 4 end column
  double bw = 0, bf = 0, bc = 0, dv = 0;
  double l1 = 0, lc = 0, l1f = 0, lcf = 0;
  // Leg counts; negative where the press showed none.
  double nw = -1, nf = -1, nwa = -1, nfa = -1;
  double bars = 0;
  QString bw_text, bf_text, bc_text, l1_text, lc_text, l1f_text, lcf_text, bars_text;
};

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
bool drawable(const WallEndValues& v);
WallPlan wall_plan(const WallEndValues& v);

}  // namespace zh
