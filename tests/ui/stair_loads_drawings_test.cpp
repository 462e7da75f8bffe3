// The stair's and the floor loads' pictures in their windows: a line of
// text before a press, the member in ink and dimension colours after it
// (the stair's bars in steel), pale while the results are out of date, in
// the window's calculation sheet with their captions, and painted whatever
// sizes the press was given.

#include <QImage>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "core/step.hpp"
#include "support.hpp"
#include "ui/drawings/drawing.hpp"
#include "ui/form_window.hpp"
#include "windows/registry.hpp"

namespace zh {

class StairLoadsDrawingsTest : public QObject {
  Q_OBJECT

 private:
  static QWidget* picture(FormWindow& w) {
    auto* found = dynamic_cast<Drawing*>(test::child<QWidget>(w, "Picture1"));
    if (!found) qFatal("Picture1 is not a sketch");
    return found;
  }

  // Pixels of the bars' red and of the dimensions' blue at full strength:
  // a pale picture has none.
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

  static bool run(FormWindow& w, const std::vector<std::string>& steps) {
    bool ended = true;
    for (const std::string& s : steps) ended = apply_step(w, parse_step(s)) && ended;
    return ended;
  }

  // The window's calculate button, whatever it is called.
  static std::string calculate(const Form& form) {
    for (const Control& c : form.controls())
      if (c.kind == Kind::Button && c.options.calculates) return c.name + "!";
    return {};
  }

 private slots:
  void each_picture_is_drawn_after_a_press_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("edit");  // an input the results depend on, changed
    QTest::addColumn<bool>("bars");     // whether the member has bars to draw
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
    FormWindow w(make_form(window.toStdString()), Today{});
    w.show();
    QWidget* sketch = picture(w);
    QVERIFY(sketch->width() >= sketch->minimumSizeHint().width());
    QVERIFY(sketch->height() >= sketch->minimumSizeHint().height());
    const QImage before = sketch->grab().toImage();
    QCOMPARE(steel_pixels(before), 0);
    QCOMPARE(dimension_pixels(before), 0);
    QVERIFY(ink_pixels(before) > 0);  // the line that says what will be drawn
    QVERIFY(run(w, {calculate(w.form())}));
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

  // Sizes far from a stair's or a floor's, and actions that stop, paint
  // inside the picture.
  void odd_sizes_paint() {
    test::AnsweredDialogs dialogs;
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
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
      FormWindow w(make_form(window), Today{});
      w.show();
      run(w, steps);
      picture(w)->grab();
    }
  }
};

}  // namespace zh

QTEST_MAIN(zh::StairLoadsDrawingsTest)
#include "stair_loads_drawings_test.moc"
