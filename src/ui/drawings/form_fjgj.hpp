#pragma once
// The concentrated load window's picture: the main beam along its length
// where the secondary beam meets it, with the stirrups added on each side of
// the secondary beam within their range and the hanger bars bent up at their
// angle under it.

#include "beam/form_fjgj.hpp"
#include "ui/drawings/drawing.hpp"

namespace zh {

class HangerDrawing : public Drawing {
 public:
  HangerDrawing(const Form& form, QWidget* parent)
      : Drawing(form, parent), window_(dynamic_cast<const Form_fjgj&>(form)) {}
  QSize sizeHint() const override { return {440, 270}; }
  QSize minimumSizeHint() const override { return {360, 230}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const Form_fjgj& window_;
};

}  // namespace zh
