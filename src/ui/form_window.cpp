#include "ui/form_window.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "ui/click_label.hpp"
#include "ui/dialogs.hpp"
#include "ui/drawings/drawing.hpp"
#include "ui/report_actions.hpp"

namespace zh {
namespace {

// Each control of a row with fields takes three grid columns: caption, field, unit.
constexpr int kColumnsPerControl = 3;
constexpr const char* kStoppedLook = "border: 2px solid rgb(200, 0, 0);";
const QColor kStatusColour{160, 0, 0};

using Row = std::vector<const Control*>;

// Each frame's rows, by frame name: a same_row control joins the row before it.
std::map<std::string, std::vector<Row>, std::less<>> rows_by_frame(const Form& form) {
  std::map<std::string, std::vector<Row>, std::less<>> rows;
  for (const Control& c : form.controls()) {
    std::vector<Row>& in_frame = rows[c.frame];
    if (c.options.same_row && !in_frame.empty())
      in_frame.back().push_back(&c);
    else
      in_frame.push_back({&c});
  }
  return rows;
}

// The declared frames; controls declared before the first one stand on their
// own, unboxed, at the top left.
std::vector<Frame> frames_of(const Form& form) {
  std::vector<Frame> frames;
  const auto& controls = form.controls();
  if (std::any_of(controls.begin(), controls.end(),
                  [](const Control& c) { return c.frame.empty(); }))
    frames.push_back({"", "", {.column = 0, .boxed = false}});
  frames.insert(frames.end(), form.frames().begin(), form.frames().end());
  return frames;
}

bool holds_area(const Row& row) {
  for (const Control* c : row)
    if (c->kind == Kind::TextArea) return true;
  return false;
}

bool holds_field(const Row& row) {
  for (const Control* c : row)
    if (is_field(*c)) return true;
  return false;
}

}  // namespace

FormWindow::FormWindow(std::unique_ptr<Form> form, const Today& today)
    : Window(qstr(form->name()), qstr(form->caption())), form_(std::move(form)) {
  build();
  form_->set_host(this);
  act([&] { return form_->open(today); }, {});
}

// The widgets outlive the form by a moment: a closing window still moves the
// focus and finishes edits, which must not reach a form that is gone.
FormWindow::~FormWindow() {
  form_->set_host(nullptr);
  for (const auto& [name, w] : widgets_) {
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
  const std::map<std::string, std::vector<Row>, std::less<>> rows = rows_by_frame(*form_);
  auto* outer = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  outer->addLayout(columns, 1);
  // Frames stack in their column in declaration order; a column with a text
  // area gives it the spare height, the others keep theirs at the top.
  std::map<int, QVBoxLayout*> column_of;
  std::map<int, bool> grows;
  for (const Frame& f : frames_of(*form_)) {
    QVBoxLayout*& column = column_of[f.options.column];
    if (!column) column = new QVBoxLayout;
    static const std::vector<Row> empty_frame;
    const auto in_frame = rows.find(f.name);
    const std::vector<Row>& frame_rows = in_frame == rows.end() ? empty_frame : in_frame->second;
    const bool has_area = std::any_of(frame_rows.begin(), frame_rows.end(), holds_area);
    column->addWidget(build_frame(f, frame_rows), has_area ? 1 : 0);
    grows[f.options.column] = grows[f.options.column] || has_area;
  }
  for (const auto& [k, column] : column_of) {
    if (!grows[k]) column->addStretch(1);
    columns->addLayout(column, grows[k] ? 1 : 0);
  }
  outer->addWidget(make_status_line());
}

QLabel* FormWindow::make_status_line() {
  status_ = new QLabel(this);
  status_->setObjectName("status_line");
  status_->setTextFormat(Qt::PlainText);
  status_->setWordWrap(true);
  status_->setMinimumHeight(status_->fontMetrics().lineSpacing());
  QPalette p = status_->palette();
  p.setColor(QPalette::WindowText, kStatusColour);
  status_->setPalette(p);
  return status_;
}

QWidget* FormWindow::build_frame(const Frame& frame, const std::vector<Row>& rows) {
  QWidget* box = frame.options.boxed ? new QGroupBox(qstr(frame.caption), this) : new QWidget(this);
  box->setObjectName(qstr(frame.name));
  auto* grid = new QGridLayout(box);
  if (!frame.options.boxed) grid->setContentsMargins(0, 0, 0, 0);
  for (std::size_t r = 0; r < rows.size(); ++r) place_row(*grid, static_cast<int>(r), rows[r]);
  return box;
}

// A row with fields lines its captions, fields and units up with the rows
// above; a row of buttons, labels or check boxes stands left to right; a text
// area alone on its row takes the frame's width and the spare height.
void FormWindow::place_row(QGridLayout& grid, int row, const Row& controls) {
  QWidget* parent = grid.parentWidget();
  const auto make = [&](const Control& c) {
    QWidget* sketch = c.kind == Kind::Picture ? make_drawing(*form_, c, parent) : nullptr;
    if (sketch) drawings_.push_back(sketch);
    const ControlWidgets w = make_widgets(c, parent, sketch);
    widgets_[c.name] = w;
    bind(c, w);
    return w;
  };
  if (controls.size() == 1 && controls.front()->kind == Kind::TextArea) {
    grid.addWidget(make(*controls.front()).field, row, 0, 1, -1);
    grid.setRowStretch(row, 1);
    return;
  }
  if (!holds_field(controls)) {
    auto* line = new QHBoxLayout;
    // A centred label (a title line) stands in the middle of its row.
    const bool centred = controls.front()->kind == Kind::Label && controls.front()->options.centred;
    if (centred) line->addStretch(1);
    for (const Control* c : controls) line->addWidget(make(*c).field);
    line->addStretch(1);
    grid.addLayout(line, row, 0, 1, -1);
    return;
  }
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const int base = static_cast<int>(i) * kColumnsPerControl;
    const ControlWidgets w = make(*controls[i]);
    if (!is_field(*controls[i])) {
      grid.addWidget(w.field, row, base, 1, kColumnsPerControl, Qt::AlignLeft);
      continue;
    }
    if (w.label) grid.addWidget(w.label, row, base);
    grid.addWidget(w.field, row, base + 1);
    if (w.unit) grid.addWidget(w.unit, row, base + 2);
    grid.setColumnStretch(base + 1, 1);
  }
}

// Only what a person does reaches the form: typing (textEdited, not every
// change of the text), picking an item, clicking.
void FormWindow::bind(const Control& c, const ControlWidgets& w) {
  const std::string name = c.name;
  switch (c.kind) {
    case Kind::Text:
      connect(static_cast<QLineEdit*>(w.field), &QLineEdit::textEdited, this,
              [this, name](const QString& t) { type(name, t.toStdString()); });
      break;
    case Kind::TextArea: {
      auto* view = static_cast<QPlainTextEdit*>(w.field);
      connect(view, &QPlainTextEdit::textChanged, this,
              [this, name, view] { type(name, form_text(view->toPlainText())); });
      break;
    }
    case Kind::List: {
      auto* box = static_cast<QComboBox*>(w.field);
      connect(box->lineEdit(), &QLineEdit::textEdited, this,
              [this, name](const QString& t) { type(name, t.toStdString()); });
      connect(box, &QComboBox::activated, this, [this, name](int i) { pick(name, i); });
      break;
    }
    case Kind::Check:
    case Kind::Option:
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

// ---- acting ----------------------------------------------------------------

// The view's boundary: whatever a person does, an exception ends here as a
// sentence in the status line, never as the end of the program.
bool FormWindow::act(const std::function<bool()>& action, std::string_view control) {
  bool ran = false;
  try {
    ran = action();
    show_outcome(ran);
  } catch (const std::exception& e) {
    show_failure(QStringLiteral("操作未能完成：") + qstr(e.what()));
  } catch (...) {
    show_failure(QStringLiteral("操作未能完成。"));
  }
  // A check box or option button toggles itself before the form decides.
  if (const auto w = widgets_.find(control); w != widgets_.end())
    show_state(w->second, form_->control(control));
  return ran;
}

void FormWindow::show_outcome(bool ran_to_end) {
  const std::optional<Stop>& stop = form_->last_stop();
  if (ran_to_end || !stop) {
    show_failure({});
    return;
  }
  show_failure(qstr(stop->sentence));
  if (const auto w = widgets_.find(stop->control); w != widgets_.end()) mark(w->second.field);
}

void FormWindow::show_failure(const QString& sentence) {
  status_->setText(sentence);
  mark(nullptr);
}

void FormWindow::mark(QWidget* field) {
  if (marked_) {
    marked_->setProperty("stopped", false);
    marked_->setStyleSheet({});
  }
  marked_ = field;
  if (field) {
    field->setProperty("stopped", true);
    field->setStyleSheet(kStoppedLook);
  }
}

// ---- what the form asks of its host ----------------------------------------

void FormWindow::show_message(const Message& m) {
  tell(this, qstr(m.title), qstr(m.text));
}

void FormWindow::control_changed(const Control& c) {
  if (const auto w = widgets_.find(c.name); w != widgets_.end()) show_state(w->second, c);
  // A sketch reads the form when it paints; any change may move it.
  for (QWidget* d : drawings_) d->update();
}

QPlainTextEdit* FormWindow::area_for(const std::string& report_view) {
  const std::string name = form_->has(report_view) ? report_view : form_->report_view();
  const auto w = widgets_.find(name);
  return w == widgets_.end() ? nullptr : qobject_cast<QPlainTextEdit*>(w->second.field);
}

void FormWindow::save_report(const std::string& report_view) {
  if (const QPlainTextEdit* view = area_for(report_view))
    ask_and_save_report(this, form_->text_of(view->objectName().toStdString()));
}

void FormWindow::print_report(const std::string& report_view) {
  if (const QPlainTextEdit* view = area_for(report_view)) ask_and_print_report(this, *view);
}

void FormWindow::close_window() {
  close();
}

}  // namespace zh
