// Every window through a screen reader's eyes (the accessibility interface):
// option buttons are radio buttons, a refused value says why, a greyed result
// says it is out of date, each result is read once with its unit, no two
// controls of a window are named alike, and the status line is announced.
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <map>
#include <memory>

#include "core/step.hpp"
#include "opened.hpp"
#include "support.hpp"
#include "ui/form_window.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

using test::opened;

QAccessibleInterface* reader(QWidget* w) {
  return QAccessible::queryAccessibleInterface(w);
}

QString description(QWidget* w) {
  return reader(w)->text(QAccessible::Description);
}

}  // namespace

class ReaderTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { dialogs_ = std::make_unique<test::AnsweredDialogs>(); }
  void cleanup() {
    dialogs_.reset();
    test::settle();
  }

  // Option buttons are radio buttons, each group exclusive.
  void options_are_radio_buttons_data() { test::every_window(); }
  void options_are_radio_buttons() {
    QFETCH(QString, window);
    auto w = opened(window.toStdString());
    for (const Control& c : w->form().controls()) {
      if (c.kind != Kind::Option) continue;
      auto* option = test::child<QRadioButton>(*w, c.name.c_str());
      QCOMPARE(reader(option)->role(), QAccessible::RadioButton);
      QCOMPARE(reader(option)->state().checked != 0, c.checked);
    }
  }

  // No two controls a person sees are named alike, so a reader tells the
  // tension bars' diameter from the compression bars'.
  void no_two_controls_are_named_alike_data() { test::every_window(); }
  void no_two_controls_are_named_alike() {
    QFETCH(QString, window);
    auto w = opened(window.toStdString());
    QVERIFY(w->click(calculate_button(w->form())->name) || w->form().last_stop());
    std::map<QString, std::string> named;
    for (const Control& c : w->form().controls()) {
      if (!c.visible || c.kind == Kind::Button || c.kind == Kind::Label || c.kind == Kind::Picture)
        continue;
      const QString name =
          reader(test::child<QWidget>(*w, c.name.c_str()))->text(QAccessible::Name);
      if (c.kind == Kind::List) continue;  // a list is named by its value, its text by the caption
      QVERIFY2(!named.contains(name),
               qPrintable(name + ": " + QString::fromStdString(named[name] + " " + c.name)));
      named[name] = c.name;
    }
  }

  // A frame is named by its own caption, one inside another too.
  void frames_are_named_by_their_captions_data() { test::every_window(); }
  void frames_are_named_by_their_captions() {
    QFETCH(QString, window);
    auto w = opened(window.toStdString());
    for (const Frame& f : w->form().frames()) {
      auto* box = w->findChild<QGroupBox*>(QString::fromStdString(f.name));
      if (!box || f.caption.empty()) continue;
      QCOMPARE(reader(box)->text(QAccessible::Name), QString::fromStdString(f.caption).trimmed());
    }
  }

  // A result is read once: its description says it is a result, with its
  // unit, and never repeats its value; the unit stands beside it.
  void results_are_read_once_with_their_unit_data() { test::every_window(); }
  void results_are_read_once_with_their_unit() {
    QFETCH(QString, window);
    auto w = opened(window.toStdString());
    w->click(calculate_button(w->form())->name);
    for (const Control& c : w->form().controls()) {
      if (!c.options.result || c.kind != Kind::Text || !c.visible || c.options.domain.numeric)
        continue;
      auto* field = test::child<QLineEdit>(*w, c.name.c_str());
      const QString said = description(field);
      QVERIFY2(said.startsWith("计算结果"), qPrintable(QString::fromStdString(c.name) + said));
      if (!field->text().isEmpty())
        QVERIFY2(!said.contains(field->text()), qPrintable(QString::fromStdString(c.name)));
      if (c.options.unit.empty()) continue;
      QVERIFY2(said.contains(QString::fromStdString(c.options.unit)), qPrintable(said));
      QVERIFY(test::child<QLabel>(*w, (c.name + ".unit").c_str())->isVisible());
    }
  }

  // A refused value is said as the field's description while it holds; a
  // result greyed by a change says so in its description.
  void refusals_and_grey_results_are_said() {
    auto w = opened("Form_zjpl");
    auto* width = test::child<QLineEdit>(*w, "Text2");
    QVERIFY(w->click("Command1"));
    auto* bars = test::child<QLineEdit>(*w, "Text3");
    const QString current = description(bars);
    QVERIFY(w->type("Text2", "-5"));
    QCOMPARE(description(width), QString("“梁宽度”应大于 0 mm，现为 -5。"));
    QVERIFY2(description(bars).contains("不是按当前输入算出的"), qPrintable(description(bars)));
    QVERIFY(w->type("Text2", "250"));
    QCOMPARE(description(width), QString("> 0 mm"));
    QVERIFY(w->click("Command1"));
    QCOMPARE(description(bars), current);
    // A press that stops on a guard names its input the same way.
    QVERIFY(w->type("Text5", "200"));
    QVERIFY(!w->click("Command1"));
    const Stop& stop = *w->form().last_stop();
    QCOMPARE(description(test::child<QLineEdit>(*w, stop.control.c_str())),
             QString::fromStdString(stop.sentence));
  }

  // The status line is a status bar: a reader announces its sentence, its
  // name, as it changes.
  void the_status_line_is_a_status_bar() {
    auto w = opened("Form_zjpl");
    auto* line = test::child<QLabel>(*w, "status_line");
    QCOMPARE(reader(line)->role(), QAccessible::StatusBar);
    QVERIFY(w->type("Text2", "x"));
    QVERIFY(!w->status().isEmpty());
    QCOMPARE(reader(line)->text(QAccessible::Name), w->status());
  }

 private:
  std::unique_ptr<test::AnsweredDialogs> dialogs_;
};

}  // namespace zh

QTEST_MAIN(zh::ReaderTest)
#include "reader_test.moc"
