// The launcher as a person meets it: its frames and buttons, its menus, the
// windows they reach and the ways of leaving the program.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>
#include <memory>
#include <tuple>

#include "core/maker.hpp"
#include "support.hpp"
#include "ui/form_window.hpp"
#include "ui/window_manager.hpp"

namespace zh {

// A menu's caption without the key that chooses it: "文件(&F)" is "文件".
QString without_key(const QString& text) {
  QString s = text;
  // The pattern is anchored at the end, so the key must come last: "打开工程…(&O)" becomes "打开工程…",
  // while a key ahead of the ellipsis would stay in. A caption without a key comes back unchanged.
  // remove() edits in place, hence the local copy.
  return s.remove(QRegularExpression(R"(\(&[A-Z]\)$)"));
}

// Receives the web addresses the launcher asks the desktop to open.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  // Kept in order of arrival with repeats, so that opening one address twice leaves two entries.
  QList<QUrl> opened;

 public slots:
  // QDesktopServices invokes its handler by name through the meta-object, so this has to stay a
  // slot that takes one QUrl.
  void open(const QUrl& url) { opened.push_back(url); }
};

// Qt Test runs init() and cleanup() around each test function, and around each row of the ones
// with a _data partner, so every run starts from a freshly opened launcher and may hide or close
// it at will.
class LauncherTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void has_its_caption_and_no_maximise_button();
  void frames_hold_their_buttons_in_order();
  void frames_stand_in_six_rows();
  void menus_hold_their_entries_in_order();
  void button_or_menu_entry_reaches_its_window_data();
  void button_or_menu_entry_reaches_its_window();
  void button_and_menu_entry_reach_the_same_window();
  void link_label_opens_the_web_address();
  void everything_is_reached_by_keys();
  void ways_of_leaving_data();
  void ways_of_leaving();
  void calculators_stay_usable_after_the_exit_button();

 private:
  // Dereferences without a check: valid after init() has opened Form1 and as long as the manager
  // still has it. A test that may have closed the launcher asks windows_->window("Form1") and
  // compares with null instead.
  QWidget& launcher() { return *windows_->window("Form1"); }
  // "Form1/cmd_end" clicks a button or triggers a menu entry; "Form_pass/close"
  // uses a window's close box.
  void act(const QString& step);

  // Declared ahead of windows_ so that it is also destroyed after it, the same order cleanup()
  // follows.
  std::unique_ptr<test::AnsweredDialogs> dialogs_;
  std::unique_ptr<WindowManager> windows_;
};

// The dialog answers are in place before the first window opens. If the launcher does not open,
// the failed check makes Qt Test skip the test function, so launcher() is not reached with a null
// window.
void LauncherTest::init() {
  dialogs_ = std::make_unique<test::AnsweredDialogs>();
  windows_ = std::make_unique<WindowManager>();
  QVERIFY(windows_->open("Form1"));
}

// Takes things down in the reverse order of init(): windows first, then the dialog answers they
// may still use. Several tests count or list the application's top-level widgets, so a window left
// over from one run would upset the next.
void LauncherTest::cleanup() {
  windows_.reset();
  test::settle();
  dialogs_.reset();
}

void LauncherTest::act(const QString& step) {
  test::act(*windows_, step);
}

void LauncherTest::has_its_caption_and_no_maximise_button() {
  QCOMPARE(launcher().windowTitle(), QString("筑衡结构工具箱2.0(2003.07)"));
  QVERIFY(!launcher().windowIcon().isNull());
  QVERIFY(!(launcher().windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(launcher().windowFlags() & Qt::WindowCloseButtonHint);
}

// One launcher button with the frame that holds it. The order of the table is part of the test:
// neighbouring rows with the same frame are compared for position. A button with enabled false
// must still be there with its caption.
struct LaunchButtonCase {
  const char* frame;
  const char* frame_caption;
  const char* button;
  const char* caption;
  bool enabled;
};

// Row by row and left to right, as the launcher shows them.
const LaunchButtonCase kLaunchButtons[] = {
    {"Frame5", "梁配钢筋", "cmd_zjpl", "梁纵筋排列", true},
    {"Frame5", "梁配钢筋", "Command2", "梁选钢筋", true},
    {"Frame5", "梁配钢筋", "cmd_yj", "梁腰筋计算", true},
    {"Frame5", "梁配钢筋", "Command8", "梁沿长配箍", true},
    {"Frame6", "梁截面验算", "Command1", "梁开圆孔", true},
    {"Frame6", "梁截面验算", "Command6", "梁开方孔", false},
    {"Frame2", "楼梯计算", "cmb_lt", "板式砼楼梯", true},
    {"Frame2", "楼梯计算", "Command5", "梁式砼楼梯", false},
    {"Frame4", "附加横向钢筋", "cmd_fjgj", "集中力附加筋", true},
    {"Frame4", "附加横向钢筋", "cmd_zlgj", "折梁附加箍筋", true},
    {"Frame1", "荷载计算", "Command4", "新型墙体荷载", false},
    {"Frame1", "荷载计算", "Command7", "楼面荷载", true},
    {"Frame7", "高层", "Command3", "约束边缘构件", true},
    {"Frame7", "高层", "Command9", "柱配箍率", false},
    {"Frame3", "加固", "Command11", "贴钢板加固", true},
    {"Frame3", "加固", "Command10", "贴碳纤维加固", false},
    {"Frame8", "基础", "Command15", "主动土压力", true},
    {"Frame8", "基础", "Command14", "人工挖孔桩", false},
    {"Frame8", "基础", "Command13", "预应力管桩", false},
    {"Frame8", "基础", "Command12", "水泥搅拌桩", false},
};

void LauncherTest::frames_hold_their_buttons_in_order() {
  const QPushButton* before = nullptr;
  for (const LaunchButtonCase& c : kLaunchButtons) {
    const auto* frame = launcher().findChild<QGroupBox*>(c.frame);
    QVERIFY2(frame, c.frame);
    QCOMPARE(frame->title(), QString(c.frame_caption));
    const auto* button = frame->findChild<QPushButton*>(c.button);
    QVERIFY2(button, c.button);
    QCOMPARE(button->text(), QString(c.caption));
    QCOMPARE(button->isEnabled(), c.enabled);
    // Positions are compared between neighbours of one frame: cmd_zjpl with Command2, but not
    // Command8 with Command1, where a new frame begins. Within a frame the buttons share one y and
    // x grows from row to row.
    if (before && before->parentWidget() == frame) {
      QCOMPARE(button->y(), before->y());
      QVERIFY2(button->x() > before->x(), c.button);
    }
    before = button;
  }
  const auto* end = launcher().findChild<QPushButton*>("cmd_end");
  QVERIFY(end);
  QCOMPARE(end->text(), QString("退出"));
  // The search covers all descendants, so the 20 buttons of the table and cmd_end must make
  // exactly 21. A button added to the launcher fails here until it has a row in the table.
  QCOMPARE(launcher().findChildren<QPushButton*>().size(),
           static_cast<qsizetype>(std::size(kLaunchButtons) + 1));
}

// Five rows of frames, and as the sixth the foot with the link and the exit button.
void LauncherTest::frames_stand_in_six_rows() {
  const auto frame = [&](const char* name) {
    const auto* f = launcher().findChild<QGroupBox*>(name);
    // A missing frame becomes a null rectangle, top 0 and width 0, which the checks below turn
    // down: a missing Frame8 would lie above the row before it, and with Frame5 missing no pair
    // could fit in a width of 0.
    return f ? f->geometry() : QRect();
  };
  // Full-width rows, and left / right pairs sharing a row, top to bottom.
  const std::vector<std::vector<const char*>> rows = {
      {"Frame5"}, {"Frame6", "Frame2"}, {"Frame4", "Frame1"}, {"Frame7", "Frame3"}, {"Frame8"}};
  int bottom = 0;
  for (const auto& row : rows) {
    const QRect first = frame(row.front());
    QVERIFY2(first.top() >= bottom, row.front());
    if (row.size() == 1) {
      // True of Frame5 by itself; the check is there to hold Frame8 to the same full width.
      QCOMPARE(first.width(), frame("Frame5").width());
    } else {
      const QRect right = frame(row.back());
      QCOMPARE(right.top(), first.top());
      QVERIFY(right.left() > first.right());
      QVERIFY(first.width() + right.width() <= frame("Frame5").width());
    }
    bottom = first.bottom();
  }
  const QWidget* link = launcher().findChild<QLabel*>("Label6");
  const QWidget* end = launcher().findChild<QPushButton*>("cmd_end");
  QVERIFY(link && end);
  // geometry() is relative to a widget's own parent, so the link and the button are mapped into
  // the launcher's coordinates before they are compared.
  const QRect foot_link(link->mapTo(&launcher(), QPoint()), link->size());
  const QRect foot_end(end->mapTo(&launcher(), QPoint()), end->size());
  QVERIFY(foot_link.top() > frame("Frame8").bottom());
  QVERIFY(foot_end.left() > foot_link.right());
  // Two pixels of slack at the right edge: with Frame8 ending at 500, the button may end at 498 or
  // beyond.
  QVERIFY(foot_end.right() >= frame("Frame8").right() - 2);
}

// One menu, found by object name. A submenu appears twice: as an entry of its parent and as a case
// of its own, as ys and hxgj do under type.
struct MenuCase {
  const char* menu;
  const char* title;
  std::vector<std::pair<const char*, const char*>> entries;  // object name, caption
};

void LauncherTest::menus_hold_their_entries_in_order() {
  const auto* bar = launcher().findChild<QMenuBar*>();
  QVERIFY(bar);
  QStringList top;
  for (const QAction* a : bar->actions()) top << a->objectName();
  QCOMPARE(top, QStringList({"file", "type"}));
  const MenuCase menus[] = {
      {"file",
       "文件",
       {{"new_project", "新建工程"},
        {"open_project", "打开工程…"},
        {"help", "帮助"},
        {"exit", "退出"}}},
      {"type",
       "程序",
       {{"lt", "板式楼梯计算"},
        {"ys", "正常使用状态变形验算"},
        {"hxgj", "附加横向钢筋"},
        {"zjpl", "纵向钢筋排列"},
        {"kkl", "梁开圆孔"},
        {"guide", "使用说明"}}},
      {"ys", "正常使用状态变形验算", {{"nd", "挠度验算"}, {"lf", "裂缝验算"}}},
      {"hxgj", "附加横向钢筋", {{"fjgj", "集中力附加钢筋"}, {"zlgj", "折梁附加箍筋"}}},
  };
  for (const MenuCase& m : menus) {
    // A submenu's action and its QMenu carry the same object name; asking for a QMenu picks the
    // right one of the two.
    const auto* menu = launcher().findChild<QMenu*>(m.menu);
    QVERIFY2(menu, m.menu);
    // Each caption as the window's rules give it, with the key that chooses it.
    QCOMPARE(without_key(menu->title()), QString(m.title));
    const QList<QAction*> actions = menu->actions();
    // Checked first so that the indexing below stays in range. Separators are actions too and
    // would count.
    QCOMPARE(actions.size(), static_cast<qsizetype>(m.entries.size()));
    for (std::size_t i = 0; i < m.entries.size(); ++i) {
      QCOMPARE(actions[static_cast<qsizetype>(i)]->objectName(), QString(m.entries[i].first));
      QCOMPARE(without_key(actions[static_cast<qsizetype>(i)]->text()),
               QString(m.entries[i].second));
    }
  }
}

// Button and menu entry are paired for the same window, then come disabled buttons. The second
// column is the name the window manager knows the window by, so its case matters: form_lt, but
// Form_zjpl.
void LauncherTest::button_or_menu_entry_reaches_its_window_data() {
  QTest::addColumn<QString>("step");
  QTest::addColumn<QString>("opens");  // empty: nothing opens
  QTest::newRow("beam bars button") << "Form1/cmd_zjpl"
                                    << "Form_zjpl";
  QTest::newRow("beam bars menu entry") << "Form1/zjpl"
                                        << "Form_zjpl";
  QTest::newRow("stair button") << "Form1/cmb_lt"
                                << "form_lt";
  QTest::newRow("stair menu entry") << "Form1/lt"
                                    << "form_lt";
  QTest::newRow("help menu entry") << "Form1/help"
                                   << "Form_help";
  QTest::newRow("guide menu entry") << "Form1/guide"
                                    << "Form_guide";
  QTest::newRow("disabled button") << "Form1/Command6"
                                   << "";
  QTest::newRow("disabled button in the last frame") << "Form1/Command12"
                                                     << "";
}

void LauncherTest::button_or_menu_entry_reaches_its_window() {
  QFETCH(QString, step);
  QFETCH(QString, opens);
  // The count includes hidden widgets, so a disabled button that created a window without showing
  // it would be noticed as well.
  const qsizetype before = QApplication::topLevelWidgets().size();
  act(step);
  if (opens.isEmpty()) {
    QCOMPARE(QApplication::topLevelWidgets().size(), before);
    return;
  }
  const QWidget* w = windows_->window(opens.toStdString());
  QVERIFY(w);
  QVERIFY(w->isVisible());
  // Without a parent and not modal, the window stands beside the launcher and both can be used at
  // once.
  QVERIFY(!w->parentWidget());
  QVERIFY(!w->isModal());
  QVERIFY(launcher().isVisible());
}

// Whatever the launcher reaches a calculator by, it is the one open window.
void LauncherTest::button_and_menu_entry_reach_the_same_window() {
  const std::tuple<const char*, const char*, const char*> pairs[] = {
      {"Form1/cmd_zjpl", "Form1/zjpl", "Form_zjpl"}, {"Form1/cmb_lt", "Form1/lt", "form_lt"}};
  for (const auto& [button, entry, window] : pairs) {
    act(button);
    // A QPointer turns null when its widget is deleted. Had the menu entry replaced the window, a
    // plain pointer would dangle, and might even equal a new window placed at the same address.
    const QPointer<QWidget> by_button = windows_->window(window);
    const qsizetype windows = QApplication::topLevelWidgets().size();
    act(entry);
    test::settle();
    QVERIFY(by_button);
    QCOMPARE(windows_->window(window), by_button.data());
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
  }
}

void LauncherTest::link_label_opens_the_web_address() {
  auto* link = launcher().findChild<QLabel*>("Label6");
  QVERIFY(link);
  QCOMPARE(link->text(), QString::fromStdString(maker::link_caption()));
  QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 192));
  QVERIFY(link->font().underline());
  QCOMPARE(link->font().pointSizeF(), 9.0);
  // 宋体 where the machine has it, else the face the launcher draws with anyway.
  QCOMPARE(link->font().families().value(0, link->font().family()),
           QFontDatabase::families().contains("SimSun") ? QString("SimSun")
                                                        : QGuiApplication::font().family());
  QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
  UrlCatcher catcher;
  const QUrl address(maker::kWebAddress);
  // Sends this scheme to the catcher, so the test starts no browser. The setting holds for the
  // whole process and is therefore taken back below.
  QDesktopServices::setUrlHandler(address.scheme(), &catcher, "open");
  QTest::mouseClick(link, Qt::LeftButton);
  // Tab reaches it, and Enter opens it as a click does.
  QVERIFY(link->focusPolicy() & Qt::TabFocus);
  QTest::keyClick(link, Qt::Key_Return);
  QDesktopServices::unsetUrlHandler(address.scheme());
  QCOMPARE(catcher.opened, QList<QUrl>({address, address}));
}

// Every menu and entry has a key of its own within its menu, F10 opens the
// menu bar, and a button takes Enter as it takes Space.
void LauncherTest::everything_is_reached_by_keys() {
  auto* bar = launcher().findChild<QMenuBar*>();
  QVERIFY(bar);
  const auto keys_of = [](const QList<QAction*>& actions) {
    QStringList keys;
    for (const QAction* a : actions) {
      if (a->isSeparator()) continue;
      const QRegularExpressionMatch key = QRegularExpression(R"(\(&([A-Z])\)$)").match(a->text());
      // An entry without a key makes the whole list its caption, which the length check below
      // rejects: "帮助" is one item of two characters.
      if (!key.hasMatch()) return QStringList{a->text()};
      keys << key.captured(1);
    }
    return keys;
  };
  // The bar's own titles count as one menu, and submenus are found as well. Keys must differ
  // within one menu; two menus may use the same letter.
  QList<QList<QAction*>> menus = {bar->actions()};
  for (const QMenu* m : launcher().findChildren<QMenu*>()) menus << m->actions();
  for (const QList<QAction*>& actions : menus) {
    const QStringList keys = keys_of(actions);
    // A repeated key shrinks the set: F, O, F is three keys but two distinct ones. The joined
    // length equals the count when each item is a single letter.
    QVERIFY2(keys.size() == QSet<QString>(keys.begin(), keys.end()).size() &&
                 keys.join("").size() == keys.size(),
             qPrintable(keys.join(' ')));
  }
  launcher().activateWindow();
  // F10 acts on the active window, and activation arrives asynchronously, so the test waits for
  // it.
  QVERIFY(QTest::qWaitForWindowActive(&launcher()));
  QTest::keyClick(&launcher(), Qt::Key_F10);
  QCOMPARE(bar->activeAction(), bar->actions().front());
  // One Escape for the opened menu and one for the bar, so that neither is active when the button
  // gets its key.
  QTest::keyClick(bar->actions().front()->menu(), Qt::Key_Escape);
  QTest::keyClick(bar, Qt::Key_Escape);
  // Outside a QDialog a QPushButton ignores Return unless autoDefault is set, so this asks more of
  // the launcher than Qt gives by itself.
  QTest::keyClick(launcher().findChild<QPushButton*>("cmd_zjpl"), Qt::Key_Return);
  QVERIFY(windows_->window("Form_zjpl"));
}

// A hidden launcher is not listed under visible; launcher_kept speaks for it. The order of names
// does not matter, as both sides are sorted before they are compared.
void LauncherTest::ways_of_leaving_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QStringList>("visible");  // the windows a person still sees
  QTest::addColumn<bool>("launcher_kept");   // hidden, not closed
  QTest::addColumn<bool>("thanked");         // Form_pass was shown
  QTest::newRow("exit button hides the launcher and thanks")
      << QStringList{"Form1/cmd_zjpl", "Form1/cmd_end"} << QStringList{"Form_zjpl", "Form_pass"}
      << true << true;
  QTest::newRow("thanks OK ends the program")
      << QStringList{"Form1/cmd_zjpl", "Form1/cmd_end", "Form_pass/Command1"} << QStringList{}
      << false << true;
  QTest::newRow("thanks close box ends the program")
      << QStringList{"Form1/cmd_zjpl", "Form1/cmd_end", "Form_pass/close"} << QStringList{} << false
      << true;
  QTest::newRow("menu exit ends at once")
      << QStringList{"Form1/cmd_zjpl", "Form1/help", "Form1/exit"} << QStringList{} << false
      << false;
  QTest::newRow("launcher close box closes only the launcher")
      << QStringList{"Form1/cmd_zjpl", "Form1/close"} << QStringList{"Form_zjpl"} << false << false;
}

void LauncherTest::ways_of_leaving() {
  QFETCH(QStringList, steps);
  QFETCH(QStringList, visible);
  QFETCH(bool, launcher_kept);
  QFETCH(bool, thanked);
  for (const QString& s : steps) act(s);
  QStringList shown, thanks;
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) shown << w->objectName();
    // Counts Form_pass even when it is no longer visible, and before settle() is called: the rows
    // that end the program through it expect thanked to be true with no window left to see.
    if (w->objectName() == "Form_pass") thanks << w->objectName();
  }
  shown.sort();
  visible.sort();
  QCOMPARE(shown, visible);
  QCOMPARE(!thanks.isEmpty(), thanked);
  // Kept means the manager still returns it, hidden or not; after its close box or the menu's exit
  // it must return null.
  QCOMPARE(windows_->window("Form1") != nullptr, launcher_kept);
  // What is neither shown nor kept is gone, with its form.
  test::settle();
  QStringList open;
  // Counts the widgets the manager returns under their own names, which leaves out other top-level
  // widgets such as menus. For the exit button that is Form_zjpl, Form_pass and the hidden Form1.
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (windows_->window(w->objectName().toStdString()) == w) open << w->objectName();
  if (launcher_kept) visible << "Form1";
  open.sort();
  visible.sort();
  QCOMPARE(open, visible);
}

void LauncherTest::calculators_stay_usable_after_the_exit_button() {
  act("Form1/cmd_zjpl");
  act("Form1/cmd_end");
  QWidget* zjpl = windows_->window("Form_zjpl");
  QVERIFY(zjpl);
  auto* width = zjpl->findChild<QLineEdit*>("Text2");
  // Selects the width already in the field, so that the typed 300 replaces it instead of being
  // added to it.
  width->selectAll();
  QTest::keyClicks(width, "300");
  act("Form_zjpl/Command1");
  // 20 mm bars in a 300 mm beam with 25 mm cover: 5 on top, 6 at the bottom.
  QCOMPARE(zjpl->findChild<QLineEdit*>("Text3")->text(), QString("5"));
  QCOMPARE(zjpl->findChild<QLineEdit*>("Text4")->text(), QString("6"));
  // The farewell window is still up after the calculation, so it neither blocked the calculator
  // nor was closed by it.
  QVERIFY(windows_->window("Form_pass")->isVisible());
}

}  // namespace zh

// Supplies main() with an application object and runs the class's private slots. The .moc include
// that follows is needed because classes with Q_OBJECT are defined in a .cpp file.
QTEST_MAIN(zh::LauncherTest)
#include "launcher_test.moc"
