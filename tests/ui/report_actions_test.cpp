// Saving and printing a report view through the dialogs, answered by the test
// as a person would answer them.

#include "ui/report_actions.hpp"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "../support/day.hpp"
#include "core/report.hpp"
#include "support.hpp"
#include "ui/form_window.hpp"
#include "ui/gui.hpp"
#include "windows/registry.hpp"

namespace zh {

// A calculation report with its save and print buttons, as the stair window has.
class ReportSample : public Form {
 public:
  ReportSample() : Form("ReportSample", "计算书样例") {
    frame("Frame3", "计算书");
    // The text has no line end after "[END]", so the last CR LF in kSavedDefault can only come
    // from saving. A change to this text needs the same change there.
    area("RichTextBox1", "\r\n楼梯计算书\r\n[END]", {.report = true, .lines = 10});
    button("Command4", "保存计算书", saves("RichTextBox1"));
    button("Command5", "打印计算书", prints("RichTextBox1"), {.same_row = true});
    button("calculate", "计算", on([](ReportSample& w) { w.write("RichTextBox1", "新计算书"); }),
           {.same_row = true});
  }
};

// The bytes of a saved "\r\n楼梯计算书\r\n[END]": GBK, its CR LFs and one more.
const QByteArray kSavedDefault =
    QByteArray("\r\n\xC2\xA5\xCC\xDD\xBC\xC6\xCB\xE3\xCA\xE9\r\n[END]\r\n");

// Qt Test runs init() before and cleanup() after each test and data row, so none sees another's
// files, dialog answers or edits. A test sets its dialog answer first and clicks second: the
// callback runs during the click, and what it recorded is checked right after.
class ReportActionsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void save_dialog_offers_the_three_filters();
  void save_writes_the_view_as_gbk_with_a_final_line_end();
  void save_writes_what_the_view_shows_now();
  void a_name_without_extension_is_used_as_typed();
  void a_cancelled_save_writes_nothing();
  void a_failed_save_is_told();
  void print_offers_selection_only_when_text_is_selected_data();
  void print_offers_selection_only_when_text_is_selected();
  void a_cancelled_print_prints_nothing();
  void the_stair_report_saves_as_the_command_line_saves_it();
  void a_printed_report_can_be_searched();
  void the_dialogs_speak_chinese();

 private:
  // Answers the save dialog with `name` in the test folder.
  void answer_save_with(const QString& name);
  void save() { QTest::mouseClick(window_->findChild<QPushButton*>("Command4"), Qt::LeftButton); }
  // A file that cannot be opened gives an empty array, which differs from the non-empty bytes the
  // tests expect, so a missing file fails the comparison.
  QByteArray saved(const QString& name) const;
  QPlainTextEdit& view() { return *window_->findChild<QPlainTextEdit*>("RichTextBox1"); }

  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<test::AnsweredDialogs> dialogs_;
  std::unique_ptr<FormWindow> window_;
};

void ReportActionsTest::init() {
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  dialogs_ = std::make_unique<test::AnsweredDialogs>();
  window_ = std::make_unique<FormWindow>(std::make_unique<ReportSample>(), test::kDay);
  window_->present();
}

void ReportActionsTest::cleanup() {
  // The window goes while the answering dialogs still exist, and settle() runs before they go too.
  // The folder is last because QTemporaryDir deletes its directory when destroyed.
  window_.reset();
  test::settle();
  dialogs_.reset();
  folder_.reset();
}

void ReportActionsTest::answer_save_with(const QString& name) {
  const QString path = folder_->filePath(name);
  // The path is captured by value because the callback outlives this function. It stays in place
  // until another is assigned, so a second save gets the same answer. Returning true accepts the
  // dialog, false cancels it.
  dialogs_->file = [path](QFileDialog& d) {
    d.selectFile(path);
    return true;
  };
}

QByteArray ReportActionsTest::saved(const QString& name) const {
  QFile f(folder_->filePath(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ReportActionsTest::save_dialog_offers_the_three_filters() {
  QStringList filters;
  QString preselected, suffix;
  // Both flags start opposite to what is expected below, so the test also fails if no dialog
  // opens.
  bool saving = false, asks_before_replacing = true;
  dialogs_->file = [&](QFileDialog& d) {
    filters = d.nameFilters();
    preselected = d.selectedNameFilter();
    suffix = d.defaultSuffix();
    saving = d.acceptMode() == QFileDialog::AcceptSave;
    asks_before_replacing = !d.testOption(QFileDialog::DontConfirmOverwrite);
    return false;
  };
  save();
  QCOMPARE(filters, QStringList({"All Files(*.*)", "Text Files(*.txt)", "Word Files(*.doc)"}));
  QCOMPARE(preselected, QString("Word Files(*.doc)"));
  QCOMPARE(suffix, QString());
  QVERIFY(saving);
  // With no question before replacing, a test can save twice to one name without answering
  // anything more.
  QVERIFY(!asks_before_replacing);
}

void ReportActionsTest::save_writes_the_view_as_gbk_with_a_final_line_end() {
  answer_save_with("stair.doc");
  save();
  QCOMPARE(saved("stair.doc"), kSavedDefault);
  QVERIFY(dialogs_->messages.empty());
  // Hidden files are counted too, so a temporary file left beside the report would make this fail.
  QVERIFY(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden).size() == 1);
}

// A person's edit in the view is saved; the next calculation replaces it,
// and saving again to the same name leaves only the newer text.
void ReportActionsTest::save_writes_what_the_view_shows_now() {
  answer_save_with("stair.txt");
  // The typing starts after "[END]", where the saved text has only its final CR LF. Hence the
  // expected bytes: the default less those 2, then a line end, "ok" and the final line end.
  view().moveCursor(QTextCursor::End);
  QTest::keyClick(&view(), Qt::Key_Return);
  QTest::keyClicks(&view(), "ok");
  save();
  QCOMPARE(saved("stair.txt"), kSavedDefault.chopped(2) + "\r\nok\r\n");
  QTest::mouseClick(window_->findChild<QPushButton*>("calculate"), Qt::LeftButton);
  save();
  // The first save left 25 bytes and this one is 10: four characters of two bytes each and CR LF.
  // Bytes left over from the longer file would show here.
  QCOMPARE(saved("stair.txt"), QByteArray("\xD0\xC2\xBC\xC6\xCB\xE3\xCA\xE9\r\n"));
}

void ReportActionsTest::a_name_without_extension_is_used_as_typed() {
  answer_save_with("stair");
  save();
  // The whole listing is compared, so "stair.doc" would fail, although the Word filter is the
  // preselected one.
  QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{"stair"});
  QCOMPARE(saved("stair"), kSavedDefault);
}

void ReportActionsTest::a_cancelled_save_writes_nothing() {
  dialogs_->file = [&](QFileDialog& d) {
    // A name is picked before the dialog is cancelled, so the test shows that the refusal counts
    // and not merely the lack of a name.
    d.selectFile(folder_->filePath("stair.doc"));
    return false;
  };
  save();
  QVERIFY(QDir(folder_->path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
  QVERIFY(dialogs_->messages.empty());
}

void ReportActionsTest::a_failed_save_is_told() {
  // The folder named here does not exist, so the file cannot be created.
  answer_save_with("no-such-folder/stair.doc");
  save();
  // The count comes first: a failing QCOMPARE leaves the test before messages[0] is read from an
  // empty list.
  QCOMPARE(dialogs_->messages.size(), std::size_t(1));
  QVERIFY2(dialogs_->messages[0].text.contains("no-such-folder/stair.doc"),
           qPrintable(dialogs_->messages[0].text));
  QVERIFY(!dialogs_->messages[0].title.isEmpty());
  // Subfolders count as entries here, so this also shows that the save did not create the folder
  // it lacked.
  QVERIFY(QDir(folder_->path()).isEmpty());
}

void ReportActionsTest::print_offers_selection_only_when_text_is_selected_data() {
  QTest::addColumn<int>("selected");  // characters selected from the start
  QTest::addColumn<bool>("fewer_pages");
  QTest::newRow("nothing selected: the whole text") << 0 << false;
  QTest::newRow("a selection: only it") << 3 << true;
}

// A report long enough for several pages; printing a few characters of it
// takes fewer pages than printing the whole.
void ReportActionsTest::print_offers_selection_only_when_text_is_selected() {
  QFETCH(int, selected);
  QFETCH(bool, fewer_pages);
  QString lines;
  for (int i = 0; i < 200; ++i) lines += QString("第%1行\n").arg(i);
  view().setPlainText(lines);
  QTextCursor cursor(view().document());
  // KeepAnchor selects what the cursor passes over. Moving 3 characters selects exactly the first
  // line, "第0行"; moving 0 leaves no selection.
  cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, selected);
  view().setTextCursor(cursor);

  const QString pdf = folder_->filePath("printed.pdf");
  // page_range starts true and must end false, so the row without a selection cannot pass unless
  // the dialog was really shown.
  bool page_range = true, selection_offered = false, selection_chosen = false;
  dialogs_->print = [&](QPrintDialog& d) {
    page_range = d.testOption(QAbstractPrintDialog::PrintPageRange);
    selection_offered = d.testOption(QAbstractPrintDialog::PrintSelection);
    selection_chosen = d.printRange() == QAbstractPrintDialog::Selection;
    // The output goes to a PDF file in the test folder, so no printer is needed and the pages can
    // be counted.
    d.printer()->setOutputFormat(QPrinter::PdfFormat);
    d.printer()->setOutputFileName(pdf);
    return true;
  };
  QTest::mouseClick(window_->findChild<QPushButton*>("Command5"), Qt::LeftButton);
  QVERIFY(!page_range);
  QCOMPARE(selection_offered, selected > 0);
  QCOMPARE(selection_chosen, selected > 0);
  QFile printed(pdf);
  QVERIFY(printed.open(QIODevice::ReadOnly));
  // The PDF is searched as plain bytes for its page objects. The line end in the pattern keeps out
  // the page tree, whose type is "/Pages".
  const qsizetype pages = printed.readAll().count("/Type /Page\n");
  QVERIFY2(fewer_pages ? pages == 1 : pages > 1, qPrintable(QString::number(pages)));
}

void ReportActionsTest::a_cancelled_print_prints_nothing() {
  const QString pdf = folder_->filePath("printed.pdf");
  dialogs_->print = [&](QPrintDialog& d) {
    // The printer is set up as for an accepted print, so printing in spite of the refusal would
    // leave this file behind.
    d.printer()->setOutputFormat(QPrinter::PdfFormat);
    d.printer()->setOutputFileName(pdf);
    return false;
  };
  QTest::mouseClick(window_->findChild<QPushButton*>("Command5"), Qt::LeftButton);
  QVERIFY(!QFile::exists(pdf));
}

// Before the first calculation the banner is saved; after it, the 40-line
// report ending in "[END]", in the same bytes as zhuheng-cli --save-report.
void ReportActionsTest::the_stair_report_saves_as_the_command_line_saves_it() {
  FormWindow stair(make_form("form_lt"), test::kDay);
  const auto save_stair = [&] {
    QTest::mouseClick(stair.findChild<QPushButton*>("Command4"), Qt::LeftButton);
  };
  // The bytes are worked out anew at each call because the press of command1 changes the view's
  // text between the two saves. The result may be empty, so it is checked before it is first
  // dereferenced.
  const auto expected = [&] { return report_bytes(stair.form().text_of("RichTextBox1")); };
  answer_save_with("banner.doc");
  save_stair();
  QVERIFY(expected());
  QCOMPARE(saved("banner.doc"), QByteArray::fromStdString(*expected()));
  QTest::mouseClick(stair.findChild<QPushButton*>("command1"), Qt::LeftButton);
  QCOMPARE(stair.status(), QString());
  answer_save_with("stair.doc");
  save_stair();
  const QByteArray bytes = saved("stair.doc");
  QCOMPARE(bytes, QByteArray::fromStdString(*expected()));
  // Forty line ends for forty lines: the last line gets one end on saving, not two.
  QCOMPARE(bytes.count("\r\n"), 40);
  QVERIFY(bytes.endsWith("                  [END]\r\n"));
  QVERIFY(dialogs_->messages.empty());
}

void ReportActionsTest::the_dialogs_speak_chinese() {
  // Qt Test runs slots in the order they are declared, and this one is declared last, so the
  // translations loaded here come after the other tests.
  load_translations(*QCoreApplication::instance());
  QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("取消"));
  QFileDialog dialog;
  // Only Qt's own dialog has its buttons as child widgets that findChildren can reach; a native
  // one would give none to look at.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  bool chinese = false;
  for (const QPushButton* b : dialog.findChildren<QPushButton*>())
    chinese = chinese || b->text().contains("保存");
  QVERIFY(chinese);
}

// The text of a printed PDF is the report's text: copying or searching it
// finds the report's characters (水, 高, 面 …), not look-alikes of them.
void ReportActionsTest::a_printed_report_can_be_searched() {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("pdftotext is not installed");
  FormWindow stair(make_form("form_lt"), test::kDay);
  QTest::mouseClick(stair.findChild<QPushButton*>("command1"), Qt::LeftButton);
  const QString pdf = folder_->filePath("stair.pdf");
  dialogs_->print = [&](QPrintDialog& d) {
    d.printer()->setOutputFormat(QPrinter::PdfFormat);
    d.printer()->setOutputFileName(pdf);
    return true;
  };
  QTest::mouseClick(stair.findChild<QPushButton*>("Command5"), Qt::LeftButton);
  QProcess extract;
  extract.start("pdftotext", {"-enc", "UTF-8", "-layout", pdf, "-"});
  // This is false if the program did not start or took longer than 30 seconds, so the text is read
  // only after it has finished.
  QVERIFY(extract.waitForFinished(30000));
  const QString printed = QString::fromUtf8(extract.readAllStandardOutput());
  // Line breaks, page breaks and column spacing differ between the PDF and the view, so all white
  // space is dropped and only the characters and their order are compared.
  const auto words = [](const QString& text) { return text.simplified().remove(' '); };
  // The page number stands after the report on its one page.
  QString got = words(printed);
  // The report itself ends in "[END]", so a final "1" can only be the page number. A second page
  // would put another number in the text and fail the comparison.
  if (got.endsWith("1")) got.chop(1);
  const QString want = words(QString::fromStdString(stair.form().text_of("RichTextBox1")));
  // This becomes the index of the first difference, and the message quotes 20 characters from 8
  // before it. Near the start the quote is shorter: at 3, mid(-5, 20) gives the first 15
  // characters.
  qsizetype at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  QVERIFY2(got == want, qPrintable("printed “" + got.mid(at - 8, 20) + "” where the report has “" +
                                   want.mid(at - 8, 20) + "”"));
}

}  // namespace zh

// The class with Q_OBJECT is defined in this source file, so moc's output has to be included after
// it.
QTEST_MAIN(zh::ReportActionsTest)
#include "report_actions_test.moc"
