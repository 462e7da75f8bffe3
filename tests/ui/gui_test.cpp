// The desktop program run as a command: screenshots of the named windows,
// steps applied before them, and the sentences it ends with when it cannot.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace zh {

class GuiTest : public QObject {
  Q_OBJECT

 private slots:
  void screenshots_data();
  void screenshots();
  void usage_errors_data();
  void usage_errors();
  void without_a_display_it_points_to_the_command_line();

 private:
  struct Run {
    int status;
    QString err;
  };
  Run run(const QStringList& args,
          const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
};

GuiTest::Run GuiTest::run(const QStringList& args, const QProcessEnvironment& env) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(ZH_GUI, args);
  if (!p.waitForFinished(60000)) return {-1, "did not finish"};
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardError())};
}

void GuiTest::screenshots_data() {
  QTest::addColumn<QStringList>("args");   // FILE stands for the screenshot's name
  QTest::addColumn<QStringList>("files");  // the pictures written
  QTest::addColumn<QString>("said");       // a sentence on stderr
  QTest::newRow("the launcher") << QStringList{"--open", "Form1"} << QStringList{"shot.png"} << "";
  QTest::newRow("nothing named opens the launcher")
      << QStringList{} << QStringList{"shot.png"} << "";
  QTest::newRow("several windows, one file each")
      << QStringList{"--open", "Form_help", "--open", "Form_pass", "--open", "Form_zjpl"}
      << QStringList{"shot-Form_help.png", "shot-Form_pass.png", "shot-Form_zjpl.png"} << "";
  QTest::newRow("after a calculation")
      << QStringList{"--open", "Form_zjpl", "--step", "Combo1#5", "--step", "Command1!"}
      << QStringList{"shot.png"} << "";
  QTest::newRow("a window its steps closed has no picture")
      << QStringList{"--open", "Form1", "--open", "form_lt", "--step", "Command2!"}
      << QStringList{"shot-Form1.png"} << "form_lt";
  QTest::newRow("a stopped calculation is told")
      << QStringList{"--open", "Form_zjpl", "--step", "Text2=abc", "--step", "Command1!"}
      << QStringList{"shot.png"} << "梁宽度";
}

void GuiTest::screenshots() {
  QFETCH(QStringList, args);
  QFETCH(QStringList, files);
  QFETCH(QString, said);
  QTemporaryDir folder;
  const Run r = run(args << "--screenshot" << folder.filePath("shot.png"));
  QCOMPARE(r.status, 0);
  QVERIFY2(r.err.contains(said), qPrintable(r.err));
  for (const QString& f : files) {
    const QImage shot(folder.filePath(f));
    QVERIFY2(!shot.isNull(), qPrintable(f));
    QVERIFY(shot.width() > 150 && shot.height() > 100);
  }
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), files.size());
}

void GuiTest::usage_errors_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("said");
  QTest::newRow("unknown option") << QStringList{"--bogus"} << "bogus";
  QTest::newRow("unknown window") << QStringList{"--open", "Form_nope"} << "Form_nope";
  QTest::newRow("unknown control")
      << QStringList{"--open", "Form_zjpl", "--step", "Text9!"} << "Text9";
  QTest::newRow("item out of range")
      << QStringList{"--open", "Form_zjpl", "--step", "Combo1#9"} << "Combo1";
  QTest::newRow("a step of no known shape")
      << QStringList{"--open", "Form_zjpl", "--step", "Text2"} << "Text2";
  QTest::newRow("steps on a window without a form")
      << QStringList{"--open", "Form_help", "--step", "Command1!"} << "Form_help";
}

void GuiTest::usage_errors() {
  QFETCH(QStringList, args);
  QFETCH(QString, said);
  QTemporaryDir folder;
  const Run r = run(args << "--screenshot" << folder.filePath("shot.png"));
  QCOMPARE(r.status, 2);
  QVERIFY2(r.err.contains(said), qPrintable(r.err));
  QVERIFY(QDir(folder.path()).isEmpty());
}

void GuiTest::without_a_display_it_points_to_the_command_line() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  const Run r = run({}, env);
  QCOMPARE(r.status, 1);
  QVERIFY2(r.err.contains("zhuheng-cli"), qPrintable(r.err));
}

}  // namespace zh

QTEST_MAIN(zh::GuiTest)
#include "gui_test.moc"
