#pragma once
// The deflection window's picture: the section of the last press with its
// tension and compression bars, and beside it the deflection against the
// permissible one as a bar.

#include "service/form_nd.hpp"
#include "ui/drawings/drawing.hpp"

namespace zh {

class DeflectionDrawing : public Drawing {
 public:
  DeflectionDrawing(const Form& form, QWidget* parent)
      : Drawing(form, parent), window_(dynamic_cast<const Form_nd&>(form)) {}
  QSize sizeHint() const override { return {330, 300}; }
  QSize minimumSizeHint() const override { return {260, 220}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const Form_nd& window_;
};

}  // namespace zh
