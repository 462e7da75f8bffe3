// Every window used with the keyboard alone: its menus have keys and F10
// opens them, Enter calculates, Escape closes what holds no work, a list
// goes on from the item it shows, and every stop of the Tab key is named.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "opened.hpp"
#include "support.hpp"
#include "ui/form_window.hpp"
#include "ui/window_manager.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

using test::opened;

// The widgets the Tab key stops at, in the window's order.
QList<QWidget*> tab_stops(QWidget& window) {
  QList<QWidget*> stops;
  for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&window) && w->isEnabled()) stops << w;
  return stops;
}

QString reader_name(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  return a ? a->text(QAccessible::Name) : QString();
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { dialogs_ = std::make_unique<test::AnsweredDialogs>(); }
  void cleanup() {
    dialogs_.reset();
    test::settle();
  }

  // Every menu and entry has a key, distinct within its menu; F10 opens the
  // first menu; 另存为 answers Ctrl+Shift+S as the guide says.
  void menus_answer_their_keys() {
    auto w = opened("Form_zjpl");
    auto* bar = w->findChild<QMenuBar*>();
    QList<QList<QAction*>> menus = {bar->actions()};
    for (const QMenu* m : w->findChildren<QMenu*>()) menus << m->actions();
    for (const QList<QAction*>& actions : menus) {
      QStringList keys;
      for (const QAction* a : actions) {
        if (a->isSeparator()) continue;
        const QRegularExpressionMatch key = QRegularExpression(R"(\(&([A-Z])\)$)").match(a->text());
        QVERIFY2(key.hasMatch(), qPrintable(a->text()));
        QVERIFY2(!keys.contains(key.captured(1)), qPrintable(a->text()));
        keys << key.captured(1);
      }
    }
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w.get(), Qt::Key_F10);
    QCOMPARE(bar->activeAction(), bar->actions().front());
    QTest::keyClick(bar->actions().front()->menu(), Qt::Key_Escape);
    QTest::keyClick(bar, Qt::Key_Escape);
    int asked = 0;
    dialogs_->file = [&](QFileDialog& d) {
      asked += d.acceptMode() == QFileDialog::AcceptSave;
      return false;
    };
    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(asked, 1);
  }

  // Enter in an input presses the calculate button, the one pressed last
  // where a window has two; in a field whose change calculates it only
  // ends the typing.
  void enter_calculates() {
    auto w = opened("Form_zjpl");
    auto* width = test::child<QLineEdit>(*w, "Text2");
    width->selectAll();
    QTest::keyClicks(width, "250");
    QTest::keyClick(width, Qt::Key_Return);
    QCOMPARE(test::child<QLineEdit>(*w, "Text3")->text(), QString("4"));
    QVERIFY(w->form().current());
    auto list = opened("Form_zjpl");
    QTest::keyClick(test::child<QComboBox>(*list, "Combo1")->lineEdit(), Qt::Key_Enter);
    QVERIFY(!list->form().presses().empty());

    auto jg = opened("Form_jg");
    QVERIFY(jg->click("Command1"));
    QVERIFY(jg->click("Check2"));
    QVERIFY(jg->click("Command2"));
    auto* actual = test::child<QLineEdit>(*jg, "Text4");
    actual->selectAll();
    QTest::keyClicks(actual, "100");
    QTest::keyClick(actual, Qt::Key_Return);
    QCOMPARE(jg->form().journal().back().control, std::string("Command2"));
    QVERIFY2(jg->form().text_of("Text5").starts_with("4个"), jg->form().text_of("Text5").c_str());

    auto stair = opened("form_lt");
    QVERIFY(stair->click("command1"));
    auto* spacing = test::child<QLineEdit>(*stair, "Text14");
    spacing->selectAll();
    QTest::keyClicks(spacing, "150");
    const std::size_t steps = stair->form().journal().size();
    QTest::keyClick(spacing, Qt::Key_Return);
    QCOMPARE(stair->form().journal().size(), steps);
    QCOMPARE(stair->form().text_of("Text15"), std::string("I级 523"));
  }

  // The version window and a sheet's preview close with Escape.
  void escape_closes_what_holds_no_work() {
    WindowManager windows;
    QPointer<Window> version = windows.open("Form_help");
    QVERIFY(version);
    version->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(version));
    QTest::keyClick(version, Qt::Key_Escape);
    test::settle();
    QVERIFY(!windows.window("Form_help"));

    auto w = opened("Form_zjpl");
    w->open_sheet();
    QPointer<QWidget> preview;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "Form_zjpl_sheet") preview = top;
    QVERIFY(preview);
    preview->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(preview));
    QTest::keyClick(preview, Qt::Key_Escape);
    test::settle();
    QVERIFY(!preview || !preview->isVisible());
  }

  // A list showing its opening text "C20" goes on from it: Down is C25, and
  // it opens on C20, so Enter at once keeps C20.
  void a_list_goes_on_from_the_item_it_shows() {
    auto w = opened("Form_nd");
    auto* grade = test::child<QComboBox>(*w, "Cmb_Hnt");
    QCOMPARE(grade->currentIndex(), -1);
    QTest::keyClick(grade, Qt::Key_Down);
    QCOMPARE(w->form().text_of("Cmb_Hnt"), std::string("C25"));
    QTest::keyClick(grade, Qt::Key_Down);
    QCOMPARE(w->form().text_of("Cmb_Hnt"), std::string("C30"));
    auto fresh = opened("Form_nd");
    auto* list = test::child<QComboBox>(*fresh, "Cmb_Hnt");
    list->showPopup();
    QCOMPARE(list->view()->currentIndex().row(), list->findText("C20"));
    list->hidePopup();
  }

  // Every stop of the Tab key has a name a reader says: no stop is only a
  // scroll area or a frame.
  void every_tab_stop_is_named_data() { test::every_window(); }
  void every_tab_stop_is_named() {
    QFETCH(QString, window);
    auto w = opened(window.toStdString());
    const QList<QWidget*> stops = tab_stops(*w);
    QVERIFY(!stops.isEmpty());
    for (QWidget* stop : stops)
      QVERIFY2(!reader_name(stop).isEmpty(),
               qPrintable(QString(stop->metaObject()->className()) + " " + stop->objectName()));
  }

 private:
  std::unique_ptr<test::AnsweredDialogs> dialogs_;
};

}  // namespace zh

QTEST_MAIN(zh::KeyboardTest)
#include "keyboard_test.moc"
