// The case files of a calculator window: its title, replaying a case,
// saving one, and the question before a window with unsaved changes closes.
#include <QCloseEvent>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/case_file.hpp"
#include "core/step.hpp"
#include "ui/case_actions.hpp"
#include "ui/dialogs.hpp"
#include "ui/form_widgets.hpp"
#include "ui/form_window.hpp"

namespace zh {

bool FormWindow::modified() const {
  return form_->journal_revision() != saved_revision_;
}

// A window whose journal holds nothing has no case to keep.
bool FormWindow::unsaved() const {
  return modified() && !form_->journal().empty();
}

// The case's file name first, so a narrow title bar still shows it, a mark
// while there are unsaved changes, then the caption: "case1.zhc * — 梁纵筋单排最大条数".
void FormWindow::update_title() {
  const QString caption = qstr(form_->caption());
  const QString mark = modified() ? QStringLiteral(" *") : QString();
  if (case_file_.isEmpty())
    setWindowTitle(caption + mark);
  else
    setWindowTitle(QFileInfo(case_file_).fileName() + mark + QStringLiteral(" — ") + caption);
}

// The widgets follow the form once, after the last step: what a person sees
// is the case's end, and thousands of steps do not each repaint the window.
// The sheet is that of the last calculation that starts one (and of those
// that work on from it), so only the steps from that one on record it.
void FormWindow::replay(const std::vector<Step>& steps, const QString& path) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const ControlOptions& o = form_->control(steps[i].control).options;
    if (o.calculates && o.builds_on.empty()) from = i;
  }
  running_ = Running::Replay;
  bool ran = true;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    form_->record_sheet(i >= from);
    const Control& c = form_->control(steps[i].control);
    if (c.enabled && c.visible && !form_->closed()) ran = apply_step(*this, steps[i]);
  }
  form_->record_sheet(true);
  running_ = Running::Person;
  for (const std::string& name : replayed_) control_changed(form_->control(name));
  replayed_.clear();
  act([ran] { return ran; }, {});
  case_file_ = path;
  remember_folder(path);
  saved_revision_ = form_->journal_revision();
  update_title();
}

bool FormWindow::save_case() {
  if (case_file_.isEmpty()) return save_case_as();
  if (!zh::save_case(this, case_file_, *form_)) return false;
  saved_revision_ = form_->journal_revision();
  update_title();
  return true;
}

bool FormWindow::save_case_as() {
  // The case's own file, or else one named after the window's caption.
  QString caption = qstr(form_->caption());
  caption.replace(QRegularExpression(R"([/\\:*?"<>|])"), QStringLiteral("-"));
  const QString suggested =
      case_file_.isEmpty() ? caption + QString::fromUtf8(kCaseExtension) : case_file_;
  const std::optional<QString> path = ask_case_to_save(this, suggested);
  if (!path) return false;
  case_file_ = *path;
  return save_case();
}

void FormWindow::open_case() {
  const std::optional<QString> path = ask_case_to_open(this);
  if (path && open_case_) open_case_(*path);
}

// Closing with unsaved changes asks first; ending the program closes the
// window quietly, once it has asked about every window at once.
void FormWindow::closeEvent(QCloseEvent* event) {
  if (!closing_quietly() && unsaved() &&
      !may_close(this, qstr(form_->caption()), QStringLiteral("算例"),
                 [this] { return save_case(); }))
    return event->ignore();
  Window::closeEvent(event);
}

}  // namespace zh
