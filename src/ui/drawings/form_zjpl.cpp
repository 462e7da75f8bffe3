#include "ui/drawings/form_zjpl.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/drawings/sketch.hpp"

namespace zh {
namespace {

constexpr double kMostBars = 200;  // a layer of more is not drawn bar by bar
constexpr double kThinnest = 0.8;  // a bar drawn thinner than this is not to scale
constexpr double kGap = 16;        // between the top and the bottom part of the section
constexpr double kTier = 17;       // between tiers of dimensions

// Where n bars of diameter d stand across a width b with cover c: the outer
// ones at the covers, the rest evenly between them; a single one in the middle.
std::vector<double> across(double n, double b, double c, double d) {
  std::vector<double> x;
  const int count = static_cast<int>(n);
  if (count == 1) x.push_back(b / 2);
  for (int k = 0; count > 1 && k < count; ++k)
    x.push_back(c + d / 2 + (b - 2 * c - d) * k / (count - 1));
  return x;
}

bool drawable(const Form_zjpl::Sketch& v) {
  return std::isfinite(v.b) && std::isfinite(v.c) && std::isfinite(v.d) && v.d > 0 &&
         v.b > 2 * v.c && v.top <= kMostBars && v.bottom <= kMostBars;
}

QString layer(const char* face, double n, double d) {
  return QString::fromUtf8(face) + " " +
         (n >= 1 ? sketch::number(n) + "D" + sketch::number(d) : QStringLiteral("0根"));
}

}  // namespace

// The window knows no height: the section is its top and its bottom part,
// each deep enough for its layer, with the rest left out between break lines.
// The layers stand at the side cover from the top and the bottom faces.
void BarLayersDrawing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  sketch::begin_picture(p, *this);
  const QRectF whole = QRectF(rect()).adjusted(6, 6, -6, -6);
  const Form_zjpl::Sketch& v = window_.sketch();
  if (!v.drawn) return sketch::note(p, whole, "计算完成后在此绘出梁截面");
  if (!drawable(v)) return sketch::note(p, whole, sketch::kNotToScale);
  const double b = v.b, c = v.c, d = v.d;
  const double part = c + 2.5 * d + 0.15 * b;
  const QRectF room = whole.adjusted(14, 14 + 2 * kTier + kGap / 2, -84, -(24 + kGap / 2));
  const sketch::Fit fit(QRectF(0, 0, b, 2 * part), room);
  if (fit.length(d) < kThinnest) return sketch::note(p, whole, sketch::kNotToScale);
  // The top part stands above the middle of the room, the bottom one below it.
  const auto top = [&](double x, double y) { return fit(x, y) - QPointF(0, kGap / 2); };
  const auto bottom = [&](double x, double y) { return fit(x, part + y) + QPointF(0, kGap / 2); };

  sketch::hatched(
      p, QPolygonF({top(0, 0), top(b, 0)}) + sketch::break_path(top(b, part), top(0, part)), 7);
  sketch::hatched(p,
                  QPolygonF({bottom(b, part), bottom(0, part)}) +
                      sketch::break_path(bottom(0, 0), bottom(b, 0)),
                  7);
  for (const double x : {c, b - c}) {
    sketch::guide(p, top(x, 0), top(x, part));
    sketch::guide(p, bottom(x, 0), bottom(x, part));
  }
  const double r = fit.length(d) / 2;
  const std::vector<double> upper = across(v.top, b, c, d), lower = across(v.bottom, b, c, d);
  for (const double x : upper) sketch::bar(p, top(x, c + d / 2), r);
  for (const double x : lower) sketch::bar(p, bottom(x, part - c - d / 2), r);

  // Above: the width, and the cover and the least clear spacing of the top
  // layer (1.5 d); below, those of the bottom layer (d). A spacing too
  // narrow for its value beside the cover's is told beside its layer.
  sketch::dimension(p, top(0, 0), top(b, 0), sketch::number(b), 14 + kTier);
  const QFontMetricsF fm(p.font());
  const double line = fm.height();
  const auto face = [&](const std::vector<double>& x, double y_mm, auto at, const char* name,
                        double n, double clear, double offset) {
    const QString cover = sketch::number(c), spacing = "≥" + sketch::number(clear);
    sketch::dimension(p, at(0, y_mm), at(c, y_mm), cover, offset);
    bool shown = x.size() < 2;  // a single bar has no spacing to show
    if (!shown) {
      const QPointF from = at(x[0] + d / 2, y_mm), to = at(x[1] - d / 2, y_mm);
      const double apart = (from.x() + to.x()) / 2 - at(c / 2, y_mm).x();
      shown = apart >= (fm.horizontalAdvance(cover) + fm.horizontalAdvance(spacing)) / 2 + 6;
      if (shown) sketch::dimension(p, from, to, spacing, offset);
    }
    const QPointF beside = at(b, offset > 0 ? c + d / 2 : part - c - d / 2) + QPointF(8, 0);
    sketch::label(p, beside, layer(name, n, d), Qt::AlignLeft | Qt::AlignVCenter);
    if (!shown)
      sketch::label(p, beside + QPointF(0, line), "净距" + spacing,
                    Qt::AlignLeft | Qt::AlignVCenter);
  };
  face(upper, 0, top, "面筋", v.top, 1.5 * d, 14);
  face(lower, part, bottom, "底筋", v.bottom, d, -14);
  if (out_of_date()) sketch::out_of_date(p, QRectF(rect()));
}

}  // namespace zh
