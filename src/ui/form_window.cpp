#include "ui/form_window.hpp"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <algorithm>

#include "core/case_file.hpp"
#include "core/step.hpp"
#include "ui/case_actions.hpp"
#include "ui/click_label.hpp"
#include "ui/comparison_window.hpp"
#include "ui/dialogs.hpp"
#include "ui/drawings/drawing.hpp"
#include "ui/keys.hpp"
#include "ui/report_actions.hpp"
#include "ui/settings.hpp"
#include "ui/sheet_export.hpp"
#include "ui/sheet_window.hpp"
#include "windows/pictures.hpp"

namespace zh {
namespace {

const QColor kStoppedColour{200, 0, 0};
const QColor kAdviceColour{230, 170, 0};
const QColor kStatusColour{160, 0, 0};

// The red frame round the field an action stopped on, or the yellow one round
// a field whose value is read but worth a word (past the usual range, text
// ignored): drawn over the field, not by restyling it, so no field changes
// its size or place.
class StopMark : public QWidget {
 public:
  explicit StopMark(QWidget* field, const QColor& colour = kStoppedColour,
                    const char* name = "stop_mark")
      : QWidget(field->parentWidget()), field_(field), colour_(colour) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    field->installEventFilter(this);
    follow();
    show();
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Move || e->type() == QEvent::Resize) follow();
    if (e->type() == QEvent::Show) show();
    if (e->type() == QEvent::Hide) hide();
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(colour_, 2));
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }

 private:
  void follow() {
    setGeometry(field_->geometry().adjusted(-1, -1, 1, 1));
    raise();
  }
  QWidget* field_;
  QColor colour_;
};

// What the status line says while the results are left from other inputs. A
// calculation its rules end early leaves some results as they were: pressing
// again would not change them, so the line says where they come from.
// What the line says once an input has changed since the last calculation.
QString changed_inputs_sentence(const Form& form) {
  if (const Control* button = calculate_button(form))
    return QStringLiteral("灰色的结果不是按当前输入算出的，需要时请按“") + qstr(button->caption) +
           QStringLiteral("”重新计算。");
  return QStringLiteral("灰色的结果不是按当前输入算出的。");
}

// Whether anything a person sees is drawn out of date: an emptied result is not.
bool shows_grey(const Form& form) {
  return std::any_of(form.controls().begin(), form.controls().end(), [&](const Control& c) {
    return (c.options.result || c.options.report) && c.visible && !form.current(c.name);
  });
}

QString out_of_date_sentence(const Form& form) {
  if (!shows_grey(form)) return {};
  const std::vector<std::string> left = form.left_from_earlier();
  const auto stale = std::count_if(form.controls().begin(), form.controls().end(),
                                   [&](const Control& c) { return !form.current(c.name); });
  if (!left.empty() && static_cast<std::size_t>(stale) == left.size()) {
    QString names;
    for (const std::string& name : left) {
      const Control& c = form.control(name);
      if (!c.visible) continue;
      names += (names.isEmpty() ? QString() : QStringLiteral("、")) + QStringLiteral("“") +
               spoken(c.options.called.empty() ? c.caption : c.options.called) +
               QStringLiteral("”");
    }
    if (!names.isEmpty())
      return QStringLiteral("灰色的") + names +
             QStringLiteral("是此前一次计算的结果：按这些输入计算时不改写它们。");
    return {};
  }
  return changed_inputs_sentence(form);
}

// A refusal said while a person types: nothing was calculated, so the
// sentence does not say that a calculation could not be completed.
QString said_while_typing(const std::string& refusal) {
  QString s = qstr(refusal);
  const QString tail = QStringLiteral("，计算未能完成。");
  if (s.endsWith(tail)) s = s.left(s.size() - tail.size()) + QStringLiteral("。");
  return s;
}

}  // namespace

FormWindow::FormWindow(std::unique_ptr<Form> form, const Today& today)
    : Window(qstr(form->name()), qstr(form->caption())), form_(std::move(form)) {
  // The window shows a sheet of every calculation, so it is always recorded.
  form_->record_sheet(true);
  build();
  form_->set_host(this);
  act([&] { return form_->open(today); }, {});
  saved_revision_ = form_->journal_revision();
  focus_first_input();
}

// The window opens with the focus on its first input, as a dialog does.
void FormWindow::focus_first_input() {
  for (const Control& c : form_->controls()) {
    const auto w = widgets().find(c.name);
    if (w == widgets().end() || !is_input(c) || c.kind == Kind::Label) continue;
    QWidget* field = w->second.field;
    if (field->isEnabled() && !field->isHidden() && (field->focusPolicy() & Qt::TabFocus)) {
      field->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

// The widgets outlive the form by a moment: a closing window still moves the
// focus and finishes edits, which must not reach a form that is gone.
FormWindow::~FormWindow() {
  // The preview of this window's sheet goes with it.
  delete sheet_window_.data();
  delete comparison_window_.data();
  form_->set_host(nullptr);
  for (const auto& [name, w] : widgets()) {
    w.field->disconnect(this);
    if (auto* box = qobject_cast<QComboBox*>(w.field)) box->lineEdit()->disconnect(this);
  }
}

bool FormWindow::type(std::string_view control, std::string_view text) {
  return act([&] { return form_->type(control, text); }, control);
}

bool FormWindow::pick(std::string_view control, int index) {
  return act([&] { return form_->pick(control, index); }, control);
}

bool FormWindow::click(std::string_view control) {
  return act([&] { return form_->click(control); }, control);
}

QString FormWindow::status() const {
  return status_->text();
}

// ---- drawing ---------------------------------------------------------------

void FormWindow::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setMenuBar(make_menu_bar());
  layout_ = std::make_unique<FormLayout>(
      *form_, *this, [this](const Control& c, const ControlWidgets& w) { bind(c, w); });
  outer->addWidget(&layout_->scroll(), 1);
  outer->addWidget(make_status_line());
  layout_->order_tabs(*this);
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, [this] {
    if (open_guide_) open_guide_();
  });
}

void FormWindow::arrange_for(const QSize& room) {
  layout_->arrange_for(*this, room);
}

// The case file menu every calculator has. Every menu and entry has its key
// (Alt+F, then O), and F10 opens the menu bar.
QWidget* FormWindow::make_menu_bar() {
  auto* bar = new QMenuBar(this);
  QMenu* file = bar->addMenu(with_key("文件", 'F'));
  file->setObjectName("case_menu");
  const auto add = [&](const char* name, const QString& text, const QList<QKeySequence>& keys,
                       auto slot) {
    QAction* a = file->addAction(text, this, slot);
    a->setShortcuts(keys);
    a->setObjectName(name);
  };
  add("open_case", with_key("打开算例…", 'O'), {QKeySequence::Open}, &FormWindow::open_case);
  add("save_case", with_key("保存算例…", 'S'), {QKeySequence::Save}, &FormWindow::save_case);
  // Ctrl+Shift+S on every desktop, whatever the platform's own key for it.
  add("save_case_as", with_key("另存为…", 'A'), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      &FormWindow::save_case_as);
  file->addSeparator();
  add("add_to_project", with_key("加入工程", 'J'), {}, [this] {
    if (add_to_project_) add_to_project_();
  });
  // The sheet is what a person prints of a calculation: Ctrl+P opens it.
  add("sheet", with_key("计算书…", 'P'), {QKeySequence::Print}, &FormWindow::open_sheet);
  // A calculator of two code editions sets the member under both side by side.
  if (form_->has(kEditionList))
    add("compare_editions", with_key("两版对比…", 'D'), {}, &FormWindow::open_comparison);
  file->addSeparator();
  add("close_window", with_key("关闭", 'C'), {QKeySequence::Close}, &QWidget::close);
  // Results follow the typing when the person asks for it, in every window.
  QMenu* options = bar->addMenu(with_key("选项", 'O'));
  options->setObjectName("options_menu");
  QAction* live = options->addAction(with_key("输入时自动计算", 'L'));
  live->setObjectName("live_calculation");
  live->setCheckable(true);
  live->setChecked(Settings::instance().live_calculation());
  connect(live, &QAction::toggled, this,
          [](bool on) { Settings::instance().set_live_calculation(on); });
  connect(&Settings::instance(), &Settings::live_calculation_changed, live, &QAction::setChecked);
  open_menus_with_f10(*bar);
  return bar;
}

StatusLine* FormWindow::make_status_line() {
  status_ = new StatusLine(this);
  status_->setObjectName("status_room");
  QPalette p = status_->palette();
  p.setColor(QPalette::WindowText, kStatusColour);
  status_->setPalette(p);
  return status_;
}

// Only what a person does reaches the form: typing (textEdited, not every
// change of the text), picking an item, clicking.
void FormWindow::bind(const Control& c, const ControlWidgets& w) {
  const std::string name = c.name;
  switch (c.kind) {
    case Kind::Text: {
      auto* edit = static_cast<QLineEdit*>(w.field);
      connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& t) {
        start_editing(name);
        type(name, t.toStdString());
      });
      connect(edit, &QLineEdit::editingFinished, this, [this, name] { finish_editing(name); });
      if (is_input(c)) press_on_enter(*edit, name);
      break;
    }
    case Kind::TextArea: {
      auto* view = static_cast<QPlainTextEdit*>(w.field);
      connect(view, &QPlainTextEdit::textChanged, this,
              [this, name, view] { type(name, form_text(view->toPlainText())); });
      break;
    }
    case Kind::List: {
      auto* box = static_cast<QComboBox*>(w.field);
      connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, name](const QString& t) {
        start_editing(name);
        type(name, t.toStdString());
      });
      connect(box->lineEdit(), &QLineEdit::editingFinished, this,
              [this, name] { finish_editing(name); });
      connect(box, &QComboBox::activated, this, [this, name](int i) { pick(name, i); });
      press_on_enter(*box->lineEdit(), name);
      break;
    }
    case Kind::Option: {
      auto* option = static_cast<OptionButton*>(w.field);
      option->step = [this, name](int delta) { step_option(name, delta); };
      // Exclusive within the form's group: a reader announces radio buttons.
      QButtonGroup*& group = option_groups_[c.group];
      if (!group) group = new QButtonGroup(this);
      group->addButton(option);
      option->setAutoExclusive(true);
      [[fallthrough]];
    }
    case Kind::Check:
    case Kind::Button:
      connect(static_cast<QAbstractButton*>(w.field), &QAbstractButton::clicked, this,
              [this, name] { click(name); });
      break;
    case Kind::Label:
      if (auto* l = qobject_cast<ClickLabel*>(w.field))
        connect(l, &ClickLabel::clicked, this, [this, name] { click(name); });
      break;
    case Kind::Picture:
      break;
  }
}

// Enter in an input presses the calculate button the person pressed last (the
// first one before any), as it does in a dialog; a field whose own change
// calculates (a thickness typed over the result) has done so already.
void FormWindow::press_on_enter(QLineEdit& edit, const std::string& name) {
  if (form_->control(name).options.calculates) return;
  connect(&edit, &QLineEdit::returnPressed, this, [this, name] {
    finish_editing(name);
    if (const std::string button = button_for_enter(); !button.empty()) click(button);
  });
}

std::string FormWindow::button_for_enter() const {
  if (!last_press_.empty()) {
    const Control& last = form_->control(last_press_);
    if (last.enabled && last.visible) return last_press_;
  }
  const Control* first = calculate_button(*form_, true);
  return first ? first->name : std::string();
}

// An arrow key in an option group chooses the next (or the previous) option
// a person can choose there, and the focus follows.
void FormWindow::step_option(const std::string& from, int delta) {
  const Control& at = form_->control(from);
  std::vector<const Control*> group;
  for (const Control& c : form_->controls())
    if (c.kind == Kind::Option && c.group == at.group && c.enabled && c.visible)
      group.push_back(&c);
  const auto here = std::find(group.begin(), group.end(), &at);
  if (here == group.end() || group.size() < 2) return;
  const auto count = static_cast<std::ptrdiff_t>(group.size());
  const std::ptrdiff_t next = ((here - group.begin()) + delta + count) % count;
  const std::string name = group[static_cast<std::size_t>(next)]->name;
  click(name);
  if (const auto w = widgets().find(name); w != widgets().end()) w->second.field->setFocus();
}

// ---- acting ----------------------------------------------------------------

// The view's boundary: whatever a person does, an exception ends here as a
// sentence in the status line, never as the end of the program.
bool FormWindow::act(const std::function<bool()>& action, std::string_view control) {
  // Acting anywhere else ends the typing in a field, as leaving it would (a
  // click on a label that acts takes no focus from it): whatever the
  // action writes there is then shown.
  if (!editing_.empty() && control != editing_) finish_editing(std::string(editing_));
  // A keystroke may be only the start of what is typed: a guard stopping on
  // it leaves the results until the typing ends.
  form_->typing(!editing_.empty() && control == editing_);
  if (form_->has(control)) {
    const Control& c = form_->control(control);
    if (c.kind == Kind::Button && c.options.calculates && c.enabled && c.visible)
      last_press_ = c.name;
  }
  bool ran = false;
  try {
    ran = action();
    // A case being replayed shows its end once, when all its steps are made.
    if (running_ == Running::Replay) return ran;
    // A sketch may read what a handler kept without writing a field (a press
    // that stopped at its first input): only typing that stops nothing keeps
    // the looks it has prepared.
    if (control != editing_ || form_->last_stop())
      for (Drawing* d : drawings()) d->redraw();
    show_outcome(ran);
  } catch (const std::exception& e) {
    show_failure(QStringLiteral("操作未能完成：") + qstr(e.what()));
  } catch (...) {
    show_failure(QStringLiteral("操作未能完成。"));
  }
  // A check box or option button toggles itself before the form decides.
  if (const auto w = widgets().find(control); w != widgets().end())
    show_state(w->second, form_->control(control), control == editing_);
  if (running_ != Running::Replay) {
    update_title();
    show_advice();
    describe_refusals();
  }
  if (running_ == Running::Person && form_->has(control) && is_input(form_->control(control)))
    after_input(control, ran);
  // Rows shown, or a status line of more lines, make the window grow; the
  // scroll area does not pass on that what it holds has grown.
  if (!shown_.fitted) layout_->scroll().updateGeometry();
  fit_if_due();
  if (running_ != Running::Replay && form_->has(control) &&
      form_->control(control).kind == Kind::Button && form_->control(control).options.calculates)
    reveal_results();
  emit acted();
  return ran;
}

// A window that scrolls (a large scale on a small screen) brings the results
// of a press into view: all of them where they fit, else from the first.
void FormWindow::reveal_results() {
  QScrollArea* scroll = &layout_->scroll();
  if (!scroll->verticalScrollBar()->isVisible()) return;
  QWidget* first = nullptr;
  QWidget* last = nullptr;
  for (const Control& c : form_->controls()) {
    if (!c.options.result || c.kind != Kind::Text || !c.visible) continue;
    const auto w = widgets().find(c.name);
    if (w == widgets().end()) continue;
    if (!first) first = w->second.field;
    last = w->second.field;
  }
  if (!first) return;
  scroll->ensureWidgetVisible(last, 0, kFrameMargin);
  scroll->ensureWidgetVisible(first, 0, kFrameMargin);
}

void FormWindow::open_sheet() {
  if (!sheet_window_) sheet_window_ = new SheetWindow(*this);
  static_cast<Window*>(sheet_window_.data())->present();
}

void FormWindow::open_comparison() {
  if (!comparison_window_) comparison_window_ = new ComparisonWindow(*this);
  static_cast<Window*>(comparison_window_.data())->present();
}

// With the same pictures as the command line's sheet: each drawn at its
// natural size, whatever room the window gives it.
SheetDocument FormWindow::sheet_document(const Project& project) const {
  return zh::sheet_document(*form_, project);
}

// After a person changed an input: a text outside the input's domain (or no
// number) is marked at once; otherwise, when results follow the typing, the
// presses that produced them are made again.
// A value read but worth a word is said as it is typed, and the typing goes on.
void FormWindow::after_input(std::string_view control, bool ran) {
  if (const std::optional<std::string> refusal = form_->refusal(control)) {
    show_failure(said_while_typing(*refusal));
    if (const auto w = widgets().find(control); w != widgets().end()) mark(w->second.field);
    return;
  }
  if (const std::optional<std::string> advice = form_->advice(control);
      advice && !status_->text().contains(qstr(*advice)))
    show_failure(status_->text().isEmpty() ? qstr(*advice)
                                           : status_->text() + QChar('\n') + qstr(*advice));
  if (ran && !form_->current() && Settings::instance().live_calculation()) recalculate();
}

// The yellow frames stand round every field whose text the window reads but
// a person should look at again, as long as it holds that text.
void FormWindow::show_advice() {
  std::set<std::string, std::less<>> due;
  for (const Control& c : form_->controls())
    if (c.options.domain.numeric && !c.options.result && form_->advice(c.name)) due.insert(c.name);
  for (auto at = advice_marks_.begin(); at != advice_marks_.end();) {
    if (due.erase(at->first) && at->second) {
      ++at;
      continue;
    }
    delete at->second.data();
    at = advice_marks_.erase(at);
  }
  for (const std::string& name : due)
    if (const auto w = widgets().find(name); w != widgets().end())
      advice_marks_[name] = new StopMark(w->second.field, kAdviceColour, "advice_mark");
}

// What the action's reads took note of, below what the line says of the results.
QString FormWindow::with_notices(const QString& sentence) const {
  QStringList lines;
  if (!sentence.isEmpty()) lines << sentence;
  for (const Form::Notice& n : form_->notices()) lines << qstr(n.sentence);
  return lines.join('\n');
}

// The window's message boxes become lines of the status line meanwhile: no
// modal box comes up while a person types.
void FormWindow::recalculate() {
  running_ = Running::Repeat;
  notes_.clear();
  // The field being typed in keeps what is typed there.
  const std::string typing = editing_;
  act([&] { return form_->repeat_presses(); }, typing);
  running_ = Running::Person;
  if (!notes_.isEmpty() && !form_->last_stop()) show_failure(with_notices(notes_.join('\n')));
}

void FormWindow::show_outcome(bool ran_to_end) {
  // The red frame goes first: taking it off gives a field back the look it
  // had when it was put on, which must not undo the grey set after it.
  mark(nullptr);
  show_currency();
  const std::optional<Stop>& stop = form_->last_stop();
  if (ran_to_end || !stop) {
    show_failure(with_notices(out_of_date_sentence(*form_)));
    // Results current: the next keystroke in an input will most likely say so.
    if (!shows_grey(*form_)) status_->prepare(changed_inputs_sentence(*form_));
    return;
  }
  show_failure(qstr(stop->told()));
  if (const auto w = widgets().find(stop->control); w != widgets().end()) mark(w->second.field);
}

// A screen reader hears why an input is refused as its description, while
// it holds that text (or the stop names it), and its unit again after.
void FormWindow::describe_refusals() {
  const std::optional<Stop>& stop = form_->last_stop();
  for (const Control& c : form_->controls()) {
    const bool named = stop && stop->control == c.name;
    if (!is_input(c) || (!c.options.domain.numeric && !named)) continue;
    const auto w = widgets().find(c.name);
    if (w == widgets().end()) continue;
    QString said;
    if (const std::optional<std::string> refusal = form_->refusal(c.name))
      said = said_while_typing(*refusal);
    else if (named)
      said = qstr(stop->sentence);
    const QString description = said.isEmpty() ? reader_description(c) : said;
    if (w->second.field->accessibleDescription() != description) describe(w->second, description);
  }
}

// Results and reports that no longer belong to the inputs are greyed.
void FormWindow::show_currency() {
  if (form_->current() != shown_.current) {
    shown_.current = form_->current();
    for (Drawing* d : drawings()) d->redraw();
  }
  for (const Control& c : form_->controls()) {
    if (!c.options.result && !c.options.report) continue;
    if (const auto w = widgets().find(c.name); w != widgets().end())
      show_current(w->second, c, form_->current(c.name));
  }
}

// Typing in a field ends the typing in the one before, which then shows what
// the form made of it, as leaving it would have.
void FormWindow::start_editing(const std::string& control) {
  if (!editing_.empty() && editing_ != control) finish_editing(std::string(editing_));
  editing_ = control;
}

// Leaving the field, or Enter in it, shows what the form made of the typing
// ("90." read as 90 shows "90", "２０" shows "20").
void FormWindow::finish_editing(const std::string& control) {
  if (editing_ != control) return;
  editing_.clear();
  const bool emptied = form_->typing_done();
  if (const auto w = widgets().find(control); w != widgets().end())
    show_state(w->second, form_->control(control));
  if (!emptied) return;
  // What the stop kept for the typing is emptied now, and said so.
  show_outcome(false);
  describe_refusals();
  fit_if_due();
}

void FormWindow::fit_if_due() {
  if (shown_.fitted) return;
  shown_.fitted = true;
  fit_to_contents();
}

void FormWindow::show_failure(const QString& sentence) {
  if (status_->say(sentence)) shown_.fitted = false;
  mark(nullptr);
}

void FormWindow::mark(QWidget* field) {
  if (marked_) marked_->setProperty("stopped", false);
  delete stop_mark_;
  stop_mark_ = nullptr;
  marked_ = field;
  if (field) {
    field->setProperty("stopped", true);
    stop_mark_ = new StopMark(field);
  }
}

// ---- what the form asks of its host ----------------------------------------

// A case replayed shows no message boxes: they were read when it was made.
void FormWindow::show_message(const Message& m) {
  if (running_ == Running::Repeat) {
    notes_ << qstr(m.text);
    return;
  }
  if (running_ != Running::Replay) tell(this, qstr(m.title), qstr(m.text));
}

void FormWindow::control_changed(const Control& c) {
  if (running_ == Running::Replay) {
    replayed_.insert(c.name);
    return;
  }
  if (const auto w = widgets().find(c.name); w != widgets().end()) {
    if (w->second.field->isHidden() == c.visible) shown_.fitted = false;
    show_state(w->second, c, c.name == editing_);
  }
  // A sketch reads the form when it paints: a field the window writes may
  // move it, a keystroke only one that follows the typing.
  const bool typed = c.name == editing_;
  for (Drawing* d : drawings())
    if (!typed || d->follows_typing()) d->redraw();
}

QPlainTextEdit* FormWindow::area_for(const std::string& report_view) {
  const std::string name = form_->has(report_view) ? report_view : form_->report_view();
  const auto w = widgets().find(name);
  return w == widgets().end() ? nullptr : qobject_cast<QPlainTextEdit*>(w->second.field);
}

// A report that no longer belongs to the inputs is saved or printed only when
// the person says so.
bool FormWindow::confirm_out_of_date(const QString& action) {
  if (form_->current()) return true;
  return ask(this, QStringLiteral("计算书已过时"),
             QStringLiteral("计算书与当前输入不符：输入在计算后有改动，或计算未能完成。\n仍要") +
                 action + QStringLiteral("这份计算书吗？"));
}

void FormWindow::save_report(const std::string& report_view) {
  if (running_ == Running::Replay) return;
  const QPlainTextEdit* view = area_for(report_view);
  if (view && confirm_out_of_date(QStringLiteral("保存")))
    ask_and_save_report(this, form_->text_of(view->objectName().toStdString()));
}

void FormWindow::print_report(const std::string& report_view) {
  if (running_ == Running::Replay) return;
  const QPlainTextEdit* view = area_for(report_view);
  if (view && confirm_out_of_date(QStringLiteral("打印"))) ask_and_print_report(this, *view);
}

// Grown by what the controls need beyond the room they have, and by the lines
// the status sentence needs beyond its own: the fields keep their places.
QSize FormWindow::wanted_size() const {
  const QScrollArea* scroll = &layout_->scroll();
  const int controls = scroll->widget()->sizeHint().height() - scroll->viewport()->height();
  const int status = status_->heightForWidth(status_->width()) - status_->height();
  return {std::max(width(), sizeHint().width()), height() + std::max(0, controls) + status};
}

// The status line stands below everything: lines it no longer needs are given
// back, and no field moves.
QSize FormWindow::least_size() const {
  const int spare = status_->height() - status_->heightForWidth(status_->width());
  return {width(), height() - std::max(0, spare)};
}

// The window's chrome (menu bar, status line) and the least its controls need.
int FormWindow::least_height() const {
  const QScrollArea* scroll = &layout_->scroll();
  return sizeHint().height() - scroll->sizeHint().height() +
         scroll->widget()->minimumSizeHint().height();
}

bool FormWindow::close_window() {
  return running_ != Running::Replay && close();
}

}  // namespace zh
