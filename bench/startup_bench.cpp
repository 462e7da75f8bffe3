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
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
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

// What the calculator shows, in plain widgets: a caption and a field per
// text or list, a button per button, a text area with the same text, in the
// same faces (bold headings, the report's face, a link's 宋体), so the floor
// loads the fonts the window must load too.
QWidget* bare_copy(const zh::Form& form, QSize size) {
  auto* w = new QWidget;
  auto* grid = new QGridLayout(w);
  int row = 0;
  for (const zh::Control& c : form.controls()) {
    if (!c.visible) continue;
    switch (c.kind) {
      case zh::Kind::Text:
      case zh::Kind::List:
        grid->addWidget(new QLabel(QString::fromStdString(c.caption)), row, 0);
        grid->addWidget(new QLineEdit(QString::fromStdString(c.text)), row++, 1);
        break;
      case zh::Kind::TextArea: {
        auto* area = new QPlainTextEdit(QString::fromStdString(c.text));
        if (c.options.report) area->setFont(zh::report_font(9));
        grid->addWidget(area, row++, 0, 1, 2);
        break;
      }
      case zh::Kind::Button:
      case zh::Kind::Check:
      case zh::Kind::Option:
        grid->addWidget(new QPushButton(QString::fromStdString(c.caption)), row++, 0);
        break;
      case zh::Kind::Label: {
        auto* label = new QLabel(QString::fromStdString(c.caption));
        if (c.options.link) zh::style_as_link(*label);
        if (c.options.bold) {
          QFont f = label->font();
          f.setBold(true);
          label->setFont(f);
        }
        grid->addWidget(label, row++, 0, 1, 2);
        break;
      }
      case zh::Kind::Picture:
        break;
    }
  }
  w->resize(size);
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
  // The bare window takes the calculator's natural size; the launcher's is
  // about that of a window of 20 buttons.
  const auto form = zh::make_form(window);
  if (!form) {
    QWidget w;
    auto* grid = new QGridLayout(&w);
    for (int i = 0; i < 20; ++i)
      grid->addWidget(new QPushButton(QStringLiteral("梁纵筋排列")), i / 4, i % 4);
    auto* link = new QLabel(QStringLiteral("筑衡结构工具箱，免费使用，欢迎交流"));
    zh::style_as_link(*link);
    grid->addWidget(link, 5, 0, 1, 4);
    return run_to_first_frame(w);
  }
  QWidget* w = bare_copy(*form, QSize(900, 700));
  const int status = run_to_first_frame(*w);
  delete w;
  return status;
}

struct Start {
  double ms = 0;
  long peak_kib = 0;
};

Start start_once(const char* self, const std::string& mode, const std::string& window) {
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execl(self, self, mode.c_str(), window.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto t1 = std::chrono::steady_clock::now();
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
