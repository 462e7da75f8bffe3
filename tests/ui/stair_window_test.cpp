// The stair window as a person uses it: keystrokes into the real widgets, the
// calculate button pressed with the mouse, results and report read back.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "windows/registry.hpp"
#include "support.hpp"
#include "ui/form_window.hpp"

namespace zh {

class StairWindowTest : public QObject {
  Q_OBJECT

 private:
  template <typename W>
  static W* child(FormWindow& w, const char* name) {
    W* found = w.findChild<W*>(name);
    if (!found) qFatal("no widget %s", name);
    return found;
  }

  static QString report_line(FormWindow& w, int n) {
    return child<QPlainTextEdit>(w, "RichTextBox1")->toPlainText().split('\n').value(n - 1);
  }

 private slots:
  void overrides_enable_after_the_first_calculation() {
    FormWindow w(make_form("form_lt"), Today{2003, 7, 15, "/"});
    w.show();
    QLineEdit* thickness = child<QLineEdit>(w, "text11");
    QLineEdit* spacing = child<QLineEdit>(w, "Text14");
    QVERIFY(!thickness->isEnabled());
    QVERIFY(!spacing->isEnabled());
    QTest::mouseClick(child<QPushButton>(w, "command1"), Qt::LeftButton);
    QVERIFY(thickness->isEnabled());
    QVERIFY(spacing->isEnabled());
    QCOMPARE(thickness->text(), QString("80"));
    QCOMPARE(spacing->text(), QString("180"));
    QCOMPARE(report_line(w, 4), QString("                DATE:07/15/2003"));
  }

  // Every keystroke is a change of the spacing: "1", "15", "150".
  void typing_a_spacing_updates_area_deflection_and_report() {
    FormWindow w(make_form("form_lt"), Today{2003, 7, 15, "/"});
    w.show();
    QTest::mouseClick(child<QPushButton>(w, "command1"), Qt::LeftButton);
    QLineEdit* spacing = child<QLineEdit>(w, "Text14");
    spacing->selectAll();
    QTest::keyClicks(spacing, "150");
    QCOMPARE(child<QLineEdit>(w, "Text15")->text(), QString("I级 523"));
    QCOMPARE(child<QLineEdit>(w, "Text17")->text(), QString("1/156"));
    QCOMPARE(child<QLineEdit>(w, "text13")->text(), QString("D10@180"));
    QCOMPARE(report_line(w, 36), QString("    实际选用钢筋 : D10@150(I级 523)"));
    QCOMPARE(report_line(w, 38), QString("    挠度/L = 1/156"));
    QVERIFY(w.status().isEmpty());

    // Emptying the field keeps the computed spacing's results and says nothing.
    QTest::keyClick(spacing, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(spacing, Qt::Key_Delete);
    QCOMPARE(child<QLineEdit>(w, "Text15")->text(), QString("I级 436"));
    QCOMPARE(report_line(w, 36), QString("    实际选用钢筋 : D10@(I级 436)"));
    QVERIFY(w.status().isEmpty());
  }

  void a_zero_spacing_is_told_and_empties_what_it_computes() {
    FormWindow w(make_form("form_lt"), Today{2003, 7, 15, "/"});
    w.show();
    QTest::mouseClick(child<QPushButton>(w, "command1"), Qt::LeftButton);
    QLineEdit* spacing = child<QLineEdit>(w, "Text14");
    spacing->selectAll();
    QTest::keyClicks(spacing, "0");
    QVERIFY2(w.status().contains("实际选取钢筋间距"), qPrintable(w.status()));
    QCOMPARE(child<QLineEdit>(w, "Text15")->text(), QString());
    QCOMPARE(child<QLineEdit>(w, "text13")->text(), QString("D10@180"));
    QCOMPARE(report_line(w, 37), QString("    计算挠度:14.44 mm 计算裂缝:0.148 mm"));
  }
};

}  // namespace zh

QTEST_MAIN(zh::StairWindowTest)
#include "stair_window_test.moc"
