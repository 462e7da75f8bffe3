// The deflection and crack width windows as a person meets them: opened from
// the launcher's menu, switched by mouse, and a member type the crack width
// window does not compute, after which every window goes on working.

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <memory>

#include "support.hpp"
#include "ui/comparison_window.hpp"
#include "ui/form_window.hpp"
#include "ui/window_manager.hpp"

namespace zh {

using test::child;

class ServiceWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void menu_entries_open_both_windows();
  void option_labels_switch_the_deflection_mode();
  void a_type_not_computed_keeps_every_window_running();
  void the_comparison_follows_its_window_and_exports();

 private:
  static QString text(QWidget* w, const char* field) { return child<QLineEdit>(*w, field)->text(); }
  static void press(QWidget* w, const char* name) {
    QTest::mouseClick(child<QWidget>(*w, name), Qt::LeftButton);
  }
  // Picks an item of a list as its drop-down does.
  static void pick(QWidget* w, const char* list, int item) {
    auto* box = child<QComboBox>(*w, list);
    box->setCurrentIndex(item);
    emit box->activated(item);
  }
  QWidget* from_menu(const char* entry, const char* window);

  std::unique_ptr<test::AnsweredDialogs> dialogs_;
  std::unique_ptr<WindowManager> windows_;
};

void ServiceWindowTest::init() {
  dialogs_ = std::make_unique<test::AnsweredDialogs>();
  windows_ = std::make_unique<WindowManager>();
  QVERIFY(windows_->open("Form1"));
}

void ServiceWindowTest::cleanup() {
  windows_.reset();
  test::settle();
  dialogs_.reset();
}

QWidget* ServiceWindowTest::from_menu(const char* entry, const char* window) {
  child<QAction>(*windows_->window("Form1"), entry)->trigger();
  return windows_->window(window);
}

void ServiceWindowTest::menu_entries_open_both_windows() {
  const struct {
    const char* entry;
    const char* window;
    const char* caption;
  } cases[] = {{"nd", "Form_nd", "受弯构件挠度计算"}, {"lf", "Form_lf", "构件裂缝计算"}};
  for (const auto& c : cases) {
    QWidget* w = from_menu(c.entry, c.window);
    QVERIFY2(w, c.window);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QString(c.caption));
    QCOMPARE(from_menu(c.entry, c.window), w);
  }
}

void ServiceWindowTest::option_labels_switch_the_deflection_mode() {
  QWidget* nd = from_menu("nd", "Form_nd");
  const auto load_mode = [nd] {
    return child<QRadioButton>(*nd, "Option1")->isChecked() &&
           !child<QRadioButton>(*nd, "Option2")->isChecked() &&
           child<QLineEdit>(*nd, "txt_g")->isEnabled() &&
           child<QLineEdit>(*nd, "txt_vv")->isEnabled() &&
           !child<QLineEdit>(*nd, "txt_ms")->isEnabled() &&
           !child<QLineEdit>(*nd, "txt_ml")->isEnabled();
  };
  const auto moment_mode = [nd] {
    return !child<QRadioButton>(*nd, "Option1")->isChecked() &&
           child<QRadioButton>(*nd, "Option2")->isChecked() &&
           !child<QLineEdit>(*nd, "txt_g")->isEnabled() &&
           child<QLineEdit>(*nd, "txt_ms")->isEnabled();
  };
  QVERIFY(moment_mode());
  press(nd, "Label20");
  QVERIFY(load_mode());
  press(nd, "Label21");
  QVERIFY(moment_mode());
  press(nd, "Option1");
  QVERIFY(load_mode());
  press(nd, "Command1");
  QCOMPARE(text(nd, "Text1"), QString("2.2"));
  QCOMPARE(text(nd, "Text2"), QString("1/1620"));
  press(nd, "Option2");
  QVERIFY(moment_mode());
  QCOMPARE(text(nd, "txt_ms"), QString("150"));
}

// Where the crack width window has no formula it says so and the press ends:
// the launcher, both windows and their results stay, and each computes again.
void ServiceWindowTest::a_type_not_computed_keeps_every_window_running() {
  QWidget* nd = from_menu("nd", "Form_nd");
  QWidget* lf = from_menu("lf", "Form_lf");
  press(nd, "Command1");
  press(lf, "Command1");
  QCOMPARE(text(lf, "Text1"), QString(".275"));
  const QString note = child<QPlainTextEdit>(*lf, "txt_jss")->toPlainText();

  pick(lf, "cmb_gj", 0);
  QVERIFY(dialogs_->messages.empty());
  press(lf, "Command1");
  QCOMPARE(dialogs_->messages.size(), 1u);
  QCOMPARE(dialogs_->messages[0].title, QString("筑衡裂缝软件"));
  QVERIFY(dialogs_->messages[0].text.contains("轴心受拉"));
  for (const char* name : {"Form1", "Form_nd", "Form_lf"}) {
    QVERIFY2(windows_->window(name), name);
    QVERIFY2(windows_->window(name)->isVisible(), name);
  }
  QCOMPARE(text(lf, "Text1"), QString(".275"));
  QCOMPARE(child<QPlainTextEdit>(*lf, "txt_jss")->toPlainText(), note);
  // The crack width left from the flexural member is no result of this one.
  QVERIFY(child<QLineEdit>(*lf, "Text1")->property("outOfDate").toBool());
  // Pressing again would leave it as it is: the status line says where it comes from.
  QCOMPARE(qobject_cast<FormWindow*>(lf)->status(),
           QString("灰色的“计算裂缝宽度(mm)”是此前一次计算的结果：按这些输入计算时不改写它们。"));

  press(nd, "Label20");
  press(nd, "Command1");
  QCOMPARE(text(nd, "Text1"), QString("2.2"));
  pick(lf, "cmb_gj", 2);
  auto* moment = child<QLineEdit>(*lf, "txt_ms");
  moment->selectAll();
  QTest::keyClicks(moment, "100");
  press(lf, "Command1");
  QCOMPARE(text(lf, "Text1"), QString(".17"));
  QCOMPARE(dialogs_->messages.size(), 1u);
}

// 文件 → 两版对比… of a window of two editions: the member under both, anew
// after each press there, and exported in the form the file name asks for.
// A window of one edition has no such entry.
void ServiceWindowTest::the_comparison_follows_its_window_and_exports() {
  QWidget* lf = from_menu("lf", "Form_lf");
  press(lf, "Command1");
  child<QAction>(*lf, "compare_editions")->trigger();
  ComparisonWindow* comparison = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<ComparisonWindow*>(top)) comparison = c;
  QVERIFY(comparison);
  auto* view = child<QTextBrowser>(*comparison, "comparison_view");
  QVERIFY(view->toPlainText().contains(".275"));
  auto* moment = child<QLineEdit>(*lf, "txt_ms");
  moment->selectAll();
  QTest::keyClicks(moment, "120");
  press(lf, "Command1");
  QVERIFY(view->toPlainText().contains(".212"));
  QVERIFY(view->toPlainText().contains("GB/T 50010-2010 表 7.1.2-1"));

  QTemporaryDir dir;
  const QString path = dir.filePath("对比.md");
  dialogs_->file = [&](QFileDialog& d) {
    d.selectFile(path);
    return true;
  };
  QVERIFY(comparison->ask_and_export());
  QFile written(path);
  QVERIFY(written.open(QIODevice::ReadOnly));
  QVERIFY(QString::fromUtf8(written.readAll()).startsWith("# 构件裂缝计算 两版对比"));

  QWidget* beams = windows_->open("Form_zjpl") ? windows_->window("Form_zjpl") : nullptr;
  QVERIFY(beams);
  QVERIFY(!beams->findChild<QAction*>("compare_editions"));
}

}  // namespace zh

QTEST_MAIN(zh::ServiceWindowTest)
#include "service_window_test.moc"
