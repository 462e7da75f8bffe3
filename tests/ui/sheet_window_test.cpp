// The calculation sheet as a person gets it from a window: 文件 → 计算书…
// previews the last calculation with the title block typed there, follows
// every new calculation, exports a PDF whose text holds the results, an ODT
// with the sketches as vector pictures, and prints.

#include "ui/sheet_window.hpp"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "core/step.hpp"
#include "support.hpp"
#include "ui/form_window.hpp"
#include "windows/registry.hpp"

namespace zh {

using test::child;

// Drives calculation windows and the sheet preview each one opens, then checks what the preview,
// the exported files and the printed pages hold. A test sets its dialog answers, builds a window
// with a fixed date, calculates by click or replay, and mostly reaches the preview through
// open_sheet. Files are checked from outside: pdftotext reads the PDFs and unzip the ODT, so both
// tools must be installed. The answers are declared before the window in every test, so they
// outlive it.
class SheetWindowTest : public QObject {
  Q_OBJECT

 private:
  // The text of a PDF as a reader finds it.
  static QString pdf_text(const QString& path) {
    // If the tool is missing or takes over 30 seconds the result is empty, and the caller's search
    // for expected text fails.
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  // The preview is a top-level window, so it is looked for among the application's windows by its
  // owner's object name with "_sheet" added. It must exist as soon as the action returns;
  // otherwise qFatal ends the whole test program.
  static SheetWindow* open_sheet(FormWindow& w) {
    w.findChild<QAction*>("sheet")->trigger();
    auto* sheet = qobject_cast<SheetWindow*>([&]() -> QWidget* {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == w.objectName() + "_sheet") return top;
      return nullptr;
    }());
    if (!sheet) qFatal("no sheet window");
    return sheet;
  }

  static QString preview(SheetWindow& s) {
    return child<QTextBrowser>(s, "sheet_view")->toPlainText();
  }

 private slots:
  void the_preview_follows_the_window_and_its_title_block() {
    test::AnsweredDialogs dialogs;
    FormWindow w(make_form("Form_gjpl"), Today{2003, 7, 15, "/"});
    w.show();
    SheetWindow* s = open_sheet(w);
    // The sheet is opened before any press on purpose: the same preview must then follow the
    // calculations without being reopened.
    QVERIFY(preview(*s).contains("尚未计算"));
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    QVERIFY(preview(*s).contains("底钢筋：6D20(2/4)"));
    // The line shows formula, numbers and result: 200 − 50 + 20 is 170, over 2 and 20 gives 4.25,
    // and Int cuts it to 4.
    QVERIFY(
        preview(*s).contains("m底 = Int((b − 2c + d)/2/d) = Int((200 − 2×25 + 20)/2/20) = 4 根"));
    QTest::keyClicks(child<QLineEdit>(*s, "project_member"), "KL-7");
    QVERIFY(preview(*s).contains("KL-7"));
    // An edit marks the sheet; the next press shows the new calculation.
    QVERIFY(w.type("Txt_asl", "5"));
    // After the edit the old calculation is still shown, marked as changed, until the next press
    // replaces it and clears the mark.
    QVERIFY(preview(*s).contains("已经改动"));
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    QVERIFY(preview(*s).contains("底钢筋：2D20"));
    QVERIFY(!preview(*s).contains("已经改动"));
    // Opened again, the same preview comes forward.
    QCOMPARE(open_sheet(w), s);
    QVERIFY(s->isVisible());
  }

  void an_exported_pdf_holds_the_results_as_text() {
    test::AnsweredDialogs dialogs;
    QTemporaryDir dir;
    const QString path = dir.filePath("KL-1.pdf");
    QStringList filters;
    QString suggested;
    dialogs.file = [&](QFileDialog& d) {
      filters = d.nameFilters();
      // Read before selectFile replaces the suggested name with the test's own path.
      suggested = d.selectedFiles().value(0);
      d.selectFile(path);
      return true;
    };
    FormWindow w(make_form("Form_gjpl"), Today{2003, 7, 15, "/"});
    w.show();
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    SheetWindow* s = open_sheet(w);
    child<QLineEdit>(*s, "project_name")->setText("一号楼");
    child<QLineEdit>(*s, "project_member")->setText("KL-1");
    QTest::mouseClick(child<QPushButton>(*s, "export_sheet"), Qt::LeftButton);
    QVERIFY(filters.value(0).startsWith("PDF"));
    // Only the end is compared because the dialog returns a full path. The name starts with the
    // member typed into the title block, so that field has to be filled in before the export.
    QVERIFY2(suggested.endsWith("KL-1 梁纵向钢筋配置（新规范） 计算书.pdf"), qPrintable(suggested));
    QVERIFY(dialogs.messages.empty());
    const QString text = pdf_text(path);
    for (const char* expected : {"梁纵向钢筋配置（新规范） 计算书", "一号楼", "KL-1", "6D20(2/4)",
                                 "1884", "= 1.8 %", "2003-07-15"})
      QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
  }

  // The opening's sketches go into the ODT as SVG, which stays vector.
  void an_exported_odt_holds_the_sketches_as_svg() {
    test::AnsweredDialogs dialogs;
    QTemporaryDir dir;
    const QString path = dir.filePath("opening.odt");
    dialogs.file = [&](QFileDialog& d) {
      d.selectFile(path);
      return true;
    };
    FormWindow w(make_form("Form_kkl"), Today{2003, 7, 15, "/"});
    w.show();
    QVERIFY(w.click("cmd_js"));
    SheetWindow* s = open_sheet(w);
    QVERIFY(s->ask_and_export());
    QProcess manifest;
    // With -p, unzip writes the one entry to standard output and unpacks nothing to disk.
    manifest.start("unzip", {"-p", path, "META-INF/manifest.xml"});
    QVERIFY(manifest.waitForFinished(30000));
    // The manifest lists each file in the ODT with its media type, so two SVG entries answer to
    // the two pictures checked below.
    QCOMPARE(QString::fromUtf8(manifest.readAllStandardOutput()).count("image/svg+xml"), 2);
    const SheetDocument d = s->document();
    QCOMPARE(d.pictures.size(), std::size_t(2));
    QCOMPARE(d.pictures[0].caption, std::string("圆孔位置及补强钢筋示意"));
  }

  void a_failed_export_is_told_and_printing_prints_the_sheet() {
    test::AnsweredDialogs dialogs;
    QTemporaryDir dir;
    dialogs.file = [&](QFileDialog& d) {
      // None of these folders exist, so the file cannot be created.
      d.selectFile(dir.filePath("no/such/folder/x.txt"));
      return true;
    };
    const QString printed = dir.filePath("printed.pdf");
    dialogs.print = [&](QPrintDialog& d) {
      // The .pdf ending is enough: QPrinter switches to PDF output by itself when the file name
      // has it.
      d.printer()->setOutputFileName(printed);
      return true;
    };
    FormWindow w(make_form("Form_zjpl"), Today{2003, 7, 15, "/"});
    w.show();
    QVERIFY(w.click("Command1"));
    SheetWindow* s = open_sheet(w);
    QVERIFY(!s->ask_and_export());
    QCOMPARE(dialogs.messages.size(), std::size_t(1));
    QCOMPARE(dialogs.messages[0].title, QString("计算书未导出"));
    QTest::mouseClick(child<QPushButton>(*s, "print_sheet"), Qt::LeftButton);
    QVERIFY(pdf_text(printed).contains("m底 = Int((b − 2c + d)/2/d)"));
  }

  // A replayed case records only its last calculation, and that fully: the
  // press that starts the sheet and what works on from it.
  void a_replayed_case_has_the_sheet_of_its_last_calculation() {
    test::AnsweredDialogs dialogs;
    FormWindow w(make_form("form_lt"), Today{2003, 7, 15, "/"});
    // The first press, with 260, must leave no trace. Text14 is edited after the last press, yet
    // its 150 has to appear in the sheet and the sheet has to be current.
    w.replay({parse_step("text2=260"), parse_step("command1!"), parse_step("text2=250"),
              parse_step("command1!"), parse_step("Text14=150")},
             QString());
    const SheetDocument d = w.sheet_document({});
    QVERIFY(d.calculated);
    QVERIFY(d.current);
    const auto line = [&](const std::string& symbol) {
      for (const SheetLine& l : d.lines)
        if (l.symbol == symbol) return l.result;
      // A symbol that is not in the sheet gives -1, which matches neither expected value.
      return -1.0;
    };
    QCOMPARE(line("s_实"), 150.0);
    QCOMPARE(line("A_s,实"), 523.0);
    bool width = false;
    for (const SheetInput& in : d.inputs) width = width || (in.name == "text2" && in.text == "250");
    QVERIFY(width);
  }

  void the_preview_closes_with_its_window() {
    test::AnsweredDialogs dialogs;
    // QPointer turns null when the window it points to is destroyed, so it can be tested safely
    // after the block.
    QPointer<SheetWindow> s;
    {
      FormWindow w(make_form("Form_zjpl"), Today{2003, 7, 15, "/"});
      w.show();
      s = open_sheet(w);
      QVERIFY(s);
    }
    // No events are processed between the end of the block and this check, so the preview must be
    // deleted along with its window, not by a deferred delete.
    QVERIFY(!s);
  }
};

}  // namespace zh

QTEST_MAIN(zh::SheetWindowTest)
#include "sheet_window_test.moc"
