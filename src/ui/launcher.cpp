/*
 * Builds the launcher window from two static tables, one of button frames and one of menu entries,
 * and wires what they name to the window manager. A row holds the name of the window it opens, and
 * a click passes that name to WindowManager::open, so a further calculator needs a table row and
 * no slot of its own. The click handlers reach the manager through a reference, so it must outlive
 * this window. The foot's button leaves by way of the thank-you window, while the menu's exit
 * entry goes straight to end_program.
 */
#include "ui/launcher.hpp"

#include <QAction>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QUrl>
#include <vector>

#include "core/maker.hpp"
#include "core/product.hpp"
#include "ui/click_label.hpp"
#include "ui/form_widgets.hpp"
#include "ui/guide_window.hpp"
#include "ui/help_window.hpp"
#include "ui/keys.hpp"
#include "ui/look.hpp"
#include "ui/pass_window.hpp"
#include "ui/window_manager.hpp"

namespace zh {
namespace {

// A launcher button opens the calculator it names; one that names none is a
// calculator the toolbox does not have, greyed for good.
struct LaunchButton {
  const char* name;
  const char* caption;
  // Passed on exactly as spelt, so keep the case: the tables hold both Form_ and form_ names.
  const char* opens = nullptr;
};

// Where a frame stands in the two-column grid. Full and Right also finish the row in add_frames;
// Left leaves it open for the next frame.
enum class Place { Full, Left, Right };

struct LaunchFrame {
  const char* name;
  const char* caption;
  Place place;
  std::vector<LaunchButton> buttons;
};

// What a menu entry does with a project: makes a new one, or opens one.
enum class ProjectAction { None, New, Open };

// add_entries looks at entries, ends, project and opens in that order and acts on the first that
// is set. An entry with none of them is shown but does nothing when chosen.
struct MenuEntry {
  const char* name;
  const char* caption;
  char key;  // the letter that chooses it (Alt+F for 文件, then H for 帮助)
  const char* opens = nullptr;
  bool ends = false;  // ends the program (asking about unsaved cases first)
  ProjectAction project = ProjectAction::None;
  std::vector<MenuEntry> entries;  // a submenu
};

constexpr const char* kFootName = "cmd_end";
constexpr const char* kFootCaption = "退出";
constexpr const char* kLinkName = "Label6";

// Row by row: a full-width frame takes a row; a left frame and the right frame
// after it share one.
const std::vector<LaunchFrame>& launch_frames() {
  // Built on the first call and kept until the program ends, so references into the table stay
  // good.
  static const std::vector<LaunchFrame> frames = {
      {"Frame5",
       "梁配钢筋",
       Place::Full,
       {{"cmd_zjpl", "梁纵筋排列", "Form_zjpl"},
        {"Command2", "梁选钢筋", "Form_gjpl"},
        {"cmd_yj", "梁腰筋计算", "Form_yj"},
        {"Command8", "梁沿长配箍", "Form_lpgl"}}},
      {"Frame6",
       "梁截面验算",
       Place::Left,
       {{"Command1", "梁开圆孔", "Form_kkl"}, {"Command6", "梁开方孔"}}},
      {"Frame2",
       "楼梯计算",
       Place::Right,
       {{"cmb_lt", "板式砼楼梯", "form_lt"}, {"Command5", "梁式砼楼梯"}}},
      {"Frame4",
       "附加横向钢筋",
       Place::Left,
       {{"cmd_fjgj", "集中力附加筋", "Form_fjgj"}, {"cmd_zlgj", "折梁附加箍筋", "Form_zlgj"}}},
      {"Frame1",
       "荷载计算",
       Place::Right,
       {{"Command4", "新型墙体荷载"}, {"Command7", "楼面荷载", "form_lmhz"}}},
      {"Frame7",
       "高层",
       Place::Left,
       {{"Command3", "约束边缘构件", "Form_ysgj"}, {"Command9", "柱配箍率"}}},
      {"Frame3",
       "加固",
       Place::Right,
       {{"Command11", "贴钢板加固", "Form_jg"}, {"Command10", "贴碳纤维加固"}}},
      {"Frame8",
       "基础",
       Place::Full,
       {{"Command15", "主动土压力", "Form_tyl"},
        {"Command14", "人工挖孔桩"},
        {"Command13", "预应力管桩"},
        {"Command12", "水泥搅拌桩"}}},
  };
  return frames;
}

// Keys differ within each menu but may recur in another, as N, H and Z do. Two equal keys in one
// popup would only move the highlight between the entries instead of choosing one.
const std::vector<MenuEntry>& menus() {
  static const std::vector<MenuEntry> all = {
      {.name = "file",
       .caption = "文件",
       .key = 'F',
       .entries = {{.name = "new_project",
                    .caption = "新建工程",
                    .key = 'N',
                    .project = ProjectAction::New},
                   {.name = "open_project",
                    .caption = "打开工程…",
                    .key = 'O',
                    .project = ProjectAction::Open},
                   {.name = "help", .caption = "帮助", .key = 'H', .opens = kHelpName},
                   {.name = "exit", .caption = "退出", .key = 'X', .ends = true}}},
      {.name = "type",
       .caption = "程序",
       .key = 'P',
       .entries =
           {{.name = "lt", .caption = "板式楼梯计算", .key = 'L', .opens = "form_lt"},
            {.name = "ys",
             .caption = "正常使用状态变形验算",
             .key = 'Y',
             .entries = {{.name = "nd", .caption = "挠度验算", .key = 'N', .opens = "Form_nd"},
                         {.name = "lf", .caption = "裂缝验算", .key = 'F', .opens = "Form_lf"}}},
            {.name = "hxgj",
             .caption = "附加横向钢筋",
             .key = 'H',
             .entries =
                 {{.name = "fjgj", .caption = "集中力附加钢筋", .key = 'J', .opens = "Form_fjgj"},
                  {.name = "zlgj", .caption = "折梁附加箍筋", .key = 'Z', .opens = "Form_zlgj"}}},
            {.name = "zjpl", .caption = "纵向钢筋排列", .key = 'Z', .opens = "Form_zjpl"},
            {.name = "kkl", .caption = "梁开圆孔", .key = 'K', .opens = "Form_kkl"},
            {.name = "guide", .caption = "使用说明", .key = 'S', .opens = kGuideName}}},
  };
  return all;
}

// The three parts are joined with nothing between them, so a blank in the caption has to come from
// the constants themselves.
std::string launcher_caption() {
  return std::string(product::kName) + product::kVersion + product::kRelease;
}

// Calls itself for each submenu, so the table may nest to any depth. The menu is the context of
// every connection, which ends with it; the handlers keep the launcher as a plain pointer, so the
// menu must not outlive it.
void add_entries(QMenu& menu, const std::vector<MenuEntry>& entries, WindowManager& windows,
                 QWidget* launcher) {
  for (const MenuEntry& e : entries) {
    if (!e.entries.empty()) {
      QMenu* sub = menu.addMenu(with_key(e.caption, e.key));
      sub->setObjectName(e.name);
      // The submenu's title in its parent is an action separate from the menu. Both take the same
      // object name, so a search has to tell them apart by type.
      sub->menuAction()->setObjectName(e.name);
      add_entries(*sub, e.entries, windows, launcher);
      continue;
    }
    QAction* action = menu.addAction(with_key(e.caption, e.key));
    action->setObjectName(e.name);
    if (e.ends) {
      QObject::connect(action, &QAction::triggered, &menu,
                       [&windows, launcher] { windows.end_program(launcher); });
    } else if (e.project == ProjectAction::New) {
      QObject::connect(action, &QAction::triggered, &menu, [&windows] { windows.new_project(); });
    } else if (e.project == ProjectAction::Open) {
      QObject::connect(action, &QAction::triggered, &menu,
                       [&windows, launcher] { windows.ask_and_open_project(launcher); });
    } else if (e.opens) {
      // Captured by value, because the handler runs long after this pass of the loop has ended and
      // its locals are gone.
      const std::string target = e.opens;
      QObject::connect(action, &QAction::triggered, &menu,
                       [&windows, target] { windows.open(target); });
    }
  }
}

}  // namespace

Form1::Form1(WindowManager& windows)
    : Window(kLauncherName, QString::fromStdString(launcher_caption())), windows_(windows) {
  auto* outer = new QVBoxLayout(this);
  outer->setMenuBar(make_menu_bar());
  auto* grid = new QGridLayout;
  add_frames(*grid);
  outer->addLayout(grid);
  outer->addWidget(make_foot());
  // Holds the window to the layout's size hint: it cannot be dragged larger, yet it follows its
  // contents if they grow.
  outer->setSizeConstraint(QLayout::SetFixedSize);
}

void Form1::add_frames(QGridLayout& grid) {
  // The row moves on only after a Full or Right frame. With the present table Frame5 takes row 0,
  // Frame6 and Frame2 row 1, Frame4 and Frame1 row 2, Frame7 and Frame3 row 3, and Frame8 row 4. A
  // Left frame followed by a Full one would have its cell covered by it.
  int row = 0;
  for (const LaunchFrame& f : launch_frames()) {
    auto* box = new QGroupBox(QString::fromUtf8(f.caption), this);
    box->setObjectName(f.name);
    auto* line = new QHBoxLayout(box);
    for (const LaunchButton& b : f.buttons) {
      auto* button = new PushButton(QString::fromUtf8(b.caption), box);
      button->setObjectName(b.name);
      button->setEnabled(b.opens != nullptr);
      if (b.opens) {
        const std::string target = b.opens;
        connect(button, &QPushButton::clicked, this, [this, target] { windows_.open(target); });
      }
      line->addWidget(button);
    }
    switch (f.place) {
      case Place::Full:
        grid.addWidget(box, row++, 0, 1, 2);
        break;
      case Place::Left:
        grid.addWidget(box, row, 0);
        break;
      case Place::Right:
        grid.addWidget(box, row++, 1);
        break;
    }
  }
  grid.setColumnStretch(0, 1);
  grid.setColumnStretch(1, 1);
}

QWidget* Form1::make_foot() {
  auto* foot = new QWidget(this);
  auto* line = new QHBoxLayout(foot);
  // The outer layout already has margins; a second set would indent the foot against the frames
  // above.
  line->setContentsMargins(0, 0, 0, 0);
  auto* link = new ClickLabel(QString::fromStdString(maker::link_caption()), foot);
  link->setObjectName(kLinkName);
  // Without this Qt guesses the format, and a caption that looks like markup would not be shown as
  // written.
  link->setTextFormat(Qt::PlainText);
  style_as_link(*link);
  link->setCursor(Qt::PointingHandCursor);
  // A stop of the Tab key, opened with Enter or Space as a button is.
  link->take_keys();
  // Whether a browser opened is not looked at: without one, nothing happens.
  connect(link, &ClickLabel::clicked, this,
          [] { QDesktopServices::openUrl(QUrl(QString::fromUtf8(maker::kWebAddress))); });
  auto* end = new PushButton(QString::fromUtf8(kFootCaption), foot);
  end->setObjectName(kFootName);
  connect(end, &QPushButton::clicked, this, &Form1::leave);
  line->addWidget(link);
  line->addStretch(1);
  line->addWidget(end);
  return foot;
}

// Only the entries of a top-level item are used; opens, ends or project set on the item itself
// would have no effect.
QMenuBar* Form1::make_menu_bar() {
  auto* bar = new QMenuBar(this);
  for (const MenuEntry& m : menus()) {
    QMenu* menu = bar->addMenu(with_key(m.caption, m.key));
    menu->setObjectName(m.name);
    menu->menuAction()->setObjectName(m.name);
    add_entries(*menu, m.entries, windows_, this);
  }
  open_menus_with_f10(*bar);
  return bar;
}

// The launcher is hidden, not closed: it gets no close event and the object lives on, leaving the
// program's end to the window just opened.
void Form1::leave() {
  windows_.open(kPassName);
  hide();
}

}  // namespace zh
