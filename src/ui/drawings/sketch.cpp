/*
 * Holds the painting vocabulary the pictures are built from: hatched members, reinforcement,
 * dimensions, labels and break lines, plus the mapping from millimetres to the page. A picture
 * starts with begin_picture, which sets pen and font and whitens the widget, then turns its sizes
 * into page points through a Fit and hands those to the helpers. The helpers work in page units
 * with y pointing down, and they wrap their own pen and brush changes in save and restore, so the
 * caller's settings carry on from one call to the next. Later strokes cover earlier ones, which
 * makes the order of calls part of the picture.
 */
#include "ui/drawings/sketch.hpp"

#include <QFontMetricsF>
#include <QLineF>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/numeric.hpp"

namespace zh::sketch {

void begin(QPainter& p, double points) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QPen pen(kInk);
  // A pen that is not cosmetic has its width scaled along with any transform on the painter.
  pen.setCosmetic(false);
  pen.setWidthF(1.2);
  p.setPen(pen);
  QFont f = p.font();
  f.setPointSizeF(points);
  p.setFont(f);
}

// The hatch lines are cut to the outline here rather than clipped by the
// painter: the SVG a calculation sheet is made of keeps no clipping, and a
// hatch clipped by the painter would run out of its member there.
void hatched(QPainter& p, const QPolygonF& outline, double spacing) {
  const QRectF box = outline.boundingRect();
  const QPointF along(box.height(), -box.height());  // up and to the right at 45 degrees
  // The sign tells on which side of the hatch line a point lies; its size is proportional to the
  // distance, which is what the interpolation below relies on.
  const auto side = [&](QPointF from, QPointF q) {
    const QPointF d = q - from;
    return along.x() * d.y() - along.y() * d.x();
  };
  p.save();
  QPen thin = p.pen();
  thin.setColor(QColor(150, 150, 150));
  thin.setWidthF(0.6);
  p.setPen(thin);
  const auto n = outline.size();
  const double length2 = QPointF::dotProduct(along, along);
  // Starting one height to the left of the box catches the lines that enter through its left side.
  // Spacing is measured along the horizontal, so 7 puts the lines about 4.9 apart square to
  // themselves.
  for (double x = box.left() - box.height(); x < box.right() && length2 > 0; x += spacing) {
    const QPointF from(x, box.bottom());
    // Where the line crosses the outline's edges, as parts of its length;
    // an edge counts a crossing at its first end only, so a corner on the
    // line is crossed once.
    std::vector<double> at;
    for (qsizetype i = 0; i < n; ++i) {
      const QPointF a = outline[i], b = outline[(i + 1) % n];
      const double fa = side(from, a), fb = side(from, b);
      if ((fa > 0) == (fb > 0)) continue;
      // Both ends lie on different sides here, so fa - fb cannot be zero.
      const QPointF cross = a + (b - a) * (fa / (fa - fb));
      at.push_back(QPointF::dotProduct(cross - from, along) / length2);
    }
    std::sort(at.begin(), at.end());
    for (std::size_t k = 0; k + 1 < at.size(); k += 2)
      p.drawLine(from + along * at[k], from + along * at[k + 1]);
  }
  p.restore();
  // The outline comes after the hatch and in the caller's own pen, covering the ends of the hatch
  // lines.
  p.save();
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(outline);
  p.restore();
}

void hatched(QPainter& p, const QRectF& rect, double spacing) {
  hatched(p, QPolygonF(rect), spacing);
}

void bar(QPainter& p, QPointF centre, double radius) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(kSteel);
  p.drawEllipse(centre, radius, radius);
  p.restore();
}

// The gaps between bars along the outline, as (distance from the start, length).
void bars_along(QPainter& p, const QPolygonF& outline, double n, double radius, int most) {
  // A polygon made from a rectangle repeats its first corner at the end.
  const bool closed = outline.size() > 1 && outline.isClosed();
  const int corners = static_cast<int>(outline.size()) - (closed ? 1 : 0);
  // Written as a negation so that a NaN count is turned away too.
  if (corners < 2 || !(n >= 1)) return;
  // The count is compared before it is cast, so a huge n never reaches the conversion to int.
  const int count = n < most ? static_cast<int>(n) : most;
  std::vector<double> edge(corners), start(corners);
  double perimeter = 0;
  for (int i = 0; i < corners; ++i) {
    start[i] = perimeter;
    edge[i] = QLineF(outline[i], outline[(i + 1) % corners]).length();
    perimeter += edge[i];
  }
  if (perimeter <= 0) return;
  // Positions along the perimeter: the corners (spread out when there are
  // fewer bars than corners), then the middle of the widest gap; of gaps
  // about as wide, the one farthest from the bar set last, so that the bars
  // stay balanced about the outline.
  std::vector<double> at;
  const int first = std::min(count, corners);
  // Integer division spreads the picks: two bars on four corners take corners 0 and 2, which lie
  // opposite each other.
  for (int k = 0; k < first; ++k) at.push_back(start[k * corners / first]);
  double last = -1;
  while (static_cast<int>(at.size()) < count) {
    // Each new bar is appended at the end, so the positions need sorting again before neighbours
    // can be compared.
    std::sort(at.begin(), at.end());
    double widest = 0;
    for (std::size_t k = 0; k < at.size(); ++k) {
      // The last gap runs past the start of the outline to the first bar, one perimeter further
      // on.
      const double next = k + 1 < at.size() ? at[k + 1] : at.front() + perimeter;
      widest = std::max(widest, next - at[k]);
    }
    double chosen = -1, farthest = -1;
    for (std::size_t k = 0; k < at.size(); ++k) {
      const double next = k + 1 < at.size() ? at[k + 1] : at.front() + perimeter;
      // The 1% tolerance keeps rounding from deciding between equal gaps. On a square of side 400
      // with six bars, the fifth goes to 200; of the remaining middles 600, 1000 and 1400, the
      // sixth takes 1000, half the perimeter away.
      if (next - at[k] < widest * 0.99) continue;
      const double mid = std::fmod(at[k] + (next - at[k]) / 2, perimeter);
      const double apart = last < 0 ? 0 : std::fabs(mid - last);
      const double around = std::min(apart, perimeter - apart);
      if (around > farthest) {
        farthest = around;
        chosen = mid;
      }
    }
    at.push_back(chosen);
    last = chosen;
  }
  for (const double d : at) {
    // Finds the edge holding the position: the last one that starts at or before d.
    int i = 0;
    while (i + 1 < corners && start[i + 1] <= d) ++i;
    const double t = edge[i] > 0 ? (d - start[i]) / edge[i] : 0;
    bar(p, outline[i] + (outline[(i + 1) % corners] - outline[i]) * t, radius);
  }
}

void stirrup(QPainter& p, const QLineF& leg) {
  p.save();
  QPen pen = p.pen();
  pen.setColor(kSteel);
  pen.setWidthF(1.4);
  p.setPen(pen);
  p.drawLine(leg);
  p.restore();
}

void zone(QPainter& p, const QPolygonF& region, const QColor& tint) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(tint);
  p.drawPolygon(region);
  p.restore();
}

void zone(QPainter& p, const QRectF& region, const QColor& tint) {
  zone(p, QPolygonF(region), tint);
}

void arrow(QPainter& p, QPointF from, QPointF to, double head) {
  const QLineF line(from, to);
  if (line.length() <= 0) return;
  p.drawLine(line);
  // The y difference is negated because the screen's y points down while the angle is counted
  // counterclockwise; the head's points negate the sine to turn back.
  const double angle = std::atan2(-line.dy(), line.dx());
  const double spread = 0.45;
  const QPointF left =
      to - QPointF(std::cos(angle - spread) * head, -std::sin(angle - spread) * head);
  const QPointF right =
      to - QPointF(std::cos(angle + spread) * head, -std::sin(angle + spread) * head);
  p.save();
  p.setBrush(p.pen().color());
  p.drawPolygon(QPolygonF({to, left, right}));
  p.restore();
}

void dimension(QPainter& p, QPointF a, QPointF b, const QString& text, double offset,
               bool upright) {
  const QLineF base(a, b);
  if (base.length() <= 0) return;
  const QPointF unit = (b - a) / base.length();
  // For a line drawn rightward, unit is (1, 0) and normal (0, -1), so a positive offset lies above
  // it. Swapping a and b moves the dimension to the other side.
  const QPointF normal(unit.y(), -unit.x());  // left of a -> b on screen
  const QPointF a2 = a + normal * offset, b2 = b + normal * offset;
  p.save();
  QPen pen = p.pen();
  pen.setColor(kDimension);
  pen.setWidthF(0.8);
  p.setPen(pen);
  const double overshoot = offset > 0 ? 3 : -3;
  // The end strokes leave a gap of 2 at the member and run 3 past the dimension line.
  p.drawLine(a + normal * (offset > 0 ? 2 : -2), a2 + normal * overshoot);
  p.drawLine(b + normal * (offset > 0 ? 2 : -2), b2 + normal * overshoot);
  p.drawLine(a2, b2);
  // Architectural ticks: short strokes at 45 degrees through each end.
  const QPointF tick = (unit + normal) * 3;
  p.drawLine(a2 - tick, a2 + tick);
  p.drawLine(b2 - tick, b2 + tick);
  const QPointF mid = (a2 + b2) / 2;
  const QPointF away = normal * (offset >= 0 ? 1.0 : -1.0);
  const QFontMetricsF fm(p.font());
  if (upright) {
    // Beside the middle of the line, on the side away from the member.
    const double w = fm.horizontalAdvance(text), h = fm.ascent() - fm.descent();
    // The shift grows with the text's width beside a vertical line and with its height beside a
    // horizontal one, so the value clears the line at any slope.
    const QPointF centre = mid + away * (3 + std::abs(away.x()) * w / 2 + std::abs(away.y()) * h);
    p.drawText(QPointF(centre.x() - w / 2, centre.y() + h / 2), text);
    p.restore();
    return;
  }
  // The value reads along the line (never upside down), on the side of the
  // line away from the member.
  double radians = std::atan2(unit.y(), unit.x());
  // The margin of 0.01 keeps a vertical line from being flipped by rounding: one drawn upwards
  // stays at -90 degrees and its value reads from bottom to top.
  if (radians > M_PI / 2 + 0.01 || radians < -M_PI / 2 - 0.01) radians += M_PI;
  const QPointF local_up(std::sin(radians), -std::cos(radians));  // screen direction of -y
  // The half turn can leave the text's own up pointing at the member, so the side is tested again
  // after it. A depth drawn upwards with a positive offset has both directions to the left, and
  // its value goes above the line.
  const bool above = local_up.x() * away.x() + local_up.y() * away.y() > 0;
  p.translate(mid);
  p.rotate(radians * 180 / M_PI);
  const double y = above ? -(fm.descent() + 2) : fm.ascent() + 2;
  p.drawText(QPointF(-fm.horizontalAdvance(text) / 2, y), text);
  p.restore();
}

void soil(QPainter& p, const QPolygonF& outline, double spacing) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(kSoil);
  p.drawPolygon(outline);
  // Only the dots inside: a sheet's SVG keeps no clipping (see hatched).
  p.setBrush(QColor(150, 130, 90));
  const QRectF box = outline.boundingRect();
  // Odd rows shift by half a spacing. Only a dot's centre is tested, so one near the edge may
  // reach over it slightly.
  int row = 0;
  for (double y = box.top() + spacing / 2; y < box.bottom(); y += spacing, ++row)
    for (double x = box.left() + (row % 2 ? spacing / 2 : 0); x < box.right(); x += spacing)
      if (outline.containsPoint(QPointF(x, y), Qt::OddEvenFill))
        p.drawEllipse(QPointF(x, y), 0.8, 0.8);
  p.restore();
}

void ground(QPainter& p, QPointF a, QPointF b, double spacing) {
  const QLineF line(a, b);
  if (line.length() <= 0) return;
  p.drawLine(line);
  const QPointF unit = (b - a) / line.length();
  const QPointF below(-unit.y(),
                      unit.x());  // right of a -> b on screen: below a line drawn rightward
  p.save();
  QPen thin = p.pen();
  thin.setWidthF(0.7);
  p.setPen(thin);
  // The strokes begin half a spacing in and lean back against the direction from a to b.
  for (double s = spacing / 2; s < line.length(); s += spacing) {
    const QPointF at = a + unit * s;
    p.drawLine(at, at + below * 5 - unit * 4);
  }
  p.restore();
}

void guide(QPainter& p, QPointF a, QPointF b) {
  p.save();
  QPen pen = p.pen();
  pen.setStyle(Qt::DashLine);
  pen.setWidthF(0.7);
  p.setPen(pen);
  p.drawLine(a, b);
  p.restore();
}

void angle(QPainter& p, QPointF vertex, double radius, double from_degrees, double span_degrees,
           const QString& text) {
  p.save();
  QPen pen = p.pen();
  pen.setColor(kDimension);
  pen.setWidthF(0.8);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const QRectF box(vertex - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
  // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock, so a negative
  // span runs clockwise.
  p.drawArc(box, static_cast<int>(std::lround(from_degrees * 16)),
            static_cast<int>(std::lround(span_degrees * 16)));
  p.restore();
  // The text stands on the bisector: from -30 with a span of -120 the middle is -90, straight
  // below the vertex. It moves further out as the text gets wider.
  const double mid = (from_degrees + span_degrees / 2) * M_PI / 180;
  const QFontMetricsF fm(p.font());
  const double out = radius + fm.height() * 0.6 + fm.horizontalAdvance(text) * 0.25;
  label(p, vertex + QPointF(std::cos(mid), -std::sin(mid)) * out, text, Qt::AlignCenter,
        kDimension);
}

void extension(QPainter& p, QPointF from, QPointF to) {
  p.save();
  QPen pen = p.pen();
  pen.setColor(kDimension);
  pen.setWidthF(0.8);
  p.setPen(pen);
  p.drawLine(from, to);
  p.restore();
}

void label(QPainter& p, QPointF at, const QString& text, Qt::Alignment align,
           const QColor& colour) {
  const QFontMetricsF fm(p.font());
  const QSizeF size(fm.horizontalAdvance(text) + 4, fm.height());
  // Centred on the point unless a flag moves it, each flag acting on one axis; AlignVCenter
  // therefore needs no branch of its own.
  QPointF corner = at - QPointF(size.width() / 2, size.height() / 2);
  if (align & Qt::AlignLeft) corner.setX(at.x());
  if (align & Qt::AlignRight) corner.setX(at.x() - size.width());
  if (align & Qt::AlignTop) corner.setY(at.y());
  if (align & Qt::AlignBottom) corner.setY(at.y() - size.height());
  const QRectF box(corner, size);
  p.save();
  p.setPen(Qt::NoPen);
  // The nearly opaque white keeps the text readable over hatching, but it also pales whatever was
  // drawn beneath, so labels belong after the lines around them.
  p.setBrush(QColor(255, 255, 255, 210));
  p.drawRect(box);
  p.setPen(colour);
  p.drawText(box, Qt::AlignCenter, text);
  p.restore();
}

void elevation(QPainter& p, const QRectF& rect) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(kConcrete);
  p.drawRect(rect);
  p.restore();
  // Only the long edges are drawn, in the caller's pen; the two ends stay open.
  p.drawLine(rect.topLeft(), rect.topRight());
  p.drawLine(rect.bottomLeft(), rect.bottomRight());
}

void opening(QPainter& p, QPointF centre, double r) {
  p.save();
  // The white fill blots out the member behind it, so an opening has to be drawn after the member.
  p.setBrush(Qt::white);
  p.drawEllipse(centre, r, r);
  p.restore();
  centre_line(p, centre - QPointF(r + 6, 0), centre + QPointF(r + 6, 0));
  centre_line(p, centre - QPointF(0, r + 6), centre + QPointF(0, r + 6));
}

QPolygonF break_path(QPointF a, QPointF b) {
  const QLineF line(a, b);
  if (line.length() <= 0) return QPolygonF({a, b});
  const QPointF unit = (b - a) / line.length();
  const QPointF normal(unit.y(), -unit.x());
  const QPointF mid = (a + b) / 2;
  const double z = 4;  // size of the zigzag
  // On a line from 0 to 100 the points stand at 0, 46, 48, 52, 54 and 100, the middle two set off
  // 4 to either side. The path begins and ends exactly at a and b, so it can be joined into an
  // outline. A line shorter than 8 would double back on itself.
  return QPolygonF({a, mid - unit * z, mid - unit * (z / 2) + normal * z,
                    mid + unit * (z / 2) - normal * z, mid + unit * z, b});
}

void break_line(QPainter& p, QPointF a, QPointF b) {
  const QLineF line(a, b);
  if (line.length() <= 0) return;
  const QPointF unit = (b - a) / line.length();
  QPolygonF path = break_path(a, b);
  // Unlike break_path alone, the drawn line runs 4 past the member at both ends.
  path.front() -= unit * 4;
  path.back() += unit * 4;
  p.save();
  QPen pen = p.pen();
  pen.setWidthF(0.8);
  p.setPen(pen);
  p.drawPolyline(path);
  p.restore();
}

void centre_line(QPainter& p, QPointF a, QPointF b) {
  p.save();
  QPen pen = p.pen();
  pen.setWidthF(0.6);
  pen.setColor(QColor(90, 90, 90));
  // Dash lengths are multiples of the pen's width, so at 0.6 the long dash is 7.2.
  pen.setDashPattern({12, 3, 2, 3});
  p.setPen(pen);
  p.drawLine(a, b);
  p.restore();
}

void bar_line(QPainter& p, QPointF a, QPointF b, double width) {
  p.save();
  QPen pen(kSteel);
  pen.setWidthF(width);
  // Round caps carry the stroke half its width past both ends, which closes the joint where two
  // bars meet at a corner.
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  p.drawLine(a, b);
  p.restore();
}

void stirrup(QPainter& p, QPointF top, QPointF bottom) {
  bar_line(p, top, bottom, 1.2);
  // The hook bends back into the core at 135 degrees.
  const double hook = std::min(5.0, QLineF(top, bottom).length() / 4);
  bar_line(p, top, top + QPointF(hook * 0.7, hook * 0.7), 1.2);
}

void diameter(QPainter& p, QPointF centre, double r, double degrees, const QString& text) {
  const double t = degrees * M_PI / 180;
  const QPointF unit(std::cos(t), -std::sin(t));
  p.save();
  QPen pen = p.pen();
  pen.setColor(kDimension);
  pen.setWidthF(0.8);
  p.setPen(pen);
  // Two arrows from the centre make one line across the circle with a head at each end.
  arrow(p, centre, centre + unit * r, 5);
  arrow(p, centre, centre - unit * r, 5);
  const QPointF out = centre + unit * (r + 10);
  p.drawLine(centre + unit * r, out);
  p.restore();
  // The text starts away from the circle: left aligned on the right half, right aligned on the
  // left half.
  label(p, out + QPointF(unit.x() >= 0 ? 2 : -2, 0), text,
        Qt::AlignVCenter | (unit.x() >= 0 ? Qt::AlignLeft : Qt::AlignRight), kDimension);
}

void leader(QPainter& p, QPointF on_member, QPointF text_at, const QString& text,
            Qt::Alignment align) {
  p.save();
  QPen pen = p.pen();
  pen.setWidthF(0.7);
  p.setPen(pen);
  p.drawLine(on_member, text_at);
  p.setBrush(p.pen().color());
  p.drawEllipse(on_member, 1.6, 1.6);
  p.restore();
  // Drawn after the line, so the label's box covers the line's end.
  label(p, text_at, text, align);
}

// ---- pictures of a press ------------------------------------------------------

Fit::Fit(const QRectF& mm, const QRectF& room) : box_(mm) {
  // The floor of 1e-9 avoids dividing by a box without width or height. A section of 300 by 600 in
  // a room of 200 by 300 gets k_ = min(0.667, 0.5) = 0.5 and is centred with 25 free on each side.
  // A room with a negative side gives k_ = 0, and every point falls on its centre.
  const double w = std::max(mm.width(), 1e-9), h = std::max(mm.height(), 1e-9);
  k_ = std::max(0.0, std::min(room.width() / w, room.height() / h));
  origin_ = room.center() - QPointF(w * k_, h * k_) / 2;
}

QPointF Fit::operator()(double x, double y) const {
  // Taking off the box's corner lets a picture use coordinates that do not start at 0, such as
  // points left of a corner.
  return origin_ + QPointF((x - box_.left()) * k_, (y - box_.top()) * k_);
}

QRectF Fit::operator()(const QRectF& mm) const {
  return {(*this)(mm.topLeft()), (*this)(mm.bottomRight())};
}

QPolygonF Fit::operator()(const QPolygonF& mm) const {
  QPolygonF out;
  for (const QPointF& p : mm) out << (*this)(p);
  return out;
}

QString number(double value) {
  return QString::fromStdString(zh::text(value));
}

QString number(float value) {
  return QString::fromStdString(zh::text(value));
}

QString rounded(double value, int places) {
  const double unit = std::pow(10.0, places);
  // Halves go away from zero: 1234.56 to one place passes through 12346 and gives 1234.6.
  return number(std::round(value * unit) / unit);
}

void begin_picture(QPainter& p, QWidget& w) {
  begin(p, 9);
  // The fill covers the whole widget, so nothing may be painted before this call.
  p.fillRect(w.rect(), Qt::white);
}

void note(QPainter& p, const QRectF& area, const QString& text) {
  p.save();
  p.setPen(QColor(110, 110, 110));
  p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text);
  p.restore();
}

// White over the drawing at a little more than half: the lines stay, pale,
// as a field's text stays in grey.
void out_of_date(QPainter& p, const QRectF& area) {
  // The veil pales everything already painted, so this comes last in a picture; its own label
  // follows the veil and keeps its strength.
  p.fillRect(area, QColor(255, 255, 255, 150));
  label(p, area.topLeft() + QPointF(4, 4), "图示为上次计算结果", Qt::AlignLeft | Qt::AlignTop,
        QColor(110, 110, 110));
}

void hoop(QPainter& p, const QRectF& centre_line, double width) {
  p.save();
  QPen pen(kSteel);
  pen.setWidthF(std::max(width, 0.8));
  pen.setJoinStyle(Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // A third of the shorter side caps the corner radius, so a thick bar on a small hoop still
  // leaves straight legs.
  const double r = std::min({width * 1.5, centre_line.width() / 3, centre_line.height() / 3});
  p.drawRoundedRect(centre_line, r, r);
  p.restore();
}

std::vector<double> bars_across(int n, double b, double side) {
  // A side distance over half the width would make the bars change places; capped, they all fall
  // on the middle.
  side = std::min(side, b / 2);
  std::vector<double> x;
  if (n == 1) x.push_back(b / 2);
  // Four bars over 300 with 40 at the sides stand at 40, 113.3, 186.7 and 260. The single bar is
  // handled apart because n - 1 would be zero, and a count below one gives an empty list.
  for (int k = 0; n > 1 && k < n; ++k) x.push_back(side + (b - 2 * side) * k / (n - 1));
  return x;
}

}  // namespace zh::sketch
