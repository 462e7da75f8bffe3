#include "ui/drawings/form_lmhz.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/drawings/sketch.hpp"

namespace zh {
namespace {

using Sketch = form_lmhz::Sketch;

enum class Fill { Soil, Ceramsite, Finish, Mortar, Concrete, Plaster };

struct Layer {
  const char* name;
  double mm;      // 0 for the finish, which the window gives no thickness
  QString value;  // the thickness as its field shows it
  Fill fill;
};

constexpr double kFinish = 3;     // the finish drawn this thick, whatever its scale
constexpr double kServices = 26;  // room below the ceiling for the hanging services

// Top to bottom; a layer of 0 mm is left out, the slab is always there.
std::vector<Layer> layers(const Sketch& v) {
  std::vector<Layer> all;
  const auto add = [&](const char* name, double mm, QString value, Fill fill) {
    if (mm > 0 || fill == Fill::Finish) all.push_back({name, mm, std::move(value), fill});
  };
  add("覆土", v.hs, sketch::number(v.hs), Fill::Soil);
  add("陶粒", v.hc, sketch::number(v.hc), Fill::Ceramsite);
  add("", 0, {}, Fill::Finish);
  add("水泥砂浆面层", v.tm, sketch::number(v.tm), Fill::Mortar);
  add("楼板", v.t, sketch::number(v.t), Fill::Concrete);
  add("纸筋灰底层", v.tp, sketch::number(v.tp), Fill::Plaster);
  return all;
}

bool drawable(const Sketch& v) {
  const double total = v.hs + v.hc + v.tm + v.t + v.tp;
  return std::isfinite(total) && v.t > 0 && v.hs >= 0 && v.hc >= 0 && v.tm >= 0 && v.tp >= 0;
}

// Dots spread over a layer, `spacing` apart, kept inside it.
void dots(QPainter& p, const QRectF& r, const QColor& fill, const QColor& dot, double spacing,
          double radius) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRect(r);
  p.setBrush(dot);
  int row = 0;
  for (double y = r.top() + spacing / 2; y < r.bottom() - radius / 2; y += spacing, ++row)
    for (double x = r.left() + (row % 2 ? spacing : spacing / 2); x < r.right(); x += spacing)
      p.drawEllipse(QPointF(x, y), radius, radius);
  p.restore();
}

// Small rings of the ceramsite's pellets.
void pellets(QPainter& p, const QRectF& r) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(245, 236, 222));
  p.drawRect(r);
  QPen pen(QColor(150, 110, 80));
  pen.setWidthF(0.6);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const double step = 7, radius = std::min(2.0, r.height() / 2 - 0.5);
  int row = 0;
  for (double y = r.top() + step / 2; radius > 0.5 && y < r.bottom() - radius; y += step, ++row)
    for (double x = r.left() + (row % 2 ? step : step / 2); x < r.right(); x += step)
      p.drawEllipse(QPointF(x, y), radius, radius);
  p.restore();
}

void fill(QPainter& p, const QRectF& r, Fill kind) {
  switch (kind) {
    case Fill::Soil:
      sketch::soil(p, QPolygonF(r), 6);
      break;
    case Fill::Ceramsite:
      pellets(p, r);
      break;
    case Fill::Finish:
      p.save();
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(120, 120, 120));
      p.drawRect(r);
      p.restore();
      return;
    case Fill::Mortar:
      dots(p, r, QColor(230, 230, 230), QColor(110, 110, 110), 4, 0.5);
      break;
    case Fill::Concrete:
      sketch::hatched(p, r, 7);
      return;
    case Fill::Plaster:
      dots(p, r, QColor(250, 250, 246), QColor(160, 160, 160), 5, 0.4);
      break;
  }
  p.save();
  p.setBrush(Qt::NoBrush);
  QPen pen = p.pen();
  pen.setWidthF(0.8);
  p.setPen(pen);
  p.drawRect(r);
  p.restore();
}

// Label centres down the right side, one line apart at least, each as near
// its layer's middle as the others let it, all within [top, bottom].
std::vector<double> spread(std::vector<double> y, double line, double top, double bottom) {
  for (std::size_t k = 0; k < y.size(); ++k) {
    y[k] = std::max(y[k], top + line / 2);
    if (k > 0) y[k] = std::max(y[k], y[k - 1] + line);
  }
  for (std::size_t k = y.size(); k-- > 0;) {
    y[k] = std::min(y[k], bottom - line / 2 - static_cast<double>(y.size() - 1 - k) * line);
    if (k + 1 < y.size()) y[k] = std::min(y[k], y[k + 1] - line);
  }
  return y;
}

}  // namespace

// A strip of the floor cut across, its ends broken off; each layer to one
// vertical scale, the finish a thin band (the window knows its weight, not
// its thickness), the hanging services below the ceiling when allowed for.
void FloorLayersDrawing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  sketch::begin_picture(p, *this);
  const QRectF whole = QRectF(rect()).adjusted(6, 6, -6, -6);
  const Sketch& v = window_.sketch();
  if (!v.drawn) return sketch::note(p, whole, "计算完成后在此绘出楼面构造层");
  if (!drawable(v)) return sketch::note(p, whole, sketch::kNotToScale);
  const std::vector<Layer> all = layers(v);
  const QFontMetricsF fm(p.font());
  const double line = fm.height();
  double widest = 0;
  for (const Layer& l : all)
    widest = std::max(widest, fm.horizontalAdvance(QString::fromUtf8(l.name) + " " + l.value));
  widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(v.finish)));
  const double left = whole.left() + 10 + fm.horizontalAdvance("0000") + 14;
  const double right = whole.right() - widest - 26;
  const double top = whole.top() + 6, bottom = whole.bottom() - 6 - (v.equipment ? kServices : 0);
  double total = 0;
  for (const Layer& l : all) total += l.mm;
  const double scale = (bottom - top - kFinish) / total;

  std::vector<QRectF> band;
  double y = top;
  for (const Layer& l : all) {
    const double h = l.fill == Fill::Finish ? kFinish : l.mm * scale;
    band.emplace_back(QPointF(left, y), QPointF(right, y + h));
    y += h;
  }
  for (std::size_t k = 0; k < all.size(); ++k) fill(p, band[k], all[k].fill);
  for (const double x : {left, right}) sketch::break_line(p, {x, top}, {x, y});

  // At the left the thicknesses, each beside its layer where it is tall
  // enough; at the right the layers' names, with the thickness of one too
  // thin for its own.
  std::vector<double> middles;
  for (const QRectF& r : band) middles.push_back(r.center().y());
  const std::vector<double> at = spread(middles, line, whole.top(), whole.bottom());
  const double dim_x = left - 10;
  for (std::size_t k = 0; k < all.size(); ++k) {
    const Layer& l = all[k];
    const QRectF& r = band[k];
    QString text =
        l.fill == Fill::Finish ? QString::fromStdString(v.finish) : QString::fromUtf8(l.name);
    if (l.fill != Fill::Finish) {
      const bool fits = r.height() >= fm.ascent() - fm.descent() + 2;
      sketch::dimension(p, {dim_x + 10, r.bottom()}, {dim_x + 10, r.top()},
                        fits ? l.value : QString(), 10, true);
      if (!fits) text += " " + l.value;
    }
    const QPointF from(right, r.center().y()), to(right + 16, at[k]);
    p.save();
    QPen thin = p.pen();
    thin.setWidthF(0.6);
    p.setPen(thin);
    p.drawLine(from, to);
    p.restore();
    sketch::label(p, to + QPointF(2, 0), text, Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (v.equipment) {
    // Two hangers and a pipe across the strip, not to scale.
    const double pipe = y + kServices * 0.62, r = kServices * 0.25;
    const double x = (left + right) / 2;
    p.save();
    QPen thin = p.pen();
    thin.setWidthF(0.8);
    p.setPen(thin);
    p.drawLine(QPointF(x, y), QPointF(x, pipe - r));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x, pipe), r, r);
    p.restore();
    sketch::label(p, QPointF(x + r + 4, pipe), "设备吊管", Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (out_of_date()) sketch::out_of_date(p, QRectF(rect()));
}

}  // namespace zh
