#pragma once
// The bar selection window's picture: the beam section of the last press
// with the bars chosen for the top and the bottom face in their layers, and
// the area each face is given.

#include "beam/form_gjpl.hpp"
#include "ui/drawings/drawing.hpp"

namespace zh {

class BarSelectionDrawing : public Drawing {
 public:
  BarSelectionDrawing(const Form& form, QWidget* parent)
      : Drawing(form, parent), window_(dynamic_cast<const Form_gjpl&>(form)) {}
  QSize sizeHint() const override { return {310, 300}; }
  QSize minimumSizeHint() const override { return {260, 250}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const Form_gjpl& window_;
};

}  // namespace zh
