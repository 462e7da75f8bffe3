#include "ui/window_manager.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>

#include "core/today.hpp"
#include "ui/case_actions.hpp"
#include "ui/form_window.hpp"
#include "ui/guide_window.hpp"
#include "ui/help_window.hpp"
#include "ui/launcher.hpp"
#include "ui/pass_window.hpp"
#include "windows/registry.hpp"

namespace zh {

WindowManager::WindowManager(std::function<Today()> today)
    : today_(today ? std::move(today) : std::function<Today()>(system_today)) {
  // The session manager's answer waits for ours: a shutdown the person
  // cancelled, or whose save failed, is called off for the whole session.
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
      if (!session_may_end([&manager] { return manager.allowsInteraction(); })) manager.cancel();
    });
  }
}

// Windows have no owner; whatever is still open when the manager goes, goes with it.
WindowManager::~WindowManager() {
  for (const QPointer<Window>& w : made_) delete w.data();
}

bool WindowManager::knows(std::string_view name) {
  if (name == kLauncherName || name == kHelpName || name == kPassName || name == kGuideName)
    return true;
  return find_window(name) != nullptr;
}

Window* WindowManager::window(std::string_view name) const {
  const auto w = open_.find(name);
  return w == open_.end() ? nullptr : w->second.data();
}

Window* WindowManager::open(std::string_view name) {
  Window* w = window(name);
  if (!w) {
    w = create(name);
    if (!w) return nullptr;
    const std::string key(name);
    open_[key] = w;
    std::erase_if(made_, [](const QPointer<Window>& p) { return p.isNull(); });
    made_.push_back(w);
    // Only this window's own entry: by now its name may stand for a newer one.
    connect(w, &Window::closing, this, [this, key, w] {
      if (const auto open = open_.find(key); open != open_.end() && open->second == w)
        open_.erase(open);
    });
  }
  w->present();
  return w;
}

Window* WindowManager::create(std::string_view name) {
  if (name == kLauncherName) return new Form1(*this);
  if (name == kHelpName) return new Form_help;
  if (name == kPassName) return new Form_pass(*this);
  if (name == kGuideName) return new Form_guide;
  if (std::unique_ptr<Form> form = make_form(name)) {
    auto* w = new FormWindow(std::move(form), today_());
    w->set_case_opener([this, w](const QString& path) { open_case(path, w); });
    w->set_guide_opener([this, w] { open_guide(w->form().name()); });
    return w;
  }
  return nullptr;
}

// A case opens a fresh window of its own: an open one of that name closes
// first (asking about its unsaved changes); a case refused, or a close the
// person cancelled, changes nothing.
FormWindow* WindowManager::open_case(const QString& path, QWidget* parent) {
  const std::optional<Case> c = load_case(parent, path);
  if (!c) return nullptr;
  if (Window* open = window(c->window)) {
    if (!open->close()) return nullptr;
  }
  auto* w = qobject_cast<FormWindow*>(this->open(c->window));
  if (w) w->replay(c->steps, path);
  return w;
}

void WindowManager::open_guide(std::string_view name) {
  if (auto* guide = qobject_cast<Form_guide*>(open(kGuideName))) guide->show_section(name);
}

std::vector<QPointer<FormWindow>> WindowManager::unsaved_windows() const {
  std::vector<QPointer<FormWindow>> unsaved;
  for (const QPointer<Window>& w : made_) {
    auto* calculator = qobject_cast<FormWindow*>(w.data());
    if (calculator && window(calculator->objectName().toStdString()) == calculator &&
        calculator->unsaved())
      unsaved.emplace_back(calculator);
  }
  return unsaved;
}

bool WindowManager::settle_unsaved(QWidget* parent, std::vector<QPointer<FormWindow>>& let_go) {
  const std::vector<QPointer<FormWindow>> unsaved = unsaved_windows();
  if (unsaved.empty()) return true;
  QStringList titles;
  for (const QPointer<FormWindow>& w : unsaved) titles << w->windowTitle();
  switch (ask_before_ending(parent, titles)) {
    case EndChoice::Cancel:
      return false;
    case EndChoice::Discard:
      let_go = unsaved;
      return true;
    case EndChoice::SaveAll:
      break;
  }
  // In order, each window where its case lives; the first save that fails or
  // is cancelled keeps the program running, the cases saved before it saved.
  for (const QPointer<FormWindow>& w : unsaved) {
    if (!w) continue;
    if (w->case_file().isEmpty()) w->present();  // whose case the save dialog names
    if (!w->save_case()) return false;
  }
  return true;
}

QWidget* WindowManager::asking_window() const {
  for (const char* name : {kLauncherName, kPassName})
    if (Window* w = window(name); w && w->isVisible()) return w;
  return nullptr;
}

void WindowManager::close_all_quietly() {
  std::vector<QPointer<Window>> all;
  for (const auto& [name, w] : open_) all.push_back(w);
  for (const QPointer<Window>& w : all)
    if (w) w->close_quietly();
}

bool WindowManager::end_program(QWidget* parent) {
  if (ending_) return false;
  ending_ = true;
  std::vector<QPointer<FormWindow>> let_go;
  const bool ends = settle_unsaved(parent, let_go);
  if (ends) close_all_quietly();
  ending_ = false;
  if (ends) QCoreApplication::exit(0);
  return ends;
}

bool WindowManager::session_may_end(const std::function<bool()>& may_ask) {
  let_go_.clear();
  QCoreApplication::instance()->removeEventFilter(this);
  if (unsaved_windows().empty()) return true;
  if (ending_) return false;  // the person is answering the question about ending already
  if (!may_ask()) return true;
  ending_ = true;
  std::vector<QPointer<FormWindow>> let_go;
  const bool ends = settle_unsaved(asking_window(), let_go);
  ending_ = false;
  for (const QPointer<FormWindow>& w : let_go)
    if (w) let_go_.emplace_back(w, w->form().journal_revision());
  if (!let_go_.empty()) QCoreApplication::instance()->installEventFilter(this);
  return ends;
}

// The session ends the program with a quit, which closes every window: those
// the person let go close without a second question, unless changed since.
bool WindowManager::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
    QCoreApplication::instance()->removeEventFilter(this);
    for (const auto& [w, revision] : std::exchange(let_go_, {}))
      if (w && w->form().journal_revision() == revision) w->close_quietly();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zh
