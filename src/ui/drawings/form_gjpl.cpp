#include "ui/drawings/form_gjpl.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/drawings/sketch.hpp"

namespace zh {
namespace {

using Face = Form_gjpl::Sketch::Face;

constexpr double kMostBars = 300;  // a face of more is not drawn bar by bar
constexpr double kThinnest = 0.8;  // a bar drawn thinner than this is not to scale
constexpr double kTier = 17;       // between tiers of dimensions

// The bars of layer `k` of a face (0 at the face): the full layers hold
// per_layer each, the farthest what they leave, spread over the width as well.
std::vector<double> layer(const Face& f, int k, double b, double c, double d) {
  const double held = k + 1 < f.layers ? f.per_layer : f.n - (f.layers - 1) * f.per_layer;
  return sketch::bars_across(static_cast<int>(held), b, c + d / 2);
}

bool drawable(const Form_gjpl::Sketch& v) {
  for (const double x :
       {v.b, v.h, v.c, v.d, v.top.n, v.bottom.n, v.top.per_layer, v.bottom.per_layer})
    if (!std::isfinite(x)) return false;
  return v.d > 0 && v.b > 2 * v.c && v.h > 0 && v.top.n <= kMostBars && v.bottom.n <= kMostBars;
}

// What a face holds, in two lines: its bars as their field shows them, and
// the area and the ratio they give.
void face_label(QPainter& p, QPointF at, const char* face, const Face& f) {
  const double line = QFontMetricsF(p.font()).height();
  const QString name = QString::fromUtf8(face);
  if (f.layers == 0) {
    sketch::label(p, at, name + "：三排也放不下", Qt::AlignLeft | Qt::AlignTop, sketch::kSteel);
    return;
  }
  sketch::label(p, at, name + " " + QString::fromStdString(f.bars), Qt::AlignLeft | Qt::AlignTop);
  sketch::label(p, at + QPointF(0, line),
                "As=" + sketch::number(f.As) + "mm²  ρ=" + sketch::number(f.rho) + "%",
                Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace

// The layers stand a clear d apart, and 25 mm at least, as the code asks of
// bars in layers; the top layer at the side cover from the top face.
void BarSelectionDrawing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  sketch::begin_picture(p, *this);
  const QRectF whole = QRectF(rect()).adjusted(6, 6, -6, -6);
  const Form_gjpl::Sketch& v = window_.sketch();
  if (!v.drawn) return sketch::note(p, whole, "计算完成后在此绘出梁截面配筋");
  if (!drawable(v)) return sketch::note(p, whole, sketch::kNotToScale);
  const double b = v.b, h = v.h, c = v.c, d = v.d;
  const double line = QFontMetricsF(p.font()).height();
  const QRectF room = whole.adjusted(34, 8, -150, -(14 + kTier + line));
  const sketch::Fit at(QRectF(0, 0, b, h), room);
  if (at.length(d) < kThinnest) return sketch::note(p, whole, sketch::kNotToScale);

  sketch::hatched(p, at(QRectF(0, 0, b, h)), 7);
  for (const double x : {c, b - c}) sketch::guide(p, at(x, 0), at(x, h));
  const double pitch = d + std::max(25.0, d), r = at.length(d) / 2;
  for (const auto& [f, first, step] :
       {std::tuple{&v.top, c + d / 2, pitch}, std::tuple{&v.bottom, h - c - d / 2, -pitch}})
    for (int k = 0; k < f->layers; ++k)
      for (const double x : layer(*f, k, b, c, d)) sketch::bar(p, at(x, first + k * step), r);

  sketch::dimension(p, at(0, h), at(0, 0), sketch::number(h), 14);
  sketch::dimension(p, at(0, h), at(c, h), sketch::number(c), -14);
  sketch::dimension(p, at(0, h), at(b, h), sketch::number(b), -(14 + kTier));
  // Each face's label beside it; on a shallow section the bottom one below the top one.
  const QRectF section = at(QRectF(0, 0, b, h));
  const double right = section.right() + 10;
  face_label(p, {right, section.top()}, "面筋", v.top);
  face_label(p, {right, std::max(section.bottom() - 2 * line, section.top() + 2 * line + 6)},
             "底筋", v.bottom);
  if (out_of_date()) sketch::out_of_date(p, QRectF(rect()));
}

}  // namespace zh
