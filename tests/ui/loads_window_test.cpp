// The load windows as a person uses them: the wall sketch follows what is
// typed, and the floor load report is saved and printed from its buttons.

#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "../support/day.hpp"
#include "support.hpp"
#include "ui/form_window.hpp"
#include "windows/registry.hpp"

namespace zh {

using test::child;

class LoadsWindowTest : public QObject {
  Q_OBJECT

 private:
  static void retype(FormWindow& w, const char* field, const char* text) {
    QLineEdit* edit = child<QLineEdit>(w, field);
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }

  static QImage picture(FormWindow& w) { return child<QWidget>(w, "Image1")->grab().toImage(); }

  static QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private slots:
  // Each keystroke repaints the sketch from the typed values; the same
  // values give the same picture again.
  void the_wall_sketch_follows_alpha_and_beta() {
    FormWindow w(make_form("Form_tyl"), test::kDay);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QImage defaults = picture(w);
    QVERIFY(!defaults.isNull());
    retype(w, "txt_a", "100");
    const QImage leaning = picture(w);
    QVERIFY(leaning != defaults);
    retype(w, "txt_B", "30");
    const QImage steeper = picture(w);
    QVERIFY(steeper != leaning);
    retype(w, "txt_B", "abc");  // no number: drawn as level fill, nothing stops
    QVERIFY(picture(w) != steeper);
    QCOMPARE(w.status(), QString("“土的坡度β”中的“abc”按 0 计算，忽略了“abc”。"));
    retype(w, "txt_a", "70");
    retype(w, "txt_B", "15");
    QCOMPARE(picture(w), defaults);
  }

  // From the opening both report buttons work; the saved report is the
  // golden text in GBK with a final CR LF, the bytes zhuheng-cli writes.
  void the_floor_load_report_is_saved_and_printed() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    test::AnsweredDialogs dialogs;
    FormWindow w(make_form("form_lmhz"), test::kDay);
    w.show();
    QVERIFY(child<QPushButton>(w, "Command4")->isEnabled());
    QVERIFY(child<QPushButton>(w, "Command5")->isEnabled());
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    QVERIFY(w.status().isEmpty());

    const QString saved = folder.filePath("loads.doc");
    dialogs.file = [&](QFileDialog& d) {
      d.selectFile(saved);
      return true;
    };
    QTest::mouseClick(child<QPushButton>(w, "Command4"), Qt::LeftButton);
    QCOMPARE(file_bytes(saved), file_bytes(ZH_TEST_DATA "/loads/default_report.gbk"));

    const QString pdf = folder.filePath("loads.pdf");
    dialogs.print = [&](QPrintDialog& d) {
      d.printer()->setOutputFormat(QPrinter::PdfFormat);
      d.printer()->setOutputFileName(pdf);
      return true;
    };
    QTest::mouseClick(child<QPushButton>(w, "Command5"), Qt::LeftButton);
    QVERIFY(file_bytes(pdf).startsWith("%PDF"));
    QVERIFY(dialogs.messages.empty());
  }
};

}  // namespace zh

QTEST_MAIN(zh::LoadsWindowTest)
#include "loads_window_test.moc"
