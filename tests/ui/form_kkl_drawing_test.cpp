// The circular opening window's two drawings: found by their pictures' names
// in the real window, painted in ink, steel and dimension colours, and with
// lines that keep their weight on a high-density screen.

#include <QImage>
#include <QTest>
#include <algorithm>
#include <memory>

#include "../support/day.hpp"
#include "ui/drawings/drawing.hpp"
#include "ui/form_window.hpp"
#include "windows/registry.hpp"

namespace zh {

class KklDrawingTest : public QObject {
  Q_OBJECT

 private:
  // The window laid out at its natural size.
  static std::unique_ptr<FormWindow> opened() {
    auto w = std::make_unique<FormWindow>(make_form("Form_kkl"), test::kDay);
    w->resize(w->sizeHint());
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) qFatal("window not shown");
    return w;
  }

  static QWidget* sketch(FormWindow& w, const char* name) {
    auto* found = w.findChild<QWidget*>(name);
    if (!found) qFatal("no picture %s", name);
    return found;
  }

  // The sketch painted at a device pixel ratio, on white.
  static QImage painted(QWidget& sketch, double ratio) {
    QImage image(sketch.size() * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    sketch.render(&image);
    return image;
  }

  // How much of the image a colour covers, in pixels: a pixel that is part
  // ink, part white counts by the part. The bars are the only red, the
  // dimensions the only blue.
  static double steel(const QImage& image) {
    return coverage(
        image, [](QColor c) { return c.red() - c.green(); }, 180 - 30);
  }
  static double dimension_ink(const QImage& image) {
    return coverage(
        image, [](QColor c) { return c.blue() - c.red(); }, 160);
  }
  template <typename Tint>
  static double coverage(const QImage& image, Tint tint, double full) {
    double n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += std::max(0, tint(image.pixelColor(x, y))) / full;
    return n;
  }

 private slots:
  void both_pictures_are_drawn_sketches() {
    const std::unique_ptr<FormWindow> window = opened();
    FormWindow& w = *window;
    for (const char* name : {"Picture1", "Picture2"}) {
      QWidget* s = sketch(w, name);
      QVERIFY2(dynamic_cast<Drawing*>(s), name);
      // On a screen smaller than the window the pictures give way, never
      // below their least size.
      QVERIFY(s->width() >= s->minimumSizeHint().width());
      QVERIFY(s->height() >= s->minimumSizeHint().height());
      QVERIFY(s->sizeHint().width() >= 360);
      const QImage image = painted(*s, 1);
      QVERIFY2(steel(image) > 1000, name);
      QVERIFY2(dimension_ink(image) > 300, name);
    }
    // Side by side below the results; a window squeezed to its least keeps
    // them legible.
    QCOMPARE(sketch(w, "Picture1")->y(), sketch(w, "Picture2")->y());
    QVERIFY(sketch(w, "Picture1")->x() < sketch(w, "Picture2")->x());
    w.resize(w.minimumSizeHint());
    QCoreApplication::processEvents();
    for (const char* name : {"Picture1", "Picture2"})
      QVERIFY2(sketch(w, name)->height() >= 0.7 * sketch(w, name)->sizeHint().height(), name);
  }

  // Twice the pixels each way: a line twice as wide covers four times the
  // pixels; a hairline pen would cover only twice as many.
  void lines_keep_their_weight_at_twice_the_density() {
    const std::unique_ptr<FormWindow> window = opened();
    FormWindow& w = *window;
    for (const char* name : {"Picture1", "Picture2"}) {
      QWidget* s = sketch(w, name);
      const double ratio = steel(painted(*s, 2)) / steel(painted(*s, 1));
      QVERIFY2(ratio > 3.5 && ratio < 4.5, qPrintable(QString("%1: %2").arg(name).arg(ratio)));
    }
  }
};

}  // namespace zh

QTEST_MAIN(zh::KklDrawingTest)
#include "form_kkl_drawing_test.moc"
