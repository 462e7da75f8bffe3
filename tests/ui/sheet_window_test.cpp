// The calculation sheet as a person gets it from a window: 文件 → 计算书…
// previews the last calculation with the title block typed there, follows
// every new calculation, exports a PDF whose text holds the results, an ODT
// with the sketches as vector pictures, and prints.

#include "ui/sheet_window.hpp"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include "../support/day.hpp"
#include "core/step.hpp"
#include "support.hpp"
#include "ui/form_window.hpp"
#include "ui/sheet_export.hpp"
#include "ui/sheet_pages.hpp"
#include "windows/registry.hpp"

namespace zh {

using test::child;

class SheetWindowTest : public QObject {
  Q_OBJECT

 private:
  // The text of a PDF as a reader finds it, its pages parted by form feeds.
  static QString pdf_text(const QString& path, const QStringList& how = {"-layout"}) {
    QProcess p;
    p.start("pdftotext", how + QStringList{path, "-"});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  // A sheet of the window after the steps, as the window makes it.
  static SheetDocument sheet_after(const char* window, const std::vector<const char*>& steps,
                                   const Project& project = {}) {
    FormWindow w(make_form(window), test::kDay);
    w.show();
    std::vector<Step> parsed;
    for (const char* step : steps) parsed.push_back(parse_step(step));
    w.replay(parsed, QString());
    return w.sheet_document(project);
  }

  static QString exported(const SheetDocument& d, const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    const SaveResult saved = export_sheet(d, QFile::encodeName(path).toStdString());
    if (!saved.ok) qWarning("%s", saved.error.c_str());
    return path;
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
    FormWindow w(make_form("Form_gjpl"), test::kDay);
    w.show();
    SheetWindow* s = open_sheet(w);
    QVERIFY(preview(*s).contains("尚未计算"));
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    QVERIFY(preview(*s).contains("底钢筋：6D20(2/4)"));
    QVERIFY(
        preview(*s).contains("m底 = Int((b − 2c + d)/2/d) = Int((200 − 2×25 + 20)/2/20) = 4 根"));
    QTest::keyClicks(child<QLineEdit>(*s, "project_member"), "KL-7");
    QVERIFY(preview(*s).contains("KL-7"));
    // An edit marks the sheet; the next press shows the new calculation.
    QVERIFY(w.type("Txt_asl", "5"));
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
      suggested = d.selectedFiles().value(0);
      d.selectFile(path);
      return true;
    };
    FormWindow w(make_form("Form_gjpl"), test::kDay);
    w.show();
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    SheetWindow* s = open_sheet(w);
    child<QLineEdit>(*s, "project_name")->setText("一号楼");
    child<QLineEdit>(*s, "project_member")->setText("KL-1");
    QTest::mouseClick(child<QPushButton>(*s, "export_sheet"), Qt::LeftButton);
    QVERIFY(filters.value(0).startsWith("PDF"));
    QVERIFY2(suggested.endsWith("KL-1 梁纵向钢筋配置（新规范） 计算书.pdf"), qPrintable(suggested));
    QVERIFY(dialogs.messages.empty());
    const QString text = pdf_text(path);
    for (const char* expected : {"梁选钢筋 计算书", "窗口：梁纵向钢筋配置（新规范）", "一号楼",
                                 "KL-1", "6D20(2/4)", "1884 mm²", "= 1.8 %", "2003-07-15"})
      QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
  }

  // Every page of a long sheet carries the running header and its number;
  // the symbols and numbers come back from the text as the sheet writes them.
  void every_page_has_its_header_and_number() {
    test::AnsweredDialogs dialogs;
    QTemporaryDir dir;
    Project project;
    project.name = "一号楼";
    project.member = "TB-1";
    const QString pdf = exported(sheet_after("form_lt", {"command1!"}, project), dir, "TB-1.pdf");
    const QStringList pages = pdf_text(pdf, {}).split('\f', Qt::SkipEmptyParts);
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    for (int i = 0; i < pages.size(); ++i) {
      // The reader's text parts the words of a line where it sees gaps.
      const QString page = QString(pages[i]).remove(QRegularExpression("\\s"));
      QVERIFY2(page.startsWith("工程名称：一号楼构件编号：TB-1板式砼楼梯计算书"), qPrintable(page));
      // The stair fails its deflection check: every page says so.
      QVERIFY2(page.contains("结论：不满足"), qPrintable(page));
      // The reader takes the red verdicts of a page after its number.
      QVERIFY2(page.contains(QString("第%1页共%2页").arg(i + 1).arg(pages.size())),
               qPrintable(page));
    }
    const QString text = pages.join("");
    for (const char* expected : {"l₀ = Ln + L₂ + L₃ = 2000 + 0 + 0 = 2000 mm",
                                 "Int(√(1500² + 2000²))", "= 5036000 N·mm", "9.6 N/mm²"})
      QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    // What holds a number together is nothing in the text.
    QVERIFY(!text.contains(QChar(0x2060)));
  }

  // A line stays on its page with its note, a heading with what follows it;
  // a short sheet takes one page, its picture with it.
  void groups_stay_on_one_page_and_a_short_sheet_on_one() {
    test::AnsweredDialogs dialogs;
    QTemporaryDir dir;
    const SheetDocument stair = sheet_after("form_lt", {"command1!"});
    const std::unique_ptr<QTextDocument> doc = sheet_text_document(stair);
    QPdfWriter writer(dir.filePath("stair.pdf"));
    QVERIFY(paint_pages(stair, *doc, writer));
    const double page = doc->pageSize().height();
    const std::vector<QTextBlock> groups = kept_groups(*doc);
    QVERIFY(groups.size() > 20);
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    int moved = 0;
    for (std::size_t g = 0; g + 1 < groups.size(); ++g) {
      const double top = layout->blockBoundingRect(groups[g]).top();
      const double bottom = layout->blockBoundingRect(groups[g + 1].previous()).bottom();
      QVERIFY2(int((top + 1) / page) == int((bottom - 1) / page), qPrintable(groups[g].text()));
      moved += groups[g].blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore;
    }
    QVERIFY(moved > 0);

    // One bar a layer and one line of working: the picture, no spacing to
    // check, the conclusion; a little longer than a page.
    SheetDocument short_beam = sheet_after("Form_zjpl", {"Text2=70", "Command1!"});
    short_beam.lines.resize(1);
    const QString beam = exported(short_beam, dir, "zjpl.pdf");
    const QString text = pdf_text(beam, {});
    QCOMPARE(text.count('\f'), 1);
    const QString words = QString(text).remove(QRegularExpression("\\s"));
    QVERIFY2(words.contains("图1梁截面单排纵筋示意"), qPrintable(words));
    QVERIFY(words.endsWith("第1页共1页"));
  }

  // The opening's sketches go into the ODT as SVG, which stays vector; its
  // styles set the pages and the language.
  void an_exported_odt_holds_the_sketches_as_svg() {
    test::AnsweredDialogs dialogs;
    QTemporaryDir dir;
    const QString path = dir.filePath("opening.odt");
    dialogs.file = [&](QFileDialog& d) {
      d.selectFile(path);
      return true;
    };
    FormWindow w(make_form("Form_kkl"), test::kDay);
    w.show();
    QVERIFY(w.click("cmd_js"));
    SheetWindow* s = open_sheet(w);
    QVERIFY(s->ask_and_export());
    const auto part = [&](const char* name) {
      QProcess unzip;
      unzip.start("unzip", {"-p", path, name});
      unzip.waitForFinished(30000);
      return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    QCOMPARE(part("META-INF/manifest.xml").count("image/svg+xml"), 2);
    QVERIFY(part("Pictures/picture2.svg").contains("<svg"));
    const QString styles = part("styles.xml");
    QVERIFY(styles.contains("style:language-asian=\"zh\" style:country-asian=\"CN\""));
    QVERIFY(styles.contains("<text:page-count>"));
    const SheetDocument d = s->document();
    QCOMPARE(d.pictures.size(), std::size_t(2));
    QCOMPARE(d.pictures[0].caption, std::string("圆孔位置及补强钢筋示意"));
  }

  void a_failed_export_is_told_and_printing_prints_the_sheet() {
    test::AnsweredDialogs dialogs;
    QTemporaryDir dir;
    dialogs.file = [&](QFileDialog& d) {
      d.selectFile(dir.filePath("no/such/folder/x.txt"));
      return true;
    };
    const QString printed = dir.filePath("printed.pdf");
    dialogs.print = [&](QPrintDialog& d) {
      d.printer()->setOutputFileName(printed);
      return true;
    };
    FormWindow w(make_form("Form_zjpl"), test::kDay);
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
    FormWindow w(make_form("form_lt"), test::kDay);
    w.replay({parse_step("text2=260"), parse_step("command1!"), parse_step("text2=250"),
              parse_step("command1!"), parse_step("Text14=150")},
             QString());
    const SheetDocument d = w.sheet_document({});
    QVERIFY(d.calculated);
    QVERIFY(d.current);
    const auto line = [&](const std::string& symbol) {
      for (const SheetLine& l : d.lines)
        if (l.symbol == symbol) return l.result;
      return -1.0;
    };
    QCOMPARE(line("s_实"), 150.0);
    QCOMPARE(line("A_s,实"), 523.0);
    bool width = false;
    for (const SheetInput& in : d.inputs) width = width || (in.name == "text2" && in.text == "250");
    QVERIFY(width);
  }

  // A screen reader reads the preview as the sheet is written: ² as ², each
  // cell of the title block by itself; every stop of the Tab key has a name.
  void the_preview_reads_as_written() {
    test::AnsweredDialogs dialogs;
    FormWindow w(make_form("Form_gjpl"), test::kDay);
    w.show();
    QVERIFY(w.click("Command1"));
    SheetWindow* s = open_sheet(w);
    child<QLineEdit>(*s, "project_name")->setText("一号楼");
    QAccessibleInterface* view =
        QAccessible::queryAccessibleInterface(child<QTextBrowser>(*s, "sheet_view"));
    QVERIFY(view && view->textInterface());
    const QString text = view->textInterface()->text(0, view->textInterface()->characterCount());
    QVERIFY2(text.contains("Int(1.05×1600/0.785/20²)"), qPrintable(text));
    QVERIFY(text.contains("工程名称\n一号楼\n"));
    for (const QChar mark : {QChar(0xFDD0), QChar(0xFDD1), QChar(QChar::ParagraphSeparator)})
      QVERIFY(!text.contains(mark));
    QCOMPARE(view->text(QAccessible::Name), QString("计算书"));

    s->activateWindow();
    QWidget* first = child<QLineEdit>(*s, "project_name");
    QWidget* at = first;
    int stops = 0;
    do {
      if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(s)) {
        ++stops;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(at);
        QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), at->metaObject()->className());
      }
      at = at->nextInFocusChain();
    } while (at != first && stops < 100);
    QCOMPARE(stops, 2 + 8 + 1 + 3);  // the project, four people and dates, the view, the buttons
  }

  // Who signs a project's sheets is kept with the project: naming another
  // project brings back its people.
  void the_people_are_kept_per_project() {
    test::AnsweredDialogs dialogs;
    QSettings(QSettings::IniFormat, QSettings::UserScope, "zhuheng", "zhuheng").clear();
    QTemporaryDir dir;
    dialogs.file = [&](QFileDialog& d) {
      d.selectFile(dir.filePath("x.txt"));
      return true;
    };
    FormWindow w(make_form("Form_zjpl"), test::kDay);
    w.show();
    QVERIFY(w.click("Command1"));
    const auto sign = [&](const char* project, const char* designer, const char* date) {
      SheetWindow* s = open_sheet(w);
      child<QLineEdit>(*s, "project_name")->setText(project);
      child<QLineEdit>(*s, "project_designer")->setText(designer);
      child<QLineEdit>(*s, "project_designer_date")->setText(date);
      QVERIFY(s->ask_and_export());
    };
    sign("一号楼", "张三", "2003-07-16");
    sign("二号楼", "李四", "");
    SheetWindow* s = open_sheet(w);
    QCOMPARE(s->project().designer, std::string("李四"));
    auto* name = child<QLineEdit>(*s, "project_name");
    name->setText("一号楼");
    emit name->editingFinished();
    QCOMPARE(s->project().designer, std::string("张三"));
    QCOMPARE(s->project().designer_date, std::string("2003-07-16"));
    QVERIFY(QFile(dir.filePath("x.txt")).exists());
    QVERIFY(preview(*s).contains("张三"));
  }

  void the_preview_closes_with_its_window() {
    test::AnsweredDialogs dialogs;
    QPointer<SheetWindow> s;
    {
      FormWindow w(make_form("Form_zjpl"), test::kDay);
      w.show();
      s = open_sheet(w);
      QVERIFY(s);
    }
    QVERIFY(!s);
  }
};

}  // namespace zh

QTEST_MAIN(zh::SheetWindowTest)
#include "sheet_window_test.moc"
