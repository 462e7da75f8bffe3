// The deflection, crack width and bonded plate pictures in their windows: a
// line of text before a press, the member in ink, steel and dimension
// colours after it, pale while the results are out of date, in the window's
// calculation sheet with their captions, and painted whatever sizes the
// press was given.

#include <QImage>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "core/step.hpp"
#include "support.hpp"
#include "ui/drawings/drawing.hpp"
#include "ui/form_window.hpp"
#include "windows/registry.hpp"

namespace zh {

class ServiceJgDrawingsTest : public QObject {
  Q_OBJECT

 private:
  static QWidget* picture(FormWindow& w) {
    auto* found = dynamic_cast<Drawing*>(test::child<QWidget>(w, "Picture1"));
    if (!found) qFatal("Picture1 is not a sketch");
    return found;
  }

  // Pixels of the bars' red and of the dimensions' blue at full strength: a
  // pale picture has none.
  static int steel_pixels(const QImage& image) {
    return count(image, [](QColor c) { return c.red() > 140 && c.green() < 90 && c.blue() < 90; });
  }
  static int dimension_pixels(const QImage& image) {
    return count(image, [](QColor c) { return c.blue() > 120 && c.red() < 80 && c.green() < 80; });
  }
  static int ink_pixels(const QImage& image) {
    return count(image, [](QColor c) { return c.lightness() < 200; });
  }
  template <typename Test>
  static int count(const QImage& image, Test test) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += test(image.pixelColor(x, y)) ? 1 : 0;
    return n;
  }

  static void run(FormWindow& w, const std::vector<std::string>& steps) {
    for (const std::string& s : steps) apply_step(w, parse_step(s));
  }

 private slots:
  void each_picture_is_drawn_after_a_press_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("edit");  // an input the results depend on, changed
    QTest::newRow("Form_nd") << "Form_nd"
                             << "txt_h=450";
    QTest::newRow("Form_lf") << "Form_lf"
                             << "txt_ms=120";
    QTest::newRow("Form_jg") << "Form_jg"
                             << "txt_lk(0)=300";
  }
  void each_picture_is_drawn_after_a_press() {
    QFETCH(QString, window);
    QFETCH(QString, edit);
    test::AnsweredDialogs dialogs;
    FormWindow w(make_form(window.toStdString()), Today{});
    w.show();
    QWidget* sketch = picture(w);
    QVERIFY(sketch->width() >= sketch->minimumSizeHint().width());
    // The test's screen is smaller than an engineer's: the picture is looked
    // at in the size it asks for, as a 1024×768 screen gives it.
    sketch->resize(sketch->sizeHint());
    const QImage before = sketch->grab().toImage();
    QCOMPARE(steel_pixels(before), 0);
    QCOMPARE(dimension_pixels(before), 0);
    QVERIFY(ink_pixels(before) > 0);  // the line that says what will be drawn
    QTest::mouseClick(test::child<QPushButton>(w, "Command1"), Qt::LeftButton);
    QVERIFY2(w.status().isEmpty(), qPrintable(w.status()));
    const QImage after = sketch->grab().toImage();
    QVERIFY2(steel_pixels(after) > 100, qPrintable(QString::number(steel_pixels(after))));
    QVERIFY2(dimension_pixels(after) > 100, qPrintable(QString::number(dimension_pixels(after))));
    // Into the sheet with its caption, as it stands.
    const SheetDocument sheet = w.sheet_document({});
    QCOMPARE(sheet.pictures.size(), std::size_t{1});
    QVERIFY(sheet.pictures[0].caption != "示意图");
    QVERIFY(sheet.pictures[0].svg.find("<svg") == 0);
    run(w, {edit.toStdString()});
    QVERIFY(!w.form().current());
    const QImage pale = sketch->grab().toImage();
    QCOMPARE(steel_pixels(pale), 0);
    QVERIFY(ink_pixels(pale) > 0);
  }

  // Sizes far from a member's, and presses that stop, paint inside the picture.
  void odd_sizes_paint() {
    test::AnsweredDialogs dialogs;
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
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
    };
    for (const auto& [window, steps] : cases) {
      FormWindow w(make_form(window), Today{});
      w.show();
      run(w, steps);
      picture(w)->grab();
    }
  }
};

}  // namespace zh

QTEST_MAIN(zh::ServiceJgDrawingsTest)
#include "service_jg_drawings_test.moc"
