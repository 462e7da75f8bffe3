// Every calculator's picture in its window: a line of text before a press,
// the member in ink, steel and dimension colours after it, pale while the
// results are out of date, in the window's calculation sheet with its
// caption, and painted whatever sizes the press was given. Each text is
// painted within the room its estimate gives it, and the sheet's SVG draws
// what the window paints.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>
#include <string>
#include <vector>

#include "../support/day.hpp"
#include "core/step.hpp"
#include "drawing/geometry.hpp"
#include "support.hpp"
#include "ui/drawings/drawing.hpp"
#include "ui/drawings/painter.hpp"
#include "ui/form_window.hpp"
#include "ui/kept_look.hpp"
#include "windows/registry.hpp"

namespace zh {

class DrawingsTest : public QObject {
  Q_OBJECT

 private:
  static QWidget* picture(FormWindow& w) {
    auto* found = dynamic_cast<Drawing*>(test::child<QWidget>(w, "Picture1"));
    if (!found) qFatal("Picture1 is not a sketch");
    return found;
  }

  // Pixels of the bars' and stirrups' red, and of the dimensions' blue, at
  // full strength: a pale picture has none.
  static int steel_pixels(const QImage& image) {
    return count(image, [](QColor c) { return c.red() > 140 && c.green() < 90 && c.blue() < 90; });
  }
  static int dimension_pixels(const QImage& image) {
    return count(image, [](QColor c) { return c.blue() > 120 && c.red() < 80 && c.green() < 80; });
  }
  static int ink_pixels(const QImage& image) {
    return count(image, [](QColor c) { return c.lightness() < 200; });
  }
  template <typename Tint>
  static double coverage(const QImage& image, Tint tint) {
    double n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += tint(image.pixelColor(x, y));
    return n;
  }
  template <typename Test>
  static int count(const QImage& image, Test test) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += test(image.pixelColor(x, y)) ? 1 : 0;
    return n;
  }

  // The window's sketches, in the order its pictures are declared.
  static std::vector<Drawing*> drawings(FormWindow& w) {
    std::vector<Drawing*> out;
    for (const Control& c : w.form().controls())
      if (c.kind == Kind::Picture)
        if (auto* d = dynamic_cast<Drawing*>(w.findChild<QWidget*>(c.name.c_str())))
          out.push_back(d);
    return out;
  }

  static bool run(FormWindow& w, const std::vector<std::string>& steps) {
    bool ended = true;
    for (const std::string& s : steps) ended = apply_step(w, parse_step(s)) && ended;
    return ended;
  }

  // Each window, by its name, after its calculate button is pressed.
  template <typename Visit>
  static void each_pressed_window(Visit visit) {
    test::AnsweredDialogs dialogs;
    for (const WindowEntry& entry : windows()) {
      FormWindow w(make_form(entry.name), test::kDay);
      w.show();
      const std::string press = calculate_button(w.form())->name;
      if (!press.empty()) run(w, {press + "!"});
      visit(entry.name, w);
      if (QTest::currentTestFailed()) return;
    }
  }

  // Each window's pictures after its press, at the size they ask for (as a
  // 1024×768 screen gives them), each with the primitives it paints then.
  template <typename Visit>
  static void each_pressed_picture(Visit visit) {
    each_pressed_window([&](const std::string& window, FormWindow& w) {
      for (Drawing* d : drawings(w)) {
        d->resize(d->sizeHint());
        visit(window, d, d->picture());
        if (QTest::currentTestFailed()) return;
      }
    });
  }

 private slots:
  void each_picture_is_drawn_after_a_press_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("edit");  // an input the results depend on, changed
    QTest::addColumn<bool>("bars");     // whether the member has bars to draw
    QTest::newRow("Form_zjpl") << "Form_zjpl"
                               << "Text2=250" << true;
    QTest::newRow("Form_gjpl") << "Form_gjpl"
                               << "Txt_asl=20" << true;
    QTest::newRow("Form_lpgl") << "Form_lpgl"
                               << "txt_lb=300" << true;
    QTest::newRow("Form_fjgj") << "Form_fjgj"
                               << "txt_F=300" << true;
    QTest::newRow("Form_zlgj") << "Form_zlgj"
                               << "txt_nl=4" << true;
    QTest::newRow("Form_yj") << "Form_yj"
                             << "Txt_b=250" << true;
    QTest::newRow("Form_nd") << "Form_nd"
                             << "txt_h=450" << true;
    QTest::newRow("Form_lf") << "Form_lf"
                             << "txt_ms=120" << true;
    QTest::newRow("Form_jg") << "Form_jg"
                             << "txt_lk(0)=300" << true;
    QTest::newRow("form_lt") << "form_lt"
                             << "text1=10" << true;
    QTest::newRow("form_lmhz") << "form_lmhz"
                               << "txt_h=120" << false;
  }
  void each_picture_is_drawn_after_a_press() {
    QFETCH(QString, window);
    QFETCH(QString, edit);
    QFETCH(bool, bars);
    test::AnsweredDialogs dialogs;
    FormWindow w(make_form(window.toStdString()), test::kDay);
    w.show();
    QWidget* sketch = picture(w);
    QVERIFY(sketch->width() >= sketch->minimumSizeHint().width());
    QVERIFY(sketch->height() >= sketch->minimumSizeHint().height());
    // The test's screen is smaller than an engineer's: the picture is looked
    // at in the size it asks for, as a 1024×768 screen gives it.
    sketch->resize(sketch->sizeHint());
    const QImage before = sketch->grab().toImage();
    QCOMPARE(steel_pixels(before), 0);
    QCOMPARE(dimension_pixels(before), 0);
    QVERIFY(ink_pixels(before) > 0);  // the line that says what will be drawn
    QTest::mouseClick(test::child<QPushButton>(w, calculate_button(w.form())->name.c_str()),
                      Qt::LeftButton);
    QVERIFY2(w.status().isEmpty(), qPrintable(w.status()));
    const QImage after = sketch->grab().toImage();
    if (bars) QVERIFY2(steel_pixels(after) > 100, qPrintable(QString::number(steel_pixels(after))));
    QVERIFY2(dimension_pixels(after) > 100, qPrintable(QString::number(dimension_pixels(after))));
    QVERIFY(ink_pixels(after) > ink_pixels(before));
    // Into the sheet with its caption, as it stands.
    const SheetDocument sheet = w.sheet_document({});
    QCOMPARE(sheet.pictures.size(), std::size_t{1});
    QVERIFY(sheet.pictures[0].caption != "示意图");
    QVERIFY(sheet.pictures[0].svg.find("<svg") == 0);
    QVERIFY(run(w, {edit.toStdString()}));
    QVERIFY(!w.form().current());
    const QImage pale = sketch->grab().toImage();
    QCOMPARE(steel_pixels(pale), 0);
    QCOMPARE(dimension_pixels(pale), 0);
    QVERIFY(ink_pixels(pale) > 0);
  }

  // Every text of every picture after its press, painted alone in the
  // window's face: no ink outside the box its estimate gives it (turned with
  // it), a pixel of smoothing aside.
  void texts_are_painted_within_their_estimated_room() {
    int texts = 0;
    each_pressed_picture([&](const std::string& window, Drawing* d, const drawing::Picture& whole) {
      for (const drawing::Item& item : whole.items) {
        const auto* t = std::get_if<drawing::Text>(&item);
        if (!t || t->text.empty()) continue;
        drawing::Text alone = *t;
        alone.patch = false;
        alone.colour = drawing::kInk;
        drawing::Picture one{.size = whole.size};
        one.add(alone);
        QImage image(d->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
          QPainter p(&image);
          p.setFont(d->font());
          paint(p, one, QRectF(image.rect()));
        }
        // The box grown by the pixel a smoothed edge reaches into.
        QPolygonF room;
        for (const drawing::Point c : drawing::text_area(alone, 1)) room << QPointF(c.x, c.y);
        int outside = 0;
        for (int y = 0; y < image.height(); ++y)
          for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 200 &&
                !room.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill))
              ++outside;
        QVERIFY2(outside == 0, qPrintable(QString::fromStdString(window + ": “" + t->text +
                                                                 "” has ink outside its room")));
        ++texts;
      }
    });
    QVERIFY(texts > 100);
  }

  // Every primitive of every picture after its press, painted alone on grey:
  // no pixel changes outside the box that a repaint of it covers, so that
  // repainting where a picture changed leaves nothing of it behind.
  void each_item_paints_within_its_repainted_box() {
    int items = 0;
    each_pressed_picture([&](const std::string& window, Drawing* d, const drawing::Picture& whole) {
      const QRectF into(QPointF(), QSizeF(d->size()));
      for (const drawing::Item& item : whole.items) {
        drawing::Picture one{.size = whole.size, .background = std::nullopt};
        one.items = {item};
        const QRgb grey = qRgb(128, 128, 128);
        QImage image(d->size(), QImage::Format_RGB32);
        image.fill(grey);
        {
          QPainter p(&image);
          p.setFont(d->font());
          paint(p, one, into);
        }
        const QRect box = device_rect(one, into, drawing::ink_bounds(item));
        int outside = 0;
        for (int y = 0; y < image.height(); ++y) {
          const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
          for (int x = 0; x < image.width(); ++x)
            if (line[x] != grey && !box.contains(x, y)) ++outside;
        }
        QVERIFY2(outside == 0, qPrintable(QString("%1: item %2 of kind %3, %4 pixels outside")
                                              .arg(QString::fromStdString(window))
                                              .arg(items)
                                              .arg(item.index())
                                              .arg(outside)));
        ++items;
      }
    });
    QVERIFY(items > 300);
  }

  // The sheet's SVG, read back by Qt's renderer, draws what the window's
  // painter draws: the same steel, dimensions and ink, to within what
  // smoothing and the faces make of it.
  void the_sheet_draws_what_the_window_paints() {
    each_pressed_window([](const std::string& window, FormWindow& w) {
      const SheetDocument sheet = w.sheet_document({});
      const std::vector<Drawing*> shown = drawings(w);
      QCOMPARE(sheet.pictures.size(), shown.size());
      for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::string name = window + " " + std::to_string(i);
        const QByteArray svg = QByteArray::fromStdString(sheet.pictures[i].svg);
        QXmlStreamReader xml(svg);
        while (!xml.atEnd()) xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(QString::fromStdString(name) + xml.errorString()));
        // The window's painter at the size the sheet draws the picture at.
        Drawing* d = shown[i];
        d->resize(int(sheet.pictures[i].width), int(sheet.pictures[i].height));
        QImage painted(d->size(), QImage::Format_ARGB32),
            rendered(d->size(), QImage::Format_ARGB32);
        painted.fill(Qt::white);
        rendered.fill(Qt::white);
        {
          QPainter p(&painted);
          p.setFont(d->font());
          paint(p, d->picture(), QRectF(painted.rect()));
        }
        {
          QSvgRenderer renderer(svg);
          QVERIFY(renderer.isValid());
          QPainter p(&rendered);
          renderer.render(&p, QRectF(rendered.rect()));
        }
        // How much of the picture each colour covers, a pixel part ink, part
        // white counting by its part: smoothing differs, the amount does not.
        const auto steel = [](QColor c) { return std::max(0, c.red() - c.green()) / 150.0; };
        const auto blue = [](QColor c) { return std::max(0, c.blue() - c.red()) / 160.0; };
        const auto ink = [](QColor c) { return (255 - c.lightness()) / 255.0; };
        for (const auto& [what, tint] : {std::pair<const char*, double (*)(QColor)>{"steel", steel},
                                         {"dimensions", blue},
                                         {"ink", ink}}) {
          const double a = coverage(painted, tint), b = coverage(rendered, tint);
          QVERIFY2(std::abs(a - b) <= 0.08 * std::max(a, b) + 10,
                   qPrintable(QString("%1 %2: %3 painted, %4 from the SVG")
                                  .arg(QString::fromStdString(name), what)
                                  .arg(a)
                                  .arg(b)));
        }
      }
    });
  }

  // A picture repaints only where what it draws changed, once the window
  // is at rest after a press: nothing for a press that draws the same flight
  // again, the bars' label alone for a typed spacing, more for another
  // flight; and the screen then shows the picture as drawn whole.
  void a_picture_repaints_only_where_it_changed_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("repainted");  // "nothing", "part" or "more"
    QTest::newRow("the same press") << QStringList{"command1!"} << "nothing";
    QTest::newRow("a spacing typed") << QStringList{"Text14=150"} << "part";
    QTest::newRow("another flight") << QStringList{"text1=12", "command1!"} << "more";
  }
  void a_picture_repaints_only_where_it_changed() {
    QFETCH(QStringList, steps);
    QFETCH(QString, repainted);
    FormWindow w(make_form("form_lt"), test::kDay);
    w.resize(1000, 800);  // the whole picture on screen
    w.show();
    QVERIFY(run(w, {"command1!"}));
    wait_until_idle();
    Drawing* sketch = drawings(w).at(0);
    QCOMPARE(sketch->visibleRegion(), QRegion(sketch->rect()));
    QRegion painted;
    test::PaintWatch watch(*sketch, painted);
    for (const QString& s : steps) QVERIFY(run(w, {s.toStdString()}));
    QApplication::processEvents();
    const QRect whole = sketch->rect();
    if (repainted == "nothing") QVERIFY(painted.isEmpty());
    if (repainted == "part") {
      QVERIFY(!painted.isEmpty());
      QVERIFY2(painted.boundingRect().width() * 4 < whole.width(),
               qPrintable(QString::number(painted.boundingRect().width())));
    }
    if (repainted == "more") QVERIFY(painted.boundingRect().width() * 4 > whole.width());
    // What the window's screen holds where the picture stands.
    const QPoint at = sketch->mapTo(&w, QPoint());
    const QImage screen =
        w.screen()->grabWindow(w.winId(), at.x(), at.y(), whole.width(), whole.height()).toImage();
    QCOMPARE(screen.convertToFormat(QImage::Format_RGB32),
             sketch->grab().toImage().convertToFormat(QImage::Format_RGB32));
  }

  // Sizes far from a member's, and actions that stop, paint inside the picture.
  void odd_sizes_paint() {
    test::AnsweredDialogs dialogs;
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"Form_zjpl", {"Text2=1e300", "Command1!"}},
        {"Form_zjpl", {"Text5=0", "Combo1=1e-9", "Command1!"}},
        {"Form_gjpl", {"Txt_asl=1e6", "Text2=1e6", "Command1!"}},
        {"Form_gjpl", {"txt_h=0.001", "Command1!"}},
        {"Form_lpgl", {"Txt_sg=1e6", "Command1!"}},
        {"Form_lpgl", {"Txt_sg=0.5", "txt_lb=1e9", "Command1!"}},
        {"Form_fjgj", {"txt_F=1e12", "Command1!"}},
        {"Form_fjgj", {"txt_hcl=900", "Command1!"}},
        {"Form_fjgj", {"txt_bcl=0", "Command1!"}},
        {"Form_zlgj", {"txt_jj=179.999", "Command1!"}},
        {"Form_zlgj", {"txt_jj=1", "txt_nl=1e6", "Command1!"}},
        {"Form_yj", {"txt_h=1e9", "Command1!"}},
        {"Form_yj", {"txt_hb=0", "txt_as=0", "Command1!"}},
        {"Form_nd", {"txt_b=1e300", "Command1!"}},
        {"Form_nd", {"txt_nl=1e6", "txt_dl=0.001", "Command1!"}},
        {"Form_nd", {"txt_hf=390", "txt_bf=300", "txt_hfl=390", "txt_bfl=300", "Command1!"}},
        {"Form_nd", {"txt_h=20", "Command1!"}},
        {"Form_lf", {"txt_h=1e9", "Command1!"}},
        {"Form_lf", {"txt_nl=1000", "cmb_gjpl#1", "Command1!"}},
        {"Form_lf", {"txt_ms=-150", "Command1!"}},
        {"Form_jg", {"txt_lk(0)=1", "Command1!"}},
        {"Form_jg", {"txt_hgb=1e-6", "Command1!"}},
        {"Form_jg", {"Command1!", "Text9=1e9"}},
        {"Form_jg", {"txt_nd=1e6", "Command1!"}},
        {"form_lt", {"text1=1e6", "command1!"}},
        {"form_lt", {"text1=2.5", "command1!"}},
        {"form_lt", {"text3=1e9", "text2=1", "command1!"}},
        {"form_lt", {"text4=1e8", "text5=0.001", "command1!"}},
        {"form_lt", {"command1!", "text11=1e6"}},
        {"form_lt", {"command1!", "Text14=0.001"}},
        {"form_lmhz", {"txt_h=1e300", "Command1!"}},
        {"form_lmhz", {"txt_h=0.001", "txt_mc=0", "txt_dc=0", "Command1!"}},
        {"form_lmhz", {"Check3!", "txt_ft=1e9", "txt_ftl=1", "Check1!", "Command1!"}},
    };
    for (const auto& [window, steps] : cases) {
      FormWindow w(make_form(window), test::kDay);
      w.show();
      run(w, steps);
      picture(w)->grab();
    }
  }
};

}  // namespace zh

QTEST_MAIN(zh::DrawingsTest)
#include "drawings_test.moc"
