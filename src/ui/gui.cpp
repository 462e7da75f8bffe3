#include "ui/gui.hpp"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QTemporaryFile>
#include <QTranslator>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/product.hpp"
#include "core/save.hpp"
#include "core/step.hpp"
#include "core/today.hpp"
#include "ui/book_export.hpp"
#include "ui/case_actions.hpp"
#include "ui/dialogs.hpp"
#include "ui/form_window.hpp"
#include "ui/launcher.hpp"
#include "ui/look.hpp"
#include "ui/project_window.hpp"
#include "ui/sheet_export.hpp"
#include "ui/window_manager.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

void apply(FormWindow& w, const Step& s) {
  apply_step(w, s);
  if (!w.status().isEmpty()) std::cerr << "zhuheng: " << w.status().toStdString() << '\n';
}

bool display_available(int argc, char** argv) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (!qEnvironmentVariableIsEmpty(name)) return true;
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "-platform" || std::string_view(argv[i]) == "--platform")
      return true;
  return false;
}

// "shot.png" for one window; "shot-Form1.png", "shot-form_lt.png" … for several.
QString shot_file(const QString& file, const QString& window, bool several) {
  if (!several) return file;
  const QFileInfo info(file);
  const QString suffix = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
  const QString base = info.suffix().isEmpty() ? file : file.left(file.size() - suffix.size() - 1);
  return base + "-" + window + "." + suffix;
}

struct Request {
  std::vector<std::string> windows;
  QStringList cases;  // case files to open, after the windows
  std::vector<Step> steps;
  QString screenshot;
  QString sheet;  // the last window's calculation sheet, written headless
  QString book;   // the project's book (--project P.zhp), written headless
  Project project;
  std::optional<Today> today;
};

Request read_request(const QCommandLineParser& parser) {
  Request r;
  for (const QString& w : parser.values("open")) r.windows.push_back(w.toStdString());
  r.cases = parser.positionalArguments();
  if (r.windows.empty()) r.windows.emplace_back(kLauncherName);
  for (const std::string& w : r.windows)
    if (!WindowManager::knows(w)) throw UsageError(unknown_window(w));
  for (const QString& s : parser.values("step")) r.steps.push_back(parse_step(s.toStdString()));
  r.screenshot = parser.value("screenshot");
  r.sheet = parser.value("sheet");
  if (parser.isSet("sheet") && !is_sheet_file(r.sheet))
    throw UsageError("--sheet 的文件名应以 .pdf、.odt、.html、.txt、.json 或 .md 结尾，“" +
                     r.sheet.toStdString() + "”不是");
  r.book = parser.value("book");
  if (parser.isSet("book") && !is_book_file(r.book))
    throw UsageError("--book 的文件名应以 .pdf、.odt、.docx、.html、.md 或 .json 结尾，“" +
                     r.book.toStdString() + "”不是");
  if (parser.isSet("book") && parser.value("project").isEmpty())
    throw UsageError("--book 需要工程文件：zhuheng --project 工程.zhp --book 计算书.pdf");
  r.project.name = parser.value("project").toStdString();
  r.project.member = parser.value("member").toStdString();
  for (const Role& role : kRoles) {
    r.project.*role.name = parser.value(role.option).toStdString();
    r.project.*role.date =
        parser.value(QString::fromStdString(date_option(role).substr(2))).toStdString();
  }
  check_signature_dates(r.project);
  if (parser.isSet("today")) {
    r.today = day_given("--today", parser.value("today").toStdString(), system_today().separator);
  }
  return r;
}

// Opens the windows in order; the steps go to the last one, which must be a calculator.
std::vector<QPointer<Window>> open_windows(WindowManager& windows, Request& r) {
  std::vector<QPointer<Window>> opened;
  for (const std::string& name : r.windows) opened.push_back(windows.open(name));
  // Each case in a window of its own, on top, and a project in its window;
  // one that cannot be opened is told.
  for (const QString& path : r.cases) {
    if (path.endsWith(QString::fromUtf8(kProjectExtension), Qt::CaseInsensitive)) {
      if (ProjectWindow* p = windows.open_project(path)) {
        opened.push_back(p);
        r.windows.push_back(kProjectWindowName);
      }
      continue;
    }
    if (FormWindow* w = windows.open_case(path)) {
      opened.push_back(w);
      r.windows.push_back(w->form().name());
    }
  }
  if (r.steps.empty()) return opened;
  auto* calculator = qobject_cast<FormWindow*>(opened.back().data());
  if (!calculator) throw UsageError("步骤只能用于计算窗口，" + r.windows.back() + " 不是");
  for (const Step& s : r.steps) check_step(calculator->form(), s);
  for (const Step& s : r.steps) apply(*calculator, s);
  return opened;
}

// A screenshot run has nobody to answer a dialog: message boxes are told on
// stderr and acknowledged, questions answered no, file and print dialogs cancelled.
void answer_dialogs_alone() {
  DialogHooks& hooks = dialog_hooks();
  hooks.message = [](QMessageBox& b) {
    std::cerr << "zhuheng: [" << b.windowTitle().toStdString() << "] " << b.text().toStdString()
              << '\n';
  };
  hooks.question = [](QMessageBox&) { return false; };
  hooks.choice = [](QMessageBox&) { return int(QMessageBox::Discard); };
  hooks.file = [](QFileDialog&) { return false; };
  hooks.print = [](QPrintDialog&) { return false; };
  hooks.form = [](QDialog&) { return false; };
}

// The window's picture as a PNG file, saved as every file is; empty, or the
// sentence why it could not be.
std::string save_screenshot(QWidget& w, const QString& path) {
  const std::string named = "截图“" + path.toStdString() + "”";
  const QImage shot = w.grab().toImage();
  if (shot.isNull())
    return named + "未能生成：窗口 " + w.objectName().toStdString() + " 没有大小。";
  QByteArray png;
  QBuffer buffer(&png);
  QImageWriter writer(&buffer, "PNG");
  if (!buffer.open(QIODevice::WriteOnly) || !writer.write(shot))
    return named + "未能生成：PNG 编码出错（" + writer.errorString().toStdString() + "）。";
  const SaveResult saved =
      save_file(QFile::encodeName(path).toStdString(),
                std::string_view(png.constData(), static_cast<std::size_t>(png.size())), "截图");
  return saved.ok ? std::string() : saved.error;
}

// Each window as it stands on the screen, at the size it took there. A
// window that a step closed (its 退出) has nothing left to show.
int write_screenshots(const std::vector<QPointer<Window>>& opened, const Request& r) {
  QApplication::processEvents();
  int status = 0;
  for (std::size_t i = 0; i < opened.size(); ++i) {
    const QPointer<Window>& w = opened[i];
    if (!w || !w->isVisible()) {
      std::cerr << "zhuheng: 窗口 " << r.windows[i] << " 已被步骤关闭，没有截图\n";
      status = 1;
      continue;
    }
    const QString path = shot_file(r.screenshot, w->objectName(), opened.size() > 1);
    const std::string why = save_screenshot(*w, path);
    if (!why.empty()) {
      std::cerr << "zhuheng: " << why << '\n';
      return 1;
    }
  }
  return status;
}

// The last window's calculation sheet, with its sketches as they stand on the
// screen; written also after a stopped press (the sheet says so), which the
// status then tells.
int write_sheet_file(const std::vector<QPointer<Window>>& opened, const Request& r) {
  auto* calculator = qobject_cast<FormWindow*>(opened.back().data());
  if (!calculator) throw UsageError("--sheet 只能用于计算窗口，" + r.windows.back() + " 不是");
  QApplication::processEvents();
  const SaveResult saved =
      export_sheet(calculator->sheet_document(r.project), QFile::encodeName(r.sheet).toStdString());
  if (!saved.ok) {
    std::cerr << "zhuheng: " << saved.error << '\n';
    return 1;
  }
  return calculator->form().last_stop() ? 1 : 0;
}

// The project's book, written without a person: the project file is read as
// the window reads it, its refusal told on stderr.
int write_book_file(const Request& r) {
  const std::optional<ProjectFile> p =
      load_project(nullptr, QString::fromStdString(r.project.name));
  if (!p) return 2;
  const SaveResult saved =
      export_book(*p, r.today ? *r.today : system_today(), QFile::encodeName(r.book).toStdString());
  if (!saved.ok) {
    std::cerr << "zhuheng: " << saved.error << '\n';
    return 1;
  }
  return 0;
}

// -1 to go on; otherwise the exit status (a mistyped option is a usage error).
int read_options(QCommandLineParser& parser) {
  parser.setApplicationDescription(QString::fromUtf8(product::kName));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  parser.addOption({"open",
                    "打开窗口 NAME（可重复）：Form1、Form_help、Form_pass、Form_guide 或计算窗口。",
                    "NAME"});
  parser.addOption(
      {"step", "对最后打开的计算窗口操作：NAME=TEXT、NAME#K 或 NAME!（可重复）。", "STEP"});
  parser.addOption({"screenshot", "把打开的窗口截图写入 FILE.png 后退出。", "FILE.png"});
  parser.addOption(
      {"sheet", "把最后打开的计算窗口的计算书写入 FILE 后退出（.pdf .odt .html .txt .json .md）。",
       "FILE"});
  parser.addOption({"project", "计算书的工程名称；与 --book 同用时为工程文件（.zhp）。", "NAME"});
  parser.addOption(
      {"book",
       "把工程（--project P.zhp）的计算书写入 FILE 后退出（.pdf .odt .docx .html .md .json）。",
       "FILE"});
  parser.addOption({"member", "计算书的构件编号。", "NAME"});
  for (const Role& r : kRoles) {
    parser.addOption(
        {r.option, QStringLiteral("计算书的%1人。").arg(QString::fromUtf8(r.caption)), "NAME"});
    parser.addOption({QString::fromStdString(date_option(r).substr(2)),
                      QStringLiteral("计算书的%1日期。").arg(QString::fromUtf8(r.caption)),
                      "YYYY-MM-DD"});
  }
  parser.addOption({"today", "计算窗口所用的今天日期。", "YYYY-MM-DD"});
  parser.addPositionalArgument(
      "FILE.zhc", "打开算例文件，每个算例在它自己的计算窗口中；工程文件（.zhp）在工程窗口中。",
      "[FILE.zhc|FILE.zhp...]");
  if (!parser.parse(QApplication::arguments())) {
    std::cerr << "zhuheng: " << parser.errorText().toStdString() << '\n';
    return 2;
  }
  if (parser.isSet(help)) parser.showHelp(0);
  if (parser.isSet(version)) parser.showVersion();
  return -1;
}

// True when the person only asks what the program is: that needs no display.
bool asks_about_program(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "-h" || a == "--help" || a == "-?" || a == "-v" || a == "--version") return true;
  }
  return false;
}

void name_program() {
  QCoreApplication::setApplicationName("zhuheng");
  QCoreApplication::setApplicationVersion(product::kVersion);
}

// What Qt says while it starts, sorted: a platform that cannot reach its
// display ends the start with one sentence for the person (and no core
// dump); the offscreen platform's notes on what it cannot do, and a missing
// runtime folder it makes up for itself, are nobody's business.
bool g_starting = true;
QtMessageHandler g_default_handler = nullptr;

void on_qt_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (g_starting && type == QtFatalMsg) {
    const QByteArray display = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
    std::cerr << "zhuheng: 无法连接到图形显示（DISPLAY=“" << display.toStdString()
              << "”，WAYLAND_DISPLAY=“" << wayland.toStdString()
              << "”）。请确认桌面正在运行并且这两个设置正确；没有显示时请用 zhuheng-cli 计算，"
                 "截图可设 QT_QPA_PLATFORM=offscreen。\n";
    std::_Exit(1);
  }
  const bool platform_note =
      context.category && std::string_view(context.category).starts_with("qt.qpa");
  if (g_starting && platform_note) return;
  if (text.startsWith(QLatin1String("This plugin does not support")) ||
      text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
    return;
  g_default_handler(type, context, text);
}

}  // namespace

// The save and print dialogs and the context menus speak the program's
// language whatever the system's is.
void load_translations(QCoreApplication& app) {
  auto* qt = new QTranslator(&app);
  if (qt->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

SmallScreen::SmallScreen() {
  if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
  file_.setFileTemplate(QDir::tempPath() + "/zhuheng-screen-XXXXXX.json");
  if (!file_.open()) return;
  file_.write(R"({"screens": [{"name": "1024x768", "x": 0, "y": 0, "width": 1024, )"
              R"("height": 738, "logicalDpi": 96, "dpr": 2}]})");
  if (!file_.flush()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file_.fileName()));
  given_ = true;
}

void SmallScreen::started() {
  if (given_) qputenv("QT_QPA_PLATFORM", "offscreen");
  given_ = false;
  file_.remove();
}

int run_gui(int argc, char** argv) {
  if (asks_about_program(argc, argv)) {
    QCoreApplication app(argc, argv);
    name_program();
    load_translations(app);
    QCommandLineParser parser;
    return std::max(read_options(parser), 0);
  }
  if (!display_available(argc, argv)) {
    std::cerr
        << "zhuheng: 没有可用的图形显示（DISPLAY、WAYLAND_DISPLAY 和 QT_QPA_PLATFORM 都未设置）。"
           "没有显示时请用 zhuheng-cli 计算；截图可设 QT_QPA_PLATFORM=offscreen。\n";
    return 1;
  }
  g_default_handler = qInstallMessageHandler(on_qt_message);
  SmallScreen screen;
  QApplication app(argc, argv);
  screen.started();
  g_starting = false;
  name_program();
  QApplication::setWindowIcon(program_icon());
  load_translations(app);

  QCommandLineParser parser;
  if (const int status = read_options(parser); status >= 0) return status;
  try {
    Request request = read_request(parser);
    const bool headless =
        !request.screenshot.isEmpty() || !request.sheet.isEmpty() || !request.book.isEmpty();
    if (headless) answer_dialogs_alone();
    if (!request.book.isEmpty()) return write_book_file(request);
    WindowManager windows(request.today ? std::function<Today()>([d = *request.today] { return d; })
                                        : std::function<Today()>());
    const std::vector<QPointer<Window>> opened = open_windows(windows, request);
    if (!request.sheet.isEmpty()) {
      const int status = write_sheet_file(opened, request);
      if (status != 0 || request.screenshot.isEmpty()) return status;
    }
    if (!request.screenshot.isEmpty()) return write_screenshots(opened, request);
    const int status = QApplication::exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
  } catch (const UsageError& e) {
    std::cerr << "zhuheng: " << e.what() << '\n';
    return 2;
  }
}

}  // namespace zh
