#include "ui/form_layout.hpp"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>

#include "ui/drawings/drawing.hpp"

namespace zh {
namespace {

// Each control of a row with fields takes three grid columns: caption, field, unit.
constexpr int kColumnsPerControl = 3;
constexpr int kGridSpacing = 5;
constexpr int kRowSpacing = 4;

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

bool holds_fields(const Row& row) {
  return std::count_if(row.begin(), row.end(), [](const Control* c) { return is_field(*c); }) > 1;
}

// A button or label that stands right before a field without a caption is
// that field's caption (the disabled button 剪跨比 before its field).
bool captions_next(const Row& row, std::size_t i) {
  return !is_field(*row[i]) && i + 1 < row.size() && is_field(*row[i + 1]) &&
         row[i + 1]->caption.empty();
}

// A control with no caption of its own is read out by the label or button
// beside it (an option and the label a click on which chooses it, the
// disabled button 剪跨比 before its field), a text area by its frame.
void name_from_neighbours(const Row& controls, const std::vector<ControlWidgets>& made,
                          std::string_view frame_caption) {
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (!made[i].field->accessibleName().isEmpty() || controls[i]->kind == Kind::Picture) continue;
    const auto captioned = [&](std::size_t k) {
      return k < controls.size() &&
             (controls[k]->kind == Kind::Label || controls[k]->kind == Kind::Button) &&
             !controls[k]->caption.empty();
    };
    if (captioned(i + 1) && !is_field(*controls[i]))
      set_accessible_name(made[i], spoken(controls[i + 1]->caption));
    else if (i > 0 && captioned(i - 1))
      set_accessible_name(made[i], spoken(controls[i - 1]->caption));
    else if (controls[i]->kind == Kind::TextArea)
      set_accessible_name(made[i], spoken(frame_caption));
  }
}

// The window's controls in a scroll area that asks for their whole size (a
// plain QScrollArea asks for at most 36 by 24 lines) and lets the window
// shrink below it, showing scroll bars only then.
class WindowScroll : public QScrollArea {
 public:
  explicit WindowScroll(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // Not a stop of the Tab key: what it holds is, and it shows no focus.
    setFocusPolicy(Qt::NoFocus);
    // The window is made wide enough where the screen allows; one too narrow
    // even for its frames stacked in one column (a small screen at a large
    // scale) scrolls it sideways rather than cutting its right side off.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    return widget()->sizeHint() + QSize(2 * frameWidth(), 2 * frameWidth());
  }
  QSize minimumSizeHint() const override { return {120, 80}; }
};

}  // namespace

// On a screen too small for the window it scrolls as a whole; the report
// view gives up rows before that.
FormLayout::FormLayout(const Form& form, QWidget& window, const Bind& bind) : form_(form) {
  scroll_ = new WindowScroll(&window);
  scroll_->setObjectName("window_scroll");
  scroll_->setWidget(build_columns(bind));
}

QWidget* FormLayout::build_columns(const Bind& bind) {
  const std::map<std::string, std::vector<Row>, std::less<>> rows = rows_by_frame(form_);
  auto* content = new QWidget;
  content->setObjectName("content");
  auto* whole = new QVBoxLayout(content);
  whole->setContentsMargins(0, 0, 0, 0);
  // Controls declared before the first frame (a window's title lines) stand
  // unboxed over the whole width.
  if (const auto top = rows.find(""); top != rows.end())
    whole->addWidget(build_frame({"", "", {.boxed = false}}, top->second, content, bind));
  columns_ = new QGridLayout;
  whole->addLayout(columns_, 1);
  // Frames stack in their column in declaration order; a column with a text
  // area gives it the spare height, the others keep theirs at the top.
  std::map<int, QVBoxLayout*> column_of;
  std::map<int, bool> grows;
  std::map<std::string, QWidget*, std::less<>> built;
  for (const Frame& f : form_.frames()) {
    static const std::vector<Row> empty_frame;
    const auto in_frame = rows.find(f.name);
    const std::vector<Row>& frame_rows = in_frame == rows.end() ? empty_frame : in_frame->second;
    QWidget* box = build_frame(f, frame_rows, content, bind);
    built[f.name] = box;
    // A frame inside another takes the whole width below that one's rows.
    if (const auto outer = built.find(f.options.inside); outer != built.end()) {
      auto* grid = static_cast<QGridLayout*>(outer->second->layout());
      grid->addWidget(box, grid->rowCount(), 0, 1, -1);
      continue;
    }
    QVBoxLayout*& column = column_of[f.options.column];
    if (!column) column = new QVBoxLayout;
    const bool has_area = std::any_of(frame_rows.begin(), frame_rows.end(), holds_area);
    column->addWidget(box, has_area ? 1 : 0);
    grows[f.options.column] = grows[f.options.column] || has_area;
  }
  int place = 0;
  for (const auto& [k, column] : column_of) {
    if (!grows[k]) column->addStretch(1);
    columns_->addLayout(column, 0, place);
    columns_->setColumnStretch(place++, grows[k] ? 1 : 0);
    column_layouts_.push_back(column);
  }
  return content;
}

// On a screen too narrow for the columns side by side (a large scale factor
// on a small screen) they stand one below the other, and the window scrolls
// only vertically.
void FormLayout::arrange_for(QWidget& window, const QSize& room) {
  if (column_layouts_.size() < 2) return;
  // Only when even their least widths do not fit: a report view gives up
  // width before the columns give up their places.
  window.layout()->activate();
  const int least = window.minimumSizeHint().width() - scroll_->minimumSizeHint().width() +
                    scroll_->widget()->minimumSizeHint().width();
  // A vertical scroll bar may come too, on a screen this small.
  if (least + window.style()->pixelMetric(QStyle::PM_ScrollBarExtent) <= room.width()) return;
  for (std::size_t k = 1; k < column_layouts_.size(); ++k) {
    columns_->removeItem(column_layouts_[k]);
    columns_->addLayout(column_layouts_[k], static_cast<int>(k), 0);
  }
  columns_->setColumnStretch(0, 1);
  for (int k = 1; k < columns_->columnCount(); ++k) columns_->setColumnStretch(k, 0);
  // What holds the columns asks for its size again, and so does the window.
  scroll_->widget()->layout()->invalidate();
  scroll_->updateGeometry();
}

void FormLayout::order_tabs(QWidget& window) const {
  QWidget* previous = nullptr;
  for (const Control& c : form_.controls()) {
    const auto w = widgets_.find(c.name);
    if (w == widgets_.end() || w->second.field->focusPolicy() == Qt::NoFocus) continue;
    if (previous) window.setTabOrder(previous, w->second.field);
    previous = w->second.field;
  }
}

QWidget* FormLayout::build_frame(const Frame& frame, const std::vector<Row>& rows, QWidget* parent,
                                 const Bind& bind) {
  QWidget* box =
      frame.options.boxed ? new QGroupBox(qstr(frame.caption), parent) : new QWidget(parent);
  box->setObjectName(qstr(frame.name));
  // Named by its own caption: a reader would name a frame inside another
  // by the outer one's.
  if (frame.options.boxed && !frame.caption.empty())
    box->setAccessibleName(qstr(frame.caption).trimmed());
  auto* grid = new QGridLayout(box);
  // A little closer than the style's default, so wide frames fit a small screen.
  grid->setHorizontalSpacing(kGridSpacing);
  grid->setVerticalSpacing(kRowSpacing);
  if (frame.options.boxed)
    grid->setContentsMargins(kFrameMargin, kFrameMargin, kFrameMargin, kFrameMargin);
  else
    grid->setContentsMargins(0, 0, 0, 0);
  const FrameLook look{std::any_of(rows.begin(), rows.end(), holds_fields), frame.caption};
  for (std::size_t r = 0; r < rows.size(); ++r)
    place_row(*grid, static_cast<int>(r), rows[r], look, bind);
  return box;
}

// A row with fields lines its captions, fields and units up with the rows
// above; a row of buttons, labels or check boxes stands left to right; a text
// area alone on its row takes the frame's width and the spare height.
void FormLayout::place_row(QGridLayout& grid, int row, const Row& controls, const FrameLook& look,
                           const Bind& bind) {
  QWidget* parent = grid.parentWidget();
  std::vector<ControlWidgets> made;
  for (const Control* c : controls) {
    Drawing* sketch = c->kind == Kind::Picture ? make_drawing(form_, *c, parent) : nullptr;
    if (sketch) drawings_.push_back(sketch);
    made.push_back(make_widgets(*c, parent, sketch));
    widgets_[c->name] = made.back();
    bind(*c, made.back());
  }
  name_from_neighbours(controls, made, look.caption);
  if (controls.size() == 1 && controls.front()->kind == Kind::TextArea) {
    grid.addWidget(made.front().field, row, 0, 1, -1);
    grid.setRowStretch(row, 1);
    return;
  }
  if (!holds_field(controls)) {
    auto* line = new QHBoxLayout;
    // A centred label (a title line) stands in the middle of its row.
    const bool centred = controls.front()->kind == Kind::Label && controls.front()->options.centred;
    if (centred) line->addStretch(1);
    for (const ControlWidgets& w : made) line->addWidget(w.field);
    line->addStretch(1);
    grid.addLayout(line, row, 0, 1, -1);
    return;
  }
  int next = 0;
  std::map<std::string_view, int> at;  // the first grid column of each control
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ControlWidgets& w = made[i];
    // A control of the other code edition takes the columns of its counterpart.
    const auto counterpart = at.find(controls[i]->options.in_place_of);
    const bool in_place = counterpart != at.end();
    const int base = in_place ? counterpart->second : next;
    at[controls[i]->name] = base;
    if (captions_next(controls, i)) {
      grid.addWidget(w.field, row, base, Qt::AlignLeft);
      continue;
    }
    if (!in_place) next += kColumnsPerControl;
    if (!is_field(*controls[i])) {
      grid.addWidget(w.field, row, base, 1, kColumnsPerControl, Qt::AlignLeft);
      continue;
    }
    if (w.label) {
      if (look.wrap_captions) wrap_if_long(*w.label);
      grid.addWidget(w.label, row, base);
    }
    grid.addWidget(w.field, row, base + 1);
    if (w.unit) grid.addWidget(w.unit, row, base + 2);
    grid.setColumnStretch(base + 1, 1);
  }
}

}  // namespace zh
