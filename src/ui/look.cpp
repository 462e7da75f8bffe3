#include "ui/look.hpp"

#include <QLabel>
#include <QPainter>

namespace zh {

QFont song_font(double points, bool bold) {
  QFont f;
  f.setFamilies({"SimSun", "宋体", "Noto Serif CJK SC", "Noto Sans CJK SC"});
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

QFont report_font(double points) {
  QFont f;
  f.setFamilies({"SimSun", "宋体", "NSimSun", "Noto Sans Mono CJK SC", "Noto Serif CJK SC"});
  f.setPointSizeF(points);
  return f;
}

QFont print_font(double points) {
  QFont f;
  f.setFamilies({"SimSun", "宋体", "NSimSun", "AR PL UMing CN", "Noto Sans Mono CJK SC"});
  f.setPointSizeF(points);
  return f;
}

void style_as_link(QLabel& label) {
  QFont f = song_font(9);
  f.setUnderline(true);
  label.setFont(f);
  QPalette p = label.palette();
  p.setColor(QPalette::WindowText, kLinkColour);
  label.setPalette(p);
}

// Drawn on a 64-unit square, the same picture as the packaged SVG icon.
QPixmap icon_picture(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 64.0, size / 64.0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1f, 0x3f, 0x8f));
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 8, 8);
  const QColor concrete(0xe8, 0xe8, 0xe8);
  p.setBrush(concrete);
  p.drawRect(QRectF(8, 16, 48, 12));
  p.drawRect(QRectF(10, 28, 8, 28));
  p.drawRect(QRectF(46, 28, 8, 28));
  p.setBrush(QColor(0xc0, 0x30, 0x20));
  for (const double x : {16.0, 32.0, 48.0}) p.drawEllipse(QPointF(x, 25), 2, 2);
  QFont f;
  f.setFamilies({"DejaVu Sans", "Noto Sans CJK SC"});
  f.setPixelSize(14);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(18, 38, 28, 18), Qt::AlignCenter, "ZH");
  return pm;
}

QIcon program_icon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(icon_picture(size));
  return icon;
}

}  // namespace zh
