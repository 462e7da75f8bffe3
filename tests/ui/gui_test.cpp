// The desktop program run as a command: screenshots of the named windows,
// steps applied before them, and the sentences it ends with when it cannot.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "../support/other_user.hpp"

namespace zh {

class GuiTest : public QObject {
  Q_OBJECT

 private slots:
  void screenshots_data();
  void screenshots();
  void usage_errors_data();
  void usage_errors();
  void a_pipe_given_as_a_case_is_refused_at_once();
  void offscreen_pictures_take_a_small_screens_size();
  void a_sheet_is_written_without_a_person();
  void a_screenshot_that_cannot_be_saved_says_why_data();
  void a_screenshot_that_cannot_be_saved_says_why();
  void a_screenshot_through_a_planted_link_is_refused();
  void without_a_display_it_points_to_the_command_line_data();
  void without_a_display_it_points_to_the_command_line();

 private:
  // A status of -1 marks a process that crashed or did not finish; no test expects it, so either
  // case fails the status comparison.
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
  // False also comes back when the program could not be started, so the text covers both cases. A
  // process still running is killed when p is destroyed on return.
  if (!p.waitForFinished(60000)) return {-1, "did not finish"};
  // An exit code has meaning only after a normal exit, hence the -1 for a crash.
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardError())};
}

// The last window's sheet by the file's extension, with the title block
// given; a stopped calculation still writes one that says so, and exits 1.
void GuiTest::a_sheet_is_written_without_a_person() {
  QTemporaryDir folder;
  const QString pdf = folder.filePath("KL-2.pdf");
  // A step is a control's name and a sign: "!" presses it, "=" sets its text, "#" picks an item by
  // index. The sheet is written after the steps, so it holds the result of Command1.
  Run r = run({"--open", "Form_zjpl", "--step", "Command1!", "--sheet", pdf, "--project", "一号楼",
               "--member", "KL-2", "--today", "2003-07-15"});
  QCOMPARE(r.status, 0);
  QProcess text;
  // The "-" sends the extracted text to standard output. The test needs pdftotext on the machine:
  // without it the wait below returns false and the test fails.
  text.start("pdftotext", {pdf, "-"});
  QVERIFY(text.waitForFinished(30000));
  const QString words = QString::fromUtf8(text.readAllStandardOutput());
  // The first three words come from the title block, the fourth from the calculation, so a sheet
  // with a heading but no result fails.
  for (const char* expected : {"一号楼", "KL-2", "2003-07-15", "底钢筋单排最多条数：4"})
    QVERIFY2(words.contains(QString::fromUtf8(expected)), expected);

  const QString html = folder.filePath("stopped.html");
  r = run({"--open", "Form_zjpl", "--step", "Text5=150", "--step", "Command1!", "--sheet", html});
  QCOMPARE(r.status, 1);
  QFile page(html);
  QVERIFY(page.open(QIODevice::ReadOnly));
  QVERIFY(QString::fromUtf8(page.readAll()).contains("计算未完成"));

  // The extension is refused as a usage error, and the sentence has to list the six that are
  // accepted.
  r = run({"--open", "Form_zjpl", "--sheet", folder.filePath("x.doc")});
  QCOMPARE(r.status, 2);
  QVERIFY2(r.err.contains(".pdf、.odt、.html、.txt、.json 或 .md"), qPrintable(r.err));
  // The .pdf extension was accepted above, so this refusal is due to the window: the launcher has
  // no sheet.
  r = run({"--open", "Form1", "--sheet", folder.filePath("x.pdf")});
  QCOMPARE(r.status, 2);
}

void GuiTest::screenshots_data() {
  QTest::addColumn<QStringList>("args");   // FILE stands for the screenshot's name
  QTest::addColumn<QStringList>("files");  // the pictures written
  QTest::addColumn<QString>("said");       // a sentence on stderr
  QTest::addColumn<int>("status");
  QTest::newRow("the launcher") << QStringList{"--open", "Form1"} << QStringList{"shot.png"} << ""
                                << 0;
  QTest::newRow("nothing named opens the launcher")
      << QStringList{} << QStringList{"shot.png"} << "" << 0;
  // With one window the picture takes the given name; with several, the window's name goes before
  // the extension, so shot.png becomes shot-Form_help.png.
  QTest::newRow("several windows, one file each")
      << QStringList{"--open", "Form_help", "--open", "Form_pass", "--open", "Form_zjpl"}
      << QStringList{"shot-Form_help.png", "shot-Form_pass.png", "shot-Form_zjpl.png"} << "" << 0;
  QTest::newRow("after a calculation")
      << QStringList{"--open", "Form_zjpl", "--step", "Combo1#5", "--step", "Command1!"}
      << QStringList{"shot.png"} << "" << 0;
  // The surviving picture keeps its window suffix because two windows were asked for, even though
  // one is left to draw. The missing one turns the status to 1.
  QTest::newRow("a window its steps closed has no picture")
      << QStringList{"--open", "Form1", "--open", "form_lt", "--step", "Command2!"}
      << QStringList{"shot-Form1.png"} << "窗口 form_lt 已被步骤关闭，没有截图" << 1;
  // If the box waited for an answer, the process would reach the 60-second limit in run and come
  // back as -1.
  QTest::newRow("a message box is told, not waited for")
      << QStringList{"--open", "Form_lf", "--step", "cmb_gj#0", "--step", "Command1!"}
      << QStringList{"shot.png"} << "[筑衡裂缝软件]" << 0;
  // Unlike a sheet of a stopped calculation, which exits 1, a screenshot of one is still a full
  // success.
  QTest::newRow("a stopped calculation is told")
      << QStringList{"--open", "Form_zjpl", "--step", "Text2=abc", "--step", "Command1!"}
      << QStringList{"shot.png"} << "梁宽度" << 0;
}

void GuiTest::screenshots() {
  QFETCH(QStringList, args);
  QFETCH(QStringList, files);
  QFETCH(QString, said);
  QFETCH(int, status);
  QTemporaryDir folder;
  // The option is appended to the fetched list, so the rows hold just what differs between them.
  const Run r = run(args << "--screenshot" << folder.filePath("shot.png"));
  QCOMPARE(r.status, status);
  QVERIFY2(r.err.contains(said), qPrintable(r.err));
  // Qt's platform plugins print this when asked for something they lack; such noise must not reach
  // the person's terminal.
  QVERIFY2(!r.err.contains("This plugin does not support"), qPrintable(r.err));
  for (const QString& f : files) {
    const QImage shot(folder.filePath(f));
    // A QImage is null both when the file is absent and when it cannot be decoded, so this checks
    // existence and format together.
    QVERIFY2(!shot.isNull(), qPrintable(f));
    QVERIFY(shot.width() > 150 && shot.height() > 100);
  }
  // An exact count catches surplus pictures, such as one of the window that its steps had closed.
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), files.size());
}

void GuiTest::usage_errors_data() {
  QTest::addColumn<QStringList>("args");
  // The part of the message that names the offending argument, so a general complaint is not
  // enough.
  QTest::addColumn<QString>("said");
  QTest::newRow("unknown option") << QStringList{"--bogus"} << "bogus";
  QTest::newRow("unknown window") << QStringList{"--open", "Form_nope"} << "Form_nope";
  QTest::newRow("unknown control")
      << QStringList{"--open", "Form_zjpl", "--step", "Text9!"} << "Text9";
  // Index 5 of the same list is accepted in the screenshot rows; 9 lies past its end.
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
  // A refused command must leave nothing behind, even where the fault lies in a step and not in an
  // option.
  QVERIFY(QDir(folder.path()).isEmpty());
}

// A named pipe given as a case would hold the window until something writes
// to it: it is refused with a sentence, and the launcher comes up at once.
void GuiTest::a_pipe_given_as_a_case_is_refused_at_once() {
  QTemporaryDir folder;
  const QString pipe = folder.filePath("pipe.zhc");
  // encodeName gives the C call the file name in the system's encoding. Mode 0600 lets the owner
  // read the pipe, so permissions cannot be the cause of the refusal.
  QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
  const Run r = run({pipe, "--screenshot", folder.filePath("shot.png")});
  // A case that cannot be opened is reported but does not end the program, so the status stays 0.
  QCOMPARE(r.status, 0);
  QVERIFY2(r.err.contains("[算例未能打开] “" + pipe + "”不是算例文件：这是一个命名管道。"),
           qPrintable(r.err));
  QVERIFY(!QImage(folder.filePath("shot.png")).isNull());
}

// On the offscreen platform as a person sets it (QT_QPA_PLATFORM=offscreen), a
// window is pictured at the size it takes on a 1024×768 screen less a title
// bar, as the guide's pictures are: the stair designer whole, not cut to Qt's
// own 800×600 screen, and at twice the density. The screen's description leaves nothing behind.
void GuiTest::offscreen_pictures_take_a_small_screens_size() {
  QTemporaryDir folder;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TMPDIR", folder.path());
  const QStringList args{"--open", "form_lt", "--step", "command1!", "--screenshot"};
  env.insert("QT_QPA_PLATFORM", "offscreen");
  QCOMPARE(run(QStringList(args) << folder.filePath("plain.png"), env).status, 0);
  env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" ZH_TEST_DATA "/ui/screen-1024x768.json");
  QCOMPARE(run(QStringList(args) << folder.filePath("small.png"), env).status, 0);
  const QImage plain(folder.filePath("plain.png")), small(folder.filePath("small.png"));
  QVERIFY(!small.isNull());
  // The same window, at twice the density.
  QCOMPARE(plain.size(), small.size() * 2);
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

void GuiTest::a_screenshot_that_cannot_be_saved_says_why_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("said");
  // A file where a folder should be refuses root and users alike.
  QTest::newRow("a file taken for a folder")
      << "/etc/passwd/x.png"
      << "截图未能保存到“/etc/passwd/x.png”：路径中有一部分不是文件夹。";
  QTest::newRow("a folder not there") << "/nonexistent-folder/x.png"
                                      << "截图未能保存到“/nonexistent-folder/x.png”：文件夹不存在";
  // On Linux a write to /dev/full fails as if the disk were full; the sentence has to name the
  // device instead.
  QTest::newRow("a device") << "/dev/full"
                            << "截图未能保存到“/dev/full”：这是一个设备，文件未写入。";
}

void GuiTest::a_screenshot_that_cannot_be_saved_says_why() {
  QFETCH(QString, file);
  QFETCH(QString, said);
  const Run r = run({"--open", "Form_zjpl", "--screenshot", file});
  // The arguments are well formed and the saving failed, so this is 1 and not the 2 of a usage
  // error.
  QCOMPARE(r.status, 1);
  QVERIFY2(r.err.contains("zhuheng: " + said), qPrintable(r.err));
}

// A screenshot is saved as every file is: through another user's link in a
// shared folder, to a folder only root may enter, it is refused, whichever
// part of the path the link is.
void GuiTest::a_screenshot_through_a_planted_link_is_refused() {
  if (!test::running_as_root())
    QSKIP(
        "a link of another user needs root to become that user: checked when root runs the "
        "tests");
  QTemporaryDir folder;
  const QString shared = folder.filePath("shared"), priv = folder.filePath("priv");
  QVERIFY(QDir().mkdir(shared) && QDir().mkdir(priv));
  QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
  QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
  QCOMPARE(::chmod(QFile::encodeName(priv).constData(), 0700), 0);
  const QByteArray to = QFile::encodeName(priv), link = QFile::encodeName(shared + "/dir2");
  const std::string planted = test::as_user(test::kSomeoneElse, test::kSomeoneElse, [&] {
    return ::symlink(to.constData(), link.constData()) == 0 ? "" : "no link";
  });
  QVERIFY2(planted.empty(), planted.c_str());
  const Run r = run({"--open", "Form_zjpl", "--screenshot", shared + "/dir2/shot.png"});
  QCOMPARE(r.status, 1);
  QVERIFY2(r.err.contains("符号链接“" + shared + "/dir2”属于uid 为 65533 的用户"),
           qPrintable(r.err));
  QVERIFY(QDir(priv).isEmpty());
}

// No display, or one that cannot be reached: a sentence and exit 1, never
// Qt's abort; asking for help or the version needs no display at all.
void GuiTest::without_a_display_it_points_to_the_command_line_data() {
  QTest::addColumn<QString>("display");
  QTest::addColumn<QString>("wayland");
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("said");
  QTest::newRow("none set") << ""
                            << "" << QStringList{} << 1 << "zhuheng-cli";
  // The expected text stops after the display's name, leaving the rest of the sentence free to
  // change.
  QTest::newRow("an X display nobody serves")
      << ":99"
      << "" << QStringList{} << 1 << "无法连接到图形显示（DISPLAY=“:99”";
  QTest::newRow("a Wayland display nobody serves")
      << ""
      << "zh-test-wayland-0" << QStringList{} << 1 << "无法连接到图形显示";
  QTest::newRow("help") << ""
                        << "" << QStringList{"--help"} << 0 << "";
  QTest::newRow("version") << ""
                           << "" << QStringList{"--version"} << 0 << "";
}

void GuiTest::without_a_display_it_points_to_the_command_line() {
  QFETCH(QString, display);
  QFETCH(QString, wayland);
  QFETCH(QStringList, args);
  QFETCH(int, status);
  QFETCH(QString, said);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // An inherited QT_QPA_PLATFORM such as offscreen would let the program start without a display,
  // and the failing rows would then succeed.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  // Inserted only when the row gives a value, so that otherwise the variable is absent and not
  // merely empty.
  if (!display.isEmpty()) env.insert("DISPLAY", display);
  if (!wayland.isEmpty()) env.insert("WAYLAND_DISPLAY", wayland);
  // Started here and not through run, because standard output is needed too and Run does not carry
  // it.
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(ZH_GUI, args);
  QVERIFY(p.waitForFinished(60000));
  QCOMPARE(p.exitStatus(), QProcess::NormalExit);  // no abort, no core dump
  QCOMPARE(p.exitCode(), status);
  const QString err = QString::fromUtf8(p.readAllStandardError());
  QVERIFY2(err.contains(said), qPrintable(err));
  // Part of Qt's own advice when no platform plugin loads; the program's sentence must replace it.
  QVERIFY2(!err.contains("Reinstalling"), qPrintable(err));
  if (status == 0) QVERIFY(p.readAllStandardOutput().contains("zhuheng"));
}

}  // namespace zh

QTEST_MAIN(zh::GuiTest)
#include "gui_test.moc"
