// A project in the window: calculators join it through 加入工程 and its
// list follows them; members open, move, are renamed and removed; the
// project saves and opens again; quitting asks about it as about cases; and
// its book, as PDF, has the contents' page numbers, each part's running
// header and the change bars of a revision.

#include "ui/project_window.hpp"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "../support/day.hpp"
#include "core/book.hpp"
#include "core/step.hpp"
#include "support.hpp"
#include "ui/book_export.hpp"
#include "ui/form_window.hpp"
#include "ui/window_manager.hpp"

namespace zh {

using test::AnsweredDialogs;
using test::child;

class ProjectWindowTest : public QObject {
  Q_OBJECT

 private:
  static Today day() { return test::kDay; }

  // Answers every dialog of the program's own (a member's id) with `text`.
  static void answer_with(const QString& text) {
    dialog_hooks().form = [text](QDialog& d) {
      if (auto* input = qobject_cast<QInputDialog*>(&d)) input->setTextValue(text);
      return true;
    };
  }

  static FormWindow* calculator(WindowManager& windows, const char* name,
                                std::initializer_list<const char*> steps) {
    auto* w = qobject_cast<FormWindow*>(windows.open(name));
    for (const char* s : steps) apply_step(*w, parse_step(s));
    return w;
  }

  static void join(FormWindow& w, const QString& id) {
    answer_with(id);
    w.findChild<QAction*>("add_to_project")->trigger();
  }

  static QString cell(ProjectWindow& p, int row, int column) {
    const QTableWidgetItem* item = child<QTableWidget>(p, "members")->item(row, column);
    return item ? item->text() : QString();
  }

  static QStringList pdf_pages(const QString& path) {
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    p.waitForFinished(60000);
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.pop_back();
    return pages;
  }

  // How much of the strip left of the text on page `page` (from 1) is drawn.
  static int margin_ink(const QString& pdf, int page, const QTemporaryDir& dir) {
    const QString stem = dir.filePath(QStringLiteral("page%1").arg(page));
    QProcess::execute("pdftoppm", {"-r", "50", "-f", QString::number(page), "-l",
                                   QString::number(page), "-singlefile", "-png", pdf, stem});
    const QImage image(stem + ".png");
    // 50 dots an inch: the text starts 22 mm in; the bar stands 3 mm left of it.
    const int left = int(17.5 / 25.4 * 50), right = int(20.5 / 25.4 * 50);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = left; x < right; ++x) ink += qGray(image.pixel(x, y)) < 128;
    return ink;
  }

 private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

  void calculators_join_the_project_and_its_list_follows_them() {
    AnsweredDialogs dialogs;
    WindowManager windows([] { return day(); });
    ProjectWindow* p = windows.new_project();
    QVERIFY(p);
    FormWindow* stair = calculator(windows, "form_lt", {"command1!"});
    join(*stair, "LT-1");
    FormWindow* beam = calculator(windows, "Form_zjpl", {"Text2=250", "Command1!"});
    join(*beam, "KL-1");
    QCOMPARE(p->project().members.size(), std::size_t(2));
    QCOMPARE(cell(*p, 0, 0), QStringLiteral("LT-1"));
    QCOMPARE(cell(*p, 0, 2), QStringLiteral("f ≤ f_lim"));
    QCOMPARE(cell(*p, 0, 5), QStringLiteral("【不满足】"));
    QCOMPARE(cell(*p, 1, 5), QStringLiteral("满足"));
    QVERIFY(p->unsaved());
    QVERIFY(p->windowTitle().contains('*'));

    // The stair changed and joined again: its member, not a new one.
    apply_step(*stair, parse_step("text11=100"));
    apply_step(*stair, parse_step("Text14=200"));
    dialog_hooks().form = [](QDialog&) { return true; };  // the id offered: the window's member
    stair->findChild<QAction*>("add_to_project")->trigger();
    QCOMPARE(p->project().members.size(), std::size_t(2));
    QCOMPARE(cell(*p, 0, 5), QStringLiteral("满足"));
    QCOMPARE(step_text(p->project().members[0].kase.steps.back()), std::string("Text14=200"));

    // Moved, renamed, a name taken refused, removed.
    p->select_member(0);
    p->move_down();
    QCOMPARE(cell(*p, 1, 0), QStringLiteral("LT-1"));
    answer_with("KL-1");
    p->rename_member();
    QCOMPARE(cell(*p, 1, 0), QStringLiteral("LT-1"));
    QCOMPARE(dialogs.messages.back().text, QStringLiteral("工程中已经有构件“KL-1”。"));
    answer_with("LT-2");
    p->rename_member();
    QCOMPARE(p->project().members[1].id, std::string("LT-2"));

    // A member opens in its window on its case.
    stair->close();
    test::settle();
    p->select_member(1);
    p->open_member();
    auto* opened = qobject_cast<FormWindow*>(windows.window("form_lt"));
    QVERIFY(opened);
    QCOMPARE(opened->member(), std::string("LT-2"));
    QCOMPARE(opened->form().text_of("text11"), std::string("100"));

    // Saved and opened again, the same project.
    QTemporaryDir dir;
    const QString path = dir.filePath("一号楼.zhp");
    dialogs.file = [&](QFileDialog& d) {
      d.selectFile(path);
      return true;
    };
    child<QLineEdit>(*p, "project_name")->setText(QStringLiteral("一号楼"));
    QTest::keyClick(child<QLineEdit>(*p, "project_name"), Qt::Key_End);
    QVERIFY(p->save());
    QVERIFY(!p->unsaved());
    const std::string saved = project_bytes(p->project());
    ProjectWindow* again = windows.open_project(path);
    QVERIFY(again);
    test::settle();
    QCOMPARE(project_bytes(again->project()), saved);
    QCOMPARE(again->windowTitle(), QStringLiteral("一号楼.zhp — 工程"));

    dialogs.answer_yes = true;
    again->select_member(0);
    again->remove_member();
    QCOMPARE(again->project().members.size(), std::size_t(1));
    QCOMPARE(dialogs.questions.back().text, QStringLiteral("从工程中删除构件“KL-1”吗？"));
  }

  void without_a_project_a_calculator_says_how_to_make_one() {
    AnsweredDialogs dialogs;
    WindowManager windows([] { return day(); });
    FormWindow* beam = calculator(windows, "Form_zjpl", {"Command1!"});
    join(*beam, "KL-1");
    QCOMPARE(dialogs.messages.size(), std::size_t(1));
    QVERIFY(dialogs.messages[0].text.contains("新建工程或打开工程"));
  }

  void quitting_asks_about_an_unsaved_project() {
    AnsweredDialogs dialogs;
    WindowManager windows([] { return day(); });
    ProjectWindow* p = windows.new_project();
    join(*calculator(windows, "Form_zjpl", {"Command1!"}), "KL-1");
    // The calculator's case was never saved either: both are listed.
    dialogs.choose = QMessageBox::Cancel;
    QVERIFY(!windows.end_program());
    QCOMPARE(dialogs.questions.size(), std::size_t(1));
    QVERIFY(dialogs.questions[0].text.contains(p->windowTitle()));
    QVERIFY(windows.project());
    dialogs.choose = QMessageBox::Discard;
    QVERIFY(windows.end_program());
  }

  // The book of a second revision as PDF: the contents give the page each
  // part starts on, every page carries its part's header and its number,
  // and the member that changed has its bars in the margin, the one left
  // alone none.
  void the_books_pdf_has_its_pages_headers_and_change_bars() {
    const auto case_of = [](const char* window, std::initializer_list<const char*> steps) {
      Case c{window, {}};
      for (const char* s : steps) c.steps.push_back(parse_step(s));
      return c;
    };
    ProjectFile p;
    p.title.name = "一号楼";
    p.number = "2003-015";
    p.members.push_back({"KL-1", case_of("Form_zjpl", {"Text2=250", "Command1!"}), ""});
    p.members.push_back({"LT-1", case_of("form_lt", {"command1!"}), ""});
    p.revisions.push_back(new_revision(p, "A", "2003-07-15", "首次发出", window_sheets(day())));
    p.put("LT-1", case_of("form_lt", {"command1!", "text11=100", "Text14=200"}));
    p.revisions.push_back(new_revision(p, "B", "2003-08-01", "楼梯板加厚", window_sheets(day())));

    QTemporaryDir dir;
    const QString pdf = dir.filePath("book.pdf");
    QVERIFY(export_book(p, day(), QFile::encodeName(pdf).toStdString()).ok);
    const QStringList pages = pdf_pages(pdf);
    QVERIFY(pages.size() >= 6);
    QVERIFY(pages[0].contains("结构计算书"));
    QVERIFY(pages[0].contains("版次：B"));
    // The page each part starts on, as the contents say, and where it is.
    const auto listed = [&](const QString& part) {
      const QRegularExpression line(QRegularExpression::escape(part) + R"([^\n]*?\s(\d+)\s*\n)");
      const QRegularExpressionMatch m = line.match(pages[1]);
      return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    const struct {
      QString listed, starts;
    } parts[] = {{"构件验算汇总", "构件验算汇总"},
                 {"KL-1", "梁纵筋排列 计算书"},
                 {"LT-1", "板式砼楼梯 计算书"},
                 {"修订记录", "修订记录"}};
    for (const auto& part : parts) {
      const int page = listed(part.listed);
      QVERIFY2(page > 1 && page <= pages.size(), qPrintable(part.listed));
      // The part's title is the first line below the page's header.
      QStringList lines = pages[page - 1].split('\n', Qt::SkipEmptyParts);
      lines.removeFirst();
      while (!lines.isEmpty() && lines.front().trimmed().isEmpty()) lines.removeFirst();
      QVERIFY2(!lines.isEmpty() && lines.front().simplified().remove(' ').contains(
                                       QString(part.starts).remove(' ')),
               qPrintable(part.listed + ": " + lines.value(0)));
    }
    for (int i = 0; i < pages.size(); ++i) {
      QVERIFY2(pages[i].contains(QStringLiteral("第 %1 页 共 %2 页").arg(i + 1).arg(pages.size())),
               qPrintable(QString::number(i + 1)));
      QVERIFY2(pages[i].contains("工程名称：一号楼"), qPrintable(QString::number(i + 1)));
    }
    const int beam = listed("KL-1"), stair = listed("LT-1");
    QVERIFY(pages[beam - 1].contains("构件编号：KL-1"));
    QVERIFY(pages[stair - 1].contains("构件编号：LT-1"));
    QCOMPARE(margin_ink(pdf, beam, dir), 0);
    QVERIFY(margin_ink(pdf, stair, dir) > 5);
    QVERIFY(margin_ink(pdf, int(pages.size()), dir) > 5);  // the revision's list of changes
    QVERIFY(pages.back().contains("楼梯板加厚"));
    QVERIFY(pages.back().contains("构件 LT-1："));
  }
};

}  // namespace zh

QTEST_MAIN(zh::ProjectWindowTest)
#include "project_window_test.moc"
