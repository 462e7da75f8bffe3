// Time and memory from a program's start to its first painted frame, whole
// process: the launcher and each calculator window, against a bare Qt window
// of the same size and kind of content that this benchmark builds itself
// (labels, fields, buttons and, where the window has one, a text area with
// the same text). The two run alternately, so a busy machine slows both;
// the ratios of the medians are what counts. Offscreen platform.
//
//   startup_bench [--runs N] [WINDOW ...]     (default: every window)
//   startup_bench --child WINDOW | --bare WINDOW   (one start, used by the driver)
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ui/form_window.hpp"
#include "ui/look.hpp"
#include "ui/window_manager.hpp"
#include "windows/registry.hpp"

namespace {

// Quits once the window has painted: the paint happens as the event loop
// first runs after show(), and a zero timer comes after it.
int run_to_first_frame(QWidget& w) {
  w.show();
  QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
  return QApplication::exec();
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
  std::map<std::string, QGridLayout*> grids;
  for (const zh::Frame& f : form.frames()) {
    auto* box = new QGroupBox(QString::fromStdString(f.caption));
    grids[f.name] = new QGridLayout(box);
    columns->addWidget(box);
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
        auto* room = new QWidget;
        room->setFixedSize(96, 72);
        grid->addWidget(room, row, 0);
        break;
      }
    }
  }
  outer->addWidget(new QLabel(QStringLiteral("灰色的结果不是按当前输入算出的。")));
  return w;
}

int child(const std::string& window, bool bare, int argc, char** argv) {
  QApplication app(argc, argv);
  if (!bare) {
    zh::WindowManager windows([] { return zh::Today{2003, 7, 15, "/"}; });
    zh::Window* w = windows.open(window);
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    const int status = QApplication::exec();
    (void)w;
    return status;
  }
  // The guide's floor: a text browser of the same size showing the same
  // Markdown, its pictures left out.
  if (window == "Form_guide") {
    QTextBrowser browser;
    QFile file(ZH_GUIDE);
    file.open(QIODevice::ReadOnly);
    browser.setMarkdown(QString::fromUtf8(file.readAll()));
    browser.resize(1000, 760);  // the guide window's natural size
    return run_to_first_frame(browser);
  }
  // The bare window takes the calculator's natural size; the launcher's is
  // about that of a window of 20 buttons under a menu bar of two menus.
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
    for (int i = 0; i < 20; ++i)
      grid->addWidget(new QPushButton(QStringLiteral("梁纵筋排列")), i / 4, i % 4);
    auto* link = new QLabel(QStringLiteral("筑衡结构工具箱，免费使用，欢迎交流"));
    zh::style_as_link(*link);
    grid->addWidget(link, 5, 0, 1, 4);
    return run_to_first_frame(w);
  }
  QWidget* w = bare_copy(*form);
  const int status = run_to_first_frame(*w);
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
Start start_once(const char* self, const std::string& mode, const std::string& window) {
  std::FILE* said = std::tmpfile();
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (said) dup2(fileno(said), STDERR_FILENO);
    execl(self, self, mode.c_str(), window.c_str(), static_cast<char*>(nullptr));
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
  return {std::chrono::duration<double, std::milli>(t1 - t0).count(), usage.ru_maxrss};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc >= 3 && (std::string(argv[1]) == "--child" || std::string(argv[1]) == "--bare"))
    return child(argv[2], std::string(argv[1]) == "--bare", argc, argv);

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
    std::vector<double> t, tb, m, mb;
    for (int r = 0; r < runs; ++r) {
      const Start a = start_once(argv[0], "--child", name);
      const Start b = start_once(argv[0], "--bare", name);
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
