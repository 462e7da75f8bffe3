#include "ui/window_manager.hpp"

#include <QCoreApplication>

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
    : today_(today ? std::move(today) : std::function<Today()>(system_today)) {}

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

void WindowManager::end_program() {
  if (ending_) return;
  ending_ = true;
  std::vector<QPointer<Window>> all;
  for (const auto& [name, w] : open_) all.push_back(w);
  for (const QPointer<Window>& w : all)
    if (w) w->close_quietly();
  ending_ = false;
  QCoreApplication::exit(0);
}

}  // namespace zh
