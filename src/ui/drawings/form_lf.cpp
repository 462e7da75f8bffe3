#include "ui/drawings/form_lf.hpp"

#include <QPainter>
#include <QStringList>
#include <cmath>
#include <vector>

#include "ui/drawings/service.hpp"
#include "ui/drawings/sketch.hpp"

namespace zh {
namespace {

// The press puts the bars' centroid a from the tension face: one row there,
// or two rows a clear 40 mm apart about it; the bottom row holds the odd bar.
std::vector<sketch::BarRow> rows_of(const Form_lf::Sketch& v) {
  const QString bars = sketch::number(v.n) + "D" + sketch::number(v.d);
  const double first = v.h - (v.two_rows ? v.a - (v.d + 40) / 2 : v.a);
  if (!v.two_rows) return {{first, v.n, v.d, bars}};
  const double lower = std::ceil(v.n / 2);
  return {{first, lower, v.d, bars + "(双排)"}, {first - v.d - 40, v.n - lower, v.d, {}}};
}

// The permissible widths the width passes, as the verdict names them.
QString verdict(const Form_lf::Sketch& v) {
  QStringList passed;
  for (std::size_t k = 0; k < v.limits_shown; ++k)
    if (!v.within[k]) passed << sketch::number(v.limits[k]);
  const QString symbol = QString::fromStdString(v.limit_symbol);
  if (v.limits_shown == 1) return passed.isEmpty() ? QString("满足限值") : QString("超过限值");
  if (passed.isEmpty()) return "满足各允许值";
  if (passed.size() == static_cast<qsizetype>(v.limits_shown)) return "超过各允许值";
  return "超过" + symbol + "=" + passed.join("、");
}

}  // namespace

void CrackWidthDrawing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  sketch::begin_picture(p, *this);
  const QRectF whole = QRectF(rect()).adjusted(6, 6, -6, -6);
  const Form_lf::Sketch& v = window_.sketch();
  if (!v.drawn) return sketch::note(p, whole, "计算完成后在此绘出截面及裂缝宽度");
  const sketch::Flanged section = {.b = v.b, .h = v.h, .bottom_b = v.bf, .bottom_h = v.hf};
  const QRectF room = whole.adjusted(0, 0, -(sketch::kLimitBarWidth + 8), 0);
  if (!sketch::flanged_section(p, room, section, rows_of(v), v.c + v.d / 2))
    sketch::note(p, room, sketch::kNotToScale);
  std::vector<sketch::Limit> limits;
  for (std::size_t k = 0; k < v.limits_shown; ++k)
    limits.push_back(
        {v.limits[k], QString::fromStdString(v.limit_symbol) + "=" + sketch::number(v.limits[k])});
  const QRectF bar(room.right() + 8, whole.top(), sketch::kLimitBarWidth, whole.height());
  sketch::limit_bar(p, bar, v.w, {"w=" + QString::fromStdString(v.w_text) + "mm"}, limits,
                    verdict(v), !v.within[0]);
  if (out_of_date()) sketch::out_of_date(p, QRectF(rect()));
}

}  // namespace zh
