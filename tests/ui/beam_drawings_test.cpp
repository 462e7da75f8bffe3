// The beam windows' pictures in their windows: a line of text before a
// press, the member in ink, steel and dimension colours after it, pale while
// the results are out of date, in the window's calculation sheet with their
// captions, and painted whatever sizes the press was given.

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

class BeamDrawingsTest : public QObject {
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
    QTest::newRow("Form_zjpl") << "Form_zjpl"
                               << "Text2=250";
    QTest::newRow("Form_gjpl") << "Form_gjpl"
                               << "Txt_asl=20";
    QTest::newRow("Form_lpgl") << "Form_lpgl"
                               << "txt_lb=300";
    QTest::newRow("Form_fjgj") << "Form_fjgj"
                               << "txt_F=300";
    QTest::newRow("Form_zlgj") << "Form_zlgj"
                               << "txt_nl=4";
    QTest::newRow("Form_yj") << "Form_yj"
                             << "Txt_b=250";
  }
  void each_picture_is_drawn_after_a_press() {
    QFETCH(QString, window);
    QFETCH(QString, edit);
    test::AnsweredDialogs dialogs;
    FormWindow w(make_form(window.toStdString()), Today{});
    w.show();
    QWidget* sketch = picture(w);
    QVERIFY(sketch->width() >= sketch->minimumSizeHint().width());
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

  // Sizes far from a beam's, and presses that stop, paint inside the picture.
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

QTEST_MAIN(zh::BeamDrawingsTest)
#include "beam_drawings_test.moc"
