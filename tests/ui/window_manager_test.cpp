// One window per name: opening again raises it as it is, closing it throws
// its form away, and the next opening starts from the defaults.

#include "ui/window_manager.hpp"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "../support/day.hpp"
#include "support.hpp"
#include "ui/form_window.hpp"

namespace zh {

// Drives a WindowManager through real widgets and checks which window it hands back, what the
// window holds and when it goes. Each test starts with its own manager and dialog answers from
// init, and cleanup takes them down again. Identity is judged by comparing Window pointers, and
// content is read both from the input field and from the form behind it.
class WindowManagerTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void every_window_opens_once_data();
  void every_window_opens_once();
  void unknown_names_open_nothing();
  void opening_again_keeps_what_was_typed();
  void closing_throws_the_form_away();
  void today_is_asked_at_each_opening();

 private:
  // Fits only an open Form_zjpl window: the lookup gives null elsewhere, and the callers use the
  // result unchecked.
  QLineEdit* width_field(QWidget* zjpl) { return zjpl->findChild<QLineEdit*>("Text2"); }

  std::unique_ptr<test::AnsweredDialogs> dialogs_;
  std::unique_ptr<WindowManager> windows_;
};

void WindowManagerTest::init() {
  dialogs_ = std::make_unique<test::AnsweredDialogs>();
  windows_ = std::make_unique<WindowManager>();
}

void WindowManagerTest::cleanup() {
  // The windows go first and their pending deletions are run while the dialog hooks still answer;
  // the hooks point into dialogs_, so it is released last.
  windows_.reset();
  test::settle();
  dialogs_.reset();
}

void WindowManagerTest::every_window_opens_once_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  QTest::newRow("launcher") << "Form1"
                            << "筑衡结构工具箱2.0(2003.07)";
  QTest::newRow("version") << "Form_help"
                           << "版本信息";
  QTest::newRow("thanks") << "Form_pass"
                          << "筑衡结构";
  QTest::newRow("guide") << "Form_guide"
                         << "使用说明";
  QTest::newRow("bars per layer") << "Form_zjpl"
                                  << "梁纵筋单排最大条数";
  QTest::newRow("stair") << "form_lt"
                         << "板式楼梯-2.1b版(2003.7)";
}

// Each window: its caption, no owner, modeless, no maximise button, centred,
// and a second opening that creates nothing.
void WindowManagerTest::every_window_opens_once() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  QVERIFY(WindowManager::knows(name.toStdString()));
  Window* w = windows_->open(name.toStdString());
  QVERIFY(w);
  QCOMPARE(w->objectName(), name);
  QCOMPARE(w->windowTitle(), caption);
  QVERIFY(w->isVisible());
  QVERIFY(!w->parentWidget());
  QVERIFY(!w->isModal());
  QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(!w->windowIcon().isNull());
  const QRect room = QApplication::primaryScreen()->availableGeometry();
  // Centring is judged only when the whole frame fits the available screen. Each axis may be 3
  // pixels off, which leaves room for integer rounding.
  if (room.contains(w->frameGeometry())) {
    const QPoint off = w->frameGeometry().center() - room.center();
    QVERIFY2(std::abs(off.x()) <= 3 && std::abs(off.y()) <= 3, qPrintable(name));
  }
  // The same pointer alone would not show a spare window made along the way, so the top-level
  // widgets are counted too.
  const qsizetype windows = QApplication::topLevelWidgets().size();
  QCOMPARE(windows_->open(name.toStdString()), w);
  QCOMPARE(QApplication::topLevelWidgets().size(), windows);
}

void WindowManagerTest::unknown_names_open_nothing() {
  // The last name differs from Form_zjpl only in its first letter: names are matched by case.
  for (const char* name : {"Form_nope", "", "form_zjpl"}) {
    QVERIFY(!WindowManager::knows(name));
    QVERIFY(!windows_->open(name));
    QVERIFY(!windows_->window(name));
  }
}

void WindowManagerTest::opening_again_keeps_what_was_typed() {
  Window* zjpl = windows_->open("Form_zjpl");
  // Selecting the opening 200 makes the typed digits replace it instead of joining it.
  width_field(zjpl)->selectAll();
  QTest::keyClicks(width_field(zjpl), "300");
  windows_->open("Form1");
  QCOMPARE(windows_->open("Form_zjpl"), zjpl);
  QCOMPARE(width_field(zjpl)->text(), QString("300"));
  QCOMPARE(qobject_cast<FormWindow*>(zjpl)->form().text_of("Text2"), std::string("300"));
}

void WindowManagerTest::closing_throws_the_form_away() {
  // QPointer turns null when the window is destroyed, so the deletion can be checked without
  // touching a dead object.
  const QPointer<Window> first = windows_->open("Form_zjpl");
  width_field(first)->selectAll();
  QTest::keyClicks(width_field(first), "300");
  first->close();
  // Closed at once, even before the event loop deletes it.
  QVERIFY(!windows_->window("Form_zjpl"));
  test::settle();
  QVERIFY(first.isNull());
  Window* second = windows_->open("Form_zjpl");
  QCOMPARE(width_field(second)->text(), QString("200"));
  QCOMPARE(qobject_cast<FormWindow*>(second)->form().text_of("Text2"), std::string("200"));
}

void WindowManagerTest::today_is_asked_at_each_opening() {
  int asked = 0;
  windows_ = std::make_unique<WindowManager>([&] {
    ++asked;
    return test::kDay;
  });
  windows_->open("Form_zjpl");
  windows_->open("Form_zjpl");
  windows_->open("Form_help");
  // Three openings ask once: the first Form_zjpl asks, the second finds it open, and Form_help
  // needs no day. Reopening after the close brings the count to 2.
  QCOMPARE(asked, 1);
  windows_->window("Form_zjpl")->close();
  windows_->open("Form_zjpl");
  QCOMPARE(asked, 2);
}

}  // namespace zh

QTEST_MAIN(zh::WindowManagerTest)
#include "window_manager_test.moc"
