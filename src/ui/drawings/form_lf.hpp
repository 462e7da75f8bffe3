#pragma once
// The crack width window's picture: the section of the last press with its
// tension bars in their rows, and beside it the crack width against the
// permissible widths of the note as a bar.

#include "service/form_lf.hpp"
#include "ui/drawings/drawing.hpp"

namespace zh {

class CrackWidthDrawing : public Drawing {
 public:
  CrackWidthDrawing(const Form& form, QWidget* parent)
      : Drawing(form, parent), window_(dynamic_cast<const Form_lf&>(form)) {}
  QSize sizeHint() const override { return {300, 250}; }
  QSize minimumSizeHint() const override { return {250, 200}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const Form_lf& window_;
};

}  // namespace zh
