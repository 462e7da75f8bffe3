#include "ui/drawings/form_ysgj.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "ui/drawings/sketch.hpp"

namespace zh {
namespace {

const QColor kFirst{150, 150, 150, 120};  // the first segment, characteristic value 0.2
const QColor kSecond{200, 200, 200, 90};  // the second, 0.1

constexpr double kMargin = 62;    // room for two tiers of dimensions and their values
constexpr double kTier = 17;      // between tiers of dimensions
constexpr double kThinnest = 22;  // a wall thinner than this on screen is drawn thicker

// The plan in mm onto the picture: uniform where it can be, with a thin
// wall's thickness drawn at least kThinnest so its legs stay apart.
struct Mapping {
  QRectF box;
  double sx = 1, sy = 1;
  QPointF origin;

  Mapping(const QRectF& plan, const QRectF& room, double across_web, double across_flange)
      : box(plan) {
    const double s = std::min(room.width() / box.width(), room.height() / box.height());
    sx = sy = s;
    if (across_web * sy < kThinnest)
      sy = std::min(room.height() / box.height(), kThinnest / across_web);
    if (across_flange > 0 && across_flange * sx < kThinnest)
      sx = std::min(room.width() / box.width(), kThinnest / across_flange);
    origin = room.center() - QPointF(box.width() * sx, box.height() * sy) / 2;
  }
  QPointF operator()(QPointF mm) const {
    return origin + QPointF((mm.x() - box.left()) * sx, (mm.y() - box.top()) * sy);
  }
  QLineF operator()(const QLineF& l) const { return {(*this)(l.p1()), (*this)(l.p2())}; }
  QRectF operator()(const QRectF& r) const {
    return {(*this)(r.topLeft()), (*this)(r.bottomRight())};
  }
  QPolygonF operator()(const QPolygonF& poly) const {
    QPolygonF out;
    for (const QPointF& p : poly) out << (*this)(p);
    return out;
  }
};

// A legend line: the segment's tint, then what it holds.
void legend_line(QPainter& p, QPointF at, const QColor& tint, const QString& text) {
  const QRectF swatch(at.x(), at.y() - 5, 14, 10);
  sketch::zone(p, swatch, tint);
  p.drawRect(swatch);
  sketch::label(p, {swatch.right() + 4, at.y()}, text, Qt::AlignLeft | Qt::AlignVCenter,
                sketch::kSteel);
}

void centred_note(QPainter& p, const QRectF& area, const QString& text) {
  p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// Dimensions stand a tier apart, the first one clear of the member.
double offset(int tier) {
  return (tier > 0 ? 1 : -1) * (14 + kTier * (std::abs(tier) - 1));
}

// The zone under the hatching, then the concrete, the steel and the dimensions.
void draw(QPainter& p, const WallPlan& plan, const Mapping& map) {
  for (const QRectF& r : plan.second) sketch::zone(p, map(r), kSecond);
  for (const QRectF& r : plan.first) sketch::zone(p, map(r), kFirst);
  sketch::hatched(p, map(plan.outline), 7);
  for (const QLineF& cut : plan.cuts) sketch::break_line(p, map(cut.p1()), map(cut.p2()));
  for (const QLineF& leg : plan.legs) sketch::stirrup(p, map(leg));
  sketch::bars_along(p, map(plan.core), plan.bars, 2.6);
  for (const QLineF& e : plan.extensions) sketch::extension(p, map(e.p1()), map(e.p2()));
  if (!plan.note.isEmpty()) sketch::label(p, map(plan.note_at), plan.note);
  for (const WallPlan::Dimension& d : plan.dimensions)
    sketch::dimension(p, map(d.a), map(d.b), d.label, offset(d.tier));
}

}  // namespace

void WallEndDrawing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  sketch::begin(p, 9);
  p.fillRect(rect(), Qt::white);
  const QRectF whole = QRectF(rect()).adjusted(6, 6, -6, -6);
  const WallEndSketch& v = window_.sketch();
  if (!v.drawn) return centred_note(p, whole, "计算完成后在此绘出墙端平面");
  if (!drawable(v)) return centred_note(p, whole, "本次尺寸不能按比例绘出");
  const WallPlan plan = wall_plan(v);
  // Inputs changed since, or the last press stopped: the picture is of the
  // last press that got this far.
  if (out_of_date())
    sketch::label(p, whole.topLeft(), "图示为上次计算结果", Qt::AlignLeft | Qt::AlignTop,
                  QColor(110, 110, 110));

  // The legend takes the foot of the picture, the plan the rest.
  std::vector<std::pair<const QColor*, QString>> legend;
  if (!plan.first_legend.isEmpty()) legend.emplace_back(&kFirst, plan.first_legend);
  if (!plan.second_legend.isEmpty()) legend.emplace_back(&kSecond, plan.second_legend);
  const double line = QFontMetricsF(p.font()).height() + 4;
  const double foot_height = static_cast<double>(legend.size()) * line;
  const QRectF room = whole.adjusted(kMargin, kMargin * 0.75, -kMargin, -kMargin - foot_height);
  if (room.width() < kThinnest || room.height() < kThinnest) return;
  // Every plan runs the web along x, so its thickness is across y; a
  // flange's thickness is across x.
  const bool flanged = v.type == WallEnd::Tee || v.type == WallEnd::Corner;
  draw(p, plan, Mapping(plan.outline.boundingRect(), room, v.bw, flanged ? v.bf : 0));

  QPointF foot(whole.left() + 4, whole.bottom() - foot_height + line / 2);
  for (const auto& [tint, text] : legend) {
    legend_line(p, foot, *tint, text);
    foot.ry() += line;
  }
}

}  // namespace zh
