#pragma once
// The widgets that stand for one control of a form, and how they take the
// control's state. The window (ui/form_window) lays them out and binds them.

#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <functional>
#include <string_view>

#include "core/form.hpp"
#include "ui/kept_look.hpp"

class QLabel;
class QWidget;

namespace zh {

inline QString qstr(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The text of a text area as a view holds it (line feeds) and as the form
// holds it (CR LF).
QString view_text(std::string_view form_text);
std::string form_text(const QString& view_text);

// A control as a person sees it: a caption beside a field, the field (or the
// button, check box, label …) and the unit after it. The label and the unit
// exist only for fields and lists that have them.
struct ControlWidgets {
  QLabel* label = nullptr;
  QWidget* field = nullptr;
  QLabel* unit = nullptr;
};

// A button a person can press with Enter or Return as well as with the space
// bar, as in a dialog.
class PushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

// An option button; the arrow keys move to the next or the previous option of
// its group (through `step`, which the window gives it), as in a dialog.
class OptionButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;
  std::function<void(int)> step;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

// Companion widgets are named after their control: "Text2.label", "Text2.unit".
inline QString label_name(std::string_view control) {
  return qstr(control) + ".label";
}
inline QString unit_name(std::string_view control) {
  return qstr(control) + ".unit";
}

// The status line: a sentence in the window's status colour, wrapping at the
// window's width. Empty it keeps one line's height, and it asks the window
// for room only when a sentence needs more or fewer lines than the one
// before, so a new sentence repaints the line and lays nothing out anew.
class StatusLine : public QWidget {
 public:
  explicit StatusLine(QWidget* parent);
  const QString& text() const { return text_; }
  // True when the sentence needs another height than the one before.
  bool say(const QString& sentence);
  // A sentence the line is likely to say next, laid out and drawn while the
  // window is idle: saying it then costs no more than showing an image
  // (shaping a Chinese sentence costs more than the keystroke it follows).
  void prepare(const QString& sentence);
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  class Label;
  // The prepared sentence: its height at the width it was laid out for,
  // and how it looks on the window's background.
  struct Prepared {
    QString text;
    int width = -1, height = 0;
    KeptLook look;
  };
  void draw_prepared();
  const Prepared* prepared_for(const QString& text, int width) const;

  Label* label_ = nullptr;
  QString text_;
  int one_line_ = 0;
  Prepared prepared_;
};

// `field`, when given, is the widget that stands for the control (a picture's sketch).
ControlWidgets make_widgets(const Control& c, QWidget* parent, QWidget* field = nullptr);

// Brings the widgets to the control's text, list index, check state, caption,
// enabled and visible flags, without emitting any signal of theirs. With
// `keep_text` the field the person is typing in keeps what they typed.
void show_state(const ControlWidgets& w, const Control& c, bool keep_text = false);

// The name a screen reader gives a control that has no caption of its own
// (an option whose caption is the label beside it, a report view by its frame).
void set_accessible_name(const ControlWidgets& w, const QString& name);
QString spoken(std::string_view caption);

// A long caption in a grid of several fields a row wraps onto two lines, so
// it does not widen its column for every row.
// (`always`: whatever its length, as the caption it takes the place of was).
void wrap_if_long(QLabel& caption, bool always = false);

// Draws a result as belonging to the inputs on screen, or (greyed) as left
// from inputs that have changed since.
void show_current(const ControlWidgets& w, const Control& c, bool current);

// What a screen reader says of a control after its name: its unit or the
// values it takes; for a result, that it is one. `describe` sets it (a
// refused input's sentence while it holds).
QString reader_description(const Control& c);
void describe(const ControlWidgets& w, const QString& description);

// True for the controls drawn as caption, field and unit.
inline bool is_field(const Control& c) {
  return c.kind == Kind::Text || c.kind == Kind::List;
}

}  // namespace zh
