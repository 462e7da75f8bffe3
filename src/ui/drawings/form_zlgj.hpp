#pragma once
// The folded beam window's picture: the two arms of the beam meeting at
// their angle, the tension bars along the inner corner, and the stirrups
// added on each side of it over the length the press spread them.

#include "beam/form_zlgj.hpp"
#include "ui/drawings/drawing.hpp"

namespace zh {

class FoldedBeamDrawing : public Drawing {
 public:
  FoldedBeamDrawing(const Form& form, QWidget* parent)
      : Drawing(form, parent), window_(dynamic_cast<const Form_zlgj&>(form)) {}
  QSize sizeHint() const override { return {340, 300}; }
  QSize minimumSizeHint() const override { return {280, 240}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const Form_zlgj& window_;
};

}  // namespace zh
