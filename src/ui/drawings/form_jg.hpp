#pragma once
// The bonded plate window's picture: the beam section of the last
// calculation with its bars, the plate on its soffit and on its top and the
// side U plates, whichever of them the calculation gave.

#include "strengthen/form_jg.hpp"
#include "ui/drawings/drawing.hpp"

namespace zh {

class PlatedBeamDrawing : public Drawing {
 public:
  PlatedBeamDrawing(const Form& form, QWidget* parent)
      : Drawing(form, parent), window_(dynamic_cast<const Form_jg&>(form)) {}
  QSize sizeHint() const override { return {360, 230}; }
  QSize minimumSizeHint() const override { return {300, 140}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const Form_jg& window_;
};

}  // namespace zh
