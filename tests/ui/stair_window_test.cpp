// The stair window as a person uses it: keystrokes into the real widgets, the
// calculate button pressed with the mouse, results and report read back.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "../support/day.hpp"
#include "support.hpp"
#include "ui/drawings/drawing.hpp"
#include "ui/form_window.hpp"
#include "ui/kept_look.hpp"
#include "windows/registry.hpp"

namespace zh {

using test::child;

class StairWindowTest : public QObject {
  Q_OBJECT

 private:
  static QString report_line(FormWindow& w, int n) {
    return child<QPlainTextEdit>(w, "RichTextBox1")->toPlainText().split('\n').value(n - 1);
  }

  // The window after a press, what `between` does, and a keystroke that
  // makes its results out of date; with `idle`, the window had the moments
  // after the press to draw the looks it keeps for that keystroke, else it
  // has none.
  struct Seen {
    QImage window;
    std::string sheet_picture;  // the sketch as the calculation sheet draws it
    bool kept = false;          // whether the picture's grey look was ready after the press
  };
  static Seen typed_after_press(bool idle, const std::function<void(FormWindow&)>& between) {
    FormWindow w(make_form("form_lt"), test::kDay);
    w.resize(900, 700);
    w.show();
    QApplication::processEvents();
    QTest::mouseClick(child<QPushButton>(w, "command1"), Qt::LeftButton);
    QApplication::processEvents();
    if (idle) wait_until_idle();
    const auto* sketch = dynamic_cast<const Drawing*>(child<QWidget>(w, "Picture1"));
    const bool kept = sketch && sketch->keeps_out_of_date_look();
    between(w);
    QTest::keyClicks(child<QLineEdit>(w, "text2"), "0");
    QApplication::processEvents();
    const SheetDocument sheet = w.sheet_document(Project{});
    return {w.grab().toImage(), sheet.pictures.empty() ? std::string() : sheet.pictures[0].svg,
            kept};
  }

 private slots:
  void overrides_enable_after_the_first_calculation() {
    FormWindow w(make_form("form_lt"), test::kDay);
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
    FormWindow w(make_form("form_lt"), test::kDay);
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

  // A refused spacing keeps the bars of the last one, drawn out of date.
  void a_zero_spacing_is_told_and_keeps_what_it_computed() {
    FormWindow w(make_form("form_lt"), test::kDay);
    w.show();
    QTest::mouseClick(child<QPushButton>(w, "command1"), Qt::LeftButton);
    QLineEdit* spacing = child<QLineEdit>(w, "Text14");
    spacing->selectAll();
    QTest::keyClicks(spacing, "0");
    QVERIFY2(w.status().contains("实际选取钢筋间距"), qPrintable(w.status()));
    QCOMPARE(child<QLineEdit>(w, "Text15")->text(), QString("I级 436"));
    QCOMPARE(child<QLineEdit>(w, "text13")->text(), QString("D10@180"));
    QCOMPARE(report_line(w, 37), QString("    计算挠度:14.44 mm 计算裂缝:0.148 mm"));
  }

  // Typing key by key gives what typing the whole text at once gives, though
  // the window rewrites the thickness ("90." is read as 90) on every change.
  void typing_key_by_key_equals_typing_at_once_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::newRow("decimal thickness") << "text11"
                                       << "90.5";
    QTest::newRow("thickness typed anew") << "text11"
                                          << "120";
    QTest::newRow("spacing typed anew") << "Text14"
                                        << "150";
  }
  void typing_key_by_key_equals_typing_at_once() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    FormWindow w(make_form("form_lt"), test::kDay);
    w.show();
    QTest::mouseClick(child<QPushButton>(w, "command1"), Qt::LeftButton);
    QLineEdit* edit = child<QLineEdit>(w, field.toUtf8().constData());
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);  // the emptied field is not refilled under the cursor
    QCOMPARE(edit->text(), QString());
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    QTest::keyClick(edit, Qt::Key_Return);

    FormWindow at_once(make_form("form_lt"), test::kDay);
    at_once.click("command1");
    at_once.type(field.toStdString(), typed.toStdString());
    for (const char* name :
         {"text11", "text12", "text13", "Text14", "Text15", "Text17", "RichTextBox1"})
      QCOMPARE(w.form().text_of(name), at_once.form().text_of(name));
    QCOMPARE(edit->text(), QString::fromStdString(w.form().text_of(field.toStdString())));
    QVERIFY(w.status().isEmpty());
  }

  // A press while a field is still being typed in (a click that takes no
  // focus from it, as a label's) ends the typing first: the field then shows
  // what the calculation wrote into it.
  void a_press_ends_the_typing_in_a_field() {
    FormWindow w(make_form("form_lt"), test::kDay);
    w.show();
    QLineEdit* result = child<QLineEdit>(w, "Text15");
    QTest::keyClicks(result, "12");
    w.click("command1");
    QCOMPARE(result->text(), QString("I级 436"));
    QCOMPARE(result->text(), QString::fromStdString(w.form().text_of("Text15")));
  }

  void tab_leaves_the_report_view() {
    FormWindow w(make_form("form_lt"), test::kDay);
    w.show();
    QApplication::setActiveWindow(&w);
    auto* report = child<QPlainTextEdit>(w, "RichTextBox1");
    const QString before = report->toPlainText();
    report->setFocus();
    QTest::keyClick(report, Qt::Key_Tab);
    QCOMPARE(report->toPlainText(), before);
    QVERIFY(!report->hasFocus());
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(w, "Command4"));
  }

  void enter_presses_the_focused_button() {
    FormWindow w(make_form("form_lt"), test::kDay);
    w.show();
    auto* calculate = child<QPushButton>(w, "command1");
    calculate->setFocus();
    QTest::keyClick(calculate, Qt::Key_Return);
    QCOMPARE(child<QLineEdit>(w, "Text15")->text(), QString("I级 436"));
  }

  // A typed spacing rewrites three lines of the report: only they are
  // repainted, and the screen then shows the report as drawn whole; a new
  // flight rewrites most of it, all repainted.
  void the_report_repaints_the_lines_that_changed() {
    FormWindow w(make_form("form_lt"), test::kDay);
    w.resize(1000, 800);
    w.show();
    QTest::mouseClick(child<QPushButton>(w, "command1"), Qt::LeftButton);
    // The bars' lines, near the end, in view.
    QScrollBar* bar = child<QPlainTextEdit>(w, "RichTextBox1")->verticalScrollBar();
    bar->setValue(bar->maximum());
    wait_until_idle();
    QWidget* text = child<QPlainTextEdit>(w, "RichTextBox1")->viewport();
    QRegion painted;
    test::PaintWatch watch(*text, painted);
    const auto on_screen = [&] {
      const QPoint at = text->mapTo(&w, QPoint());
      return w.screen()
          ->grabWindow(w.winId(), at.x(), at.y(), text->width(), text->height())
          .toImage()
          .convertToFormat(QImage::Format_RGB32);
    };
    QLineEdit* spacing = child<QLineEdit>(w, "Text14");
    spacing->selectAll();
    QTest::keyClicks(spacing, "150");
    QApplication::processEvents();
    QCOMPARE(report_line(w, 36), QString("    实际选用钢筋 : D10@150(I级 523)"));
    QVERIFY(!painted.isEmpty());
    QVERIFY2(painted.boundingRect().height() * 3 < text->height(),
             qPrintable(QString::number(painted.boundingRect().height())));
    QCOMPARE(on_screen(), text->grab().toImage().convertToFormat(QImage::Format_RGB32));
    painted = QRegion();
    QLineEdit* steps = child<QLineEdit>(w, "text1");
    steps->selectAll();
    QTest::keyClicks(steps, "12");
    QTest::mouseClick(child<QPushButton>(w, "command1"), Qt::LeftButton);
    QApplication::processEvents();
    QCOMPARE(painted, QRegion(text->rect()));
    QCOMPARE(on_screen(), text->grab().toImage().convertToFormat(QImage::Format_RGB32));
  }

  void a_long_entry_leaves_the_window_width_alone() {
    FormWindow w(make_form("form_lt"), test::kDay);
    w.show();
    const int width = w.width();
    const int natural = w.sizeHint().width();
    QLineEdit* steps = child<QLineEdit>(w, "text1");
    steps->setFocus();
    steps->selectAll();
    QTest::keyClicks(steps, QString(400, '9') + "x");
    QTest::mouseClick(child<QPushButton>(w, "command1"), Qt::LeftButton);
    QApplication::processEvents();
    QVERIFY(w.status().size() < 120);
    QCOMPARE(w.width(), width);
    QCOMPARE(w.sizeHint().width(), natural);
  }

  // The grey report, picture and sentence the window draws while idle, for
  // the keystroke that makes them out of date, are what it would draw then;
  // whatever changes what they show in between has them drawn anew.
  void the_looks_drawn_while_idle_are_what_the_keystroke_would_draw_data() {
    QTest::addColumn<std::function<void(FormWindow&)>>("between");
    QTest::newRow("nothing") << std::function<void(FormWindow&)>([](FormWindow&) {});
    QTest::newRow("the report scrolled") << std::function<void(FormWindow&)>([](FormWindow& w) {
      QScrollBar* bar = child<QPlainTextEdit>(w, "RichTextBox1")->verticalScrollBar();
      bar->setValue(bar->maximum());
    });
    QTest::newRow("the window resized")
        << std::function<void(FormWindow&)>([](FormWindow& w) { w.resize(960, 760); });
    QTest::newRow("a press that stopped") << std::function<void(FormWindow&)>([](FormWindow& w) {
      QLineEdit* landing = child<QLineEdit>(w, "text4");
      landing->selectAll();
      QTest::keyClicks(landing, "x");
      QTest::mouseClick(child<QPushButton>(w, "command1"), Qt::LeftButton);
      landing->selectAll();
      QTest::keyClicks(landing, "0");
    });
    // The second press writes its report while the first one's look is kept.
    QTest::newRow("a press of other inputs") << std::function<void(FormWindow&)>([](FormWindow& w) {
      QLineEdit* steps = child<QLineEdit>(w, "text1");
      steps->selectAll();
      QTest::keyClicks(steps, "9");
      QApplication::processEvents();
      QTest::mouseClick(child<QPushButton>(w, "command1"), Qt::LeftButton);
      for (int i = 0; i < 3; ++i) QApplication::processEvents();
    });
  }

  void the_looks_drawn_while_idle_are_what_the_keystroke_would_draw() {
    QFETCH(std::function<void(FormWindow&)>, between);
    const Seen prepared = typed_after_press(true, between);
    const Seen drawn = typed_after_press(false, between);
    // Painted and idle the window keeps the look; painted only, not yet.
    QVERIFY(prepared.kept);
    QVERIFY(!drawn.kept);
    QCOMPARE(prepared.window.size(), drawn.window.size());
    QVERIFY(prepared.window == drawn.window);
    QVERIFY(!drawn.sheet_picture.empty());
    QCOMPARE(prepared.sheet_picture, drawn.sheet_picture);
  }

  // Results left from changed inputs are greyed and said so; saving such a
  // report asks first.
  void results_of_changed_inputs_are_shown_out_of_date() {
    test::AnsweredDialogs dialogs;
    FormWindow w(make_form("form_lt"), test::kDay);
    w.show();
    QTest::mouseClick(child<QPushButton>(w, "command1"), Qt::LeftButton);
    auto* area = child<QLineEdit>(w, "Text15");
    QVERIFY(!area->property("outOfDate").toBool());
    QTest::keyClicks(child<QLineEdit>(w, "text1"), "0");
    QVERIFY(area->property("outOfDate").toBool());
    QVERIFY(child<QPlainTextEdit>(w, "RichTextBox1")->property("outOfDate").toBool());
    QVERIFY(!child<QLineEdit>(w, "text1")->property("outOfDate").toBool());
    QVERIFY2(w.status().contains("重新计算"), qPrintable(w.status()));
    int file_dialogs = 0;
    dialogs.file = [&](QFileDialog&) { return ++file_dialogs, false; };
    QTest::mouseClick(child<QPushButton>(w, "Command4"), Qt::LeftButton);
    QCOMPARE(dialogs.questions.size(), std::size_t{1});
    QCOMPARE(file_dialogs, 0);
    dialogs.answer_yes = true;
    QTest::mouseClick(child<QPushButton>(w, "Command4"), Qt::LeftButton);
    QCOMPARE(file_dialogs, 1);
    QTest::mouseClick(child<QPushButton>(w, "command1"), Qt::LeftButton);
    QVERIFY(!area->property("outOfDate").toBool());
    QVERIFY(w.status().isEmpty());
  }
};

}  // namespace zh

QTEST_MAIN(zh::StairWindowTest)
#include "stair_window_test.moc"
