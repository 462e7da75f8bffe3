/*
 * Turns a picture's list of items into QPainter calls. paint works out one transform with
 * placement, lays it over the caller's, then walks the items in list order, so later ones cover
 * earlier ones, and std::visit picks the draw overload for each. The overloads set the pen and
 * brush they need, as both carry over from the item before. device_rect goes through the same
 * placement and rounding as the exposed test in paint, so the two agree on where a box lands.
 */
#include "ui/drawings/painter.hpp"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "drawing/geometry.hpp"
#include "drawing/text.hpp"

namespace zh {
namespace {

using namespace drawing;

QPointF q(Point p) {
  return {p.x, p.y};
}

QColor q(Colour c) {
  QColor out(c.r, c.g, c.b);
  out.setAlphaF(static_cast<float>(c.alpha));
  return out;
}

QPolygonF q(const Points& ps) {
  QPolygonF out;
  for (const Point p : ps) out << q(p);
  return out;
}

// The pen of a stroke: its width in the picture's units (so lines keep their
// weight beside the text on a high-density screen), dashes in widths.
QPen pen(const std::optional<Stroke>& s) {
  // No stroke gives a pen that draws nothing, so callers pass their optional stroke on untested.
  if (!s) return Qt::NoPen;
  QPen out(q(s->colour));
  out.setCosmetic(false);
  out.setWidthF(s->width);
  if (s->round) {
    out.setCapStyle(Qt::RoundCap);
    out.setJoinStyle(Qt::RoundJoin);
  }
  if (s->dash == Dash::Dashed) out.setStyle(Qt::DashLine);
  if (s->dash == Dash::Centre) out.setDashPattern({12, 3, 2, 3});
  return out;
}

QBrush brush(const std::optional<Colour>& c) {
  return c ? QBrush(q(*c)) : QBrush(Qt::NoBrush);
}

void draw(QPainter& p, const Line& l) {
  p.setPen(pen(l.stroke));
  p.drawLine(q(l.a), q(l.b));
}

void draw(QPainter& p, const Path& path) {
  const QPolygonF points = q(path.points);
  // An open path is only stroked: its fill and hatch are ignored.
  if (!path.closed) {
    p.setPen(pen(path.stroke));
    p.drawPolyline(points);
    return;
  }
  // Fill, hatching and outline go down in that order, so the outline covers the ends of the hatch
  // lines. The brush must be cleared before the last polygon, or its fill would hide the hatching.
  if (path.hatch > 0) {
    if (path.fill) {
      p.setPen(Qt::NoPen);
      p.setBrush(brush(path.fill));
      p.drawPolygon(points);
    }
    p.setPen(pen(kHatchLines));
    for (const Segment& s : hatch_lines(path.points, path.hatch)) p.drawLine(q(s.a), q(s.b));
    p.setPen(pen(path.stroke));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(points);
    return;
  }
  p.setPen(pen(path.stroke));
  p.setBrush(brush(path.fill));
  p.drawPolygon(points);
}

void draw(QPainter& p, const Circle& c) {
  p.setPen(pen(c.stroke));
  p.setBrush(brush(c.fill));
  p.drawEllipse(q(c.centre), c.r, c.r);
}

void draw(QPainter& p, const Box& b) {
  p.setPen(pen(b.stroke));
  p.setBrush(brush(b.fill));
  const QRectF r(b.rect.left, b.rect.top, b.rect.width, b.rect.height);
  if (b.radius > 0)
    p.drawRoundedRect(r, b.radius, b.radius);
  else
    p.drawRect(r);
}

void draw(QPainter& p, const Arc& a) {
  p.setPen(pen(a.stroke));
  p.setBrush(Qt::NoBrush);
  const QRectF box(a.centre.x - a.r, a.centre.y - a.r, 2 * a.r, 2 * a.r);
  // Qt takes arc angles in sixteenths of a degree: 22.5 degrees becomes 360.
  p.drawArc(box, static_cast<int>(std::lround(a.from * 16)),
            static_cast<int>(std::lround(a.span * 16)));
}

// The text at its estimated place: a face that sets it wider than the
// estimate is narrowed to it, so the picture's layout holds on screen.
void draw(QPainter& p, const Text& t) {
  if (t.text.empty()) return;
  const QString text = QString::fromStdString(t.text);
  QFont font = p.font();
  // Converts a size in units to points at the device's resolution: 12 units at 96 dpi give 9
  // points.
  font.setPointSizeF(t.size * 72 / std::max(1, p.device()->logicalDpiY()));
  const double estimate = text_width(t.text, t.size);
  const double advance = QFontMetricsF(font, p.device()).horizontalAdvance(text);
  const Rect r = text_rect(t);
  p.save();
  // Turns the painter about the text's anchor; what follows is laid out as if the text stood
  // upright.
  p.translate(q(t.at));
  p.rotate(t.angle);
  p.translate(-q(t.at));
  if (t.patch) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawRect(QRectF(r.left - 2, r.top - 1.5, r.width + 4, r.height + 3));
  }
  // The width the text really takes: with an advance of 40 and an estimate of 50, end-aligned text
  // starts 40 before the right edge.
  const double drawn = std::min(advance, estimate);
  double x = r.left;
  if (t.align == Align::Middle) x = r.centre().x - drawn / 2;
  if (t.align == Align::End) x = r.right() - drawn;
  p.setFont(font);
  p.setPen(q(t.colour));
  const double baseline = text_origin(t).y;
  // The origin moves to the start of the baseline first, so narrowing keeps that point fixed. An
  // advance of 60 against an estimate of 50 scales the width by 5/6 and leaves the height.
  p.translate(x, baseline);
  if (advance > estimate) p.scale(estimate / advance, 1);
  p.drawText(QPointF(0, 0), text);
  p.restore();
}

// The picture's units onto the device: scaled to fit, centred.
QTransform placement(const Picture& picture, const QRectF& into) {
  // The tiny minimum keeps an empty picture from dividing by zero.
  const double w = std::max(picture.size.width, 1e-9), h = std::max(picture.size.height, 1e-9);
  const double k = std::min(into.width() / w, into.height() / h);
  QTransform t;
  // A 200 by 100 picture in a 300 by 300 area gets k = 1.5 and stands 75 below the top.
  t.translate(into.left() + (into.width() - w * k) / 2, into.top() + (into.height() - h * k) / 2);
  t.scale(k, k);
  return t;
}

QRect on_device(const QTransform& placed, const Rect& box) {
  const QRectF r(box.left, box.top, box.width, box.height);
  return placed.mapRect(r).toAlignedRect().adjusted(-1, -1, 1, 1);
}

}  // namespace

QRect device_rect(const Picture& picture, const QRectF& into, const Rect& box) {
  return on_device(placement(picture, into), box);
}

void paint(QPainter& p, const Picture& picture, const QRectF& into,
           const std::optional<QRect>& exposed) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Filled before the transform is set, since the area is in the caller's coordinates; it also
  // covers the margins beside the fitted picture.
  if (picture.background) p.fillRect(into, q(*picture.background));
  const QTransform placed = placement(picture, into);
  p.setTransform(placed, true);
  for (const Item& item : picture.items) {
    if (exposed && !on_device(placed, ink_bounds(item)).intersects(*exposed)) continue;
    p.setBrush(Qt::NoBrush);
    std::visit([&](const auto& i) { draw(p, i); }, item);
  }
  p.restore();
}

}  // namespace zh
