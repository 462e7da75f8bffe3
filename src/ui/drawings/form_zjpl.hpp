#pragma once
// The bars-per-layer window's picture: the beam section of the last press
// with the most bars its top and its bottom layer hold, the side covers and
// the least clear spacings between the bars.

#include "beam/form_zjpl.hpp"
#include "ui/drawings/drawing.hpp"

namespace zh {

class BarLayersDrawing : public Drawing {
 public:
  BarLayersDrawing(const Form& form, QWidget* parent)
      : Drawing(form, parent), window_(dynamic_cast<const Form_zjpl&>(form)) {}
  QSize sizeHint() const override { return {300, 280}; }
  QSize minimumSizeHint() const override { return {240, 220}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const Form_zjpl& window_;
};

}  // namespace zh
