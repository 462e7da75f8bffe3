#pragma once
// The side bars window's picture: the beam section of the last press under
// its slab, with the side bars spaced evenly over the web height on both
// faces and their ties.

#include "beam/form_yj.hpp"
#include "ui/drawings/drawing.hpp"

namespace zh {

class SideBarsDrawing : public Drawing {
 public:
  SideBarsDrawing(const Form& form, QWidget* parent)
      : Drawing(form, parent), window_(dynamic_cast<const Form_yj&>(form)) {}
  QSize sizeHint() const override { return {300, 330}; }
  QSize minimumSizeHint() const override { return {260, 260}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const Form_yj& window_;
};

}  // namespace zh
