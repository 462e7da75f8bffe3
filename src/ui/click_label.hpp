#pragma once
// A label a person can click, as a link or a clickable caption is.

#include <QLabel>

namespace zh {

class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  // Takes the focus from the Tab key, shows it, and is clicked with Enter or
  // Space (a link people reach without a mouse).
  void take_keys();

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zh
