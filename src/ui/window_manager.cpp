#include "ui/window_manager.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QSessionManager>

#include "core/today.hpp"
#include "ui/case_actions.hpp"
#include "ui/dialogs.hpp"
#include "ui/form_window.hpp"
#include "ui/guide_window.hpp"
#include "ui/help_window.hpp"
#include "ui/launcher.hpp"
#include "ui/pass_window.hpp"
#include "ui/project_window.hpp"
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
    w->set_project_adder([this, w] { add_to_project(*w); });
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

ProjectWindow* WindowManager::project() const {
  return project_.data();
}

ProjectWindow* WindowManager::show_project(ProjectWindow* w) {
  if (project_ && !project_->close()) {
    delete w;
    return nullptr;
  }
  project_ = w;
  made_.push_back(w);
  w->set_member_opener([this](const ProjectMember& m) { open_member(m); });
  w->present();
  return w;
}

ProjectWindow* WindowManager::new_project() {
  return show_project(new ProjectWindow({}, {}, today_()));
}

ProjectWindow* WindowManager::ask_and_open_project(QWidget* parent) {
  const std::optional<QString> path = ask_project_to_open(parent);
  return path ? open_project(*path, parent) : nullptr;
}

ProjectWindow* WindowManager::open_project(const QString& path, QWidget* parent) {
  std::optional<ProjectFile> p = load_project(parent, path);
  if (!p) return nullptr;
  return show_project(new ProjectWindow(std::move(*p), path, today_()));
}

bool WindowManager::add_to_project(FormWindow& w) {
  ProjectWindow* p = project();
  if (!p) {
    tell(&w, QStringLiteral("加入工程"),
         QStringLiteral("没有打开的工程：请先在启动窗口的“文件”菜单中新建工程或打开工程。"));
    return false;
  }
  // The member the window is, or else the next one of the project.
  QString id = QString::fromStdString(w.member());
  if (id.isEmpty()) id = QStringLiteral("构件%1").arg(p->project().members.size() + 1);
  QInputDialog dialog(&w);
  dialog.setWindowTitle(QStringLiteral("加入工程"));
  dialog.setLabelText(QStringLiteral("构件编号（已有的构件编号更新该构件）："));
  dialog.setTextValue(id);
  if (!dialog_hooks().form(dialog)) return false;
  const std::string chosen = dialog.textValue().trimmed().toStdString();
  const std::string no = member_id_refusal(p->project(), chosen, p->project().member(chosen));
  if (!no.empty()) {
    tell(&w, QStringLiteral("未加入工程"), QString::fromStdString(no + "。"));
    return false;
  }
  p->put_member(chosen, {w.form().name(), w.form().journal()});
  w.set_member(chosen);
  return true;
}

FormWindow* WindowManager::open_member(const ProjectMember& m) {
  if (Window* open = window(m.kase.window)) {
    if (!open->close()) return nullptr;
  }
  auto* w = qobject_cast<FormWindow*>(this->open(m.kase.window));
  if (!w) return nullptr;
  w->replay(m.kase.steps, QString());
  w->set_member(m.id);
  return w;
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
  const QPointer<ProjectWindow> project = project_ && project_->unsaved() ? project_ : nullptr;
  if (unsaved.empty() && !project) return true;
  QStringList titles;
  for (const QPointer<FormWindow>& w : unsaved) titles << w->windowTitle();
  if (project) titles << project->windowTitle();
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
  // The project last: the cases it was made from are saved by then.
  if (project && project->file().isEmpty()) project->present();
  return !project || project->save();
}

QWidget* WindowManager::asking_window() const {
  for (const char* name : {kLauncherName, kPassName})
    if (Window* w = window(name); w && w->isVisible()) return w;
  return nullptr;
}

void WindowManager::close_all_quietly() {
  std::vector<QPointer<Window>> all;
  for (const auto& [name, w] : open_) all.push_back(w);
  if (project_) all.push_back(project_.data());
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
  if (unsaved_windows().empty() && !(project_ && project_->unsaved())) return true;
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
