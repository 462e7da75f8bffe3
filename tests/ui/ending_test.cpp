// Ending the program with cases not yet saved: every way of ending asks once,
// listing the windows, and 取消, or a save that fails or is cancelled, keeps
// the program running with every window as it was; with nothing unsaved the
// program ends at once, as it always did.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSessionManager>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "../support/day.hpp"
#include "../support/save_faults.hpp"
#include "core/save.hpp"
#include "support.hpp"
#include "ui/form_window.hpp"
#include "ui/window_manager.hpp"

namespace zh {
namespace {

// The ways a person (or the desktop) ends the program.
enum class Way { Menu, ThanksOk, ThanksCloseBox, Session };

struct WayCase {
  const char* name;
  Way way;
};

const WayCase kWays[] = {
    {"menu 退出", Way::Menu},
    {"确定 in the thank-you window", Way::ThanksOk},
    {"the thank-you window's close box", Way::ThanksCloseBox},
    {"the session ending", Way::Session},
};

// What the save dialog of the never-saved case meets.
enum class SaveDialog { Answered, Cancelled };

struct AnswerCase {
  const char* name;
  bool changed;  // both calculators hold unsaved changes
  int answer;    // to the question about ending
  SaveDialog dialog = SaveDialog::Answered;
  bool save_fails = false;  // the first save meets a full disk
  bool ends = true;
  bool stair_saved = false;  // the stair's case, saved before, now holds the change
  bool beam_saved = false;   // the beam's case, never saved before, now is
};

const AnswerCase kAnswers[] = {
    {.name = "nothing unsaved", .changed = false, .answer = QMessageBox::Cancel},
    {.name = "全部保存",
     .changed = true,
     .answer = QMessageBox::SaveAll,
     .stair_saved = true,
     .beam_saved = true},
    {.name = "全部保存, the save dialog cancelled",
     .changed = true,
     .answer = QMessageBox::SaveAll,
     .dialog = SaveDialog::Cancelled,
     .ends = false,
     .stair_saved = true},
    {.name = "全部保存, a save failing",
     .changed = true,
     .answer = QMessageBox::SaveAll,
     .save_fails = true,
     .ends = false},
    {.name = "不保存", .changed = true, .answer = QMessageBox::Discard},
    {.name = "取消", .changed = true, .answer = QMessageBox::Cancel, .ends = false},
};

const char* const kAllWindows[] = {"Form1", "Form_pass", "form_lt", "Form_zjpl"};
constexpr const char* kStairTitle = "stair.zhc — 板式楼梯-2.1b版(2003.7)";
constexpr const char* kStairChanged = "stair.zhc * — 板式楼梯-2.1b版(2003.7)";
constexpr const char* kBeamTitle = "梁纵筋单排最大条数";

}  // namespace

class EndingTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void every_way_of_ending_asks_once_data();
  void every_way_of_ending_asks_once();
  void the_launchers_close_box_leaves_the_calculators_asking_data();
  void the_launchers_close_box_leaves_the_calculators_asking();
  void a_session_that_may_not_ask_keeps_every_change();
  void a_change_after_the_session_question_is_asked_about_again();

 private:
  FormWindow* calculator(const char* name) {
    return qobject_cast<FormWindow*>(windows_->window(name));
  }
  void act(const QString& step);
  void change_both();
  // The windows still open, and those of them a person sees.
  QStringList open_windows() const;
  QStringList shown_windows() const;
  void answer_file_dialog(const QString& path);
  static QByteArray file_bytes(const QString& path);

  std::unique_ptr<test::AnsweredDialogs> dialogs_;
  std::unique_ptr<WindowManager> windows_;
  std::unique_ptr<QTemporaryDir> folder_;
  QString stair_file_, beam_file_;
  QByteArray stair_before_;
};

// The launcher, a stair whose case was saved and a beam window never saved.
void EndingTest::init() {
  dialogs_ = std::make_unique<test::AnsweredDialogs>();
  windows_ = std::make_unique<WindowManager>([] { return test::kDay; });
  folder_ = std::make_unique<QTemporaryDir>();
  stair_file_ = folder_->filePath("stair.zhc");
  beam_file_ = folder_->filePath("beam.zhc");
  QVERIFY(windows_->open("Form1"));
  act("Form1/cmb_lt");
  act("Form1/cmd_zjpl");
  answer_file_dialog(stair_file_);
  calculator("form_lt")->findChild<QAction*>("save_case")->trigger();
  stair_before_ = file_bytes(stair_file_);
  QVERIFY(!stair_before_.isEmpty());
  answer_file_dialog(beam_file_);
}

void EndingTest::cleanup() {
  set_save_fault({});
  windows_.reset();
  test::settle();
  dialogs_.reset();
}

void EndingTest::act(const QString& step) {
  test::act(*windows_, step);
}

void EndingTest::change_both() {
  QTest::keyClicks(calculator("form_lt")->findChild<QLineEdit*>("text1"), "0");
  QLineEdit* width = calculator("Form_zjpl")->findChild<QLineEdit*>("Text2");
  width->selectAll();
  QTest::keyClicks(width, "300");
}

QStringList EndingTest::open_windows() const {
  QStringList open;
  for (const char* name : kAllWindows)
    if (windows_->window(name)) open << name;
  return open;
}

QStringList EndingTest::shown_windows() const {
  QStringList shown;
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) shown << w->objectName();
  shown.sort();
  return shown;
}

void EndingTest::answer_file_dialog(const QString& path) {
  dialogs_->file = [path](QFileDialog& d) {
    d.selectFile(path);
    return true;
  };
}

QByteArray EndingTest::file_bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void EndingTest::every_way_of_ending_asks_once_data() {
  QTest::addColumn<int>("way");
  QTest::addColumn<int>("answer");
  for (std::size_t w = 0; w < std::size(kWays); ++w)
    for (std::size_t a = 0; a < std::size(kAnswers); ++a)
      QTest::addRow("%s, %s", kWays[w].name, kAnswers[a].name) << int(w) << int(a);
}

void EndingTest::every_way_of_ending_asks_once() {
  QFETCH(int, way);
  QFETCH(int, answer);
  const Way how = kWays[way].way;
  const AnswerCase& c = kAnswers[answer];
  if (c.changed) change_both();
  dialogs_->choose = c.answer;
  QStringList suggested;  // by each save dialog
  dialogs_->file = [&](QFileDialog& d) {
    suggested << QFileInfo(d.selectedFiles().value(0)).fileName();
    d.selectFile(beam_file_);
    return c.dialog == SaveDialog::Answered;
  };
  const test::SaveFaultCase& full = test::kSaveFaults[0];
  if (c.save_fails)
    set_save_fault([&full](std::string_view step) { return step == full.step ? full.err : 0; });
  if (how == Way::ThanksOk || how == Way::ThanksCloseBox) act("Form1/cmd_end");
  const QStringList shown_before = shown_windows();
  const QStringList open_before = open_windows();

  switch (how) {
    case Way::Menu:
      act("Form1/exit");
      break;
    case Way::ThanksOk:
      act("Form_pass/Command1");
      break;
    case Way::ThanksCloseBox:
      act("Form_pass/close");
      break;
    case Way::Session: {
      const bool may_end = windows_->session_may_end([] { return true; });
      QCOMPARE(may_end, c.ends);
      // The session manager ends a program that let it: Qt quits.
      if (may_end) {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
      }
      break;
    }
  }
  set_save_fault({});

  if (!c.changed) {
    QVERIFY(dialogs_->questions.empty());
  } else {
    QCOMPARE(dialogs_->questions.size(), std::size_t{1});
    const test::ShownMessage& q = dialogs_->questions[0];
    QCOMPARE(q.title, QString("保存算例"));
    QCOMPARE(q.text, QString("下列窗口中的改动还没有保存为算例：\n") + kStairChanged + "\n" +
                         kBeamTitle + " *\n退出前要保存吗？");
    QCOMPARE(q.buttons, QStringList({"不保存", "全部保存", "取消"}));
  }
  // The saved case's file is saved over; only the never-saved one asks where.
  const bool saves_beam = c.changed && c.answer == QMessageBox::SaveAll && !c.save_fails;
  // A case never saved is offered the window's caption as its name.
  QCOMPARE(suggested, saves_beam ? QStringList{"梁纵筋单排最大条数.zhc"} : QStringList{});
  if (c.save_fails) {
    QCOMPARE(dialogs_->messages.size(), std::size_t{1});
    QCOMPARE(dialogs_->messages[0].title, QString("算例未保存"));
    QVERIFY2(dialogs_->messages[0].text.contains(full.says),
             qPrintable(dialogs_->messages[0].text));
  } else {
    QVERIFY(dialogs_->messages.empty());
  }
  QCOMPARE(file_bytes(stair_file_) != stair_before_, c.stair_saved);
  QCOMPARE(QFile::exists(beam_file_), c.beam_saved);
  if (c.beam_saved) QVERIFY(file_bytes(beam_file_).contains("Text2=300"));

  test::settle();
  if (c.ends) {
    QCOMPARE(open_windows(), QStringList());
    QCOMPARE(shown_windows(), QStringList());
    return;
  }
  QCOMPARE(open_windows(), open_before);
  QCOMPARE(shown_windows(), shown_before);
  QCOMPARE(calculator("form_lt")->windowTitle(),
           QString(c.stair_saved ? kStairTitle : kStairChanged));
  QCOMPARE(calculator("Form_zjpl")->windowTitle(), QString(kBeamTitle) + " *");
  QCOMPARE(calculator("Form_zjpl")->form().text_of("Text2"), std::string("300"));
}

void EndingTest::the_launchers_close_box_leaves_the_calculators_asking_data() {
  QTest::addColumn<bool>("changed");
  QTest::addColumn<int>("answer");  // to the stair window's own question
  QTest::addColumn<bool>("closes");
  QTest::newRow("nothing unsaved") << false << int(QMessageBox::Cancel) << true;
  QTest::newRow("保存") << true << int(QMessageBox::Save) << true;
  QTest::newRow("丢弃") << true << int(QMessageBox::Discard) << true;
  QTest::newRow("取消") << true << int(QMessageBox::Cancel) << false;
}

// Closing the launcher closes the launcher alone: the calculators stay open
// with their changes, and the program ends with its last window, each
// asking as it closes.
void EndingTest::the_launchers_close_box_leaves_the_calculators_asking() {
  QFETCH(bool, changed);
  QFETCH(int, answer);
  QFETCH(bool, closes);
  if (changed) change_both();
  dialogs_->choose = answer;
  act("Form1/close");
  test::settle();
  QVERIFY(dialogs_->questions.empty());
  QCOMPARE(open_windows(), QStringList({"form_lt", "Form_zjpl"}));
  QCOMPARE(shown_windows(), QStringList({"Form_zjpl", "form_lt"}));
  QVERIFY(QGuiApplication::quitOnLastWindowClosed());
  QCOMPARE(calculator("Form_zjpl")->form().text_of("Text2"), std::string(changed ? "300" : "200"));

  act("form_lt/close");
  test::settle();
  QCOMPARE(dialogs_->questions.size(), std::size_t{changed ? 1u : 0u});
  if (changed)
    QCOMPARE(dialogs_->questions[0].text,
             QString("“板式楼梯-2.1b版(2003.7)”中的改动还没有保存为算例。关闭前要保存吗？"));
  QCOMPARE(windows_->window("form_lt") == nullptr, closes);
  QCOMPARE(file_bytes(stair_file_) != stair_before_, answer == QMessageBox::Save);
}

// Offscreen, as on a desktop saving its session without a shutdown, the
// session manager gives no leave to ask: nothing is asked, nothing closes.
void EndingTest::a_session_that_may_not_ask_keeps_every_change() {
  auto* manager = QCoreApplication::instance()->findChild<QSessionManager*>();
  QVERIFY(manager);
  if (manager->allowsInteraction()) QSKIP("this platform's session manager lets programs ask");
  change_both();
  const QStringList shown_before = shown_windows();
  emit qGuiApp->commitDataRequest(*manager);
  test::settle();
  QVERIFY(dialogs_->questions.empty());
  QCOMPARE(shown_windows(), shown_before);
  QVERIFY(calculator("form_lt")->unsaved());
  QVERIFY(calculator("Form_zjpl")->unsaved());
}

// 不保存 lets go of the changes the question listed, no more: a window
// changed again before the session ends asks about it as it closes.
void EndingTest::a_change_after_the_session_question_is_asked_about_again() {
  change_both();
  dialogs_->choose = QMessageBox::Discard;
  QVERIFY(windows_->session_may_end([] { return true; }));
  QTest::keyClicks(calculator("Form_zjpl")->findChild<QLineEdit*>("Text2"), "0");
  dialogs_->choose = QMessageBox::Cancel;
  QEvent quit(QEvent::Quit);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
  test::settle();
  QCOMPARE(dialogs_->questions.size(), std::size_t{2});
  QCOMPARE(dialogs_->questions[1].text,
           QString("“梁纵筋单排最大条数”中的改动还没有保存为算例。关闭前要保存吗？"));
  QVERIFY(!windows_->window("form_lt"));
  QVERIFY(calculator("Form_zjpl"));
  QCOMPARE(calculator("Form_zjpl")->form().text_of("Text2"), std::string("3000"));
}

}  // namespace zh

QTEST_MAIN(zh::EndingTest)
#include "ending_test.moc"
