// The guide inside the program: the launcher's 使用说明 and each calculator's
// F1 open it, at the top or at that window's section, with its pictures.

#include "ui/guide_window.hpp"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextFragment>
#include <memory>

#include "support.hpp"
#include "ui/form_window.hpp"
#include "ui/window_manager.hpp"
#include "windows/registry.hpp"

namespace zh {

class GuideWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void launcher_opens_the_guide_at_its_top();
  void f1_opens_the_section_of_each_calculator_data();
  void f1_opens_the_section_of_each_calculator();
  void f1_from_another_calculator_moves_the_open_guide();
  void every_picture_and_link_of_the_guide_resolves();
  void a_reader_finds_its_headings_and_links();
  void ctrl_f_finds_text();
  void a_missing_guide_says_where_it_was_looked_for();
  void an_installed_program_finds_the_guide_with_the_documentation();

 private:
  Form_guide* guide() { return qobject_cast<Form_guide*>(windows_->window(kGuideName)); }
  // The text of the block at the top of the guide's view.
  QString top_line();
  // F1 where a person presses it: in the calculator they are working in.
  void press_f1(const char* calculator);

  std::unique_ptr<test::AnsweredDialogs> dialogs_;
  std::unique_ptr<WindowManager> windows_;
};

void GuideWindowTest::init() {
  dialogs_ = std::make_unique<test::AnsweredDialogs>();
  windows_ = std::make_unique<WindowManager>();
}

void GuideWindowTest::cleanup() {
  windows_.reset();
  test::settle();
  dialogs_.reset();
}

QString GuideWindowTest::top_line() {
  const QTextBrowser& b = guide()->browser();
  return b.cursorForPosition(QPoint(8, 8)).block().text();
}

void GuideWindowTest::press_f1(const char* calculator) {
  Window* w = windows_->open(calculator);
  QApplication::setActiveWindow(w);
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F1);
}

void GuideWindowTest::launcher_opens_the_guide_at_its_top() {
  QWidget* launcher = windows_->open("Form1");
  QAction* entry = launcher->findChild<QAction*>("guide");
  QVERIFY(entry);
  entry->trigger();
  QVERIFY(guide() && guide()->isVisible());
  QCOMPARE(guide()->windowTitle(), QString("使用说明"));
  QCOMPARE(guide()->browser().verticalScrollBar()->value(), 0);
  QVERIFY2(top_line().contains("筑衡结构工具箱"), qPrintable(top_line()));
}

void GuideWindowTest::f1_opens_the_section_of_each_calculator_data() {
  QTest::addColumn<QString>("name");
  for (const WindowEntry& w : windows())
    QTest::newRow(w.name.c_str()) << QString::fromStdString(w.name);
}

// Every calculator has its section, and F1 brings its heading to the top.
void GuideWindowTest::f1_opens_the_section_of_each_calculator() {
  QFETCH(QString, name);
  press_f1(qPrintable(name));
  QVERIFY(guide() && guide()->isVisible());
  const QString line = top_line();
  QVERIFY2(line.contains("（" + name + "）"), qPrintable(name + ": " + line));
}

void GuideWindowTest::f1_from_another_calculator_moves_the_open_guide() {
  press_f1("Form_zjpl");
  Form_guide* first = guide();
  QVERIFY(first);
  press_f1("Form_tyl");
  QCOMPARE(guide(), first);
  QVERIFY2(top_line().contains("（Form_tyl）"), qPrintable(top_line()));
}

// Each picture is a file beside the guide, and each link within it names a
// heading, as on the web the guide's headings are named.
void GuideWindowTest::every_picture_and_link_of_the_guide_resolves() {
  windows_->open(kGuideName);
  QTextBrowser& b = guide()->browser();
  QStringList anchors;
  for (QTextBlock block = b.document()->begin(); block.isValid(); block = block.next())
    if (block.blockFormat().headingLevel() > 0) anchors << heading_anchor(block.text());
  int pictures = 0, links = 0;
  for (QTextBlock block = b.document()->begin(); block.isValid(); block = block.next()) {
    for (auto f = block.begin(); !f.atEnd(); ++f) {
      const QTextCharFormat format = f.fragment().charFormat();
      if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        const QVariant file = b.loadResource(QTextDocument::ImageResource, QUrl(image.name()));
        QVERIFY2(file.isValid(), qPrintable(image.name()));
        // Taken at twice the size of the window they show, and shown at
        // that size; the widest drawn smaller, to the guide's own width.
        const int natural =
            QImageReader(b.source().resolved(QUrl(image.name())).toLocalFile()).size().width();
        QVERIFY2(image.width() > 0, qPrintable(image.name()));
        QVERIFY2(image.width() == natural / 2 || image.width() < natural / 2,
                 qPrintable(image.name()));
        QVERIFY2(image.width() <= guide()->sizeHint().width(), qPrintable(image.name()));
        ++pictures;
      }
      const QString href = format.anchorHref();
      if (href.startsWith('#')) {
        QVERIFY2(anchors.contains(href.mid(1)), qPrintable(href));
        ++links;
      }
    }
  }
  // The launcher and every calculator are pictured; the contents link each section.
  QVERIFY(pictures >= int(windows().size()) + 1);
  QVERIFY(links >= int(windows().size()));
}

// A screen reader lists the guide's headings and links as objects of their
// own, and pressing a link goes where a click goes.
void GuideWindowTest::a_reader_finds_its_headings_and_links() {
  windows_->open(kGuideName);
  QTextBrowser& b = guide()->browser();
  QAccessibleInterface* doc = QAccessible::queryAccessibleInterface(&b);
  QVERIFY(doc);
  QCOMPARE(doc->role(), QAccessible::Document);
  QVERIFY(doc->textInterface());
  QVERIFY(doc->textInterface()->characterCount() > 1000);
  QStringList headings;
  QAccessibleInterface* link = nullptr;
  for (int i = 0; i < doc->childCount(); ++i) {
    QAccessibleInterface* part = doc->child(i);
    if (part->role() == QAccessible::Heading) headings << part->text(QAccessible::Name);
    if (part->role() == QAccessible::Link && !link &&
        part->text(QAccessible::Description).contains("form_tyl"))
      link = part;
    QCOMPARE(doc->indexOfChild(part), i);
  }
  QVERIFY(headings.size() > int(windows().size()));
  QVERIFY(headings.filter("（Form_zjpl）").size() == 1);
  QVERIFY(link);
  QVERIFY(link->actionInterface());
  link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QVERIFY2(top_line().contains("（Form_tyl）"), qPrintable(top_line()));
}

// Ctrl+F opens a find bar: Enter finds the next place, round past the end.
void GuideWindowTest::ctrl_f_finds_text() {
  windows_->open(kGuideName);
  Form_guide* g = guide();
  QApplication::setActiveWindow(g);
  QVERIFY(QTest::qWaitForWindowActive(g));
  QTest::keyClick(g, Qt::Key_F, Qt::ControlModifier);
  auto* find = g->findChild<QLineEdit*>("find");
  QVERIFY(find && find->isVisible());
  find->setText("主动土压力");  // as an input method gives it
  QTest::keyClick(find, Qt::Key_Return);
  QCOMPARE(g->browser().textCursor().selectedText(), QString("主动土压力"));
  const int first = g->browser().textCursor().position();
  QTest::keyClick(find, Qt::Key_Return);
  QVERIFY(g->browser().textCursor().position() > first);
  find->setText("不在说明里的字");
  QVERIFY(!g->find());
  QVERIFY(g->findChild<QLabel*>("found")->text().contains("找不到"));
}

void GuideWindowTest::a_missing_guide_says_where_it_was_looked_for() {
  Form_guide lost({"/nowhere/zhuheng/guide.md"});
  const QString text = lost.browser().toPlainText();
  QVERIFY(text.contains("找不到使用说明"));
  QVERIFY(text.contains("/nowhere/zhuheng/guide.md"));
}

// Installed under a prefix, the program finds the guide where the package and
// the install put it: PREFIX/share/doc/zhuheng/guide, from PREFIX/bin.
void GuideWindowTest::an_installed_program_finds_the_guide_with_the_documentation() {
  QTemporaryDir prefix;
  QVERIFY(prefix.isValid());
  const QString guide = prefix.filePath("share/doc/zhuheng/guide/guide.md");
  QVERIFY(QDir().mkpath(prefix.filePath("bin")) && QDir().mkpath(QFileInfo(guide).path()));
  QFile file(guide);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("# 筑衡结构工具箱\n\n安装在文档目录里的说明。\n");
  file.close();

  const QStringList places = guide_places(prefix.filePath("bin"));
  QCOMPARE(find_guide(places), guide);
  Form_guide installed(places);
  QVERIFY2(installed.browser().toPlainText().contains("安装在文档目录里的说明"),
           qPrintable(installed.browser().toPlainText()));
}

}  // namespace zh

QTEST_MAIN(zh::GuideWindowTest)
#include "guide_window_test.moc"
