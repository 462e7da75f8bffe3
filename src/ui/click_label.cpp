/*
 * Makes a text label something to press: a left release inside it, or Return or Space once it
 * takes the focus, ends in the same clicked signal.
 */
#include "ui/click_label.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace zh {

// A click is a left button released over the label, as for a push button.
void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
}

}  // namespace zh

namespace zh {

void ClickLabel::take_keys() {
  setFocusPolicy(Qt::StrongFocus);
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // A label with no focus policy leaves its keys to QLabel, so plain captions behave as before.
  if (focusPolicy() != Qt::NoFocus && event->modifiers() == Qt::NoModifier &&
      (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
    emit clicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent* event) {
  // The text goes first, so the focus frame lies on top of it.
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QStylePainter painter(this);
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

}  // namespace zh
