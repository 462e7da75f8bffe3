// Time and memory from a program's start to its first painted frame (the
// window and all in it painted and its pixels on the screen), whole process: the launcher and each
// calculator window, against a bare Qt window of the same size and kind of content that this
// benchmark builds itself (labels, fields, buttons and, where the window has one, a text area with
// the same text). The two run alternately, so a busy machine slows both;
// the ratios of the medians are what counts. Offscreen platform.
//
//   startup_bench [--runs N] [WINDOW ...]     (default: every window)
//   startup_bench --child WINDOW | --size WINDOW | --bare WINDOW WxH
//                                           (one start, used by the driver)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSize>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ui/form_window.hpp"
#include "ui/gui.hpp"
#include "ui/look.hpp"
#include "ui/window_manager.hpp"
#include "windows/registry.hpp"

namespace {

// The first frame of a window as a person sees it: the first repaint after
// it is shown, of the window and every widget in it, and then its pixels
// taken from the screen as a screenshot takes them. (A zero timer set at
// show() fires before the platform has exposed the window: what it ends on
// is a window shown and not yet painted.)
class FirstFrame : public QObject {
 public:
  explicit FirstFrame(QWidget& window) : window_(window) { qApp->installEventFilter(this); }

  // A status of 1 when the window was never painted.
  int run() {
    if (!window_.isVisible()) window_.show();
    const int status = QApplication::exec();
    return status == 0 && !frame_.isNull() ? 0 : 1;
  }

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(target);
    if (event->type() != QEvent::Paint || painted_ || !widget || widget->window() != &window_)
      return false;
    painted_ = true;
    // Queued: it runs once the repaint this paint belongs to has painted
    // every widget and put the frame on the screen.
    QMetaObject::invokeMethod(
        qApp,
        [this] {
          frame_ = window_.screen()->grabWindow(window_.winId());
          QCoreApplication::quit();
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  QWidget& window_;
  bool painted_ = false;
  QPixmap frame_;
};

int run_to_first_frame(QWidget& w) {
  return FirstFrame(w).run();
}

// What the calculator shows, in plain widgets of the same kinds: a menu bar
// of two menus, a group box per frame holding a caption and a field per
// text, an editable list per list, a button, check box or option button per
// one, labels (bold headings, red notes, a link's 宋体), a picture's room, a
// text area in the report's face with the same text, and a status line; so
// the floor lays out, paints and loads the faces the window must too. It
// takes the size its contents ask for, as the window does.
QWidget* bare_copy(const zh::Form& form) {
  auto* w = new QWidget;
  auto* outer = new QVBoxLayout(w);
  auto* bar = new QMenuBar(w);
  bar->addMenu(QStringLiteral("文件"))->addAction(QStringLiteral("打开算例…"));
  bar->addMenu(QStringLiteral("选项"))->addAction(QStringLiteral("输入时自动计算"));
  outer->setMenuBar(bar);
  auto* columns = new QHBoxLayout;
  outer->addLayout(columns, 1);
  // Frames stand in their columns, top to bottom, one inside another below
  // that one's controls, as the window places them.
  std::map<int, QVBoxLayout*> column;
  std::map<std::string, QVBoxLayout*> frame_boxes;
  std::map<std::string, QGridLayout*> grids;
  for (const zh::Frame& f : form.frames()) {
    QWidget* box = f.options.boxed ? new QGroupBox(QString::fromStdString(f.caption)) : new QWidget;
    auto* inner = new QVBoxLayout(box);
    grids[f.name] = new QGridLayout;
    inner->addLayout(grids[f.name]);
    frame_boxes[f.name] = inner;
    if (const auto parent = frame_boxes.find(f.options.inside); parent != frame_boxes.end()) {
      parent->second->addWidget(box);
      continue;
    }
    QVBoxLayout*& stack = column[f.options.column];
    if (!stack) {
      stack = new QVBoxLayout;
      columns->addLayout(stack);
    }
    stack->addWidget(box);
  }
  for (const zh::Control& c : form.controls()) {
    if (!c.visible) continue;
    QGridLayout*& grid = grids[c.frame];
    if (!grid) {
      auto* box = new QWidget;
      grid = new QGridLayout(box);
      columns->addWidget(box);
    }
    const int row = grid->rowCount();
    const QString caption = QString::fromStdString(c.caption);
    switch (c.kind) {
      case zh::Kind::Text:
        grid->addWidget(new QLabel(caption), row, 0);
        grid->addWidget(new QLineEdit(QString::fromStdString(c.text)), row, 1);
        break;
      case zh::Kind::List: {
        grid->addWidget(new QLabel(caption), row, 0);
        auto* list = new QComboBox;
        list->setEditable(true);
        for (const std::string& item : c.items) list->addItem(QString::fromStdString(item));
        list->setEditText(QString::fromStdString(c.text));
        grid->addWidget(list, row, 1);
        break;
      }
      case zh::Kind::TextArea: {
        auto* area = new QPlainTextEdit(QString::fromStdString(c.text));
        if (c.options.report) area->setFont(zh::report_font(9));
        grid->addWidget(area, row, 0, 1, 2);
        break;
      }
      case zh::Kind::Button:
        grid->addWidget(new QPushButton(caption), row, 0);
        break;
      case zh::Kind::Check:
        grid->addWidget(new QCheckBox(caption), row, 0, 1, 2);
        break;
      case zh::Kind::Option:
        grid->addWidget(new QRadioButton(caption), row, 0, 1, 2);
        break;
      case zh::Kind::Label: {
        auto* label = new QLabel(caption);
        if (c.options.link) zh::style_as_link(*label);
        if (c.options.bold) {
          QFont f = label->font();
          f.setBold(true);
          label->setFont(f);
        }
        if (c.options.warning) {
          QPalette p = label->palette();
          p.setColor(QPalette::WindowText, Qt::red);
          label->setPalette(p);
        }
        grid->addWidget(label, row, 0, 1, 2);
        break;
      }
      case zh::Kind::Picture: {
        // The sketch's room, painted white as the sketch paints its own.
        auto* room = new QWidget;
        room->setMinimumSize(96, 72);
        room->setAutoFillBackground(true);
        QPalette p = room->palette();
        p.setColor(QPalette::Window, Qt::white);
        room->setPalette(p);
        grid->addWidget(room, row, 0, 1, 2);
        break;
      }
    }
  }
  outer->addWidget(new QLabel(QStringLiteral("灰色的结果不是按当前输入算出的。")));
  return w;
}

// Both programs start on the screen zhuheng lays its windows out on without
// a display, a desktop of 1024×768, and so come up as a person sees them;
// the floor is given the size the window takes there (`size`, from a start
// that printed it: `print_size`).
int child(const std::string& window, bool bare, bool print_size, QSize size, int argc,
          char** argv) {
  zh::SmallScreen screen;
  QApplication app(argc, argv);
  screen.started();
  if (!bare) {
    zh::WindowManager windows([] { return zh::Today{2003, 7, 15, "/"}; });
    zh::Window* w = windows.open(window);
    if (!w) return 1;
    const int status = run_to_first_frame(*w);
    if (print_size) std::printf("%d %d\n", w->width(), w->height());
    return status;
  }
  const auto sized = [&](QWidget& w) -> QWidget& {
    if (size.isValid()) w.resize(size);
    return w;
  };
  // The guide's floor: a text browser of the same size showing the same
  // Markdown, its pictures left out.
  if (window == "Form_guide") {
    QTextBrowser browser;
    QFile file(ZH_GUIDE);
    file.open(QIODevice::ReadOnly);
    browser.setMarkdown(QString::fromUtf8(file.readAll()));
    return run_to_first_frame(sized(browser));
  }
  // The launcher's: its eight group boxes of 20 buttons under a menu bar of
  // two menus, the link and a button below them.
  const auto form = zh::make_form(window);
  if (!form) {
    QWidget w;
    auto* outer = new QVBoxLayout(&w);
    auto* bar = new QMenuBar(&w);
    bar->addMenu(QStringLiteral("文件"))->addAction(QStringLiteral("帮助"));
    bar->addMenu(QStringLiteral("程序"))->addAction(QStringLiteral("板式楼梯计算"));
    outer->setMenuBar(bar);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    constexpr int kButtons[] = {4, 2, 2, 2, 2, 2, 2, 4};
    int row = 0, column = 0;
    for (const int buttons : kButtons) {
      auto* box = new QGroupBox(QStringLiteral("梁配钢筋"));
      auto* inner = new QHBoxLayout(box);
      for (int i = 0; i < buttons; ++i)
        inner->addWidget(new QPushButton(QStringLiteral("梁纵筋排列")));
      grid->addWidget(box, row, column, 1, buttons == 4 ? 2 : 1);
      column += buttons == 4 ? 2 : 1;
      if (column == 2) row += 1, column = 0;
    }
    auto* link = new QLabel(QStringLiteral("筑衡结构工具箱，免费使用，欢迎交流"));
    zh::style_as_link(*link);
    grid->addWidget(link, row, 0);
    grid->addWidget(new QPushButton(QStringLiteral("退出")), row, 1, Qt::AlignRight);
    return run_to_first_frame(sized(w));
  }
  QWidget* w = bare_copy(*form);
  const int status = run_to_first_frame(sized(*w));
  delete w;
  return status;
}

struct Start {
  double ms = 0;
  long peak_kib = 0;
};

// What a start says on stderr (the offscreen platform's notes on what it
// cannot do, a runtime folder it makes up) is kept aside: the benchmark prints
// its figures, and a start that fails shows what it said and ends the run.
// What it prints goes to `printed` when given.
Start start_once(const char* self, const std::string& mode, const std::string& window,
                 const std::string& size = {}, std::string* printed = nullptr) {
  std::FILE* said = std::tmpfile();
  std::FILE* out = printed ? std::tmpfile() : nullptr;
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (said) dup2(fileno(said), STDERR_FILENO);
    if (out) dup2(fileno(out), STDOUT_FILENO);
    if (size.empty())
      execl(self, self, mode.c_str(), window.c_str(), static_cast<char*>(nullptr));
    else
      execl(self, self, mode.c_str(), window.c_str(), size.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto t1 = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s %s %s failed:\n", self, mode.c_str(), window.c_str());
    if (said) {
      std::rewind(said);
      char buffer[4096];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, said)) > 0;)
        std::fwrite(buffer, 1, n, stderr);
    }
    std::exit(1);
  }
  if (said) std::fclose(said);
  if (out) {
    std::rewind(out);
    char buffer[64] = {};
    printed->assign(buffer, std::fread(buffer, 1, sizeof buffer - 1, out));
    std::fclose(out);
  }
  return {std::chrono::duration<double, std::milli>(t1 - t0).count(), usage.ru_maxrss};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc >= 3 && (std::string(argv[1]) == "--child" || std::string(argv[1]) == "--bare" ||
                    std::string(argv[1]) == "--size")) {
    QSize size;
    if (argc >= 4) {
      int w = 0, h = 0;
      if (std::sscanf(argv[3], "%dx%d", &w, &h) == 2) size = QSize(w, h);
    }
    return child(argv[2], std::string(argv[1]) == "--bare", std::string(argv[1]) == "--size", size,
                 1, argv);
  }

  int runs = 20;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--runs" && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else
      names.emplace_back(argv[i]);
  }
  if (names.empty()) {
    names.emplace_back("Form1");
    for (const zh::WindowEntry& w : zh::windows()) names.push_back(w.name);
  }
  for (const std::string& name : names) {
    if (name == "Form1" || name == "Form_guide" || zh::find_window(name)) continue;
    std::fprintf(stderr, "startup_bench: no window %s (Form1, Form_guide or a calculator)\n",
                 name.c_str());
    return 2;
  }
  std::printf("%-10s %9s %9s %7s %9s %9s %7s\n", "window", "ms", "bare ms", "ratio", "MiB",
              "bare MiB", "ratio");
  for (const std::string& name : names) {
    // The size the window comes up at, which its floor is given.
    std::string printed;
    start_once(argv[0], "--size", name, {}, &printed);
    int w = 0, h = 0;
    std::sscanf(printed.c_str(), "%d %d", &w, &h);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    std::vector<double> t, tb, m, mb;
    for (int r = 0; r < runs; ++r) {
      const Start a = start_once(argv[0], "--child", name);
      const Start b = start_once(argv[0], "--bare", name, size);
      t.push_back(a.ms);
      tb.push_back(b.ms);
      m.push_back(static_cast<double>(a.peak_kib) / 1024);
      mb.push_back(static_cast<double>(b.peak_kib) / 1024);
    }
    std::printf("%-10s %9.1f %9.1f %7.2f %9.1f %9.1f %7.2f\n", name.c_str(), median(t), median(tb),
                median(t) / median(tb), median(m), median(mb), median(m) / median(mb));
  }
  return 0;
}
