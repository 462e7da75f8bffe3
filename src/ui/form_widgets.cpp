#include "ui/form_widgets.hpp"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "ui/click_label.hpp"
#include "ui/kept_look.hpp"
#include "ui/look.hpp"

namespace zh {
namespace {

// A report line is at most about this many Chinese characters wide (the stair
// report's live-load line); the view makes room for it without scrolling.
constexpr int kReportWidthChars = 44;
constexpr int kPlainAreaLines = 5;
constexpr int kPlainAreaChars = 30;
// Room a field makes for its text, in digits: an input's number, a result's.
constexpr int kFieldChars = 6;
constexpr int kResultChars = 12;
constexpr int kWidestListChars = 24;
constexpr double kReportPoints = 9;
constexpr QSize kPictureSize{96, 72};
const QColor kWarningColour{200, 0, 0};
const QColor kOutOfDateColour{150, 150, 150};
// What a reader hears of a greyed result after its description.
constexpr const char* kOutOfDateSaid = "（灰色：不是按当前输入算出的结果）";

// A text area that asks for room for its declared rows of text; it still
// shrinks and scrolls when the screen is smaller.
//
// Out of date, its text reads grey under a veil of its own background,
// mostly opaque: a palette change would lay the whole text out anew. While
// its text is current it keeps, drawn when the window is idle, the image of
// what it shows under that veil, so the keystroke that makes it out of date
// shows the image instead of drawing the text again. Anything that changes
// what it shows (text, scrolling, selection, size, focus) drops the image.
class AreaView : public QPlainTextEdit {
 public:
  AreaView(int lines, int chars, QWidget* parent)
      : QPlainTextEdit(parent), lines_(lines), chars_(chars) {
    const auto drop = [this] { veiled_look_.drop(); };
    // The window writes a new text with the view's own signals blocked; the
    // document still says that it changed.
    connect(document(), &QTextDocument::contentsChanged, this, drop);
    connect(this, &QPlainTextEdit::textChanged, this, drop);
    connect(this, &QPlainTextEdit::selectionChanged, this, drop);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, drop);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, drop);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, drop);
  }

  void set_out_of_date(bool out_of_date) {
    out_of_date_ = out_of_date;
    viewport()->update();
  }

  // The lines that differ replaced, when there are as many as it holds (else
  // false), so only they are laid out again. When they are few, each is an
  // edit of its own and only they are repainted (the document's layout
  // repaints the whole view after an edit of more than a few characters).
  bool show_lines(const QStringList& lines);

  // Measured once, for the text it opens with: a later text (a report, a long
  // line typed) never makes the window ask for more room. A view that wraps
  // its lines asks only for its characters' width.
  QSize sizeHint() const override {
    if (hint_.isValid() && hint_font_ == font()) return hint_;
    const QFontMetrics fm(font());
    int widest = chars_ * fm.horizontalAdvance(QChar(0x4E2D));
    if (lineWrapMode() == NoWrap)
      for (const QString& line : toPlainText().split('\n'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    const int margin =
        2 * (frameWidth() + static_cast<int>(std::ceil(document()->documentMargin())));
    hint_ = {widest + margin + verticalScrollBar()->sizeHint().width(),
             lines_ * line_height() + margin + horizontalScrollBar()->sizeHint().height()};
    hint_font_ = font();
    return hint_;
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (out_of_date_ && !drawing_look_ && veiled_look_.fits(*viewport())) {
      QPainter(viewport()).drawPixmap(0, 0, veiled_look_.image());
      return;
    }
    QPlainTextEdit::paintEvent(e);
    if (drawing_look_) return;
    if (out_of_date_)
      QPainter(viewport()).fillRect(e->rect(), veil());
    else if (!veiled_look_.fits(*viewport()))
      veiled_look_.draw_when_idle(this, [this] { draw_veiled_look(); });
  }

  bool event(QEvent* e) override {
    // The selection is drawn in other colours once the focus or the window's
    // activation changes.
    switch (e->type()) {
      case QEvent::FocusIn:
      case QEvent::FocusOut:
      case QEvent::WindowActivate:
      case QEvent::WindowDeactivate:
      case QEvent::Resize:
        veiled_look_.drop();
        break;
      default:
        if (changes_look(*e)) veiled_look_.drop();
        break;
    }
    return QPlainTextEdit::event(e);
  }

 private:
  // Black text under the area's background at this opacity shows in exactly
  // the grey of an out-of-date field.
  QColor veil() const {
    QColor c = palette().color(QPalette::Base);
    c.setAlphaF(kOutOfDateColour.redF());
    return c;
  }

  void draw_veiled_look() {
    if (out_of_date_ || !isVisible() || veiled_look_.fits(*viewport())) return;
    drawing_look_ = true;
    QPixmap look = viewport()->grab();
    drawing_look_ = false;
    QPainter(&look).fillRect(QRectF(QPointF(), look.deviceIndependentSize()), veil());
    veiled_look_.keep(std::move(look));
  }

  // A line holding Chinese may stand taller than the font's own line spacing
  // when its glyphs come from a fallback face.
  int line_height() const {
    QTextLayout layout(QStringLiteral("中A"), font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return std::max(fontMetrics().lineSpacing(), static_cast<int>(std::ceil(line.height())));
  }

  int lines_, chars_;
  mutable QSize hint_;
  mutable QFont hint_font_;
  bool out_of_date_ = false;
  KeptLook veiled_look_;
  bool drawing_look_ = false;
};

bool AreaView::show_lines(const QStringList& lines) {
  QTextDocument* doc = document();
  if (doc->blockCount() != lines.size()) return false;
  std::vector<std::pair<QTextBlock, const QString*>> changed;
  QTextBlock block = doc->firstBlock();
  for (const QString& line : lines) {
    if (block.text() != line) changed.emplace_back(block, &line);
    block = block.next();
  }
  if (changed.empty()) return true;
  // A few lines of one line each are repainted alone; else the view is.
  const bool alone = lineWrapMode() == NoWrap && std::ssize(changed) * 4 <= lines.size();
  QAbstractTextDocumentLayout* layout = doc->documentLayout();
  const QSizeF size = layout->documentSize();
  QTextCursor cursor(doc);
  {
    const QSignalBlocker quiet(alone ? layout : nullptr);
    if (!alone) cursor.beginEditBlock();
    for (const auto& [at, line] : changed) {
      if (alone) cursor.beginEditBlock();
      cursor.setPosition(at.position());
      cursor.setPosition(at.position() + at.length() - 1, QTextCursor::KeepAnchor);
      cursor.insertText(*line);
      if (alone) cursor.endEditBlock();
    }
    if (!alone) cursor.endEditBlock();
  }
  // What the window wrote is no edit of the person's to undo.
  doc->clearUndoRedoStacks();
  if (!alone) return true;
  // A longer line widens the text: the scroll bar follows, and all is repainted.
  if (layout->documentSize() != size) {
    emit layout->documentSizeChanged(layout->documentSize());
    viewport()->update();
    return true;
  }
  for (const auto& [at, line] : changed) {
    const QRectF r = blockBoundingGeometry(at).translated(contentOffset());
    viewport()->update(
        QRect(0, int(std::floor(r.top())), viewport()->width(), int(std::ceil(r.height())) + 1));
  }
  return true;
}

// A new text for a text area: when it has as many lines as the old one, only
// the lines that differ are replaced, so only they are laid out again and
// repainted (a typed spacing changes three lines of a 40-line report).
void show_area(QPlainTextEdit& view, const Control& c) {
  const QString text = view_text(c.text);
  const QStringList lines = text.split(QChar('\n'));
  auto* area = dynamic_cast<AreaView*>(&view);
  if (!area || !area->show_lines(lines)) view.setPlainText(text);
}

QLabel* caption_label(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  return l;
}

// A field as wide as its text needs (Qt's own asks for 17 characters);
// wider when its column gives it room.
class LineEdit : public QLineEdit {
 public:
  LineEdit(int chars, QWidget* parent) : QLineEdit(parent), chars_(chars) {
    // It gives way to a narrow screen down to an input's width.
    setMinimumWidth(width_for(std::min(chars, kFieldChars)));
  }
  QSize sizeHint() const override { return {width_for(chars_), QLineEdit::sizeHint().height()}; }
  // A result's whole text stands beside it, after `beside` (its unit), not
  // under the pointer over the result below.
  void tip_beside(QWidget* beside) {
    tip_beside_ = true;
    beside_ = beside;
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() != QEvent::ToolTip || !tip_beside_ || toolTip().isEmpty())
      return QLineEdit::event(e);
    int right = width();
    if (beside_ && beside_->isVisible())
      right = beside_->geometry().right() - geometry().left() + 1;
    // The tip stands a little below and right of the point it is shown at.
    QToolTip::showText(mapToGlobal(QPoint(right + kTipGap, -kTipOffset.y())), toolTip(), this,
                       rect());
    return true;
  }

 private:
  static constexpr int kTipGap = 4;
  static constexpr QPoint kTipOffset{2, 16};
  int width_for(int chars) const {
    const QFontMetrics& fm = fontMetrics();
    return QLineEdit::sizeHint().width() - 17 * fm.horizontalAdvance(QChar('x')) +
           chars * fm.horizontalAdvance(QChar('0'));
  }
  int chars_;
  bool tip_beside_ = false;
  QPointer<QWidget> beside_;
};

int field_chars(const Control& c) {
  if (c.options.chars > 0) return c.options.chars;
  return c.options.result ? kResultChars : kFieldChars;
}

QWidget* make_line(const Control& c, QWidget* parent) {
  auto* e = new LineEdit(field_chars(c), parent);
  if (c.options.centred) e->setAlignment(Qt::AlignCenter);
  return e;
}

QWidget* make_area(const Control& c, QWidget* parent) {
  const bool report = c.options.report;
  const int lines = c.options.lines > 0 ? c.options.lines : kPlainAreaLines;
  const int chars = c.options.chars > 0 ? c.options.chars
                    : report            ? kReportWidthChars
                                        : kPlainAreaChars;
  auto* v = new AreaView(lines, chars, parent);
  // Tab moves on to the next control; a report holds no tab characters.
  v->setTabChangesFocus(true);
  if (report) {
    v->setFont(report_font(kReportPoints));
    // A report is laid out in fixed lines; wrapping would break its columns.
    v->setLineWrapMode(QPlainTextEdit::NoWrap);
  }
  return v;
}

// An editable list that opens on the item it shows, and whose arrow keys go
// on from it, also while it shows its opening text (index -1) or a typed
// item: from "C20", Down is "C25".
class ListBox : public QComboBox {
 public:
  using QComboBox::QComboBox;

  void showPopup() override {
    QComboBox::showPopup();
    if (const int at = shown_item(); at >= 0)
      view()->setCurrentIndex(model()->index(at, modelColumn(), rootModelIndex()));
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const int at = currentIndex() < 0 ? shown_item() : -1;
    const int to = at < 0 || (e->modifiers() & Qt::AltModifier) ? -1 : step_from(at, e->key());
    if (to < 0) return QComboBox::keyPressEvent(e);
    emit activated(to);
  }

 private:
  int shown_item() const {
    if (currentIndex() >= 0) return currentIndex();
    return findText(lineEdit()->text().trimmed(), Qt::MatchExactly);
  }
  int step_from(int at, int key) const {
    switch (key) {
      case Qt::Key_Down:
      case Qt::Key_PageDown:
        return std::min(at + 1, count() - 1);
      case Qt::Key_Up:
      case Qt::Key_PageUp:
        return std::max(at - 1, 0);
      case Qt::Key_Home:
        return 0;
      case Qt::Key_End:
        return count() - 1;
      default:
        return -1;
    }
  }
};

QWidget* make_list(const Control& c, QWidget* parent) {
  auto* box = new ListBox(parent);
  box->setEditable(true);
  // The form decides what a typed text means; the list neither grows nor completes.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setCompleter(nullptr);
  for (const std::string& item : c.items) box->addItem(qstr(item));
  // As wide as its longest item up to a limit; a longer one shows from its
  // start (the open list shows every item whole).
  int longest = 0;
  for (int i = 0; i < box->count(); ++i)
    longest = std::max(longest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
  const int digit = box->fontMetrics().horizontalAdvance(QChar('0'));
  const int most = (c.options.chars > 0 ? c.options.chars : kWidestListChars) * digit;
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(std::max(4, (std::min(longest, most) + digit - 1) / digit));
  // Return, and leaving the field, would pick the item whose text was typed;
  // a typed text stays typed (index -1), so the list does not hear of either.
  QObject::disconnect(box->lineEdit(), &QLineEdit::returnPressed, box, nullptr);
  QObject::disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
  return box;
}

QWidget* make_option(const Control& c, QWidget* parent) {
  auto* r = new OptionButton(qstr(c.caption), parent);
  // Groups are the form's: option buttons of two groups may share a frame,
  // so they are exclusive only once the window puts them in their group.
  r->setAutoExclusive(false);
  return r;
}

QWidget* make_label(const Control& c, QWidget* parent) {
  QLabel* l = nullptr;
  if (c.on_click) {
    l = new ClickLabel(qstr(c.caption), parent);
    l->setCursor(Qt::PointingHandCursor);
  } else {
    l = new QLabel(qstr(c.caption), parent);
  }
  l->setTextFormat(Qt::PlainText);
  if (c.options.link) style_as_link(*l);
  if (c.options.warning) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, kWarningColour);
    l->setPalette(p);
  }
  if (c.options.centred) l->setAlignment(Qt::AlignCenter);
  if (c.options.bold) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  return l;
}

// The place a member sketch stands in, until the window's sketch is drawn.
QWidget* make_picture(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameStyle(QFrame::Box | QFrame::Sunken);
  f->setFixedSize(kPictureSize);
  return f;
}

QWidget* make_field(const Control& c, QWidget* parent) {
  switch (c.kind) {
    case Kind::Text:
      return make_line(c, parent);
    case Kind::TextArea:
      return make_area(c, parent);
    case Kind::List:
      return make_list(c, parent);
    case Kind::Check:
      return new QCheckBox(qstr(c.caption), parent);
    case Kind::Option:
      return make_option(c, parent);
    case Kind::Button:
      return new PushButton(qstr(c.caption), parent);
    case Kind::Label:
      return make_label(c, parent);
    case Kind::Picture:
      break;
  }
  return make_picture(parent);
}

// The form has chosen: the group follows, even where that leaves none chosen.
void set_option(QAbstractButton& option, bool checked) {
  QButtonGroup* group = option.group();
  const bool exclusive = group && group->exclusive();
  if (exclusive) group->setExclusive(false);
  option.setChecked(checked);
  if (exclusive) group->setExclusive(true);
}

void show_list(QComboBox& box, const Control& c) {
  QLineEdit* edit = box.lineEdit();
  const QString text = qstr(c.text);
  const bool same_text = edit->text() == text;
  const int cursor = edit->cursorPosition();
  if (box.currentIndex() != c.index) box.setCurrentIndex(c.index);
  if (edit->text() != text) box.setEditText(text);
  // Typing made the index -1; the person's cursor stays where they type. A
  // text the window wrote shows from its start, as a result does.
  if (same_text)
    edit->setCursorPosition(cursor);
  else if (!edit->hasFocus())
    edit->setCursorPosition(0);
}

// A result shows its text from the start, and stands whole in the tooltip
// (after the field's own tip) for when it is longer than its field.
void show_result(QLineEdit& e, const Control& c) {
  e.setCursorPosition(0);
  QString tip = qstr(c.options.tooltip);
  if (!c.text.empty()) tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + e.text();
  e.setToolTip(tip);
}

void show_value(QWidget& w, const Control& c) {
  switch (c.kind) {
    case Kind::Text:
      if (auto* e = static_cast<QLineEdit*>(&w); e->text() != qstr(c.text)) {
        e->setText(qstr(c.text));
        if (c.options.result) show_result(*e, c);
      }
      break;
    case Kind::TextArea:
      show_area(static_cast<QPlainTextEdit&>(w), c);
      break;
    case Kind::List:
      show_list(static_cast<QComboBox&>(w), c);
      break;
    case Kind::Check:
      static_cast<QAbstractButton&>(w).setChecked(c.checked);
      break;
    case Kind::Option:
      set_option(static_cast<QAbstractButton&>(w), c.checked);
      // A group is one stop of the Tab key, at its chosen option.
      w.setFocusPolicy(c.checked ? Qt::StrongFocus : Qt::ClickFocus);
      break;
    case Kind::Button:
      static_cast<QAbstractButton&>(w).setText(qstr(c.caption));
      break;
    case Kind::Label:
      static_cast<QLabel&>(w).setText(qstr(c.caption));
      break;
    case Kind::Picture:
      break;
  }
}

}  // namespace

void PushButton::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
      e->modifiers() == Qt::NoModifier) {
    click();
    return;
  }
  QPushButton::keyPressEvent(e);
}

void OptionButton::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  const int delta = key == Qt::Key_Down || key == Qt::Key_Right ? 1
                    : key == Qt::Key_Up || key == Qt::Key_Left  ? -1
                                                                : 0;
  if (delta == 0 || !step) return QRadioButton::keyPressEvent(e);
  step(delta);
}

QString view_text(std::string_view form_text) {
  return qstr(form_text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string form_text(const QString& view_text) {
  return QString(view_text).replace(QChar('\n'), QStringLiteral("\r\n")).toStdString();
}

// Out of date, a result's text is grey: a palette that sets only that colour,
// made once, so the field keeps every other colour it inherits; back to date,
// the field inherits them all again; a text area is veiled instead. Only a
// field whose state changes is touched.
void show_current(const ControlWidgets& w, const Control& c, bool current) {
  if (w.field->property("outOfDate").toBool() == !current) return;
  w.field->setProperty("outOfDate", !current);
  describe(w, reader_description(c) + (current ? QString() : QString(kOutOfDateSaid)));
  static const QPalette grey = [] {
    QPalette p;
    p.setColor(QPalette::Text, kOutOfDateColour);
    return p;
  }();
  if (auto* area = dynamic_cast<AreaView*>(w.field)) {
    area->set_out_of_date(!current);
    return;
  }
  w.field->setPalette(current ? QPalette() : grey);
}

// A caption longer than this many Chinese characters wraps onto a second
// line rather than widen its whole column.
constexpr int kCaptionChars = 10;

void wrap_if_long(QLabel& caption, bool always) {
  const QFontMetrics& fm = caption.fontMetrics();
  const QString text = caption.text();
  const int wide = fm.horizontalAdvance(text);
  if (!always && wide <= kCaptionChars * fm.horizontalAdvance(QChar(0x4E2D))) return;
  // Broken where the first line reaches half the width, or before a bracket
  // that holds a unit just past it; a line break, not word wrap, so the
  // caption's height does not depend on its width.
  qsizetype at = 1;
  while (at < text.size() && fm.horizontalAdvance(text.left(at)) < wide / 2) ++at;
  if (const qsizetype bracket = text.indexOf(QRegularExpression("[(（]"), at);
      bracket > 0 && bracket - at <= 2)
    at = bracket;
  caption.setText(text.left(at) + '\n' + text.mid(at));
}

// A caption as a screen reader says it: without the colon or equals sign it
// ends with ("水平步级数:" is "水平步级数"); a unit without its brackets.
QString spoken(std::string_view caption) {
  QString s = qstr(caption).trimmed();
  while (!s.isEmpty() && QStringLiteral(":：=＝").contains(s.back())) s.chop(1);
  if (s.size() > 2 && QStringLiteral("(（").contains(s.front()) &&
      QStringLiteral(")）").contains(s.back()))
    s = s.mid(1, s.size() - 2);
  return s;
}

void describe(const ControlWidgets& w, const QString& description) {
  w.field->setAccessibleDescription(description);
  if (auto* box = qobject_cast<QComboBox*>(w.field))
    box->lineEdit()->setAccessibleDescription(description);
}

// A field's unit, or the values it takes; a result says it is one, so no
// reader takes its tooltip (its whole text) for a description and reads the
// value twice.
QString reader_description(const Control& c) {
  const Domain& d = c.options.domain;
  const QString unit = !d.unit.empty() ? qstr(d.unit) : spoken(c.options.unit);
  if (c.options.result && !d.numeric && c.kind == Kind::Text)
    return unit.isEmpty() ? QStringLiteral("计算结果") : QStringLiteral("计算结果，单位 ") + unit;
  return d.bounded() ? qstr(d.bounds_text()) : unit;
}

void set_accessible_name(const ControlWidgets& w, const QString& name) {
  w.field->setAccessibleName(name);
  if (auto* box = qobject_cast<QComboBox*>(w.field)) box->lineEdit()->setAccessibleName(name);
}

// What a screen reader says of a control: its caption (or the name its
// sentences give it), and its unit as the description.
void name_for_readers(const ControlWidgets& w, const Control& c) {
  const QString name = spoken(c.options.called.empty() ? c.shown_caption() : c.options.called);
  if (!name.isEmpty()) set_accessible_name(w, name);
  if (const QString description = reader_description(c); !description.isEmpty())
    describe(w, description);
}

// A numeric input's tip says what it takes ("> 0 mm", or its unit; a whole
// number for a count) and its usual range, after the field's own tip.
QString tip_of(const Control& c) {
  QString tip = qstr(c.options.tooltip);
  const Domain& d = c.options.domain;
  if (!d.numeric || c.options.result) return tip;
  QString takes = d.bounded()       ? qstr(d.bounds_text())
                  : !d.unit.empty() ? QStringLiteral("单位：") + qstr(d.unit)
                                    : QString();
  if (d.whole) takes += QStringLiteral("，整数");
  if (d.usual_max)
    takes += (takes.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("常见范围 ") +
             qstr(d.usual_text());
  if (takes.isEmpty()) return tip;
  return tip.isEmpty() ? takes : tip + QStringLiteral("\n") + takes;
}

ControlWidgets make_widgets(const Control& c, QWidget* parent, QWidget* field) {
  ControlWidgets w;
  w.field = field ? field : make_field(c, parent);
  w.field->setObjectName(qstr(c.name));
  if (is_field(c) && !c.caption.empty()) {
    w.label = caption_label(qstr(c.shown_caption()), parent);
    w.label->setObjectName(label_name(c.name));
    w.label->setBuddy(w.field);
  }
  if (is_field(c) && !c.options.unit.empty()) {
    w.unit = caption_label(qstr(c.options.unit), parent);
    w.unit->setObjectName(unit_name(c.name));
  }
  if (c.options.result && c.kind == Kind::Text) static_cast<LineEdit*>(w.field)->tip_beside(w.unit);
  if (const QString tip = tip_of(c); !tip.isEmpty()) {
    w.field->setToolTip(tip);
    if (w.label) w.label->setToolTip(tip);
  }
  name_for_readers(w, c);
  show_state(w, c);
  return w;
}

// A list being typed in still follows the form's index when the form kept
// the typed text (an item typed selects it), never its text.
bool keeps_all(const QWidget& w, const Control& c) {
  if (c.kind != Kind::List) return true;
  return static_cast<const QComboBox&>(w).lineEdit()->text() != qstr(c.text);
}

// A field that takes its other caption (its window's other code edition)
// says so beside it and to a screen reader, broken where its own was.
void show_caption(const ControlWidgets& w, const Control& c) {
  if (!w.label) return;
  QString now = w.label->text();
  const bool broken = now.contains('\n');
  if (now.remove('\n') == qstr(c.shown_caption())) return;
  w.label->setText(qstr(c.shown_caption()));
  if (broken) wrap_if_long(*w.label, true);
  name_for_readers(w, c);
}

void show_state(const ControlWidgets& w, const Control& c, bool keep_text) {
  show_caption(w, c);
  // A hidden control takes its text when it is shown: the window's hidden
  // intermediate values change at every keystroke and nobody sees them.
  if (c.visible && (!keep_text || !keeps_all(*w.field, c))) {
    const QSignalBlocker quiet(w.field);
    show_value(*w.field, c);
  }
  // A disabled field's caption and unit grey with it.
  for (QWidget* part : {static_cast<QWidget*>(w.label), w.field, static_cast<QWidget*>(w.unit)})
    if (part) part->setEnabled(c.enabled);
  for (QWidget* part : {static_cast<QWidget*>(w.label), w.field, static_cast<QWidget*>(w.unit)})
    if (part) part->setHidden(!c.visible);
}

// A reader takes the status line for what it is, a status bar, whose new
// sentence is announced as its name changes.
class StatusReader : public QAccessibleWidget {
 public:
  explicit StatusReader(QWidget* w) : QAccessibleWidget(w, QAccessible::StatusBar) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<const QLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* status_reader(const QString& kind, QObject* object) {
  if (kind != QLatin1String("QLabel") || object->objectName() != QLatin1String("status_line"))
    return nullptr;
  return new StatusReader(static_cast<QWidget*>(object));
}

// The sentence; the prepared one is shown as the image drawn of it.
class StatusLine::Label : public QLabel {
 public:
  explicit Label(StatusLine& line) : QLabel(&line), line_(line) {
    // Named before a reader can ask what it is.
    setObjectName("status_line");
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (const Prepared* p = line_.prepared_for(text(), width()); p && p->look.fits(*this)) {
      QPainter(this).drawPixmap(0, 0, p->look.image());
      return;
    }
    QLabel::paintEvent(e);
  }

 private:
  StatusLine& line_;
};

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
  static const bool readers_told = [] {
    QAccessible::installFactory(status_reader);
    return true;
  }();
  (void)readers_told;
  label_ = new Label(*this);
  // A long sentence wraps; it never widens the window.
  QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  label_->setText(QStringLiteral("中"));
  one_line_ = label_->heightForWidth(label_->fontMetrics().horizontalAdvance("中") * 4);
  label_->clear();
}

int StatusLine::heightForWidth(int width) const {
  if (text_.isEmpty()) return one_line_;
  const Prepared* p = prepared_for(text_, width);
  return std::max(one_line_, p ? p->height : label_->heightForWidth(width));
}

const StatusLine::Prepared* StatusLine::prepared_for(const QString& text, int width) const {
  return !text.isEmpty() && text == prepared_.text && width == prepared_.width ? &prepared_
                                                                               : nullptr;
}

void StatusLine::prepare(const QString& sentence) {
  if (sentence == prepared_.text && prepared_.width == width()) return;
  prepared_.text = sentence;
  prepared_.width = -1;
  prepared_.look.drop();
  if (!sentence.isEmpty()) prepared_.look.draw_when_idle(this, [this] { draw_prepared(); });
}

// A label like the line's own, never shown, lays the sentence out at the
// line's width and draws it on the window's background.
void StatusLine::draw_prepared() {
  if (prepared_.text.isEmpty() || prepared_.text == text_ || !isVisible()) return;
  Label twin(*this);
  twin.setAttribute(Qt::WA_DontShowOnScreen);
  twin.setText(prepared_.text);
  const int height = twin.heightForWidth(width());
  twin.resize(width(), std::max(one_line_, height));
  QPixmap look = image_for(twin, palette().color(backgroundRole()));
  twin.render(&look, QPoint(), QRegion(), QWidget::DrawChildren);
  prepared_.width = width();
  prepared_.height = height;
  prepared_.look.keep(std::move(look));
}

QSize StatusLine::sizeHint() const {
  return {0, heightForWidth(width())};
}

bool StatusLine::say(const QString& sentence) {
  if (sentence == text_) return false;
  const int before = heightForWidth(width());
  text_ = sentence;
  // The label has no layout above it: what it asks of its room goes no
  // further than here.
  label_->setText(sentence);
  if (heightForWidth(width()) == before) return false;
  updateGeometry();
  return true;
}

void StatusLine::resizeEvent(QResizeEvent*) {
  label_->setGeometry(rect());
}

}  // namespace zh
