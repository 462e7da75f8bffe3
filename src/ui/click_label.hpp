#pragma once
// A label a person can click, as a link or a clickable caption is.

#include <QLabel>

namespace zh {

class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace zh
