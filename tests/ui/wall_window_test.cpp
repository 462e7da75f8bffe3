// The boundary element window's sketch: drawn from the last press, with the
// legs it found, for every wall end, and never in the way of a refusal.

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "../support/day.hpp"
#include "core/step.hpp"
#include "support.hpp"
#include "ui/drawings/drawing.hpp"
#include "ui/form_window.hpp"
#include "windows/registry.hpp"

namespace zh {

class WallWindowTest : public QObject {
  Q_OBJECT

 private:
  static QWidget* picture(FormWindow& w) {
    auto* found = dynamic_cast<Drawing*>(test::child<QWidget>(w, "Picture1"));
    if (!found) qFatal("Picture1 is not a sketch");
    return found;
  }

  // Pixels in the colour of stirrups and bars.
  static int steel_pixels(QWidget* sketch) {
    const QImage image = sketch->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        n += c.red() > 140 && c.green() < 90 && c.blue() < 90;
      }
    return n;
  }

  static void run(FormWindow& w, const std::vector<std::string>& steps) {
    for (const std::string& s : steps) apply_step(w, parse_step(s));
  }

 private slots:
  // The legend is red as the legs are: a plain end's sketch before a press
  // holds neither, after it both.
  void legs_appear_with_the_press_that_found_them() {
    FormWindow w(make_form("Form_ysgj"), test::kDay);
    w.show();
    QWidget* sketch = picture(w);
    QCOMPARE(steel_pixels(sketch), 0);
    QTest::mouseClick(test::child<QPushButton>(w, "Command1"), Qt::LeftButton);
    QVERIFY(steel_pixels(sketch) > 200);
  }

  void every_wall_end_is_drawn() {
    const std::vector<std::vector<std::string>> cases = {
        {"Command1!"},
        {"cmb_qnx#1", "Text8=200", "Command1!"},
        {"cmb_qnx#2", "Text8=200", "Command1!"},
        {"cmb_qnx#3", "Text9=800", "Command1!"},
    };
    for (const auto& steps : cases) {
      FormWindow w(make_form("Form_ysgj"), test::kDay);
      w.show();
      run(w, steps);
      QVERIFY2(w.status().isEmpty(), qPrintable(w.status()));
      // An end column has no legs and no bars, only its legend in red.
      QVERIFY(steel_pixels(picture(w)) > 100);
    }
  }

  // The window's own notice is a box; its refusal is also said in the status
  // line, on the input to change. A size no wall has is said there alone.
  void notices_and_refusals_are_told() {
    test::AnsweredDialogs dialogs;
    FormWindow w(make_form("Form_ysgj"), test::kDay);
    w.show();
    run(w, {"Command1!", "cmb_qnx#1", "Command1!"});
    QCOMPARE(dialogs.messages.size(), std::size_t{1});
    QCOMPARE(dialogs.messages[0].title, QString("筑衡结构"));
    QCOMPARE(dialogs.messages[0].text, QString("注意!!!：翼缘bf必须大于等于0,请调整后输入"));
    QVERIFY2(!w.status().contains("注意"), qPrintable(w.status()));
    run(w, {"cmb_qnx#0", "Text1=70", "Command1!"});
    QCOMPARE(dialogs.messages.size(), std::size_t{2});
    // Then what the stop left: the lengths of the press before, out of date.
    QVERIFY2(w.status().startsWith(
                 "注意!!!：墙厚bw必须大于2*(箍筋直径+25),请调整后输入。“暗柱第一段长度”"),
             qPrintable(w.status()));
    QVERIFY(w.status().endsWith("仍是此前一次计算的结果。"));
    QVERIFY(test::child<QLineEdit>(w, "Text1")->property("stopped").toBool());
    QCOMPARE(test::child<QLineEdit>(w, "Text3")->text(), QString());
    run(w, {"Text1=400", "Text11=0", "Command1!"});
    QCOMPARE(dialogs.messages.size(), std::size_t{2});
    QVERIFY2(w.status().startsWith("“箍筋间距”应大于 0 mm，现为 0。“暗柱第一段长度”"),
             qPrintable(w.status()));
    QVERIFY(test::child<QLineEdit>(w, "Text11")->property("stopped").toBool());
    QCOMPARE(test::child<QLineEdit>(w, "Text3")->text(), QString());
  }

  // Counts and sizes far from a wall's keep the sketch inside its picture.
  void odd_sizes_paint() {
    test::AnsweredDialogs dialogs;
    const std::vector<std::vector<std::string>> cases = {
        {"Text11=1e6", "Command1!"},
        {"Text4=1e300", "Command1!"},
        {"Text1=1e150", "Command1!"},
        {"cmb_qnx#1", "Text8=1e100", "Command1!"},
        {"cmb_qnx#2", "Text8=300", "Text1=100000", "Command1!"},
        {"cmb_qnx#3", "Text9=1e300", "Command1!"},
        {"cmb_qnx#3", "Text9=800", "Text1=-5", "Command1!"},
    };
    for (const auto& steps : cases) {
      FormWindow w(make_form("Form_ysgj"), test::kDay);
      w.show();
      run(w, steps);
      picture(w)->grab();
    }
  }
};

}  // namespace zh

QTEST_MAIN(zh::WallWindowTest)
#include "wall_window_test.moc"
