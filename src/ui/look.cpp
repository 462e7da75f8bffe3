#include "ui/look.hpp"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>

namespace zh {
namespace {

// The families of `wanted` this machine has, in order: asking the font
// system for a face it does not have sends it searching every installed
// font for a stand-in, which costs a window's start more than its widgets.
QStringList installed(const QStringList& wanted, const QStringList& none) {
  static const QStringList all = QFontDatabase::families();
  QStringList have;
  for (const QString& family : wanted)
    if (all.contains(family, Qt::CaseInsensitive)) have << family;
  return have.isEmpty() ? none : have;
}

QStringList installed(const QStringList& wanted) {
  return installed(wanted, wanted);
}

QFont font_of(const QStringList& families, double points) {
  QFont f;
  f.setFamilies(installed(families));
  f.setPointSizeF(points);
  return f;
}

}  // namespace

// Where 宋体 itself is missing, the face the window already draws with
// stands in: loading a serif CJK face for one label would cost more memory
// than the rest of the launcher.
QFont song_font(double points, bool bold) {
  const QStringList song = installed({"SimSun", "宋体"}, {});
  QFont f = song.isEmpty() ? QGuiApplication::font() : QFont();
  if (!song.isEmpty()) f.setFamilies(song);
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

QFont report_font(double points) {
  return font_of({"SimSun", "宋体", "NSimSun", "Noto Sans Mono CJK SC", "Noto Serif CJK SC"},
                 points);
}

QFont print_font(double points) {
  return font_of({"SimSun", "宋体", "NSimSun", "AR PL UMing CN", "Noto Sans Mono CJK SC"}, points);
}

namespace {

const QStringList kSheetLatin = {"Times New Roman", "Liberation Serif", "DejaVu Serif"};
const QStringList kSheetSong = {"SimSun", "宋体", "AR PL UMing CN"};

}  // namespace

PrintFaces sheet_faces() {
  return {installed(kSheetLatin).front(), installed(kSheetSong).front()};
}

QFont sheet_font(double points) {
  return font_of(kSheetLatin + kSheetSong, points);
}

QFont sheet_bold_font(double points) {
  // The Song face first: a face of its own is drawn emboldened where it has
  // no bold, a fallback's is not.
  QFont f = font_of(kSheetSong + kSheetLatin, points);
  f.setBold(true);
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
  // "ZH" in strokes rather than a font, so drawing the icon loads no face.
  QPen pen(Qt::white, 2.6);
  pen.setJoinStyle(Qt::MiterJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({QPointF(20, 40), QPointF(30, 40), QPointF(20, 54), QPointF(30, 54)}));
  p.drawLine(QPointF(35, 40), QPointF(35, 54));
  p.drawLine(QPointF(45, 40), QPointF(45, 54));
  p.drawLine(QPointF(35, 47), QPointF(45, 47));
  return pm;
}

QIcon program_icon() {
  static const QIcon icon = [] {
    QIcon i;
    for (const int size : {16, 24, 32, 48, 64, 128}) i.addPixmap(icon_picture(size));
    return i;
  }();
  return icon;
}

}  // namespace zh
