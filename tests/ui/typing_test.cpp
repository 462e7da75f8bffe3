// Typing in a calculator: a value no member can have is marked as it is
// typed, and with 选项 → 输入时自动计算 the results follow the typing, the
// window's notices going to its status line instead of boxes.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QtTest>
#include <memory>

#include "../support/day.hpp"
#include "core/step.hpp"
#include "support.hpp"
#include "ui/form_window.hpp"
#include "ui/settings.hpp"
#include "windows/registry.hpp"

namespace zh {

class TypingTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dialogs_ = std::make_unique<test::AnsweredDialogs>();
    Settings::instance().set_live_calculation(false);
  }
  void cleanup() {
    Settings::instance().set_live_calculation(false);
    dialogs_.reset();
    test::settle();
  }

  // The red frame and its sentence come with the keystroke, before any press,
  // and go when the text is one the window takes; the results of the last
  // press grey, since they no longer belong to what is typed.
  void a_value_no_member_has_is_marked_as_it_is_typed() {
    auto w = opened("Form_zjpl");
    auto* width = test::child<QLineEdit>(*w, "Text2");
    type_over(*width, "-5");
    QCOMPARE(w->status(), QString("“梁宽度”应大于 0 mm，现为 -5。"));
    QVERIFY(width->property("stopped").toBool());
    QVERIFY(w->findChild<QWidget*>("stop_mark"));
    QCOMPARE(test::child<QLineEdit>(*w, "Text3")->text(), QString());  // nothing computed
    type_over(*width, "250");
    QCOMPARE(w->status(), QString());
    QVERIFY(!w->findChild<QWidget*>("stop_mark"));

    QVERIFY(w->click("Command1"));
    type_over(*width, "abc");
    // Nothing was calculated: the sentence does not say a calculation failed.
    QCOMPARE(w->status(), QString("“梁宽度”中的“abc”不是有效的数值。"));
    QVERIFY(test::child<QLineEdit>(*w, "Text3")->property("outOfDate").toBool());
  }

  // Each keystroke of a number the window takes presses 计算 again; the case
  // keeps the edit once, followed by its press.
  void results_follow_the_typing() {
    Settings::instance().set_live_calculation(true);
    auto w = opened("Form_zjpl");
    QVERIFY(w->findChild<QAction*>("live_calculation")->isChecked());
    QVERIFY(w->click("Command1"));
    auto* width = test::child<QLineEdit>(*w, "Text2");
    width->setFocus();
    width->selectAll();
    // On the way, 25 mm cannot hold the covers: the press says so, and the
    // results stay, grey, for 25 is only the start of 250.
    QTest::keyClicks(width, "25");
    QVERIFY2(w->status().startsWith("梁宽度 b = 25 mm 容不下"), qPrintable(w->status()));
    QVERIFY2(w->status().contains("仍是此前一次计算的结果"), qPrintable(w->status()));
    QCOMPARE(test::child<QLineEdit>(*w, "Text4")->text(), QString("4"));
    QVERIFY(test::child<QLineEdit>(*w, "Text4")->property("outOfDate").toBool());
    QTest::keyClick(width, Qt::Key_0);
    QCOMPARE(test::child<QLineEdit>(*w, "Text3")->text(), QString("4"));
    QCOMPARE(test::child<QLineEdit>(*w, "Text4")->text(), QString("5"));
    QVERIFY(w->form().current());
    QCOMPARE(width->text(), QString("250"));  // never rewritten under the cursor
    std::vector<std::string> journal;
    for (const Step& s : w->form().journal()) journal.push_back(step_text(s));
    QCOMPARE(journal, (std::vector<std::string>{"Command1!", "Text2=250", "Command1!"}));
    // A text no member can have marks, and computes nothing.
    QTest::keyClick(width, Qt::Key_Minus);
    QVERIFY(width->property("stopped").toBool());
    QCOMPARE(test::child<QLineEdit>(*w, "Text3")->text(), QString("4"));
  }

  // A thickness typed key by key: "1" leaves no effective depth, but it is
  // only the start of "100"; the results stay, grey and said to be earlier,
  // until the typing ends, and only then does the guard empty them.
  void a_prefix_being_typed_leaves_the_results_marked() {
    auto w = opened("form_lt");
    QVERIFY(w->click("command1"));
    auto* thickness = test::child<QLineEdit>(*w, "text11");
    auto* bars = test::child<QLineEdit>(*w, "text13");
    thickness->setFocus();
    thickness->selectAll();
    QTest::keyClick(thickness, Qt::Key_1);
    QCOMPARE(bars->text(), QString("D10@180"));
    QVERIFY(bars->property("outOfDate").toBool());
    QVERIFY2(w->status().contains("“计算钢筋”") && w->status().contains("仍是此前一次计算的结果"),
             qPrintable(w->status()));
    QTest::keyClicks(thickness, "00");
    QVERIFY(!bars->property("outOfDate").toBool());
    QVERIFY(w->form().current());
    QVERIFY(w->status().isEmpty());
    thickness->selectAll();
    QTest::keyClick(thickness, Qt::Key_1);
    QCOMPARE(bars->text(), QString("D10@235"));  // the bars of h = 100
    QTest::keyClick(thickness, Qt::Key_Return);  // the typing ends at "1"
    QCOMPARE(bars->text(), QString());
    QVERIFY2(w->status().contains("已清空"), qPrintable(w->status()));
  }

  // A cover typed into its list is read as a field's text is: "abc" reads as
  // 0 mm, and the list gets the yellow frame and its sentence at once.
  void a_list_typed_into_is_read_as_a_field() {
    for (const char* window : {"Form_lf", "Form_nd", "Form_jg"}) {
      auto w = opened(window);
      QLineEdit* cover = test::child<QComboBox>(*w, "cmb_bhc")->lineEdit();
      type_over(*cover, "abc");
      QVERIFY2(w->status().contains("中的“abc”按 0 计算"), qPrintable(w->status()));
      QVERIFY2(w->findChild<QWidget*>("advice_mark"), window);
      type_over(*cover, "35");
      QVERIFY(!w->findChild<QWidget*>("advice_mark"));
    }
  }

  // A press that shows a notice, made again while typing, tells it in the
  // status line: no box comes up under the person's fingers.
  void notices_while_typing_are_lines_of_the_status() {
    Settings::instance().set_live_calculation(true);
    auto w = opened("Form_kkl");
    QVERIFY(w->click("cmd_js"));
    QCOMPARE(dialogs_->messages.size(), std::size_t{1});
    auto* shear = test::child<QLineEdit>(*w, "txt_v");
    type_over(*shear, "180");
    QCOMPARE(dialogs_->messages.size(), std::size_t{1});
    QVERIFY2(w->status().contains("相邻圆孔间距S3必须小于"), qPrintable(w->status()));
    QVERIFY(w->form().current());
  }

  // A value past the usual range gets a yellow frame and its sentence as it
  // is typed, and is still computed; text a forgiving read ignores is told
  // after the press. Back to an ordinary value, the frame goes.
  void an_unusual_value_is_marked_yellow_and_computed() {
    auto w = opened("Form_yj");
    auto* width = test::child<QLineEdit>(*w, "Txt_b");
    type_over(*width, "1e300");
    QCOMPARE(w->status(),
             QString("“梁宽度”的输入“1e300”超出常见范围（≤ 10000 mm），请核对；计算照常进行。"));
    QVERIFY(w->findChild<QWidget*>("advice_mark"));
    QVERIFY(!w->findChild<QWidget*>("stop_mark"));
    QVERIFY(w->click("Command1"));
    QCOMPARE(test::child<QLineEdit>(*w, "Text3")->text(), QString("1D7.69647119073468E+149"));
    QVERIFY2(w->status().contains("超出常见范围"), qPrintable(w->status()));
    type_over(*width, "200");
    QVERIFY(!w->findChild<QWidget*>("advice_mark"));

    auto kkl = opened("Form_kkl");
    type_over(*test::child<QLineEdit>(*kkl, "txt_b"), "250abc");
    QVERIFY(kkl->findChild<QWidget*>("advice_mark"));
    QVERIFY(kkl->click("cmd_js"));
    QCOMPARE(kkl->status(), QString("“宽”中的“250abc”按 250 计算，忽略了“abc”。"));
  }

  // Full-width digits typed are the field's number; leaving the field shows
  // them as the form holds them.
  void full_width_digits_show_as_the_number_read() {
    auto w = opened("Form_zjpl");
    auto* width = test::child<QLineEdit>(*w, "Text2");
    width->setFocus();
    width->selectAll();
    for (const char* ch : {"２", "５", "０"})
      QTest::sendKeyEvent(QTest::Click, width, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QCOMPARE(w->form().text_of("Text2"), "250");
    QTest::keyClick(width, Qt::Key_Return);
    QCOMPARE(width->text(), QString("250"));
    QVERIFY(w->click("Command1"));
    QCOMPARE(test::child<QLineEdit>(*w, "Text4")->text(), QString("5"));
  }

  // The choice is kept in the settings file and every window follows it.
  void the_choice_is_kept() {
    auto w = opened("Form_zjpl");
    QAction* live = w->findChild<QAction*>("live_calculation");
    QVERIFY(!live->isChecked());
    live->trigger();
    QVERIFY(Settings::instance().live_calculation());
    const QSettings file(QSettings::IniFormat, QSettings::UserScope, "zhuheng", "zhuheng");
    QVERIFY(file.value("calculation/live").toBool());
    auto other = opened("Form_yj");
    QVERIFY(other->findChild<QAction*>("live_calculation")->isChecked());
    live->trigger();
    QVERIFY(!other->findChild<QAction*>("live_calculation")->isChecked());
  }

 private:
  static std::unique_ptr<FormWindow> opened(const std::string& name) {
    auto w = std::make_unique<FormWindow>(make_form(name), test::kDay);
    w->present();
    return w;
  }
  static void type_over(QLineEdit& field, const QString& text) {
    field.setFocus();
    field.selectAll();
    QTest::keyClicks(&field, text);
  }

  std::unique_ptr<test::AnsweredDialogs> dialogs_;
};

}  // namespace zh

QTEST_MAIN(zh::TypingTest)
#include "typing_test.moc"
