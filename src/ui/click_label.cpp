#include "ui/click_label.hpp"

#include <QMouseEvent>

namespace zh {

// A click is a left button released over the label, as for a push button.
void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
}

}  // namespace zh
