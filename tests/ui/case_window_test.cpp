// Cases in the desktop program, as a person keeps them: saved from the 文件
// menu, reopened after the window closed, refused when damaged, and asked
// about before a window with unsaved changes closes.

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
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

class CaseWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dialogs_ = std::make_unique<test::AnsweredDialogs>();
    windows_ = std::make_unique<WindowManager>([] { return test::kDay; });
    folder_ = std::make_unique<QTemporaryDir>();
  }
  void cleanup() {
    set_save_fault({});
    windows_.reset();
    test::settle();
    dialogs_.reset();
  }

  // Saved, closed, reopened: the same report, the spacing typed after the
  // calculation included.
  void a_saved_stair_reopens_with_its_report() {
    auto* w = stair();
    QTest::mouseClick(w->findChild<QPushButton*>("command1"), Qt::LeftButton);
    QLineEdit* spacing = w->findChild<QLineEdit*>("Text14");
    spacing->selectAll();
    QTest::keyClicks(spacing, "150");
    QCOMPARE(w->windowTitle(), QString("板式楼梯-2.1b版(2003.7) *"));
    const QString report = w->findChild<QPlainTextEdit*>("RichTextBox1")->toPlainText();
    const QString path = folder_->filePath("stair");  // ".zhc" is added
    answer_file_dialog(path);
    w->findChild<QAction*>("save_case")->trigger();
    QVERIFY(QFile::exists(path + ".zhc"));
    // The file first, so a narrow title bar still names it.
    QCOMPARE(w->windowTitle(), QString("stair.zhc — 板式楼梯-2.1b版(2003.7)"));
    w->close();
    test::settle();
    QVERIFY(dialogs_->questions.empty());  // saved: nothing to ask
    QVERIFY(!windows_->window("form_lt"));

    FormWindow* again = windows_->open_case(path + ".zhc");
    QVERIFY(again);
    QCOMPARE(again->findChild<QPlainTextEdit*>("RichTextBox1")->toPlainText(), report);
    QCOMPARE(again->findChild<QLineEdit*>("Text14")->text(), QString("150"));
    QVERIFY(!again->modified());
  }

  // A case keeps the presses refused on the way; it reopens to what the
  // person saw last: current results and no word of the refusals before.
  void a_case_with_refusals_on_the_way_reopens_as_it_was_left() {
    QFile file(folder_->filePath("beam.zhc"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": 1, "window": "Form_zjpl", "steps": )"
               R"(["Text2=x", "Command1!", "Text2=250", "Command1!"]})");
    file.close();
    FormWindow* w = windows_->open_case(file.fileName());
    QVERIFY(w);
    QVERIFY(w->status().isEmpty());
    QVERIFY(w->form().current());
    QCOMPARE(w->findChild<QLineEdit*>("Text3")->text(), QString("4"));
    QVERIFY(!w->findChild<QLineEdit*>("Text2")->property("stopped").toBool());
  }

  // A file that is no case is refused with a sentence and the open window
  // keeps everything.
  void a_damaged_case_changes_nothing() {
    auto* w = stair();
    QTest::mouseClick(w->findChild<QPushButton*>("command1"), Qt::LeftButton);
    const QString before = w->findChild<QPlainTextEdit*>("RichTextBox1")->toPlainText();
    QFile bad(folder_->filePath("bad.zhc"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("{\"format\": 1, \"window\": \"form_lt\", \"steps\": [\"text1=");
    bad.close();
    QVERIFY(!windows_->open_case(bad.fileName(), w));
    QCOMPARE(dialogs_->messages.size(), std::size_t{1});
    QCOMPARE(dialogs_->messages[0].title, QString("算例未能打开"));
    QVERIFY(dialogs_->messages[0].text.contains("JSON 格式有误"));
    QCOMPARE(windows_->window("form_lt"), w);
    QCOMPARE(w->findChild<QPlainTextEdit*>("RichTextBox1")->toPlainText(), before);
    // A device that never ends is not read at all, and a file larger than a
    // case can be is refused by its size.
    QVERIFY(!windows_->open_case("/dev/zero", w));
    QCOMPARE(dialogs_->messages.size(), std::size_t{2});
    QCOMPARE(dialogs_->messages[1].text, QString("“/dev/zero”不是算例文件：这是一个设备。"));
    QFile big(folder_->filePath("big.zhc"));
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize((16 << 20) + 1));
    big.close();
    QVERIFY(!windows_->open_case(big.fileName(), w));
    QCOMPARE(dialogs_->messages.size(), std::size_t{3});
    QVERIFY(dialogs_->messages[2].text.contains("文件太大"));
  }

  // Unsaved changes: Cancel keeps the window, Discard closes it; a window
  // nobody changed closes without a question.
  void closing_with_unsaved_changes_asks() {
    auto* w = stair();
    QTest::keyClicks(w->findChild<QLineEdit*>("text1"), "0");
    dialogs_->choose = QMessageBox::Cancel;
    QVERIFY(!w->close());
    QCOMPARE(dialogs_->questions.size(), std::size_t{1});
    QVERIFY(dialogs_->questions[0].text.contains("还没有保存为算例"));
    // The same word as the question before the program ends.
    QCOMPARE(dialogs_->questions[0].buttons, QStringList({"不保存", "保存", "取消"}));
    dialogs_->choose = QMessageBox::Discard;
    QVERIFY(w->close());
    test::settle();
    auto* fresh = stair();
    QVERIFY(fresh->close());
    QCOMPARE(dialogs_->questions.size(), std::size_t{2});
  }

  // A case save that fails at any step tells it, keeps the earlier case byte
  // for byte with nothing beside it and leaves the changes unsaved: closing
  // with "save" then keeps the window open rather than lose them.
  void a_failed_case_save_loses_nothing() {
    auto* w = stair();
    const QString path = folder_->filePath("stair.zhc");
    answer_file_dialog(path);
    w->findChild<QAction*>("save_case")->trigger();
    const QByteArray earlier = file_bytes(path);
    QVERIFY(!earlier.isEmpty());
    for (const auto& f : test::kSaveFaults) {
      QTest::keyClicks(w->findChild<QLineEdit*>("text1"), "1");
      set_save_fault([&f](std::string_view step) { return step == f.step ? f.err : 0; });
      dialogs_->messages.clear();
      w->findChild<QAction*>("save_case")->trigger();
      dialogs_->choose = QMessageBox::Save;
      QVERIFY(!w->close());
      set_save_fault({});
      QCOMPARE(dialogs_->messages.size(), std::size_t{2});
      QCOMPARE(dialogs_->messages[0].title, QString("算例未保存"));
      QVERIFY2(dialogs_->messages[0].text.contains(f.says), qPrintable(dialogs_->messages[0].text));
      QCOMPARE(file_bytes(path), earlier);
      QCOMPARE(QDir(folder_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
               QStringList{"stair.zhc"});
      QCOMPARE(w->windowTitle(), QString("stair.zhc * — 板式楼梯-2.1b版(2003.7)"));
      QCOMPARE(windows_->window("form_lt"), w);
    }
  }

  // A file dialog opens where the last case or report was chosen, also in
  // the next run of the program.
  void file_dialogs_open_where_the_last_case_was() {
    QDir(folder_->path()).mkdir("cases");
    auto* w = stair();
    answer_file_dialog(folder_->filePath("cases/stair.zhc"));
    w->findChild<QAction*>("save_case_as")->trigger();
    QString opened_in;
    dialogs_->file = [&](QFileDialog& d) {
      opened_in = d.directory().absolutePath();
      return false;
    };
    windows_->open("Form_zjpl")->findChild<QAction*>("open_case")->trigger();
    QCOMPARE(opened_in, QDir(folder_->filePath("cases")).absolutePath());
  }

  // Opening a case for another window opens that window.
  void a_case_opens_its_own_window() {
    QFile file(folder_->filePath("beam.zhc"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "{\"format\": 1, \"window\": \"Form_zjpl\", \"steps\": [\"Text2=250\", \"Command1!\"]}");
    file.close();
    auto* w = stair();
    answer_file_dialog(file.fileName());
    w->findChild<QAction*>("open_case")->trigger();
    auto* beam = qobject_cast<FormWindow*>(windows_->window("Form_zjpl"));
    QVERIFY(beam);
    QCOMPARE(beam->findChild<QLineEdit*>("Text4")->text(), QString("5"));  // (250-50+20)/2/20
    QCOMPARE(beam->windowTitle(), QString("beam.zhc — 梁纵筋单排最大条数"));
  }

 private:
  FormWindow* stair() { return qobject_cast<FormWindow*>(windows_->open("form_lt")); }

  static QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  void answer_file_dialog(const QString& path) {
    dialogs_->file = [path](QFileDialog& d) {
      d.selectFile(path);
      return true;
    };
  }

  std::unique_ptr<test::AnsweredDialogs> dialogs_;
  std::unique_ptr<WindowManager> windows_;
  std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace zh

QTEST_MAIN(zh::CaseWindowTest)
#include "case_window_test.moc"
